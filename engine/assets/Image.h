#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: RGBA8 rows from the top, straight alpha. PNG and JPEG are read
// (stb_image); anything else, a missing, empty, truncated or corrupt file, a picture larger
// than MAX_DIMENSION on a side, or a JPEG far too short for the size it announces leaves the
// image empty (isValid() false) and returns false — never a half-made image.
//
// The engine's one copy of stb_image and stb_image_write lives behind this class: tests and
// other engine code read and write PNGs through it instead of compiling stb themselves.
class Image {
public:
    // Guards against hostile headers that announce gigantic pictures.
    static constexpr int MAX_DIMENSION = 16384;

    Image() = default;

    // Reads a file found through FileUtils' search paths (or an absolute path).
    bool initWithImageFile(const std::string& filename);
    // Decodes PNG or JPEG bytes.
    bool initWithImageData(const uint8_t* data, std::size_t size);
    // Copies width × height RGBA8 pixels (rows from the top). false for a null pointer or a
    // size out of range.
    bool initWithRawData(const uint8_t* rgba, int width, int height);

    bool isValid() const { return _width > 0 && _height > 0; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // width × height × 4 bytes, empty when not valid.
    const std::vector<uint8_t>& getData() const { return _data; }
    std::vector<uint8_t>& getMutableData() { return _data; }
    // The RGBA of one pixel (x from the left, y from the top); 0 outside.
    uint32_t getPixel(int x, int y) const;
    // True when any pixel is not fully opaque.
    bool hasAlpha() const;

    // Writes a PNG to a path used as given. false when empty or on a write failure.
    bool saveToPNG(const std::string& fullPath) const;
    // Encodes a PNG into memory (empty on failure).
    std::vector<uint8_t> encodePNG() const;
    // Encodes a JPEG (quality 1..100, alpha dropped) into memory (empty on failure).
    std::vector<uint8_t> encodeJPEG(int quality = 90) const;

    // Clears to the empty state.
    void reset();

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _data;
};

}  // namespace engine
