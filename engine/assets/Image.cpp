/*
 * Turns PNG or JPEG bytes into a buffer of four bytes per pixel, and encodes such a buffer back to
 * either format. The format is chosen by signature, not by file name. Each initialiser discards
 * the former picture, and failures go through fail(), which leaves the image empty with a kind and
 * a text. readFileInBands passes rows to a sink instead of keeping them, and readHeader judges a
 * buffer without making an image.
 */
#include "engine/assets/Image.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "engine/assets/FileUtils.h"
#include "engine/assets/JpegDecoder.h"
#include "engine/assets/PngDecoder.h"
#include "engine/base/HeapTrim.h"

// The engine's single copy of stb_image_write: nothing else in the engine or its tests compiles
// it. Reading goes through libpng and libjpeg-turbo.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
// Callback for the stb writers, which hand over the encoded file in pieces; context is the vector
// that collects them in order.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::string tooLargeText(int width, int height) {
    return "too large: " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels (the limit is " + std::to_string(Image::MAX_DIMENSION) + " on a side and " +
           std::to_string(Image::MAX_PIXELS) + " pixels)";
}

std::string damagedText(const char* format, const std::string& detail) {
    std::string text = std::string("damaged ") + format;
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return text;
}
}  // namespace

bool Image::isWithinLimits(uint64_t width, uint64_t height) {
    // The sides are tested before the product is taken: 2^32 by 2^32 would wrap to 0 in 64 bits
    // and slip under the pixel limit.
    return width > 0 && height > 0 && width <= static_cast<uint64_t>(MAX_DIMENSION) &&
           height <= static_cast<uint64_t>(MAX_DIMENSION) && width * height <= MAX_PIXELS;
}

bool Image::fail(Failure failure, std::string text) {
    // Must come first, because reset() also clears the failure fields set below. The constant
    // false lets callers write "return fail(...)".
    reset();
    failure_ = failure;
    failureText_ = std::move(text);
    return false;
}

