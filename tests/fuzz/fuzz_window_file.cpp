// The window file of the data folder: any bytes give a choice or none without reading past the
// text, the file read from disk gives the same choice as the text, and what the game writes
// reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "WindowFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using morvek_desktop::WindowFile;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<bool> choice = WindowFile::parse(text);
    const std::string path = morvek_fuzz::writeScratchFile(WindowFile::FILE_NAME, data, size);
    const bool fromDisk = WindowFile::read(path);
    const bool expected =
        static_cast<long long>(size) <= WindowFile::MAXIMUM_FILE_SIZE && choice.value_or(false);
    if (path.empty() || fromDisk != expected) {
        std::abort();
    }
    const bool flipped = !fromDisk;
    if (!WindowFile::write(path, flipped) || WindowFile::read(path) != flipped ||
        WindowFile::parse(std::string("Fullscreen: ") + (flipped ? "true" : "false")) != flipped) {
        std::abort();
    }
    return 0;
}
