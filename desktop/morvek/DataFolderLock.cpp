/*
 * Holds an advisory flock() on the lock file inside the data folder. acquire() opens the file,
 * checks it and locks it, and keeps the descriptor in `fd_` once all three have succeeded. The
 * destructor closes that descriptor, which releases the lock.
 */
#include "DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace morvek_desktop {

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool DataFolderLock::acquire(const std::string& folder, std::string& error) {
    // An object that already holds a lock succeeds at once, without looking at `folder`.
    if (fd_ >= 0) {
        return true;
    }
    const std::string path =
        folder + (folder.empty() || folder.back() == '/' ? "" : "/") + FILE_NAME;
    // Without following a link or waiting on a pipe; only a regular file is a lock file.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot make the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        error = "cannot use the lock file " + path + ": not a regular file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close(), which may overwrite errno; the message below depends on it.
        const int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK
                    ? "the data folder " + folder +
                          " is in use by another copy of the game; one copy at a time keeps "
                          "its progress (close the other, or give this one --data-dir)"
                    : "cannot lock the data folder " + folder + ": " + std::strerror(reason);
        return false;
    }
    // From here the destructor owns the descriptor; each failure path above closed it itself.
    fd_ = fd;
    return true;
}

}  // namespace morvek_desktop
