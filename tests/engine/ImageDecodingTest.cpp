// Decoding hostile and unusual pictures: the reproducers that broke the previous decoder, headers
// announcing more pixels than the budget, every PNG layout and the JPEG kinds we may meet.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "support/PictureFileTest.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::Image;
using Failure = engine::Image::Failure;

const std::string kCorpus = std::string(MORVEK_SOURCE_DIR) + "/tests/fuzz/corpus/image/";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool decode(Image& image, const std::string& bytes) {
    return image.initWithImageData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void appendBigEndian32(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

void appendChunk(std::string& out, const char* type, const std::string& body) {
    appendBigEndian32(out, static_cast<uint32_t>(body.size()));
    const std::string typed = std::string(type, 4) + body;
    out += typed;
    appendBigEndian32(out,
                      static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(typed.data()),
                                                  static_cast<uInt>(typed.size()))));
}

// A well-formed PNG (intact chunks, matching CRCs) announcing width × height 1-bit grey pixels,
// with a little compressed data: what a 261 KB bomb looks like to a decoder before it inflates.
std::string pngAnnouncing(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian32(header, width);
    appendBigEndian32(header, height);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, grey, deflate, no interlace
    appendChunk(png, "IHDR", header);
    const std::string zeros(4096, '\0');
    std::vector<Bytef> packed(compressBound(zeros.size()));
    uLongf packedSize = packed.size();
    compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(zeros.data()),
             zeros.size());
    appendChunk(png, "IDAT", std::string(packed.begin(), packed.begin() + packedSize));
    appendChunk(png, "IEND", "");
    return png;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class ImageDecodingTest : public morvek_test::PictureFileTest {};

// The inputs that made the previous decoder write past its Huffman tables (indices 256, 257,
// 382, 483 and 1539 under UBSan): the reported 9-byte file, two made by hand and two its fuzzer
// found from our seeds. Each must be a failure value and nothing else, also when it is a game
// picture, whatever its name says.
TEST_F(ImageDecodingTest, ReproducersFailCleanlyAndAreReportedOnce) {
    const char* const reproducers[] = {"hostile-dht-9-bytes.jpg", "hostile-dht-257-codes.jpg",
                                       "hostile-dht-382-codes.jpg", "hostile-fuzz-dht-small.jpg",
                                       "hostile-fuzz-dht-large.jpg"};
    for (const char* name : reproducers) {
        SCOPED_TRACE(name);
        const std::string bytes = readFile(kCorpus + name);
        ASSERT_FALSE(bytes.empty());
        Image image;
        EXPECT_FALSE(decode(image, bytes));
        EXPECT_EQ(image.getFailure(), Failure::Damaged);
        EXPECT_EQ(image.getFailureText().rfind("damaged JPEG", 0), 0u) << image.getFailureText();
        EXPECT_TRUE(image.getData().empty());

        // Under a PNG's name in the assets: no texture, no sprite, one warning however often.
        ASSERT_TRUE(dir_.writeFile("bomb.png", bytes));
        lines_.clear();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(engine::TextureCache::getInstance()->addImage("bomb.png"), nullptr);
            EXPECT_EQ(engine::Sprite::create("bomb.png"), nullptr);
        }
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_EQ(lines_[0].rfind("warning: " + dir_.pathOf("bomb.png") + ": damaged JPEG", 0), 0u)
            << lines_[0];
        engine::AssetWarnings::getInstance()->clear();
    }
    EXPECT_EQ(engine::TextureCache::getInstance()->getTextureCount(), 0u);
}