bool Image::initWithImageFile(const std::string& filename) {
    FileUtils* files = FileUtils::getInstance();
    // Looked up separately from the read, so that a missing file is told apart from one that
    // exists but cannot be read or is over the size cap.
    if (filename.empty() || files->fullPathForFilename(filename).empty()) {
        return fail(Failure::Missing, "not found");
    }
    std::vector<uint8_t> bytes;
    if (!files->getContents(filename, &bytes)) {
        return fail(Failure::Unreadable, "cannot be read");
    }
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::readFileInBands(const std::string& filename, int bandRows, RowSink sink, void* context,
                            int& width, int& height) {
    reset();
    width = 0;
    height = 0;
    FileUtils* files = FileUtils::getInstance();
    if (filename.empty() || files->fullPathForFilename(filename).empty()) {
        return fail(Failure::Missing, "not found");
    }
    std::vector<uint8_t> bytes;
    if (!files->getContents(filename, &bytes)) {
        return fail(Failure::Unreadable, "cannot be read");
    }
    // Only JPEG is decoded in bands. Anything else is decoded whole and reaches the sink as one
    // call starting at row 0 with all rows, so a sink must cope with more than bandRows rows.
    if (!JpegDecoder::hasSignature(bytes.data(), bytes.size())) {
        if (!initWithImageData(bytes.data(), bytes.size())) {
            return false;
        }
        // Copied out before reset() zeroes the members; the image itself ends up empty, as the
        // pixels belong to the sink's side only during the call.
        width = width_;
        height = height_;
        sink(data_.data(), 0, height_, context);
        reset();
        return true;
    }
    std::string detail;
    const JpegDecoder::Result result = JpegDecoder::decodeInBands(
        bytes.data(), bytes.size(), bandRows, sink, context, width, height, detail);
    // The file's bytes and the band go now; what the decoder worked in went before.
    HeapTrim::noteFreed(bytes.capacity() + static_cast<std::size_t>(std::max(width, 0)) * 4 *
                                               static_cast<std::size_t>(std::max(bandRows, 0)));
    // fail() resets the members but not these two references, so the caller still sees the size
    // that was refused.
    if (result == JpegDecoder::Result::TooLarge) {
        return fail(Failure::TooLarge, tooLargeText(width, height));
    }
    if (result != JpegDecoder::Result::Decoded) {
        return fail(Failure::Damaged, damagedText("JPEG", detail));
    }
    return true;
}

namespace {
uint32_t bigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Walks the chunks from the signature to IEND, checking lengths and check sums without inflating
// any pixels. The outputs are meaningful only when it returns true.
bool readPngHeader(const uint8_t* data, std::size_t size, int& width, int& height, bool& opaque) {
    constexpr std::size_t SIGNATURE = 8;
    std::size_t at = SIGNATURE;
    bool sawHeader = false;
    bool alphaChannel = false;
    bool transparency = false;
    // A chunk is 12 bytes (length, type, check sum) plus its body, so after a 13-byte IHDR the
    // next one starts at 8 + 25 = 33. size must be at least 8, or the subtraction would wrap; the
    // caller tests the signature first.
    while (size - at >= 12) {
        const uint32_t length = bigEndian32(data + at);
        const uint8_t* type = data + at + 4;
        // Compared by subtraction, which the loop condition keeps from wrapping. It also keeps at
        // within size for the next round.
        if (length > size - at - 12) {
            return false;
        }
        const uint8_t* body = data + at + 8;
        // Every chunk's check sum over its type and data, as the decoder checks them.
        const uLong sum = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length) + 4);
        if (sum != bigEndian32(body + length)) {
            return false;
        }
        if (!sawHeader) {
            // IHDR must come first, and its fixed length of 13 makes reading body[9] valid.
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
                return false;
            }
            // Capped so that the value stays positive as an int; 0xFFFFFFFF would otherwise turn
            // into -1.
            width = static_cast<int>(std::min<uint32_t>(bigEndian32(body), 1u << 30));
            height = static_cast<int>(std::min<uint32_t>(bigEndian32(body + 4), 1u << 30));
            const uint8_t colourType = body[9];
            // In PNG, types 4 and 6 are grey and colour with an alpha channel; the others can only
            // gain transparency through a tRNS chunk.
            alphaChannel = colourType == 4 || colourType == 6;
            sawHeader = true;
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            transparency = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            // Decided only at the end, since a tRNS chunk can come anywhere after the header up to
            // here.
            opaque = !alphaChannel && !transparency;
            return width > 0 && height > 0;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    // The data ran out before IEND, so the file is cut short.
    return false;
}

}  // namespace

bool Image::readHeader(const uint8_t* data, std::size_t size, int& width, int& height,
                       bool& opaque) {
    if (data == nullptr) {
        return false;
    }
    int w = 0;
    int h = 0;
    bool surelyOpaque = false;
    bool whole = false;
    if (PngDecoder::hasSignature(data, size)) {
        whole = readPngHeader(data, size, w, h, surelyOpaque);
    } else if (JpegDecoder::hasSignature(data, size)) {
        // Its coded data can only be judged by reading it all; the check does that at a
        // fraction of a decode's cost.
        std::string detail;
        whole = JpegDecoder::check(data, size, w, h, detail) == JpegDecoder::Result::Decoded;
        // JPEG has no alpha channel. For a PNG, false means only that transparency is possible,
        // not that some pixel has it.
        surelyOpaque = true;
    }
    if (!whole || !isWithinLimits(static_cast<uint64_t>(w), static_cast<uint64_t>(h))) {
        return false;
    }
    // The caller's variables are written only on success.
    width = w;
    height = h;
    opaque = surelyOpaque;
    return true;
}

