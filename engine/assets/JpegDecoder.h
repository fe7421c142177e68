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
    // Decodes as decode() does, but hands the rows to `sink` in bands of up to `bandRows` (top
    // first) from one band-sized buffer, so the whole picture is never held. On a fault found
    // part way, the rows already handed over are to be thrown away.
    using RowSink = void (*)(const uint8_t* rows, int firstRow, int rowCount, void* context);
    static Result decodeInBands(const uint8_t* data, std::size_t size, int bandRows, RowSink sink,
                                void* context, int& width, int& height, std::string& detail);
    // Reads the whole file as decode() does and meets the same faults, but builds only an
    // eighth of the picture and keeps nothing: Decoded says decode() will succeed.
    static Result check(const uint8_t* data, std::size_t size, int& width, int& height,
                        std::string& detail);

private:
    // Where the rows go: the whole of `rgba`, or with a sink, `rgba` as one band of bandRows.
    struct Output {
        std::vector<uint8_t>& rgba;
        RowSink sink = nullptr;
        void* context = nullptr;
        int bandRows = 0;
    };
    static Result decodeOrCheck(const uint8_t* data, std::size_t size, const Output& output,
                                int& width, int& height, std::string& detail, bool checkOnly);
};

}  // namespace engine
