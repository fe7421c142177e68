#pragma once

#include <string>

namespace morvek_desktop {

// One copy of the game per data folder. Two copies saving into one folder would each write
// the whole settings file from what they hold, and the last writer would wipe the other's high
// score and unlocks; merging instead would have to know every value's rule of combination and
// still race with a copy that is mid-save. So the first copy holds an advisory lock on a file
// of the folder for its whole life, and a second copy is refused at start-up before it reads or
// writes anything there. The kernel drops the lock when the holder exits in any way (a crash or
// SIGKILL included), so no stale lock can keep the player out.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "Morvek.lock";

    DataFolderLock() = default;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    // Takes the lock of `folder` (with or without a trailing slash) without waiting. False with
    // `error` set (one line) when another copy holds it or the lock file cannot be made.
    bool acquire(const std::string& folder, std::string& error);
    bool isHeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace morvek_desktop
