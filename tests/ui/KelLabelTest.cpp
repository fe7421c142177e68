/*
 * Checks how labels are created, squeezed to a width limit and narrowed when wrapped. The width
 * tests compare against widths measured from the label itself, so they do not depend on the exact
 * glyph sizes of the font. Two mechanisms must be kept apart: setMaxWidth changes the horizontal
 * scale, while removeOrphans changes the wrap width and leaves the number of lines as it was.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "ui/KelLabel.h"
#include "ui/UiFixture.h"

namespace {

class KelLabelTest : public UiFixture {
protected:
    KelLabel* label(const std::string& text, int size = 30) {
        return KelLabel::createWithTTF(text, "Batty_Girl.ttf", size, engine::Size(0, 0),
                                       engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    }
};

TEST_F(KelLabelTest, MissingFontFileGivesNoLabel) {
    EXPECT_EQ(KelLabel::createWithTTF("x", "NoSuchFont.ttf", 30, engine::Size(0, 0),
                                      engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP),
              nullptr);
    EXPECT_EQ(KelLabel::createWithTTF(engine::TTFConfig("NoSuchFont.ttf", 30), "x",
                                      engine::TextHAlignment::LEFT, 0),
              nullptr);
    engine::TTFConfig distanceField("Batty_Girl.ttf", 30);
    // This font file does exist, so the null below comes from the distance field flag and not from
    // a failed load.
    distanceField.distanceFieldEnabled = true;
    EXPECT_EQ(KelLabel::createWithTTF(distanceField, "x", engine::TextHAlignment::LEFT, 0),
              nullptr);
}

TEST_F(KelLabelTest, CreatedWithAlignmentsTextAndNoWidthLimit) {
    KelLabel* made =
        KelLabel::createWithTTF("HELLO", "Batty_Girl.ttf", 30, engine::Size(0, 0),
                                engine::TextHAlignment::RIGHT, engine::TextVAlignment::BOTTOM);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getString(), "HELLO");
    EXPECT_EQ(made->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
    EXPECT_EQ(made->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
    // -1 means that no width limit is set.
    EXPECT_EQ(made->getMaxWidth(), -1);
    EXPECT_GT(made->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(made->getOutlineSize(), 0.0f);
    made->enableOutline(engine::Color4B(128, 0, 0, 255), 3);
    EXPECT_FLOAT_EQ(made->getOutlineSize(), 3.0f);
    EXPECT_EQ(made->getEffectColour(), engine::Color4B(128, 0, 0, 255));
}

TEST_F(KelLabelTest, MaxWidthSqueezesHorizontallyAndFollowsEveryTextChange) {
    KelLabel* made = label("A FAIRLY LONG LINE OF TEXT");
    ASSERT_NE(made, nullptr);
    const float wide = made->getContentSize().width;
    const float limit = wide * 0.4f;
    made->setMaxWidth(limit);
    // The limit is cut to whole points before the division: a width of 301 gives a limit of 120.4,
    // cut to 120, and a scale of 120 / 301. The content width stays unscaled.
    EXPECT_NEAR(made->getScaleX(), static_cast<int>(limit) / wide, 1e-5f);
    EXPECT_FLOAT_EQ(made->getScaleY(), 1.0f);
    made->setString("OK");
    // Guards the premise: a scale of 1 can be expected only if the short text fits within the
    // limit.
    ASSERT_LT(made->getContentSize().width, limit);
    EXPECT_FLOAT_EQ(made->getScaleX(), 1.0f);
    made->setString("A FAIRLY LONG LINE OF TEXT");
    // The limit outlives the short text, so the long one comes back at a scale of about 0.4.
    EXPECT_LT(made->getScaleX(), 0.5f);
}

TEST_F(KelLabelTest, RemoveOrphansKeepsTheLineCountAtTheNarrowestWidth) {
    KelLabel* made = label("one two three four five six seven");
    ASSERT_NE(made, nullptr);
    made->setDimensions(made->getContentSize().width * 0.8f, 0.0f);
    // At 0.8 of its unwrapped width the line cannot fit, so it breaks once.
    ASSERT_EQ(made->getStringNumLines(), 2);
    const int lines = made->getStringNumLines();
    const float width = made->getDimensions().width;
    made->removeOrphans();
    EXPECT_EQ(made->getStringNumLines(), lines);
    const float narrowed = made->getDimensions().width;
    EXPECT_LT(narrowed, width);
    // One point narrower than the found width (less the final +1) would add a line.
    made->setDimensions(narrowed - 2.0f, 0.0f);
    // If removeOrphans left a width of 151, its narrowest fit would be 150, and the 149 tried here
    // must need another line.
    EXPECT_GT(made->getStringNumLines(), lines);
}

TEST_F(KelLabelTest, RemoveOrphansOnALabelThatCannotNarrowWidensByFour) {
    KelLabel* made = label("ZOMBIES");
    ASSERT_NE(made, nullptr);
    // Wrapped at exactly its own width: one point narrower breaks the word onto a second line.
    const float w0 = made->getContentSize().width;
    made->setDimensions(w0, 0.0f);
    ASSERT_EQ(made->getStringNumLines(), 1);
    made->removeOrphans();
    // No narrower width keeps the word on one line, so the label ends up wider than before: 120
    // would become 124.
    EXPECT_FLOAT_EQ(made->getDimensions().width, w0 + 4.0f);
    EXPECT_EQ(made->getStringNumLines(), 1);

    KelLabel* empty = label("");
    ASSERT_NE(empty, nullptr);
    empty->removeOrphans();
    // An empty label without a wrap width stays at 0 and does not get the 4 extra points.
    EXPECT_FLOAT_EQ(empty->getDimensions().width, 0.0f);
}

}  // namespace
