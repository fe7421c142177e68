#include "TouchRecorder.h"

#include <sys/stat.h>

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
    // A pipe or a device under that name would hold the start until something reads it (or
    // take the recording somewhere no one keeps it): only a regular file, or a new one.
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        error = "cannot write the recording " + path + ": " +
                (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a regular file");
        return false;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        error = "cannot write the recording " + path;
        return false;
    }
    path_ = path;
    failed_ = false;
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) {
        failed_ = std::fprintf(file_, "# %s\n", line.c_str()) < 0 || failed_;
    }
    failed_ = std::fflush(file_) != 0 || failed_;
    return true;
}

void TouchRecorder::record(const InputScript::Event& event) {
    if (file_ == nullptr) {
        return;
    }
    const std::string line = InputScript::formatEvent(event);
    failed_ = std::fprintf(file_, "%s\n", line.c_str()) < 0 || failed_;
    // One line at a time reaches the file: a crash keeps what was played up to it.
    failed_ = std::fflush(file_) != 0 || failed_;
}

bool TouchRecorder::close(std::string& error) {
    if (file_ == nullptr) {
        return true;
    }
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (failed_ || !closed) {
        error = "could not write all of the recording " + path_;
        return false;
    }
    return true;
}

}  // namespace morvek_desktop
