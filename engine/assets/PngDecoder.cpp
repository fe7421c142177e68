#include "engine/assets/PngDecoder.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "engine/assets/Image.h"

namespace engine {

namespace {
uint32_t readBigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// libpng forgives a damaged ancillary chunk and a missing end, so a cut or scratched file would
// still give a picture. Every chunk up to IEND must fit the buffer and carry a matching CRC.
bool chunksAreIntact(const uint8_t* data, std::size_t size, std::string& detail) {
    std::size_t pos = 8;
    while (pos + 12 <= size) {
        const uint32_t length = readBigEndian32(data + pos);
        if (length > size - pos - 12) {
            detail = "cut short";
            return false;
        }
        const uint8_t* type = data + pos + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != readBigEndian32(type + 4 + length)) {
            detail = "checksum mismatch";
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        pos += 12 + static_cast<std::size_t>(length);
    }
    detail = "cut short";
    return false;
}

// Lives in the caller's frame, so its fields keep their values across libpng's error jump.
struct Decoding {
    const uint8_t* data;
    std::size_t size;
    std::size_t position;
    char message[160];
};

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    auto* decoding = static_cast<Decoding*>(png_get_error_ptr(png));
    std::snprintf(decoding->message, sizeof(decoding->message), "%s",
                  message != nullptr ? message : "unreadable");
    png_longjmp(png, 1);
}

// Warnings concern ancillary data libpng skips; nothing is printed.
void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* decoding = static_cast<Decoding*>(png_get_io_ptr(png));
    if (count > decoding->size - decoding->position) {
        png_error(png, "cut short");
    }
    std::memcpy(out, decoding->data + decoding->position, count);
    decoding->position += count;
}

// Only trivially destructible locals live here: the error jump skips destructors. The pixel
// rows and their pointers belong to the caller.
PngDecoder::Result run(Decoding* d, std::vector<uint8_t>& rgba, std::vector<png_bytep>& rows,
                       int& width, int& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, d, onError, onWarning);
    if (png == nullptr) {
        std::snprintf(d->message, sizeof(d->message), "out of memory");
        return PngDecoder::Result::Damaged;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(d->message, sizeof(d->message), "out of memory");
        return PngDecoder::Result::Damaged;
    }
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_read_struct(&png, &info, nullptr);
        rgba.clear();
        return PngDecoder::Result::Damaged;
    }
    png_set_read_fn(png, d, readBytes);
    // Text and other ancillary chunks are small in any picture of ours.
    png_set_chunk_malloc_max(png, 8U * 1024U * 1024U);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    width = static_cast<int>(w > 0x7FFFFFFFU ? 0x7FFFFFFFU : w);
    height = static_cast<int>(h > 0x7FFFFFFFU ? 0x7FFFFFFFU : h);
    if (!Image::isWithinLimits(w, h)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngDecoder::Result::TooLarge;
    }
    // Every layout becomes 8-bit RGBA; 16-bit samples keep their high byte, no gamma applied,
    // so the bytes are the ones the file holds.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    if (png_get_rowbytes(png, info) != stride) {
        png_error(png, "unexpected row layout");
    }
    rgba.resize(stride * h);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) {
        rows[y] = rgba.data() + stride * y;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return PngDecoder::Result::Decoded;
}
}  // namespace

bool PngDecoder::hasSignature(const uint8_t* data, std::size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return data != nullptr && size >= 8 && std::memcmp(data, signature, 8) == 0;
}

PngDecoder::Result PngDecoder::decode(const uint8_t* data, std::size_t size,
                                      std::vector<uint8_t>& rgba, int& width, int& height,
                                      std::string& detail) {
    width = 0;
    height = 0;
    if (!hasSignature(data, size) || !chunksAreIntact(data, size, detail)) {
        return Result::Damaged;
    }
    Decoding decoding;
    std::memset(&decoding, 0, sizeof(decoding));
    decoding.data = data;
    decoding.size = size;
    decoding.position = 0;
    std::vector<png_bytep> rows;
    const Result result = run(&decoding, rgba, rows, width, height);
    if (result == Result::Damaged) {
        detail = decoding.message;
    }
    return result;
}

}  // namespace engine
