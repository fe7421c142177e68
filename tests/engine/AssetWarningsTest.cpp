// Missing and damaged assets: one line each, naming the file and the fault, however often the
// file is asked for; and a damaged font fails like a missing one, so labels fall back or are
// refused instead of drawing nothing.
#include "engine/assets/AssetWarnings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontFace.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class AssetWarningsTest : public ::testing::Test {
protected:
    void SetUp() override {
        morvek_test::resetPictureCaches();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        warnings()->setSink([this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override { morvek_test::resetPictureCaches(); }

    static engine::AssetWarnings* warnings() { return engine::AssetWarnings::getInstance(); }

    morvek_test::TemporaryDirectory dir_;
    std::vector<std::string> lines_;
};

TEST_F(AssetWarningsTest, EachFileIsReportedOnceInOneCleanLine) {
    EXPECT_TRUE(warnings()->report("a.png", "missing picture"));
    EXPECT_FALSE(warnings()->report("a.png", "missing picture"));
    EXPECT_FALSE(warnings()->report("a.png", "another fault"));
    EXPECT_TRUE(warnings()->report("evil\n\x1b[2Jname.png", "missing picture"));
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], "warning: a.png: missing picture");
    EXPECT_EQ(lines_[1], "warning: evil??[2Jname.png: missing picture")
        << "control characters of a hostile name are not printed";
    ASSERT_EQ(warnings()->getCount(), 2u);
    EXPECT_EQ(warnings()->getEntries()[0].problem, "missing picture");
    EXPECT_TRUE(warnings()->wasReported("a.png"));

    warnings()->clear();
    EXPECT_EQ(warnings()->getCount(), 0u);
    EXPECT_TRUE(warnings()->report("a.png", "missing picture")) << "reported again after clear";
}

// Asked for every frame, a missing picture or a damaged sheet still costs one line each.
TEST_F(AssetWarningsTest, MissingAndDamagedSheetsAndPicturesAreReportedOncePerFile) {
    ASSERT_TRUE(dir_.writeFile("broken.json", "{\"frames\": "));
    ASSERT_TRUE(dir_.writeFile("noimage.json", "{\"frames\": {}, \"meta\": {}}"));
    ASSERT_TRUE(
        dir_.writeFile("lost.json", "{\"frames\": {}, \"meta\": {\"image\": \"lost.png\"}}"));
    // A picture smaller than its definition says: the frame inside loads, the other is reported.
    ASSERT_TRUE(dir_.writeFile("small.png", morvek_test::pngBytes(8, 8, [](int, int) {
                                   return morvek_test::Rgba{1, 2, 3, 255};
                               })));
    ASSERT_TRUE(dir_.writeFile(
        "small.json",
        "{\"frames\": {\"in.png\": {\"frame\": {\"x\": 0, \"y\": 0, \"w\": 8, \"h\": 8}},"
        " \"out.png\": {\"frame\": {\"x\": 8, \"y\": 0, \"w\": 8, \"h\": 8}}},"
        " \"meta\": {\"image\": \"small.png\"}}"));
    auto* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(frames->addSpriteFramesWithFile("small.json"));
    EXPECT_TRUE(frames->hasSpriteFrame("in.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("out.png"));
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(engine::Sprite::create("gone.png"), nullptr);
        EXPECT_FALSE(frames->addSpriteFramesWithFile("broken.json"));
        EXPECT_FALSE(frames->addSpriteFramesWithFile("noimage.json"));
        EXPECT_FALSE(frames->addSpriteFramesWithFile("lost.json"));
        EXPECT_FALSE(frames->addSpriteFramesWithFile("absent.json"));
    }
    const std::vector<std::string> expected = {
        "warning: " + dir_.pathOf("small.json") +
            ": sprite sheet definition: 1 of 2 frames are malformed or lie outside the picture",
        "warning: gone.png: missing picture",
        "warning: " + dir_.pathOf("broken.json") +
            ": damaged sprite sheet definition: not a JSON object",
        "warning: " + dir_.pathOf("noimage.json") +
            ": sprite sheet definition names no picture (meta.image)",
        "warning: lost.png: missing picture",
        "warning: absent.json: missing sprite sheet definition",
    };
    EXPECT_EQ(lines_, expected);
}

// A font cut in half still opens (its table directory is intact) and FreeType then gives every
// glyph as empty, without an error. It fails like a missing file: a TTF label is refused, a
// system-font label falls back to the next font, and one line says why.
TEST_F(AssetWarningsTest, AFontCutInHalfFailsLikeAMissingOneAndIsReportedOnce) {
    const char* assets = std::getenv("MORVEK_ASSETS_DIR");
    const std::string display =
        readFile(std::string(assets ? assets : "") + "/Fonts/Batty_Girl.ttf");
    const std::string regular =
        readFile(std::string(assets ? assets : "") + "/Fonts/OpenSans-Regular.ttf");
    if (display.empty() || regular.empty()) {
        GTEST_SKIP() << "no baked fonts";
    }
    ASSERT_TRUE(dir_.writeFile("Good.ttf", display));
    ASSERT_TRUE(dir_.writeFile("Batty_Girl.ttf", display.substr(0, display.size() / 2)));
    ASSERT_TRUE(dir_.writeFile("OpenSans-Regular.ttf", regular.substr(0, regular.size() / 3)));

    engine::FontCache* fonts = engine::FontCache::getInstance();
    EXPECT_NE(fonts->getFace("Good.ttf"), nullptr);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fonts->getFace("Batty_Girl.ttf"), nullptr);
        EXPECT_EQ(engine::Label::createWithTTF("SCORE", "Batty_Girl.ttf", 30.0f), nullptr);
    }
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], "warning: " + dir_.pathOf("Batty_Girl.ttf") +
                             ": damaged font: the letter 'A' cannot be drawn");

    // The default font of system-font labels is damaged too: the label uses the system's font
    // and has real glyphs to show.
    engine::Label* label = engine::Label::createWithSystemFont("Wave 1", "Arial", 24.0f);
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getContentSize().width, 20.0f);
    EXPECT_TRUE(warnings()->wasReported(dir_.pathOf("OpenSans-Regular.ttf")));
    EXPECT_EQ(lines_.size(), 2u);
}

// A file that is not a font at all, and one that is missing, are told apart.
TEST_F(AssetWarningsTest, FontsThatAreNotFontsOrAreMissingSayWhich) {
    ASSERT_TRUE(dir_.writeFile("Text.ttf", "just some text, not a font"));
    std::string problem;
    EXPECT_EQ(engine::FontFace::createWithFile(dir_.pathOf("Text.ttf"), &problem), nullptr);
    EXPECT_EQ(problem, "not a font FreeType can open");
    EXPECT_EQ(engine::Label::createWithTTF("x", "Nowhere.ttf", 20.0f), nullptr);
    EXPECT_EQ(engine::FontCache::getInstance()->getFace("Text.ttf"), nullptr);
    const std::vector<std::string> expected = {
        "warning: Nowhere.ttf: missing font",
        "warning: " + dir_.pathOf("Text.ttf") + ": not a font FreeType can open",
    };
    EXPECT_EQ(lines_, expected);
}

}  // namespace
