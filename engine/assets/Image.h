#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: RGBA8 rows from the top, straight alpha. PNG (libpng) and JPEG
// (libjpeg-turbo) are read, chosen by the bytes' signature whatever the file is called. Anything
// else — a missing, empty, truncated or corrupt file, another format, or a picture beyond the
// size limits — leaves the image empty (isValid() false), returns false and says why through
// getFailure() and getFailureText(); never a half-made image.
//
// Writing (PNG for screenshots and render tests, JPEG for fixtures) goes through stb_image_write,
// compiled once here.
class Image {
public:
    // Longest side accepted.
    static constexpr int MAX_DIMENSION = 16384;
    // Pixel budget: 8192 × 4096 (33.5 million pixels, 128 MiB decoded). The largest picture the
    // game ships is the explosion sheet at XLarge, 2048 × 4096 (8.4 million pixels); the budget
    // is four times that. A header announcing more is refused before anything is allocated, so a
    // small hostile file cannot take gigabytes.
    static constexpr uint64_t MAX_PIXELS = 8192ULL * 4096ULL;

    enum class Failure {
        None,
        Missing,        // not found through the search paths
        Unreadable,     // found but could not be read
        Empty,          // no bytes
        UnknownFormat,  // neither a PNG nor a JPEG
        Damaged,        // a PNG or JPEG that does not decode cleanly
        TooLarge,       // beyond MAX_DIMENSION or MAX_PIXELS
    };

    // Both sides 1..MAX_DIMENSION and at most MAX_PIXELS pixels.
    static bool isWithinLimits(uint64_t width, uint64_t height);

    Image() = default;

    // Reads a file found through FileUtils' search paths (or an absolute path).
    bool initWithImageFile(const std::string& filename);
    // Decodes PNG or JPEG bytes.
    bool initWithImageData(const uint8_t* data, std::size_t size);
    // Judges a PNG or JPEG file without building its picture: its size, and whether it is surely
    // opaque (a JPEG, or a PNG without alpha channel or transparency chunk). True only for a PNG
    // whose every chunk lies inside the bytes up to IEND with a matching check sum, or a JPEG
    // whose every coded block reads cleanly (JpegDecoder::check), of a size within the limits;
    // anything else is for a full decode to judge. Leaves the image as it is.
    static bool readHeader(const uint8_t* data, std::size_t size, int& width, int& height,
                           bool& opaque);
    // Reads a file as initWithImageFile does, but hands its rows to `sink` in bands of up to
    // `bandRows` (top first) instead of keeping them: a JPEG is decoded band by band, so a
    // picture that goes straight into a copy of its own elsewhere is never held whole beside
    // it; a PNG comes as one band. The image itself stays empty; false with getFailure() as
    // initWithImageFile gives it, in which case rows already handed over are to be thrown away.
    using RowSink = void (*)(const uint8_t* rows, int firstRow, int rowCount, void* context);
    bool readFileInBands(const std::string& filename, int bandRows, RowSink sink, void* context,
                         int& width, int& height);
    // Copies width × height RGBA8 pixels (rows from the top). false for a null pointer or a
    // size out of range.
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    bool isValid() const { return width_ > 0 && height_ > 0; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // width × height × 4 bytes, empty when not valid.
    const std::vector<uint8_t>& getData() const { return data_; }
    std::vector<uint8_t>& getMutableData() { return data_; }
    // The RGBA of one pixel (x from the left, y from the top); 0 outside.
    uint32_t getPixel(int x, int y) const;
    // True when any pixel is not fully opaque.
    bool hasAlpha() const;

    // Why the last init failed (None after a success or a reset).
    Failure getFailure() const { return failure_; }
    // The same in words, for a warning line ("damaged PNG: checksum mismatch", "too large:
    // 16384 x 16384 pixels, the limit is ..."); empty when nothing failed.
    const std::string& getFailureText() const { return failureText_; }

    // Writes a PNG to a path used as given. false when empty or on a write failure.
    bool saveToPNG(const std::string& fullPath) const;
    // Encodes a PNG into memory (empty on failure).
    std::vector<uint8_t> encodePNG() const;
    // Encodes a JPEG (quality 1..100, alpha dropped) into memory (empty on failure).
    std::vector<uint8_t> encodeJPEG(int quality = 90) const;

    // Clears to the empty state.
    void reset();

private:
    bool fail(Failure failure, std::string text);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> data_;
    Failure failure_ = Failure::None;
    std::string failureText_;
};

}  // namespace engine
