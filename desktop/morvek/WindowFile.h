#pragma once

#include <optional>
#include <string>

namespace morvek_desktop {

// The window's last fullscreen choice, kept beside the settings file (the game's own settings
// keep only what the game itself decides), one line:
//
//     Fullscreen: true
//
// Read through the bounded opener like every file of the data folder; anything else in its
// place (a pipe, a device, a folder, a huge file, a read error) is said once on stderr and reads
// as a window.
class WindowFile {
public:
    static constexpr const char* FILE_NAME = "Window.txt";
    // The game writes one short line; a file this large is not one it wrote.
    static constexpr long long MAXIMUM_FILE_SIZE = 64 * 1024;

    WindowFile() = delete;

    // The choice in a file's text: the first line beginning "Fullscreen: " decides ("true" is
    // fullscreen, anything else a window); none, no choice.
    static std::optional<bool> parse(const std::string& text);
    // The choice remembered in the file; false (a window) when there is none.
    static bool read(const std::string& path);
    // Replaces the file through a temporary file renamed over it, so an interrupted write leaves
    // the old file, and a pipe in its place is replaced rather than waited on. False (said once)
    // when it cannot be written.
    static bool write(const std::string& path, bool fullscreen);
};

}  // namespace morvek_desktop
