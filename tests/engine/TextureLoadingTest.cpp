// Pictures read from files: a PNG whose every chunk checks out, or a JPEG whose coded data reads
// cleanly, is decoded only when first asked for; pixels are given up once a back end holds them
// and read again if needed. A file in doubt is decoded at once, so its fault is said when it is
// loaded; a PNG that only turns out damaged when decoded is said then, once.
#include <gtest/gtest.h>

#include <filesystem>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "support/PictureFileTest.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_test::Rgba;

Rgba translucentCorner(int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 90,
                static_cast<uint8_t>(x == 0 && y == 0 ? 100 : 255)};
}
Rgba opaquePattern(int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 20), static_cast<uint8_t>(y * 30), 90, 255};
}

std::string scratched(std::string png) {
    png[png.size() / 2] = static_cast<char>(png[png.size() / 2] ^ 0x5A);
    return png;
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

TEST(ImageHeaderTest, SizeAndOpacityFromTheFileAloneOnlyForWholeFiles) {
    const std::string png = morvek_test::pngBytes(7, 5, translucentCorner);
    const std::string jpeg = morvek_test::jpegBytes(9, 4, opaquePattern);
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
        int width;
        int height;
        bool opaque;
    };
    const std::vector<Case> cases = {
        {"png", png, true, 7, 5, false},
        {"jpeg", jpeg, true, 9, 4, true},
        {"png cut short", png.substr(0, png.size() - 5), false, 0, 0, false},
        {"jpeg cut short", jpeg.substr(0, jpeg.size() / 2), false, 0, 0, false},
        {"png signature only", png.substr(0, 8), false, 0, 0, false},
        {"png with a scratch", scratched(png), false, 0, 0, false},
        {"not a picture", std::string("GIF89a, nothing else"), false, 0, 0, false},
        {"empty", std::string(), false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int width = -1;
        int height = -1;
        bool opaque = false;
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
        ASSERT_EQ(engine::Image::readHeader(data, c.bytes.size(), width, height, opaque), c.whole);
        if (c.whole) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
            EXPECT_EQ(opaque, c.opaque);
        } else {
            EXPECT_EQ(width, -1) << "nothing is written for a file in doubt";
        }
    }
}

class TextureLoadingTest : public morvek_test::PictureFileTest {};

TEST_F(TextureLoadingTest, PicturesAreDecodedWhenFirstAskedForAndReadAgainAfterBeingGivenUp) {
    ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("a.png"), 7, 5, translucentCorner));
    ASSERT_TRUE(morvek_test::writeJpeg(dir_.pathOf("b.jpg"), 9, 4, opaquePattern));
    engine::Texture2D* png = engine::TextureCache::getInstance()->addImage("a.png");
    engine::Texture2D* jpeg = engine::TextureCache::getInstance()->addImage("b.jpg");
    ASSERT_NE(png, nullptr);
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(png->getPixelsWide(), 7);
    EXPECT_EQ(png->getPixelsHigh(), 5);
    EXPECT_FALSE(png->hasPixelsInMemory()) << "decoded before anything asked for its pixels";
    EXPECT_FALSE(jpeg->hasAlpha()) << "a JPEG is opaque";
    EXPECT_FALSE(jpeg->hasPixelsInMemory()) << "checked, not decoded";
    engine::Image decodedJpeg;
    ASSERT_TRUE(decodedJpeg.initWithImageFile(dir_.pathOf("b.jpg")));
    EXPECT_EQ(std::vector<uint8_t>(jpeg->getPixels(), jpeg->getPixels() + 9 * 4 * 4),
              decodedJpeg.getData());

    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageFile(dir_.pathOf("a.png")));
    EXPECT_TRUE(png->hasAlpha());
    ASSERT_TRUE(png->hasPixelsInMemory());
    EXPECT_EQ(std::vector<uint8_t>(png->getPixels(), png->getPixels() + 7 * 5 * 4),
              reference.getData());
    const uint32_t corner = png->getPixel(0, 0);

    EXPECT_TRUE(png->releasePixels());
    EXPECT_FALSE(png->hasPixelsInMemory());
    EXPECT_EQ(png->getPixel(0, 0), corner) << "read again from the file";

    // Pixels of the program's own, with no file behind them, are never given up.
    std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    engine::Texture2D* made = engine::Texture2D::createWithData(rgba.data(), 4, 4);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->releasePixels());
    EXPECT_TRUE(made->hasPixelsInMemory());
    EXPECT_TRUE(lines_.empty());
}

