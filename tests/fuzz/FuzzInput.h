#pragma once

// Helpers shared by the fuzz harnesses (header only, so every harness stays one file).

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/FileUtils.h"

namespace morvek_fuzz {

// A folder of this process, made once, that also serves as the engine's resource root so the
// harnesses can hand file names to the loaders.
inline const std::string& scratchDirectory() {
    // Never destroyed, so that the clean-up at exit can still read it.
    static const std::string* const directory = [] {
        std::string pattern = "/tmp/morvek-fuzz-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        auto* result = new std::string(made != nullptr ? std::string(made) : std::string("/tmp"));
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(*result);
        if (made != nullptr) {
            std::atexit([] {
                std::error_code error;
                std::filesystem::remove_all(scratchDirectory(), error);
            });
        }
        return result;
    }();
    return *directory;
}

// Writes the bytes to <scratch>/<name> and returns the full path (empty on failure).
inline std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchDirectory() + "/" + name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return std::string();
    }
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok ? path : std::string();
}

// The first byte picks how the rest is stored: odd = gzip (read from memory), even = plain
// (streamed), so one corpus reaches both ways of reading a definition file.
inline std::string writeDefinitionFile(const std::string& name, const uint8_t* data, size_t size) {
    if (size == 0) {
        return writeScratchFile(name, data, 0);
    }
    if ((data[0] & 1) != 0) {
        const std::vector<uint8_t> packed = engine::FileUtils::gzip(data + 1, size - 1);
        return writeScratchFile(name, packed.data(), packed.size());
    }
    return writeScratchFile(name, data + 1, size - 1);
}

}  // namespace morvek_fuzz
