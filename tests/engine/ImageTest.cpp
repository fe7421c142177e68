/*
 * Checks how picture files and raw pixels become images, textures and sprites, and what is refused
 * on the way. Tests write pictures into a temporary directory that is set as the resource root,
 * then ask for them by relative name, so path lookup is exercised together with decoding. The
 * fixture resets the shared picture caches before and after each test, because the texture cache
 * and file utilities are singletons whose state would otherwise carry over. Refusals are expected
 * as false or null results with nothing left in the cache. The later tests turn to ownership: who
 * keeps a texture alive, and when the back end's handle for it is freed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_test::Rgba;

class ImageTest : public ::testing::Test {
protected:
    // The reset comes before the root is set, so that the root chosen here is the one the test
    // body sees.
    void SetUp() override {
        morvek_test::resetPictureCaches();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
    }
    void TearDown() override { morvek_test::resetPictureCaches(); }

    // As a member it is destroyed after TearDown has run, so the caches are reset while the
    // directory still exists.
    morvek_test::TemporaryDirectory dir_;
};

Rgba quadrants8x6(int x, int y) {
    return morvek_test::quadrants(x, y, 8, 6);
}

TEST_F(ImageTest, PngDecodesToTheExactPixelsWritten) {
    // The values stay in byte range for 5 × 3: red reaches 120, green 80, and alpha falls only to
    // 255 - 4 * 2 = 247. That slightly lowered alpha is what makes hasAlpha() true further down.
    const auto pixel = [](int x, int y) {
        return Rgba{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 40), 7,
                    static_cast<uint8_t>(255 - x * y)};
    };
    ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("grad.png"), 5, 3, pixel));

    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile("grad.png"));
    ASSERT_EQ(image.getWidth(), 5);
    ASSERT_EQ(image.getHeight(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const Rgba want = pixel(x, y);
            const uint32_t got = image.getPixel(x, y);
            // Red sits in the lowest byte and alpha in the highest. Pixel (4, 2) is 120, 80, 7,
            // 247, which packs to 0xF7075078. Alpha is cast before the shift because 247 << 24
            // does not fit a signed int.
            EXPECT_EQ(got, want.r | (want.g << 8) | (want.b << 16) |
                               (static_cast<uint32_t>(want.a) << 24))
                << "pixel " << x << "," << y;
        }
    }
    EXPECT_TRUE(image.hasAlpha());
    // Column 5 is one past the last. The read must give 0 and not run on into the first pixel of
    // the next row.
    EXPECT_EQ(image.getPixel(5, 0), 0u);
}

TEST_F(ImageTest, JpegDecodesToRoughlyTheColoursWritten) {
    ASSERT_TRUE(morvek_test::writeJpeg(dir_.pathOf("photo.jpg"), 16, 16, [](int x, int y) {
        return morvek_test::quadrants(x, y, 16, 16);
    }));
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile("photo.jpg"));
    EXPECT_EQ(image.getWidth(), 16);
    EXPECT_EQ(image.getHeight(), 16);
    EXPECT_FALSE(image.hasAlpha());
    // Quadrant centres, with JPEG's loss allowed for.
    const struct {
        int x, y;
        int r, g, b;
    } probes[] = {
        {3, 3, 255, 0, 0}, {12, 3, 0, 255, 0}, {3, 12, 0, 0, 255}, {12, 12, 255, 255, 255}};
    // Each quadrant is 8 pixels wide and high, so coordinates 3 and 12 lie well away from the
    // colour borders, where JPEG bleeds most. A channel may be off by 24, so an expected 255
    // accepts 231 and above.
    for (const auto& probe : probes) {
        const uint32_t p = image.getPixel(probe.x, probe.y);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), probe.r, 24) << probe.x << "," << probe.y;
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), probe.g, 24) << probe.x << "," << probe.y;
        EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), probe.b, 24) << probe.x << "," << probe.y;
    }
}

// Every unreadable picture gives no image, no texture and no sprite, and leaves no cache entry.
TEST_F(ImageTest, BadFilesGiveNoImageTextureOrSprite) {
    const std::string png = morvek_test::pngBytes(8, 6, quadrants8x6);
    ASSERT_GT(png.size(), 40u);
    std::string badCrc = png;
    // XOR with a non-zero value is certain to change the byte, whatever it was, while the file
    // keeps its length.
    badCrc[png.size() / 2] = static_cast<char>(badCrc[png.size() / 2] ^ 0x5A);
    // A valid signature and header announcing 100000 × 100000 pixels.
    std::string huge = png.substr(0, 33);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, both big-endian. The
    // bytes 00 01 86 A0 are 0x186A0, which is 100000. The 33 bytes kept are the 8-byte signature
    // and the 25-byte IHDR chunk.
    for (int i = 16; i < 24; i += 4) {
        huge[i] = 0;
        huge[i + 1] = 0x01;
        huge[i + 2] = static_cast<char>(0x86);
        huge[i + 3] = static_cast<char>(0xA0);
    }
    struct Case {
        const char* name;
        std::string bytes;
        // False leaves the file off the disk, so the name leads nowhere.
        bool write;
    };
    const Case cases[] = {
        {"missing.png", "", false},
        {"empty.png", "", true},
        {"text.png", "this is not a picture at all", true},
        {"truncated.png", png.substr(0, png.size() / 2), true},
        {"header-only.png", png.substr(0, 8), true},
        {"corrupt-data.png", badCrc, true},
        {"huge.png", huge, true},
    };
    // A directory with a picture's name exists on disk but has no bytes to read, which is a
    // different failure from a missing file.
    std::filesystem::create_directories(dir_.pathOf("folder.png"));
    for (const Case& c : cases) {
        if (c.write) {
            ASSERT_TRUE(dir_.writeFile(c.name, c.bytes)) << c.name;
        }
    }
    std::vector<std::string> names;
    for (const Case& c : cases) {
        names.emplace_back(c.name);
    }
    names.emplace_back("folder.png");

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        engine::Image image;
        EXPECT_FALSE(image.initWithImageFile(name));
        EXPECT_FALSE(image.isValid());
        EXPECT_TRUE(image.getData().empty());
        // The cache and the sprite go through their own loading paths, so each must turn the
        // failure into null. The count after the loop shows that none of these attempts left an
        // entry behind.
        EXPECT_EQ(engine::TextureCache::getInstance()->addImage(name), nullptr);
        EXPECT_EQ(engine::Sprite::create(name), nullptr);
    }
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);

    // A good image that was read before stays good after a failed read reuses the object.
    engine::Image reused;
    ASSERT_TRUE(dir_.writeFile("good.png", png));
    ASSERT_TRUE(reused.initWithImageFile("good.png"));
    // The second read goes into an object that already holds a picture. After it fails the object
    // is no longer valid, so a caller cannot count on the earlier pixels.
    EXPECT_FALSE(reused.initWithImageFile("text.png"));
    EXPECT_FALSE(reused.isValid());
}

// A damaged JPEG header can announce far more pixels than its bytes hold; the decoder would fill
// the missing blocks with grey and call it a picture.
TEST_F(ImageTest, JpegsAnnouncingMorePixelsThanTheirBytesCanHoldAreRefused) {
    // Baseline frame header: FF C0, length, precision, height, width (big-endian).
    const auto withAnnouncedSize = [](std::string jpeg, int width, int height) {
        // The bound i + 8 < size keeps the last byte written, jpeg[i + 8], inside the string. A
        // width of 2000 is 0x07D0 and is stored as 07 D0. The string was taken by value, so the
        // caller's bytes stay as they were.
        for (std::size_t i = 0; i + 8 < jpeg.size(); ++i) {
            if (static_cast<uint8_t>(jpeg[i]) == 0xFF &&
                static_cast<uint8_t>(jpeg[i + 1]) == 0xC0) {
                jpeg[i + 5] = static_cast<char>(height >> 8);
                jpeg[i + 6] = static_cast<char>(height & 0xFF);
                jpeg[i + 7] = static_cast<char>(width >> 8);
                jpeg[i + 8] = static_cast<char>(width & 0xFF);
                return jpeg;
            }
        }
        // A lambda that returns a value cannot use a fatal assertion, so the failure is recorded
        // and an empty string is returned.
        ADD_FAILURE() << "no frame header";
        return std::string();
    };
    const std::string small = morvek_test::jpegBytes(
        16, 16, [](int x, int y) { return morvek_test::quadrants(x, y, 16, 16); });
    // This bound gives the false headers their meaning: 2000 × 2000 is 4,000,000 pixels, over 2000
    // for each byte present.
    ASSERT_LT(small.size(), 2000u);
    // A flat picture is the most compressible a real file gets; it must still decode.
    const std::string flat = morvek_test::jpegBytes(1024, 1024, [](int, int) {
        return Rgba{90, 140, 200, 255};
    });
    const struct {
        const char* what;
        std::string bytes;
        int width;  // 0 = refused
        int height;
    } cases[] = {
        {"as written", small, 16, 16},
        {"flat 1024 x 1024", flat, 1024, 1024},
        {"header claims 2000 x 2000", withAnnouncedSize(small, 2000, 2000), 0, 0},
        {"header claims 16000 x 900", withAnnouncedSize(small, 16000, 900), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Image image;
        // A width of 0 in the table means refusal, so the same three checks below also require a
        // refused image to have no size and no data.
        EXPECT_EQ(image.initWithImageData(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                          c.bytes.size()),
                  c.width > 0);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getData().size(), static_cast<std::size_t>(c.width) * c.height * 4);
    }
}

TEST_F(ImageTest, RawDataAndTexturesRefuseImpossibleSizes) {
    // Holds a single pixel. The case one past MAX_DIMENSION must therefore be refused before any
    // pixel is copied, or the copy would read beyond these four bytes.
    const uint8_t pixel[4] = {1, 2, 3, 4};
    const struct {
        const uint8_t* data;
        int w, h;
    } cases[] = {{nullptr, 1, 1},
                 {pixel, 0, 1},
                 {pixel, 1, -3},
                 {pixel, engine::Image::MAX_DIMENSION + 1, 1}};
    for (const auto& c : cases) {
        engine::Image image;
        EXPECT_FALSE(image.initWithRawData(c.data, c.w, c.h)) << c.w << "x" << c.h;
        EXPECT_EQ(engine::Texture2D::createWithData(c.data, c.w, c.h), nullptr)
            << c.w << "x" << c.h;
    }
    engine::Image empty;
    EXPECT_EQ(engine::Texture2D::createWithImage(empty), nullptr);
}

TEST_F(ImageTest, TextureCacheGivesOneTexturePerFile) {
    std::filesystem::create_directories(dir_.pathOf("Images/Large"));
    ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("Images/Large/a.png"), 8, 6, quadrants8x6));
    ASSERT_TRUE(morvek_test::writePng(dir_.pathOf("Images/b.png"), 2, 2, [](int, int) {
        return Rgba{9, 9, 9, 255};
    }));
    // The folders are searched in this order, which lets a bare "a.png" or "b.png" be found in
    // different places.
    engine::FileUtils::getInstance()->setSearchPaths({"Images/Large", "Images"});
    engine::TextureCache* cache = engine::TextureCache::getInstance();

    engine::Texture2D* byName = cache->addImage("a.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getPixelsWide(), 8);
    EXPECT_EQ(byName->getPixelsHigh(), 6);
    // The same file by another name (absolute, or relative to the root) is the same texture.
    EXPECT_EQ(cache->addImage(dir_.pathOf("Images/Large/a.png")), byName);
    EXPECT_EQ(cache->addImage("Images/Large/a.png"), byName);
    engine::Texture2D* other = cache->addImage("b.png");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, byName);
    EXPECT_EQ(cache->getTextureCount(), 2u);
    EXPECT_EQ(cache->getTextureForKey("a.png"), byName);

    // Sprites share the cached texture and keep it alive when it is dropped from the cache.
    engine::Sprite* one = engine::Sprite::create("a.png");
    engine::Sprite* two = engine::Sprite::create("a.png");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->getTexture(), two->getTexture());
    one->retain();
    // Sprites from create() are held by the pool until it is cleared. Only `one` was retained, so
    // `two` goes here. Without this step the next call would be judging textures while both
    // sprites still lived.
    engine::AutoreleasePool::getInstance()->clear();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 1u) << "the texture a sprite shows stays";
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);
    // This drops the cache's hold even on textures in use. The sprite's own reference keeps the
    // pixels readable on the next line.
    cache->removeAllTextures();
    EXPECT_EQ(one->getTexture()->getPixelsWide(), 8);
    one->release();
}

TEST_F(ImageTest, TextureVersionAndBackendSlotFollowPixelChanges) {
    // Static, so that the release callback can reach it without capturing anything. It is set to
    // zero separately so that a repeated run in the same process starts afresh.
    static int released = 0;
    released = 0;
    const uint8_t red[4] = {255, 0, 0, 255};
    const uint8_t clear[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    engine::Texture2D* texture = engine::Texture2D::createWithData(red, 1, 1);
    ASSERT_NE(texture, nullptr);
    texture->retain();
    // With the pool's reference gone, the test's retain is the last one, which makes the release()
    // below destroy the texture at a known point.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(texture->hasAlpha());
    const uint64_t firstVersion = texture->getVersion();

    int handle = 0;
    // The handle is only an address to store, and the callback counts instead of freeing. The
    // version recorded with it says which pixels the back end has.
    texture->setBackendHandle(&handle, firstVersion, [](void*) { ++released; });
    ASSERT_TRUE(texture->updateData(clear, 2, 1));
    EXPECT_GT(texture->getVersion(), firstVersion) << "a back end must see the change";
    // The stored version stays behind while the texture's own moves on, and that difference marks
    // the back end's copy as stale. Changing pixels does not free the handle, as the zero count
    // below confirms.
    EXPECT_EQ(texture->getBackendVersion(), firstVersion);
    EXPECT_TRUE(texture->hasAlpha());
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_FALSE(texture->updateData(nullptr, 2, 1));
    EXPECT_EQ(texture->getPixelsWide(), 2) << "a refused update keeps the old pixels";

    EXPECT_EQ(released, 0);
    texture->release();
    EXPECT_EQ(released, 1) << "the back end's copy is freed with the texture";

    engine::Texture2D* a = engine::Texture2D::createWithData(red, 1, 1);
    engine::Texture2D* b = engine::Texture2D::createWithData(red, 1, 1);
    EXPECT_NE(a->getId(), b->getId());
}

}  // namespace