bool Image::initWithImageData(const uint8_t* data, std::size_t size) {
    reset();
    if (data == nullptr || size == 0) {
        return fail(Failure::Empty, "empty file");
    }
    const bool png = PngDecoder::hasSignature(data, size);
    if (!png && !JpegDecoder::hasSignature(data, size)) {
        return fail(Failure::UnknownFormat, "not a PNG or JPEG picture");
    }
    int width = 0;
    int height = 0;
    std::string detail;
    const bool tooLarge = png ? PngDecoder::decode(data, size, data_, width, height, detail) ==
                                    PngDecoder::Result::TooLarge
                              : JpegDecoder::decode(data, size, data_, width, height, detail) ==
                                    JpegDecoder::Result::TooLarge;
    if (tooLarge) {
        return fail(Failure::TooLarge, tooLargeText(width, height));
    }
    // Other decoder failures are recognised by the buffer: a 2 x 3 picture must have exactly 24
    // bytes, and a size of zero or less gives 0, which counts as damaged.
    const std::size_t expected = static_cast<std::size_t>(width > 0 ? width : 0) *
                                 static_cast<std::size_t>(height > 0 ? height : 0) * 4;
    if (expected == 0 || data_.size() != expected) {
        return fail(Failure::Damaged, damagedText(png ? "PNG" : "JPEG", detail));
    }
    width_ = width;
    height_ = height;
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    reset();
    if (rgba == nullptr) {
        return fail(Failure::Empty, "no pixels");
    }
    // Zero and negative sizes are reported as TooLarge as well.
    if (width <= 0 || height <= 0 ||
        !isWithinLimits(static_cast<uint64_t>(width), static_cast<uint64_t>(height))) {
        return fail(Failure::TooLarge, tooLargeText(width, height));
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Copies the pixels, so the caller keeps its buffer, which must hold width * height * 4 bytes
    // without row padding.
    data_.assign(rgba, rgba + bytes);
    width_ = width;
    height_ = height;
    return true;
}

uint32_t Image::getPixel(int x, int y) const {
    // Outside the picture the answer is 0, the same as for a pixel whose four bytes are all zero.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. The first byte
    // lands lowest in the result: 11 22 33 44 reads as 0x44332211.
    const uint8_t* p = data_.data() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool Image::hasAlpha() const {
    // Visits the fourth byte of each pixel and stops at the first that is not 255; an empty image
    // has no alpha.
    for (std::size_t i = 3; i < data_.size(); i += 4) {
        if (data_[i] != 255) {
            return true;
        }
    }
    return false;
}

std::vector<uint8_t> Image::encodePNG() const {
    std::vector<uint8_t> out;
    if (!isValid()) {
        return out;
    }
    if (stbi_write_png_to_func(appendBytes, &out, width_, height_, 4, data_.data(), width_ * 4) ==
        0) {
        // Drops whatever was appended before the failure, so that empty output reliably means
        // failure.
        out.clear();
    }
    return out;
}

std::vector<uint8_t> Image::encodeJPEG(int quality) const {
    std::vector<uint8_t> out;
    if (!isValid()) {
        return out;
    }
    // Clamped to 1..100: 0 becomes 1 and 250 becomes 100.
    quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    // The fourth byte of each pixel is ignored, so transparency is lost.
    if (stbi_write_jpg_to_func(appendBytes, &out, width_, height_, 4, data_.data(), quality) == 0) {
        out.clear();
    }
    return out;
}

bool Image::saveToPNG(const std::string& fullPath) const {
    // Encoded completely in memory first, so a failed encode never touches an existing file.
    const std::vector<uint8_t> png = encodePNG();
    if (png.empty()) {
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png.data(), png.size(), fullPath);
}

void Image::reset() {
    width_ = 0;
    height_ = 0;
    // clear() keeps the vector's capacity, so a following decode can reuse the memory.
    data_.clear();
    failure_ = Failure::None;
    failureText_.clear();
}

}  // namespace engine
