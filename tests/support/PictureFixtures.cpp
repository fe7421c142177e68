/*
 * Makes small pictures from a function that colours one pixel at a time, and hands them out as PNG
 * or JPEG, either in a file or as bytes in a string. Both forms go through the same raw RGBA
 * buffer and differ only in the encoder and in where the bytes end up. A separate reset clears the
 * engine's asset singletons between tests.
 */
#include "support/PictureFixtures.h"

#include <filesystem>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/text/FontCache.h"

namespace morvek_test {

namespace {
bool makeImage(engine::Image* image, int width, int height, const PixelFn& pixel) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgba c = pixel(x, y);
            // Rows are packed from the top without padding: in a picture 3 wide, pixel (2, 1)
            // starts at byte (1 * 3 + 2) * 4 = 20.
            uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return image->initWithRawData(rgba.data(), width, height);
}

bool writeBytes(const std::string& fullPath, const std::vector<uint8_t>& bytes) {
    // An empty buffer counts as a failed encoding, so no empty file is left behind to look like a
    // picture.
    return !bytes.empty() &&
           engine::FileUtils::getInstance()->writeDataToFile(bytes.data(), bytes.size(), fullPath);
}
}  // namespace

bool writePng(const std::string& fullPath, int width, int height, const PixelFn& pixel) {
    engine::Image image;
    return makeImage(&image, width, height, pixel) && writeBytes(fullPath, image.encodePNG());
}

bool writeJpeg(const std::string& fullPath, int width, int height, const PixelFn& pixel) {
    engine::Image image;
    return makeImage(&image, width, height, pixel) && writeBytes(fullPath, image.encodeJPEG(95));
}

std::string pngBytes(int width, int height, const PixelFn& pixel) {
    engine::Image image;
    if (!makeImage(&image, width, height, pixel)) {
        return std::string();
    }
    const std::vector<uint8_t> png = image.encodePNG();
    return std::string(png.begin(), png.end());
}

std::string jpegBytes(int width, int height, const PixelFn& pixel) {
    engine::Image image;
    if (!makeImage(&image, width, height, pixel)) {
        return std::string();
    }
    // JPEG loses detail, so tests should compare decoded colours with some tolerance.
    const std::vector<uint8_t> jpeg = image.encodeJPEG(90);
    return std::string(jpeg.begin(), jpeg.end());
}

Rgba quadrants(int x, int y, int width, int height) {
    // The halves are cut by integer division: at width 5, columns 0 and 1 are left and columns 2
    // to 4 are right.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom) {
        return right ? Rgba{0, 255, 0, 255} : Rgba{255, 0, 0, 255};
    }
    return right ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 255, 255};
}

void resetPictureCaches() {
    // The pool is drained first, so objects waiting in it let go of their pictures before the
    // caches go. FileUtils is destroyed too, so set the resource root and search paths after this
    // call, not before.
    engine::AutoreleasePool::getInstance()->clear();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::AssetWarnings::destroyInstance();
}

std::string systemTestFont() {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return std::filesystem::exists(path) ? std::string(path) : std::string();
}

}  // namespace morvek_test
