/*
 * Stores a single yes/no choice as one line of text and reads it back. Reading loads a
 * size-limited file, passes its text to the parser and turns a failed load or an absent line into
 * false. Writing fills a temporary file completely and then renames it into place. Problems go out
 * as asset warnings and a false result, and nothing is kept between calls.
 */
#include "WindowFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/BoundedFile.h"

namespace morvek_desktop {

namespace {

constexpr const char* FULLSCREEN_LINE = "Fullscreen: ";

}  // namespace

std::optional<bool> WindowFile::parse(const std::string& text) {
    const std::size_t prefix = std::strlen(FULLSCREEN_LINE);
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (text.compare(begin, prefix, FULLSCREEN_LINE) == 0 && end - begin >= prefix) {
            std::size_t valueEnd = end;
            // A carriage return left by an editor is not part of the word.
            if (valueEnd > begin + prefix && text[valueEnd - 1] == '\r') {
                --valueEnd;
            }
            // The match is exact: "Fullscreen: true\r\n" gives true, but "Fullscreen: True" or a
            // trailing space gives false. Later lines are not looked at.
            return text.compare(begin + prefix, valueEnd - begin - prefix, "true") == 0;
        }
        begin = end + 1;
    }
    return std::nullopt;
}

bool WindowFile::read(const std::string& path) {
    std::string text;
    const engine::BoundedFile::Result result =
        engine::BoundedFile::read(path, MAXIMUM_FILE_SIZE, text);
    if (!result.ok()) {
        // A file that does not exist yet is an ordinary case, so it gives false without a warning.
        if (result.status != engine::BoundedFile::Status::Missing) {
            engine::AssetWarnings::getInstance()->report(
                path,
                "the window file cannot be used (" + result.describe() + "); starting in a window");
        }
        return false;
    }
    return parse(text).value_or(false);
}

bool WindowFile::write(const std::string& path, bool fullscreen) {
    const std::string text = std::string(FULLSCREEN_LINE) + (fullscreen ? "true" : "false") + "\n";
    // mkstemp writes the name it chose back into this string, which the rename and unlink below
    // rely on.
    std::string temporary = path + engine::BoundedFile::TEMPORARY_SUFFIX;
    const int fd = ::mkstemp(temporary.data());
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // mkstemp creates the file readable by its owner alone, hence the fchmod. A short write
        // counts as a failure.
        const bool written = ::fchmod(fd, 0644) == 0 && ::write(fd, text.data(), text.size()) ==
                                                            static_cast<ssize_t>(text.size());
        if (!written) {
            error = errno != 0 ? errno : EIO;
        }
        // Closing can report a delayed write error, so it is checked before the rename; an earlier
        // error is kept.
        if (::close(fd) != 0 && error == 0) {
            error = errno;
        }
        if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
            error = errno;
        }
        if (error != 0) {
            ::unlink(temporary.c_str());
        }
    }
    if (error != 0) {
        engine::AssetWarnings::getInstance()->report(
            path, std::string("cannot save the window's fullscreen choice (") +
                      std::strerror(error) + ")");
        return false;
    }
    return true;
}

}  // namespace morvek_desktop
