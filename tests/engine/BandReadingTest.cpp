// A picture that goes straight into a copy of its own elsewhere (a GPU texture) is read band by
// band: a JPEG is decoded a few rows at a time and never held whole, with the same pixels as a
// whole decode, and a file that fails part way is said once and read no more.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/Image.h"
#include "engine/assets/JpegDecoder.h"
#include "engine/assets/Texture2D.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_test::Rgba;

Rgba pattern(int x, int y) {
    return Rgba{static_cast<uint8_t>(x * 3), static_cast<uint8_t>(y * 5),
                static_cast<uint8_t>((x + y) * 2), 255};
}

// Puts the bands together, noting how they came.
struct Collected {
    std::vector<uint8_t> rgba;
    int width = 0;
    int nextRow = 0;  // bands come top first, each row once
    int largest = 0;  // the most rows in one band
    bool inOrder = true;
};

void collect(const uint8_t* rows, int firstRow, int rowCount, void* context) {
    auto* c = static_cast<Collected*>(context);
    c->inOrder = c->inOrder && firstRow == c->nextRow && rowCount > 0;
    c->nextRow = firstRow + rowCount;
    c->largest = std::max(c->largest, rowCount);
    const std::size_t stride = static_cast<std::size_t>(c->width) * 4;
    c->rgba.insert(c->rgba.end(), rows, rows + stride * static_cast<std::size_t>(rowCount));
}

bool writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

class BandReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        morvek_test::resetPictureCaches();
        engine::AssetWarnings::getInstance()->setSink(
            [this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override {
        engine::AssetWarnings::getInstance()->setSink(nullptr);
        morvek_test::resetPictureCaches();
    }

    morvek_test::TemporaryDirectory dir_;
    std::vector<std::string> lines_;
};

}  // namespace

TEST_F(BandReadingTest, AJpegInBandsOfAnySizeIsTheWholeDecodeRowForRow) {
    const std::string jpeg = morvek_test::jpegBytes(37, 29, pattern);
    const auto* data = reinterpret_cast<const uint8_t*>(jpeg.data());
    std::vector<uint8_t> whole;
    int w = 0;
    int h = 0;
    std::string detail;
    ASSERT_EQ(engine::JpegDecoder::decode(data, jpeg.size(), whole, w, h, detail),
              engine::JpegDecoder::Result::Decoded);
    for (int band : {1, 7, 28, 29, 64}) {
        SCOPED_TRACE("bands of " + std::to_string(band));
        Collected c;
        c.width = 37;
        int bw = 0;
        int bh = 0;
        ASSERT_EQ(engine::JpegDecoder::decodeInBands(data, jpeg.size(), band, &collect, &c, bw, bh,
                                                     detail),
                  engine::JpegDecoder::Result::Decoded);
        EXPECT_EQ(bw, 37);
        EXPECT_EQ(bh, 29);
        EXPECT_TRUE(c.inOrder);
        EXPECT_EQ(c.nextRow, 29);
        EXPECT_EQ(c.largest, std::min(band, 29));
        EXPECT_EQ(c.rgba, whole);
    }

    // Cut short part way: damaged, as the whole decode says.
    const std::string cut = jpeg.substr(0, jpeg.size() * 2 / 3);
    Collected c;
    c.width = 37;
    int bw = 0;
    int bh = 0;
    EXPECT_EQ(engine::JpegDecoder::decodeInBands(reinterpret_cast<const uint8_t*>(cut.data()),
                                                 cut.size(), 4, &collect, &c, bw, bh, detail),
              engine::JpegDecoder::Result::Damaged);
    EXPECT_FALSE(detail.empty());
    EXPECT_EQ(
        engine::JpegDecoder::decodeInBands(data, jpeg.size(), 0, &collect, &c, bw, bh, detail),
        engine::JpegDecoder::Result::Damaged)
        << "no band size";
}

TEST_F(BandReadingTest, ATextureReadFromItsFileInBandsKeepsNoCopyAndSaysAFailureOnce) {
    const std::string original = morvek_test::jpegBytes(40, 150, pattern);
    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageData(reinterpret_cast<const uint8_t*>(original.data()),
                                            original.size()));

    struct Case {
        const char* name;
        int width, height;        // the size the texture was made with
        bool opaque;              // known from the file, so nothing must be decoded to know it
        const char* rewriteWith;  // replaces the file before reading: "cut", "small" or none
        bool reads;
        const char* said;  // what the one warning says, or null for none
    };
    const Case cases[] = {
        {"as it was", 40, 150, true, nullptr, true, nullptr},
        {"cut short since", 40, 150, true, "cut", false, "damaged JPEG"},
        {"another size since", 40, 150, true, "small", false, "changed size"},
        {"transparency not known yet: decoded whole", 40, 150, false, nullptr, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines_.clear();
        const std::string path = dir_.pathOf(std::string(c.name) + ".jpg");
        std::string bytes = original;
        if (c.rewriteWith != nullptr && std::string(c.rewriteWith) == "cut") {
            bytes = bytes.substr(0, bytes.size() / 2);
        } else if (c.rewriteWith != nullptr) {
            bytes = morvek_test::jpegBytes(40, 149, pattern);
        }
        ASSERT_TRUE(writeBytes(path, bytes));
        engine::Texture2D* texture = engine::Texture2D::create();
        ASSERT_TRUE(texture->initWithFile(path, c.width, c.height, c.opaque));
        Collected got;
        got.width = 40;
        EXPECT_EQ(texture->readPixelsInBands(64, &collect, &got), c.reads);
        if (c.reads) {
            EXPECT_TRUE(got.inOrder);
            EXPECT_EQ(got.rgba, reference.getData());
            if (c.opaque) {
                EXPECT_EQ(got.largest, 64) << "read in bands";
                EXPECT_FALSE(texture->hasPixelsInMemory()) << "no copy kept";
            }
            EXPECT_TRUE(lines_.empty());
        } else {
            ASSERT_EQ(lines_.size(), 1u);
            EXPECT_NE(lines_[0].find(c.said), std::string::npos) << lines_[0];
            EXPECT_NE(lines_[0].find(path), std::string::npos) << lines_[0];
            // Not read again, nor said again.
            EXPECT_FALSE(texture->mayHavePixels());
            EXPECT_FALSE(texture->readPixelsInBands(64, &collect, &got));
            EXPECT_EQ(texture->getPixels(), nullptr);
            EXPECT_EQ(lines_.size(), 1u);
        }
    }
}