TEST_F(ImageDecodingTest, HeadersBeyondThePixelBudgetAreRefusedBeforeDecoding) {
    const std::string jpeg = morvek_test::jpegBytes(
        16, 16, [](int x, int y) { return morvek_test::quadrants(x, y, 16, 16); });
    // Baseline frame header: FF C0, length, precision, height, width (big-endian).
    std::string bigJpeg = jpeg;
    const auto frame = bigJpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    bigJpeg[frame + 5] = bigJpeg[frame + 7] = static_cast<char>(10000 >> 8);
    bigJpeg[frame + 6] = bigJpeg[frame + 8] = static_cast<char>(10000 & 0xFF);

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"16384 x 16384 PNG (1 GiB decoded)", pngAnnouncing(16384, 16384)},
        {"one row over the budget", pngAnnouncing(8192, 4097)},
        {"one column past the longest side", pngAnnouncing(16385, 1)},
        {"10000 x 10000 JPEG", bigJpeg},
    };
    const long before = peakResidentKilobytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_LT(c.bytes.size(), 5000u);
        Image image;
        EXPECT_FALSE(decode(image, c.bytes));
        EXPECT_EQ(image.getFailure(), Failure::TooLarge);
        EXPECT_EQ(image.getFailureText().rfind("too large: ", 0), 0u) << image.getFailureText();
        EXPECT_TRUE(image.getData().empty());
    }
    // Refused from the header: the process never came near the 128 MiB a picture at the budget
    // takes, let alone the gigabyte the first case announces.
    EXPECT_LT(peakResidentKilobytes() - before, 32L * 1024);

    // A picture just inside the budget's shape decodes (the budget is pixels, not a square).
    Image tall;
    EXPECT_TRUE(decode(tall, morvek_test::pngBytes(
                                 1, 16384,
                                 [](int, int y) {
                                     return morvek_test::Rgba{static_cast<uint8_t>(y), 0, 0, 255};
                                 })))
        << tall.getFailureText();
    EXPECT_EQ(tall.getHeight(), 16384);

    const struct {
        uint64_t width, height;
        bool within;
    } limits[] = {{8192, 4096, true},  {4096, 8192, true}, {8192, 4097, false},
                  {16384, 2048, true}, {16385, 1, false},  {1, 16385, false},
                  {0, 10, false},      {10, 0, false},     {1ULL << 32, 1ULL << 32, false}};
    for (const auto& l : limits) {
        EXPECT_EQ(Image::isWithinLimits(l.width, l.height), l.within) << l.width << "x" << l.height;
    }
}

// The budget must stay well above what the game ships: at least four times the largest baked
// picture. Sizes come from the files' headers.
TEST_F(ImageDecodingTest, BakedPicturesStayWellInsideTheBudget) {
    const char* assets = std::getenv("MORVEK_ASSETS_DIR");
    if (assets == nullptr || !std::filesystem::is_directory(std::string(assets) + "/Images")) {
        GTEST_SKIP() << "no baked assets";
    }
    uint64_t largest = 0;
    std::string largestName;
    int pictures = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::string(assets) + "/Images")) {
        const std::string path = entry.path().string();
        if (!entry.is_regular_file() ||
            !(path.ends_with(".png") || path.ends_with(".jpg") || path.ends_with(".jpeg"))) {
            continue;
        }
        const std::string bytes = readFile(path);
        Image image;
        ASSERT_TRUE(decode(image, bytes)) << path << ": " << image.getFailureText();
        ++pictures;
        const uint64_t pixels = static_cast<uint64_t>(image.getWidth()) * image.getHeight();
        if (pixels > largest) {
            largest = pixels;
            largestName = path;
        }
    }
    ASSERT_GT(pictures, 0);
    EXPECT_LE(largest * 4, Image::MAX_PIXELS) << largestName;
    RecordProperty("largest_picture", largestName + " " + std::to_string(largest));
}

