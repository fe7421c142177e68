#pragma once

#include <cstdio>
#include <string>

#include "InputScript.h"

namespace morvek_desktop {

// Writes the touches of a session in the touch-script format, one line as each happens (so a
// session that crashes still leaves its recording), after a header of comment lines. `--input`
// with the options named in the header replays the session.
class TouchRecorder {
public:
    TouchRecorder() = default;
    ~TouchRecorder();
    TouchRecorder(const TouchRecorder&) = delete;
    TouchRecorder& operator=(const TouchRecorder&) = delete;

    // Creates (or replaces) the file and writes `header`, each of its lines as a comment.
    // False with `error` set when the file cannot be written.
    bool open(const std::string& path, const std::string& header, std::string& error);
    void record(const InputScript::Event& event);
    // Flushes and closes; false when anything could not be written.
    bool close(std::string& error);
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
};

}  // namespace morvek_desktop
