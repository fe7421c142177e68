#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads JPEG bytes with libjpeg-turbo into RGBA8 rows from the top (alpha 255). Used by Image
// only. Strict: a warning from the library (cut-short data, corrupt segments) fails the picture,
// because the library would otherwise paint what is missing in grey and call it decoded.
class JpegDecoder {
public:
    enum class Result { Decoded, Damaged, TooLarge };

    // True when the bytes start with a JPEG start-of-image marker.
    static bool hasSignature(const uint8_t* data, std::size_t size);

    // Reads the header and refuses a picture beyond Image's size limits, or one announcing far
    // more pixels than its bytes can hold, before the pixels are allocated. `width` and `height`
    // are the announced size (also for TooLarge); `detail` says what is wrong.
    static Result decode(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba,
                         int& width, int& height, std::string& detail);
    // Reads the whole file as decode() does and meets the same faults, but builds only an
    // eighth of the picture and keeps nothing: Decoded says decode() will succeed.
    static Result check(const uint8_t* data, std::size_t size, int& width, int& height,
                        std::string& detail);

private:
    static Result decodeOrCheck(const uint8_t* data, std::size_t size, std::vector<uint8_t>& rgba,
                                int& width, int& height, std::string& detail, bool checkOnly);
};

}  // namespace engine