// Every PNG layout becomes exact RGBA bytes (16-bit samples keep their high byte, no gamma),
// and the JPEG kinds decode to their size.
TEST_F(ImageDecodingTest, SeedsOfEveryLayoutDecodeToTheirPixels) {
    const auto rgba = [](uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
        return r | (g << 8) | (b << 16) | (a << 24);
    };
    const struct {
        const char* file;
        int width, height;
        int x, y;
        uint32_t pixel;  // 0 = not checked (lossy)
    } cases[] = {
        {"rgba.png", 6, 4, 2, 3, rgba(80, 180, 200, 195)},
        {"grey-alpha.png", 3, 3, 2, 1, rgba(200, 200, 200, 155)},
        {"palette.png", 4, 2, 1, 0, rgba(0, 255, 0, 128)},  // palette index 1, tRNS 128
        {"palette.png", 4, 2, 0, 1, rgba(255, 255, 255, 255)},
        {"rgb16.png", 2, 2, 1, 0, rgba(30000 >> 8, 40000 >> 8, 50000 >> 8, 255)},
        {"interlaced.png", 5, 5, 3, 4, rgba(178, 178, 178, 255)},  // (3 * 50 + 4 * 7) & 255
        {"baseline.jpg", 24, 16, 0, 0, 0},
        {"progressive.jpg", 20, 12, 0, 0, 0},
        {"grey.jpg", 9, 7, 0, 0, 0},
        {"cmyk.jpg", 8, 8, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        ASSERT_TRUE(decode(image, readFile(kCorpus + c.file))) << image.getFailureText();
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.getFailure(), Failure::None);
        if (c.pixel != 0) {
            EXPECT_EQ(image.getPixel(c.x, c.y), c.pixel) << std::hex << image.getPixel(c.x, c.y);
        }
    }
}

// The bytes decide, not the name; a cut JPEG is damaged rather than painted grey where its data
// ends; other formats are refused by name.
TEST_F(ImageDecodingTest, TheSignatureDecidesAndEveryFailureSaysWhy) {
    const std::string png = morvek_test::pngBytes(4, 4, [](int, int) {
        return morvek_test::Rgba{10, 20, 30, 255};
    });
    const std::string jpeg = morvek_test::jpegBytes(64, 64, [](int x, int y) {
        return morvek_test::Rgba{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 9, 255};
    });
    ASSERT_TRUE(dir_.writeFile("really-a-png.jpg", png));
    ASSERT_TRUE(dir_.writeFile("really-a-jpeg.png", jpeg));
    ASSERT_TRUE(dir_.writeFile("cut.jpg", jpeg.substr(0, jpeg.size() * 2 / 3)));
    ASSERT_TRUE(dir_.writeFile("anim.gif", "GIF89a\x01\x00\x01\x00\x00\x00\x00;"));
    ASSERT_TRUE(dir_.writeFile("empty.png", ""));
    std::filesystem::create_directories(dir_.pathOf("folder.png"));

    const struct {
        const char* file;
        Failure failure;
        const char* text;
    } cases[] = {
        {"really-a-png.jpg", Failure::None, ""},
        {"really-a-jpeg.png", Failure::None, ""},
        {"cut.jpg", Failure::Damaged, "damaged JPEG: Premature end of JPEG file"},
        {"anim.gif", Failure::UnknownFormat, "not a PNG or JPEG picture"},
        {"empty.png", Failure::Empty, "empty file"},
        {"folder.png", Failure::Missing, "not found"},  // a folder is not a picture file
        {"absent.png", Failure::Missing, "not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Image image;
        EXPECT_EQ(image.initWithImageFile(c.file), c.failure == Failure::None);
        EXPECT_EQ(image.getFailure(), c.failure);
        EXPECT_EQ(image.getFailureText(), c.text);
    }
    // Each failing file gives one line naming it; a missing one is named as it was asked for.
    for (const auto& c : cases) {
        engine::TextureCache::getInstance()->addImage(c.file);
    }
    ASSERT_EQ(lines_.size(), 5u);
    EXPECT_EQ(lines_[0],
              "warning: " + dir_.pathOf("cut.jpg") + ": damaged JPEG: Premature end of JPEG file");
    EXPECT_EQ(lines_[4], "warning: absent.png: missing picture");
}

}  // namespace
