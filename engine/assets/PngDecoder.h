#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads PNG bytes with libpng into RGBA8 rows from the top (straight alpha). Used by Image only.
class PngDecoder {
public:
    enum class Result { Decoded, Damaged, TooLarge };

    // True when the bytes start with the PNG signature.
    static bool hasSignature(const uint8_t* data, std::size_t size);

    // Checks every chunk up to IEND (length inside the buffer, matching CRC), then reads the
    // header and refuses a picture beyond Image's size limits before anything is allocated.
    // `width` and `height` are the announced size (also for TooLarge); `detail` says what is
    // wrong with a damaged file.
    static Result decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba,
                         int& width, int& height, std::string& detail);
};

}  // namespace engine
