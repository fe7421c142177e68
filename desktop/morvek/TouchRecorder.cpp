/*
 * Writes touch events to a text file as they happen. A write error is remembered in _failed and
 * reported by close(), so call that explicitly to learn of it.
 */
#include "TouchRecorder.h"

#include <sstream>

namespace morvek_desktop {

// A destructor cannot report the error, so it is dropped here.
TouchRecorder::~TouchRecorder() {
    std::string ignored;
    close(ignored);
}

bool TouchRecorder::open(const std::string& path, const std::string& header, std::string& error) {
    std::string ignored;
    close(ignored);
    _file = std::fopen(path.c_str(), "wb");
    if (_file == nullptr) {
        error = "cannot write the recording " + path;
        return false;
    }
    _path = path;
    _failed = false;
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        // The write stands before _failed so that short-circuiting cannot skip it after an earlier
        // error.
        _failed = std::fprintf(_file, "# %s\n", line.c_str()) < 0 || _failed;
    }
    _failed = std::fflush(_file) != 0 || _failed;
    return true;
}

void TouchRecorder::record(const InputScript::Event& event) {
    if (_file == nullptr) {
        return;
    }
    const std::string line = InputScript::formatEvent(event);
    _failed = std::fprintf(_file, "%s\n", line.c_str()) < 0 || _failed;
    // One line at a time reaches the file: a crash keeps what was played up to it.
    _failed = std::fflush(_file) != 0 || _failed;
}

bool TouchRecorder::close(std::string& error) {
    if (_file == nullptr) {
        return true;
    }
    const bool closed = std::fclose(_file) == 0;
    // fclose ends the stream even when it fails, so the pointer is cleared either way and a second
    // close() does nothing.
    _file = nullptr;
    if (_failed || !closed) {
        error = "could not write all of the recording " + _path;
        return false;
    }
    return true;
}

}  // namespace morvek_desktop
