#include "engine/assets/Image.h"

#include <climits>
#include <cstring>

#include <zlib.h>

#include "engine/assets/FileUtils.h"

// The engine's single copy of stb: nothing else in the engine or its tests compiles it.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {
bool sizeInRange(int width, int height) {
    return width > 0 && height > 0 && width <= Image::MAX_DIMENSION &&
           height <= Image::MAX_DIMENSION;
}

uint32_t readBigEndian32(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Every 8 × 8 block of a JPEG costs at least one bit, but stb_image paints the blocks a damaged
// file lacks in grey instead of failing: a forged 2 KB header would decode into a 16000 × 16000
// picture of nothing, taking seconds and gigabytes. Half that minimum bounds what the bytes can
// really hold.
constexpr uint64_t MAX_JPEG_PIXELS_PER_BYTE = 1024;

bool isPng(const uint8_t* data, std::size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

// stb_image does not check PNG checksums, so a damaged file would decode into a damaged
// picture. Every chunk up to IEND must fit the buffer and carry a matching CRC.
bool pngChunksAreIntact(const uint8_t* data, std::size_t size) {
    std::size_t pos = 8;
    while (pos + 12 <= size) {
        const uint32_t length = readBigEndian32(data + pos);
        if (length > size - pos - 12) {
            return false;
        }
        const uint8_t* type = data + pos + 4;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, static_cast<uInt>(length + 4));
        if (crc != readBigEndian32(type + 4 + length)) {
            return false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            return true;
        }
        pos += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool Image::initWithImageFile(const std::string& filename) {
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getContents(filename, &bytes)) {
        reset();
        return false;
    }
    return initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const uint8_t* data, std::size_t size) {
    reset();
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        return false;
    }
    if (isPng(data, size) && !pngChunksAreIntact(data, size)) {
        return false;
    }
    const int length = static_cast<int>(size);
    // Check the announced size before decoding, so a forged header cannot make stb allocate
    // gigabytes.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &width, &height, &channels) == 0 ||
        !sizeInRange(width, height)) {
        return false;
    }
    if (!isPng(data, size) && static_cast<uint64_t>(width) * static_cast<uint64_t>(height) >
                                  static_cast<uint64_t>(size) * MAX_JPEG_PIXELS_PER_BYTE) {
        return false;
    }
    unsigned char* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    if (!sizeInRange(width, height)) {
        stbi_image_free(pixels);
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    _data.assign(pixels, pixels + bytes);
    stbi_image_free(pixels);
    _width = width;
    _height = height;
    return true;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    reset();
    if (rgba == nullptr || !sizeInRange(width, height)) {
        return false;
    }
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    _data.assign(rgba, rgba + bytes);
    _width = width;
    _height = height;
    return true;
}

uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const uint8_t* p = _data.data() + (static_cast<std::size_t>(y) * _width + x) * 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool Image::hasAlpha() const {
    for (std::size_t i = 3; i < _data.size(); i += 4) {
        if (_data[i] != 255) {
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
    if (stbi_write_png_to_func(appendBytes, &out, _width, _height, 4, _data.data(), _width * 4) ==
        0) {
        out.clear();
    }
    return out;
}

std::vector<uint8_t> Image::encodeJPEG(int quality) const {
    std::vector<uint8_t> out;
    if (!isValid()) {
        return out;
    }
    quality = quality < 1 ? 1 : (quality > 100 ? 100 : quality);
    if (stbi_write_jpg_to_func(appendBytes, &out, _width, _height, 4, _data.data(), quality) == 0) {
        out.clear();
    }
    return out;
}

bool Image::saveToPNG(const std::string& fullPath) const {
    const std::vector<uint8_t> png = encodePNG();
    if (png.empty()) {
        return false;
    }
    return FileUtils::getInstance()->writeDataToFile(png.data(), png.size(), fullPath);
}

void Image::reset() {
    _width = 0;
    _height = 0;
    _data.clear();
}

}  // namespace engine
