/*
 * Checks text labels from layout to painted picture: sizes, wrapping, alignment, outlines, fonts,
 * odd input and the lifetime of the result. Layout answers size and line questions without
 * painting; the picture is made when getTexture() or a drawn frame needs it, and several tests
 * count paintings or strokes to hold that split in place. Pictures are judged by scanning pixels
 * for ink or colour, mostly with tolerant limits. The fixture shares one system font, a temporary
 * resource root and a renderer that only counts. Labels come from the autorelease pool, so a test
 * that controls a label's lifetime retains it and releases it itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Label.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontFace.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::Color4B;
using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::Texture2D;
using engine::TextVAlignment;

// First and last column (or row) of a picture holding a pixel that passes `test`.
struct Extent {
    // Both stay -1 when no pixel passes.
    int first = -1;
    int last = -1;
};
// With `rows` set the answer is in row numbers, otherwise in column numbers. The default test
// takes pixels that are more than half opaque, which ignores the faint edges of smoothed letters.
Extent inkExtent(
    const Texture2D* texture, bool rows,
    const std::function<bool(uint32_t)>& test = [](uint32_t p) { return (p >> 24) > 128; }) {
    Extent e;
    const int across = rows ? texture->getPixelsHigh() : texture->getPixelsWide();
    const int along = rows ? texture->getPixelsWide() : texture->getPixelsHigh();
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < along; ++j) {
            // Outer index i is the row or column being judged and j runs along it, so the
            // arguments to getPixel(x, y) swap places with `rows`.
            if (test(rows ? texture->getPixel(j, i) : texture->getPixel(i, j))) {
                if (e.first < 0) {
                    e.first = i;
                }
                // One passing pixel is enough for the whole row or column. As i only rises, the
                // last assignment leaves the highest index.
                e.last = i;
                break;
            }
        }
    }
    return e;
}

int countPixels(const Texture2D* texture, const std::function<bool(uint32_t)>& test) {
    int n = 0;
    for (int y = 0; y < texture->getPixelsHigh(); ++y) {
        for (int x = 0; x < texture->getPixelsWide(); ++x) {
            n += test(texture->getPixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// Alpha is the top byte and red the lowest, so opaque red is 0xFF0000FF. The tight limits leave
// out edge pixels that are blended with the outline or with transparency.
bool mostlyRed(uint32_t p) {
    return (p >> 24) > 200 && (p & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && ((p >> 16) & 0xFF) < 60;
}
// Green is not looked at. Opaque white still fails, because its red is 255 and must be under 60.
bool mostlyBlue(uint32_t p) {
    return (p >> 24) > 200 && ((p >> 16) & 0xFF) > 200 && (p & 0xFF) < 60;
}

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        morvek_test::resetPictureCaches();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        font_ = morvek_test::systemTestFont();
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an
        // empty font path.
        ASSERT_FALSE(font_.empty()) << "the DejaVu fonts (fonts-dejavu-core) are needed";
    }
    // Labels still waiting in the pool are let go before the caches are reset.
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        morvek_test::resetPictureCaches();
    }

    // The label is autoreleased, so it lasts until the pool is cleared. A null result is recorded
    // here but still returned, since a function with a return value cannot use ASSERT.
    Label* make(const std::string& text, float size = 20.0f, Size dims = Size::ZERO,
                TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP) {
        Label* label = Label::createWithTTF(text, font_, size, dims, h, v);
        EXPECT_NE(label, nullptr) << text;
        return label;
    }

    // Visiting the label is what makes it paint if its picture is out of date, so a text or style
    // change followed by a few frames shows how many paintings it cost.
    void drawFrames(Label* label, int frames) {
        for (int i = 0; i < frames; ++i) {
            renderer_.beginFrame(engine::Color4F::BLACK);
            label->visit(renderer_, engine::AffineTransform::IDENTITY, 0);
            renderer_.endFrame();
        }
    }

    morvek_test::TemporaryDirectory dir_;
    std::string font_;
    engine::NullRenderer renderer_;
};

TEST_F(LabelTest, ContentSizeGrowsWithTextOutlineKerningAndLines) {
    Label* base = make("Abc");
    ASSERT_NE(base, nullptr);
    const Size baseSize = base->getContentSize();
    ASSERT_GT(baseSize.width, 10.0f);
    EXPECT_EQ(baseSize.height, base->getLineHeight());
    EXPECT_GE(base->getLineHeight(), 20.0f) << "DejaVu's line height exceeds its em size";

    EXPECT_GT(make("Abcdef")->getContentSize().width, baseSize.width + 10.0f);
    EXPECT_EQ(make("Abcdef")->getContentSize().height, baseSize.height);
    // Empty text has no height either, unlike an empty last line, which counts as a full line in
    // the table below.
    EXPECT_EQ(make("")->getContentSize(), Size(0, 0));

    const float line = base->getLineHeight();
    struct Case {
        const char* what;
        std::function<void(Label*)> change;
        // Differences from plain "Abc". Three letters have two gaps, so kerning of +2 adds 4 and
        // nothing follows the last letter. An outline of 3 adds 3 on each side, which is 6 in both
        // directions.
        float extraWidth;
        float extraHeight;
    };
    const Case cases[] = {
        {"outline 3 on every side", [](Label* l) { l->enableOutline(Color4B::BLACK, 3); }, 6, 6},
        {"kerning +2 in two gaps", [](Label* l) { l->setAdditionalKerning(2.0f); }, 4, 0},
        {"kerning -1 in two gaps", [](Label* l) { l->setAdditionalKerning(-1.0f); }, -2, 0},
        {"a second line", [](Label* l) { l->setString("Abc\nAbc"); }, 0, line},
        {"an empty last line", [](Label* l) { l->setString("Abc\n"); }, 0, line},
        {"outline, then removed",
         [](Label* l) {
             l->enableOutline(Color4B::BLACK, 4);
             // A negative size takes the outline away, and the label must return to exactly its
             // first size. The getter then reports 0, not -1.
             l->enableOutline(Color4B(0, 0, 0, 0), -1);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = make("Abc");
        c.change(label);
        EXPECT_FLOAT_EQ(label->getContentSize().width, baseSize.width + c.extraWidth);
        EXPECT_FLOAT_EQ(label->getContentSize().height, baseSize.height + c.extraHeight);
    }
    Label* outlined = make("Abc");
    outlined->enableOutline(Color4B(1, 2, 3, 4), 2);
    EXPECT_EQ(outlined->getOutlineSize(), 2);
    EXPECT_EQ(outlined->getEffectColor(), Color4B(1, 2, 3, 4));
    outlined->enableOutline(Color4B(0, 0, 0, 0), -1);
    EXPECT_EQ(outlined->getOutlineSize(), 0);
}

TEST_F(LabelTest, WidthsWrapAtSpacesOrInsideLongWords) {
    const std::string text = "one two three four five six";
    const Size unwrapped = make(text)->getContentSize();
    const float line = make(text)->getLineHeight();

    struct Case {
        float width;
        int minLines;
        int maxLines;
    };
    // Widths must run from wide to narrow, because each line count is compared with the one
    // before. At 0.6 of the full width the text needs 1 / 0.6, about 1.7 lines, hence 2. The upper
    // limit of 27 is the number of characters in the text, which would be one to a line.
    const Case cases[] = {{2000, 1, 1}, {unwrapped.width * 0.6f, 2, 2}, {70, 3, 6}, {30, 6, 27}};
    int previousLines = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Label* label = make(text, 20.0f, Size(c.width, 0));
        const int lines = label->getStringNumLines();
        EXPECT_GE(lines, c.minLines);
        EXPECT_LE(lines, c.maxLines);
        EXPECT_GE(lines, previousLines) << "narrower never means fewer lines";
        previousLines = lines;
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << "a width fixes the width";
        EXPECT_FLOAT_EQ(label->getContentSize().height, line * lines);
        // No ink beyond the wrapping width.
        if (c.width < 2000) {
            const Extent columns = inkExtent(label->getTexture(), false);
            // Columns count from 0, so a pixel at index `width` would already be outside.
            EXPECT_LT(columns.last, static_cast<int>(c.width));
        }
    }

    // One word longer than the width is broken between letters rather than overflowing.
    Label* word = make("abcdefghijklmnop", 20.0f, Size(40, 0));
    EXPECT_GT(word->getStringNumLines(), 2);
    EXPECT_LT(inkExtent(word->getTexture(), false).last, 40);

    // A max line width wraps but sizes the width to the text; a height fixes the height.
    Label* capped = make(text);
    capped->setMaxLineWidth(70);
    EXPECT_GT(capped->getStringNumLines(), 2);
    EXPECT_LE(capped->getContentSize().width, 70.0f);
    // A width of 0 leaves the width free while the line limit of 70 set above still applies. The
    // two settings are separate, and clearing the limit afterwards brings back a single line.
    capped->setDimensions(0, 200);
    EXPECT_FLOAT_EQ(capped->getContentSize().height, 200.0f);
    capped->setMaxLineWidth(0);
    EXPECT_EQ(capped->getStringNumLines(), 1);
}

TEST_F(LabelTest, RasterisesOnlyWhenTextOrStyleChanges) {
    Label* label = make("Score 10");
    label->retain();
    drawFrames(label, 5);
    EXPECT_EQ(label->getRasterizeCount(), 1u);
    // Five frames were drawn, yet the count is 1: the renderer counts per frame, and one label is
    // one quad of four vertices.
    EXPECT_EQ(renderer_.getDrawCallCount(), 1);
    EXPECT_EQ(renderer_.getVertexCount(), 4);

    struct Step {
        const char* what;
        std::function<void()> change;
        uint64_t rasterisations;  // expected total after a few frames
    };
    // The steps act on the same label and the totals accumulate, so their order matters. A step
    // that changes nothing repeats the previous total; adding a step in the middle shifts the
    // totals after it.
    const Step steps[] = {
        {"same text", [&] { label->setString("Score 10"); }, 1},
        {"same colour", [&] { label->setTextColor(label->getTextColor()); }, 1},
        {"node tint (vertex colour only)", [&] { label->setColor(engine::Color3B(9, 9, 9)); }, 1},
        {"new text", [&] { label->setString("Score 11"); }, 2},
        {"new colour", [&] { label->setTextColor(Color4B(255, 0, 0, 255)); }, 3},
        {"outline", [&] { label->enableOutline(Color4B::BLACK, 2); }, 4},
        {"same outline", [&] { label->enableOutline(Color4B::BLACK, 2); }, 4},
        {"kerning", [&] { label->setAdditionalKerning(-2.0f); }, 5},
        {"two changes, one picture",
         [&] {
             // Neither setter paints. Both only leave the picture out of date, and the next frame
             // paints once for the two.
             label->setString("Score 12");
             label->setTextColor(Color4B::WHITE);
         },
         6},
    };
    for (const Step& step : steps) {
        step.change();
        drawFrames(label, 3);
        EXPECT_EQ(label->getRasterizeCount(), step.rasterisations) << step.what;
    }
    // The loop above has already drawn the label in its present state, so any first-time work is
    // done before counting starts.
    EXPECT_EQ(morvek_test::countAllocations([&] { drawFrames(label, 20); }), 0u)
        << "drawing an unchanged label allocates nothing";
    label->release();
}

TEST_F(LabelTest, MissingOrUnusableFontsGiveNoLabel) {
    ASSERT_TRUE(dir_.writeFile("Fonts/fake.ttf", "not a font"));
    ASSERT_TRUE(dir_.writeFile("Fonts/empty.ttf", ""));
    // The last entry names the directory created by the two writes above, which exists but cannot
    // be read as a font.
    const char* const badFonts[] = {"absent.ttf", "", "Fonts/fake.ttf", "Fonts/empty.ttf", "Fonts"};
    for (const char* bad : badFonts) {
        EXPECT_EQ(Label::createWithTTF("Hello", bad, 20.0f), nullptr) << bad;
        EXPECT_EQ(Label::createWithTTF(engine::TTFConfig(bad, 20.0f), "Hello"), nullptr) << bad;
    }
    EXPECT_EQ(Label::createWithTTF("Hello", font_, 0.0f), nullptr) << "size 0";
    EXPECT_EQ(Label::createWithTTF("Hello", font_, -3.0f), nullptr) << "negative size";
    engine::TTFConfig distanceField(font_, 20.0f);
    distanceField.distanceFieldEnabled = true;
    // A usable font and size are not enough: a configuration that asks for distance fields is
    // refused.
    EXPECT_EQ(Label::createWithTTF(distanceField, "Hello"), nullptr);

    // A refused configuration leaves a working label as it was.
    Label* label = make("Hello");
    const Size before = label->getContentSize();
    // The refused configuration differs in both font and size. The unchanged size and path show
    // that nothing of it was taken over before the failure was noticed.
    EXPECT_FALSE(label->setTTFConfig(engine::TTFConfig("absent.ttf", 40.0f)));
    EXPECT_EQ(label->getContentSize(), before);
    EXPECT_EQ(label->getTTFConfig().fontFilePath, font_);
}

TEST_F(LabelTest, SystemFontsResolveToOurDefaultFont) {
    // Without our own font in the assets, a system copy is used.
    Label* fallback = Label::createWithSystemFont("Hello", "Arial", 20.0f);
    ASSERT_NE(fallback, nullptr);
    EXPECT_GT(fallback->getContentSize().width, 0.0f);
    // The label keeps the name it was asked for, even though the glyphs come from another font.
    EXPECT_EQ(fallback->getSystemFontName(), "Arial");

    // Our default font found through the search paths wins; a named font file wins over it.
    const std::vector<uint8_t> fontBytes = engine::FileUtils::getInstance()->getDataFromFile(font_);
    ASSERT_FALSE(fontBytes.empty());
    ASSERT_TRUE(dir_.writeFile("Fonts/OpenSans-Regular.ttf",
                               std::string(fontBytes.begin(), fontBytes.end())));
    ASSERT_TRUE(
        dir_.writeFile("Fonts/Batty_Girl.ttf", std::string(fontBytes.begin(), fontBytes.end())));
    engine::FileUtils::getInstance()->setSearchPaths({"Fonts"});
    Label* ours = Label::createWithSystemFont("Hello", "Arial", 20.0f);
    ASSERT_NE(ours, nullptr);
    EXPECT_EQ(ours->getTTFConfig().fontFilePath, dir_.pathOf("Fonts/OpenSans-Regular.ttf"));
    Label* named = Label::createWithSystemFont("Hello", "Batty_Girl.ttf", 20.0f);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getTTFConfig().fontFilePath, dir_.pathOf("Fonts/Batty_Girl.ttf"));
    // The same file is one face, whatever label asks for it.
    EXPECT_EQ(engine::FontCache::getInstance()->getFace("OpenSans-Regular.ttf"),
              engine::FontCache::getInstance()->getFace(dir_.pathOf("Fonts/OpenSans-Regular.ttf")));
}

TEST_F(LabelTest, PictureShowsTextColourOutlineAndAlignment) {
    Label* label = make("HH", 30.0f);
    label->setTextColor(Color4B(255, 0, 0, 255));
    // Counted before the outline is added, as a yardstick for how much fill must survive it. Half
    // is enough, because pixels at the letters' edges blend with the ring and no longer pass as
    // red.
    const int redPlain = countPixels(label->getTexture(), mostlyRed);
    EXPECT_GT(redPlain, 50);
    EXPECT_EQ(countPixels(label->getTexture(), mostlyBlue), 0);
    label->enableOutline(Color4B(0, 0, 255, 255), 3);
    EXPECT_GT(countPixels(label->getTexture(), mostlyBlue), 50) << "the ring is drawn";
    EXPECT_GT(countPixels(label->getTexture(), mostlyRed), redPlain / 2)
        << "the fill stays on top of the ring";
    // Kept for a person to look at.
    engine::Image picture;
    const Texture2D* outlined = label->getTexture();
    ASSERT_TRUE(picture.initWithRawData(outlined->getPixels(), outlined->getPixelsWide(),
                                        outlined->getPixelsHigh()));
    engine::FileUtils::getInstance()->createDirectory(MORVEK_TEST_OUTPUT_DIR);
    // The result is not checked, so an unwritable output directory does not fail the test.
    picture.saveToPNG(std::string(MORVEK_TEST_OUTPUT_DIR) + "/label-outline.png");

    // Horizontal alignment in a 300-point box, vertical in a 200-point one.
    const struct {
        // With text w wide, CENTER starts at (300 - w) / 2 and RIGHT at 300 - w. A width of 44
        // would give 128 and 256, both inside their ranges. The ranges are loose because letters
        // have some empty space at their sides.
        TextHAlignment h;
        TextVAlignment v;
        int leftMin, leftMax;  // first inked column
        int topMin, topMax;    // first inked row
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0, 10, 0, 30},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 120, 150, 70, 100},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 250, 285, 150, 185},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h));
        Label* aligned = make("HH", 30.0f, Size(300, 200), c.h, c.v);
        const Texture2D* texture = aligned->getTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 300);
        EXPECT_EQ(texture->getPixelsHigh(), 200);
        const Extent columns = inkExtent(texture, false);
        const Extent rows = inkExtent(texture, true);
        EXPECT_GE(columns.first, c.leftMin);
        EXPECT_LE(columns.first, c.leftMax);
        EXPECT_GE(rows.first, c.topMin);
        EXPECT_LE(rows.first, c.topMax);
    }
}

// Laying out measures glyphs; their outlines are stroked only when a picture is painted, and
// the picture is the one a face that stroked every glyph up front paints.
TEST_F(LabelTest, OutlinesAreStrokedWhenFirstPaintedAndPaintAsIfStrokedUpFront) {
    const std::string text = "Wave 12";
    const std::size_t distinct = 7;  // W a v e, space, 1 2
    auto outlined = [&] {
        Label* label = make(text, 30.0f);
        label->setTextColor(Color4B(255, 220, 0, 255));
        label->enableOutline(Color4B(128, 0, 0, 255), 3);
        return label;
    };
    // The cache hands out one face per font file, so its counters take in the work of every label
    // in this test.
    engine::FontFace* face = engine::FontCache::getInstance()->getFace(font_);
    ASSERT_NE(face, nullptr);
    Label* lazy = outlined();
    // At least 7, as the face may hold other glyphs as well. The stroke count beside it is exact.
    EXPECT_GE(face->getCachedGlyphCount(), distinct);
    EXPECT_EQ(face->getStrokedGlyphCount(), 0u) << "laid out, not painted";
    // Layout and painting are thus separated by a size change. Painting must bring back size 30
    // before it strokes, or the late outlines would differ from the early ones.
    make("other size", 12.0f);  // the face is set to another size when the first is painted
    const Texture2D* lazyPicture = lazy->getTexture();
    ASSERT_NE(lazyPicture, nullptr);
    EXPECT_EQ(face->getStrokedGlyphCount(), distinct) << "each glyph stroked once";
    const Size lazySize = lazy->getContentSize();
    const int lazyWide = lazyPicture->getPixelsWide();
    const int lazyHigh = lazyPicture->getPixelsHigh();
    // Copied because the reset below frees the picture. Each pixel takes four bytes, and starting
    // the product with std::size_t keeps the whole of it out of int arithmetic.
    const std::vector<uint8_t> lazyPixels(
        lazyPicture->getPixels(),
        lazyPicture->getPixels() + std::size_t{4} * lazyWide * static_cast<std::size_t>(lazyHigh));
    ASSERT_NE(outlined()->getTexture(), nullptr);
    EXPECT_EQ(face->getStrokedGlyphCount(), distinct) << "a second label strokes nothing again";

    morvek_test::resetPictureCaches();  // `lazy` and its picture go
    engine::FontFace* fresh = engine::FontCache::getInstance()->getFace(font_);
    ASSERT_NE(fresh, nullptr);
    for (const char c : text) {
        // Asking for a glyph with an outline strokes it at once. Size and outline must be the 30
        // and 3 that the label uses, or the label would need other glyphs and the comparison would
        // prove nothing.
        ASSERT_NE(fresh->getGlyph(static_cast<unsigned char>(c), 30.0f, 3), nullptr) << c;
    }
    ASSERT_EQ(fresh->getStrokedGlyphCount(), distinct);
    Label* eager = outlined();
    EXPECT_EQ(eager->getContentSize(), lazySize);
    const Texture2D* eagerPicture = eager->getTexture();
    ASSERT_NE(eagerPicture, nullptr);
    ASSERT_EQ(eagerPicture->getPixelsWide(), lazyWide);
    ASSERT_EQ(eagerPicture->getPixelsHigh(), lazyHigh);
    // Reads as many bytes from the second picture as the first one held. The size assertions just
    // above make that range valid.
    EXPECT_TRUE(std::equal(lazyPixels.begin(), lazyPixels.end(), eagerPicture->getPixels()))
        << "the same pixels, stroked late or early";
}

TEST_F(LabelTest, ControlCharactersDrawNothingOfTheirOwn) {
    // The literals are split after the escape because B is a hex digit: "\x01B" would be read as
    // one escape and swallow the letter. NEL is U+0085, which is the two bytes C2 85 in UTF-8.
    const struct {
        const char* what;
        std::string text;
        std::string drawnAs;
    } cases[] = {
        {"a control code",
         "A\x01"
         "B",
         "AB"},
        {"delete",
         "A\x7F"
         "B",
         "AB"},
        {"a C1 control (NEL)",
         "A\xC2\x85"
         "B",
         "AB"},
        {"a tab", "A\tB", "A B"},
        {"a Windows line end", "A\r\nB", "A\nB"},
    };
    // Counts even the faintest pixel, so a stray mark from a control character would make the
    // totals differ.
    const auto ink = [](uint32_t p) { return (p >> 24) != 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Label* label = make(c.text);
        Label* reference = make(c.drawnAs);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(label->getContentSize(), reference->getContentSize());
        EXPECT_EQ(label->getStringNumLines(), reference->getStringNumLines());
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_EQ(countPixels(label->getTexture(), ink), countPixels(reference->getTexture(), ink));
    }
}

TEST_F(LabelTest, BoxesNoTextureCanHoldAreNotPainted) {
    const float tooWide = static_cast<float>(engine::Image::MAX_DIMENSION) + 1.0f;
    Label* label = make("Hello", 20.0f, Size(tooWide, 40));
    ASSERT_NE(label, nullptr);
    // Layout still reports the size that was asked for; it is only the picture that is withheld.
    EXPECT_EQ(label->getContentSize(), Size(tooWide, 40));
    EXPECT_EQ(morvek_test::countAllocations([&] { EXPECT_EQ(label->getTexture(), nullptr); }), 0u)
        << "no canvas is made for a picture that cannot become a texture";
    drawFrames(label, 1);
    EXPECT_EQ(renderer_.getDrawCallCount(), 0);
    // Absurd boxes and spacing are handled the same way.
    label->setDimensions(1e30f, 1e30f);
    // A float of 1e30 is far beyond the range of int, where a conversion has no defined result, so
    // the size has to be judged before it is converted.
    EXPECT_EQ(label->getTexture(), nullptr);
    // Removing the box first leaves the spacing as the only reason for the next refusal.
    label->setDimensions(0, 0);
    label->setAdditionalKerning(1e30f);
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setAdditionalKerning(0);
    ASSERT_NE(label->getTexture(), nullptr) << "a box that fits is painted again";
    EXPECT_EQ(label->getTexture()->getPixelsWide(),
              static_cast<int>(label->getContentSize().width));
}

TEST_F(LabelTest, AnyBytesLayOutWithoutHarm) {
    // The nul case gives its length, 3 + 1 + 6 = 10, because a string built from the bare literal
    // would end at the nul and lose the rest.
    const std::string inputs[] = {
        "caf\xC3\xA9",        // é
        "\xE2\x82\xAC 5",     // €
        "\xFF\xFE broken",    // invalid lead bytes
        "cut \xE2\x82",       // truncated sequence
        "\xC0\xAF overlong",  // overlong '/'
        std::string("nul\0inside", 10),
        "\n\n\n",
        "    ",
    };
    for (const std::string& input : inputs) {
        Label* label = make(input, 18.0f, Size(50, 0));
        ASSERT_NE(label, nullptr);
        // What appears for broken bytes is left open. The loop asks only that a label is made, has
        // a sensible height and can be drawn.
        EXPECT_GE(label->getContentSize().height, 0.0f);
        drawFrames(label, 1);
    }
    // Each newline starts another line, so three of them make four empty lines.
    EXPECT_EQ(make("\n\n\n")->getStringNumLines(), 4);
}

}  // namespace

// The fixture lives in the unnamed namespace closed above, and its name is still visible from here
// to the end of the file.
TEST_F(LabelTest, APicturePaintedWhenAskedForOutlivesItsLabel) {
    // As under the GL back end: the first picture went up and was let go, so a new text is
    // painted only when asked for, by the label. A texture kept after the label is gone must
    // hold its picture itself.
    Label* label = make("HH", 30.0f);
    label->retain();
    label->setTextColor(Color4B(255, 0, 0, 255));
    Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    // Pixels can be let go here because the label is able to paint them again. The texture has to
    // be painted first, which the getTexture() call above takes care of.
    ASSERT_TRUE(texture->releaseRemakeablePixels());
    label->setString("HHHH");
    // A new text reuses the texture object, so a pointer taken earlier goes on to show the new
    // text.
    ASSERT_EQ(label->getTexture(), texture);
    EXPECT_FALSE(texture->hasPixelsInMemory()) << "not painted before it is asked for";
    const int width = texture->getPixelsWide();
    // Must come before the label is released. Otherwise the label's reference would be the last
    // one and the texture would go with it.
    texture->retain();
    label->release();
    // Drops the pool's reference, the last one to the label. The text and font needed for painting
    // go with it, so the picture has to be painted by then, and the checks below read it without
    // any label.
    engine::AutoreleasePool::getInstance()->clear();  // the label goes; its picture stays
    ASSERT_TRUE(texture->hasPixelsInMemory());
    EXPECT_EQ(texture->getPixelsWide(), width);
    EXPECT_GT(countPixels(texture, mostlyRed), 100) << "four letters' worth of red";
    texture->release();
}