TEST_F(TextureLoadingTest, DamageFoundOnlyWhenDecodingIsSaidOnceAndLeavesNoPixels) {
    // Whole in structure (every chunk in place, check sums right) but its image data is not a
    // zlib stream: made so on purpose, as a hostile file would be.
    std::string bytes = morvek_test::pngBytes(6, 6, opaquePattern);
    const std::size_t type = bytes.find("IDAT");
    ASSERT_NE(type, std::string::npos);
    const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
    const uint32_t length = (uint32_t{raw[type - 4]} << 24) | (uint32_t{raw[type - 3]} << 16) |
                            (uint32_t{raw[type - 2]} << 8) | uint32_t{raw[type - 1]};
    bytes[type + 4] = '\x00';
    bytes[type + 5] = '\x00';
    const uLong sum = crc32(crc32(0L, Z_NULL, 0), raw + type, length + 4);
    for (int i = 0; i < 4; ++i) {
        bytes[type + 4 + length + static_cast<std::size_t>(i)] =
            static_cast<char>((sum >> (24 - 8 * i)) & 0xFF);
    }
    ASSERT_TRUE(writeBytes(dir_.pathOf("late.png"), bytes));
    // Cut short: in doubt, so decoded (and refused) when loaded.
    const std::string whole = morvek_test::pngBytes(6, 6, opaquePattern);
    ASSERT_TRUE(writeBytes(dir_.pathOf("short.png"), whole.substr(0, whole.size() / 2)));

    EXPECT_EQ(engine::TextureCache::getInstance()->addImage("short.png"), nullptr);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("short.png: damaged PNG"), std::string::npos) << lines_[0];

    engine::Texture2D* late = engine::TextureCache::getInstance()->addImage("late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getPixelsWide(), 6);
    EXPECT_EQ(lines_.size(), 1u) << "not decoded yet";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(late->getPixels(), nullptr);
        EXPECT_TRUE(late->hasAlpha()) << "unreadable pictures are not drawn as opaque";
    }
    ASSERT_EQ(lines_.size(), 2u) << "said once, however often asked";
    EXPECT_NE(lines_[1].find("late.png: damaged PNG"), std::string::npos) << lines_[1];
}

TEST_F(TextureLoadingTest, ABackEndCopyIsLetGoOnlyWhenThePixelsCanBeHadAgain) {
    ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("a.png"), 7, 5, translucentCorner));
    engine::Texture2D* png = engine::TextureCache::getInstance()->addImage("a.png");
    ASSERT_NE(png, nullptr);
    std::vector<uint8_t> rgba(4 * 4 * 4, 200);
    engine::Texture2D* made = engine::Texture2D::createWithData(rgba.data(), 4, 4);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(png->releaseBackendCopy()) << "there is no copy yet";

    static int released = 0;
    released = 0;
    const auto release = [](void*) { ++released; };
    int handle = 0;
    for (engine::Texture2D* texture : {png, made}) {
        texture->getPixels();  // as a back end reads them to make its copy
        texture->setBackendHandle(&handle, texture->getVersion(), release);
        texture->releasePixels();
    }
    // The file's picture can be read again; the program's own pixels are still in memory.
    EXPECT_TRUE(png->releaseBackendCopy());
    EXPECT_EQ(png->getBackendHandle(), nullptr);
    EXPECT_TRUE(made->releaseBackendCopy());
    EXPECT_EQ(released, 2);
    const uint32_t corner = png->getPixel(0, 0);
    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageFile(dir_.pathOf("a.png")));
    EXPECT_EQ(std::vector<uint8_t>(png->getPixels(), png->getPixels() + 7 * 5 * 4),
              reference.getData());
    EXPECT_EQ(png->getPixel(0, 0), corner);

    // Once the file is gone and its pixels were given up, the copy is all there is: it stays.
    png->setBackendHandle(&handle, png->getVersion(), release);
    ASSERT_TRUE(png->releasePixels());
    std::filesystem::remove(dir_.pathOf("a.png"));
    png->getPixels();  // the failed read is said once and marks the file failed
    EXPECT_FALSE(png->releaseBackendCopy());
    EXPECT_EQ(png->getBackendHandle(), &handle);
    png->releaseBackendHandle();
}

}  // namespace
