/*
 * Checks a button built from a clickable widget and an optional text label: where its size comes
 * from, how its tint follows the enabled and active flags, when it takes taps, and what label
 * calls do with and without a label. Buttons that are tapped are first added to the scene, while
 * the others are only asked for their state. Clicks arrive through the callback given at creation,
 * which raises a counter in the fixture.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/MorvekStyle.h"
#include "ui/UiFixture.h"

namespace {

using engine::Color3B;
using engine::Color4B;

class KelButtonTest : public UiFixture {
protected:
    // Returns null when the image cannot be found, whereas an empty name gives a blank button. The
    // callback captures the fixture, so a button must not be tapped after its test has ended.
    KelButton* make(const std::string& image) {
        return KelButton::create([this](engine::Ref*) { clicks_++; }, image);
    }
    static bool withLabel(KelButton* button, const std::string& text) {
        return button->createLabel(text, "Batty_Girl.ttf", 42, Color4B::WHITE, 3,
                                   Color4B(128, 0, 0, 255));
    }
    // Compares colour and opacity together and prints the actual values on failure. The channels
    // are cast to int because a uint8_t would be streamed as a character.
    static ::testing::AssertionResult tinted(const KelButton* button, Color3B colour,
                                             uint8_t opacity) {
        if (button->getColor() == colour && button->getOpacity() == opacity) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "tint (" << int(button->getColor().r) << ", " << int(button->getColor().g) << ", "
               << int(button->getColor().b) << ") opacity " << int(button->getOpacity());
    }
    int clicks_ = 0;
};

TEST_F(KelButtonTest, BlankButtonHasNoExtentUntilALabelOrOverrideSizeGivesIt) {
    KelButton* button = make("");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), engine::Size(0, 0));
    button->setAnchorPoint(0, 0);
    scene()->addChild(button);
    // Hits the button's own corner, but a size of 0 by 0 leaves nothing to tap.
    tap(0, 0);
    EXPECT_EQ(clicks_, 0);

    EXPECT_TRUE(button->setOverrideButtonSize(200, 80));
    EXPECT_EQ(button->getContentSize(), engine::Size(200, 80));
    tap(100, 40);
    EXPECT_EQ(clicks_, 1);
    // Ten points past the right edge of the 200 wide button, so the count stays at 1.
    tap(210, 40);
    EXPECT_EQ(clicks_, 1);

    // With a label, the label's size wins over the override size.
    ASSERT_TRUE(withLabel(button, "GO"));
    // A copy, so it still holds the width of "GO" after the text changes below.
    const engine::Size labelSize = button->getLabel()->getContentSize();
    EXPECT_EQ(button->getContentSize(), labelSize);
    // Creating the label also overwrites the stored override size, so the earlier 200 by 80 is
    // gone.
    EXPECT_EQ(button->getOverrideButtonSize(), labelSize);
    button->setText("A MUCH LONGER TEXT");
    EXPECT_EQ(button->getContentSize(), button->getLabel()->getContentSize());
    EXPECT_GT(button->getContentSize().width, labelSize.width);
}

TEST_F(KelButtonTest, ImageButtonTakesItsImageSizeAndCentresItsLabel) {
    KelButton* button = make("buttonHuge.png");
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    EXPECT_GT(size.width, 100.0f);
    ASSERT_TRUE(withLabel(button, "SAVE THE WORLD"));
    // An image sets the size by itself; the label does not change it, unlike on a blank button.
    EXPECT_EQ(button->getContentSize(), size);
    EXPECT_EQ(button->getLabel()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(*button->getText(), "SAVE THE WORLD");
    EXPECT_FLOAT_EQ(button->getTextOutlineSize(), 3.0f);
    EXPECT_EQ(*button->getTextOutlineColour(), Color4B(128, 0, 0, 255));
    button->setAnchorPoint(1, 0);
    // The inner widget is placed relative to the button's content area, so moving the anchor
    // leaves it at the centre.
    EXPECT_EQ(button->getButton()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));

    EXPECT_EQ(make("noSuchPicture.png"), nullptr);
}

TEST_F(KelButtonTest, TintFollowsEnabledAndActiveStatesByTheirOwnRules) {
    KelButton* button = make("buttonSmall.png");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(tinted(button, Color3B(255, 255, 255), 255));
    button->setEnabled(false);
    // Disabled buttons turn grey whatever their own colour is.
    EXPECT_TRUE(tinted(button, Color3B(160, 160, 160), 255));
    button->setEnabled(true);
    EXPECT_TRUE(tinted(button, Color3B(255, 255, 255), 255));

    button->setActiveColour(Color4B(255, 0, 0, 255));
    button->setActive(true);
    EXPECT_TRUE(tinted(button, Color3B(255, 0, 0), 255));
    button->setEnabled(false);
    // The disabled grey wins over the active colour while both states apply.
    EXPECT_TRUE(tinted(button, Color3B(160, 160, 160), 255));
    // Enabling does not look at the active flag; the next updateState does.
    button->setEnabled(true);
    EXPECT_TRUE(tinted(button, Color3B(255, 255, 255), 255));
    button->updateState();
    EXPECT_TRUE(tinted(button, Color3B(255, 0, 0), 255));

    // Both toggles return the new state: the button was active, so the first call gives false and
    // the second true.
    EXPECT_FALSE(button->toggleActive());
    EXPECT_TRUE(button->toggleActive());
    EXPECT_FALSE(button->toggleEnabled());
    EXPECT_TRUE(button->toggleEnabled());
}

TEST_F(KelButtonTest, OpacityFadesTheStoredTintAndDisabledButtonsTakeNoTaps) {
    KelButton* button = make("buttonSmall.png");
    ASSERT_NE(button, nullptr);
    button->setColour(Color4B(0, 255, 0, 255));
    button->setOpacity(100);
    // The opacity replaces the alpha of the stored colour, 255 becoming 100, and leaves red, green
    // and blue alone.
    EXPECT_EQ(button->getColour(), Color4B(0, 255, 0, 100));
    EXPECT_TRUE(tinted(button, Color3B(0, 255, 0), 100));
    button->setEnabled(false);
    // The disabled tint brings its own full opacity, so the 100 set above does not show.
    EXPECT_TRUE(tinted(button, Color3B(160, 160, 160), 255));

    button->setAnchorPoint(0, 0);
    scene()->addChild(button);
    // Taken once, as the button does not move between the taps.
    const engine::Vec2 centre = centreOf(button);
    tap(centre);
    EXPECT_EQ(clicks_, 0);
    button->setEnabled(true);
    // The tap while disabled was dropped, not kept for later, so the count is 1 and not 2 here.
    tap(centre);
    EXPECT_EQ(clicks_, 1);
    // Hiding stops taps even though the button is still enabled.
    button->setVisible(false);
    tap(centre);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(KelButtonTest, LabelOperationsWithoutALabelDoNothing) {
    KelButton* button = make("buttonSmall.png");
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    // Minus one stands for "no label", to be told apart from 0, which a label without an outline
    // gives.
    EXPECT_FLOAT_EQ(button->getTextOutlineSize(), -1.0f);
    EXPECT_EQ(button->getText(), nullptr);
    EXPECT_EQ(button->getTextColour(), nullptr);
    EXPECT_FALSE(button->isLabelVisible());
    // Returns false both times it could matter: there is no label to show, so nothing becomes
    // visible.
    EXPECT_FALSE(button->toggleLabelVisible());
    EXPECT_FALSE(button->removeLabel());
    button->setText("X");
    button->setTextOutlineSize(4);
    // Setting a text does not create a label; only createLabel or setLabel gives the button one.
    EXPECT_EQ(button->getText(), nullptr);
    EXPECT_EQ(button->getContentSize(), size);
    EXPECT_FALSE(button->setLabel(nullptr));
    EXPECT_FALSE(button->setButton(nullptr));
    // A missing font leaves the button without a label.
    EXPECT_FALSE(button->createLabel("X", "NoSuchFont.ttf", 42, Color4B::WHITE, 3, Color4B::BLACK));
    EXPECT_EQ(button->getLabel(), nullptr);
}

TEST_F(KelButtonTest, OutlineAndLabelReplacementKeepWhatTheySay) {
    KelButton* button = make("buttonMedium.png");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(withLabel(button, "SFX: ON"));
    button->setTextOutlineSize(5.7f);
    // The outline size is cut to a whole number, not rounded: 5.7 gives 5, where rounding would
    // give 6.
    EXPECT_FLOAT_EQ(button->getTextOutlineSize(), 5.0f);
    EXPECT_EQ(*button->getTextOutlineColour(), Color4B(128, 0, 0, 255));
    button->setTextOutlineColour(0, 0, 255, 255);
    EXPECT_EQ(*button->getTextOutlineColour(), Color4B(0, 0, 255, 255));
    // Changing the outline colour keeps its size.
    EXPECT_FLOAT_EQ(button->getTextOutlineSize(), 5.0f);
    button->disableTextOutline();
    EXPECT_FLOAT_EQ(button->getTextOutlineSize(), 0.0f);

    // Hidden before the swap, so that the replacement has a state to take over.
    button->setLabelVisible(false);
    KelLabel* replacement = Morvek::MorvekStyle::createLabel("SFX: OFF", 42, Color4B::WHITE, 3, 0);
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(button->setLabel(replacement));
    EXPECT_EQ(button->getLabel(), replacement);
    EXPECT_FALSE(replacement->isVisible());  // takes the old label's visibility
    EXPECT_EQ(replacement->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The label was hidden, so the toggle shows it and returns true.
    EXPECT_TRUE(button->toggleLabelVisible());
    EXPECT_TRUE(button->removeLabel());
    EXPECT_EQ(button->getLabel(), nullptr);
}

TEST_F(KelButtonTest, ContentSizeRefusesNegativesAndRecentresTheChildren) {
    KelButton* button = make("buttonSmall.png");
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    // One negative side is enough to refuse the whole size; the valid height of 10 is not applied
    // either.
    EXPECT_FALSE(button->setContentSize(-1, 10));
    EXPECT_EQ(button->getContentSize(), size);
    EXPECT_TRUE(button->setContentSize(300, 100));
    EXPECT_EQ(button->getContentSize(), engine::Size(300, 100));
    // Half of 300 by 100, so the widget moves to the new centre at once.
    EXPECT_EQ(button->getButton()->getPosition(), engine::Vec2(150, 50));
    // The next layout derives the size from the widget again.
    button->updateLayout();
    EXPECT_EQ(button->getContentSize(), size);
}

TEST_F(KelButtonTest, HouseStyleGivesWhiteOutlinedTextWithTightKerning) {
    KelButton* button = make("buttonHuge.png");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Morvek::MorvekStyle::styleButton(button, "RESUME"));
    const KelLabel* text = button->getLabel();
    EXPECT_EQ(text->getString(), "RESUME");
    EXPECT_EQ(text->getTextColor(), Color4B::WHITE);
    EXPECT_EQ(text->getEffectColour(), Color4B(128, 0, 0, 255));
    // The scaled outline is cut to a whole number, so 1.5 would become 1. The kerning below keeps
    // its fraction.
    EXPECT_EQ(text->getOutlineSize(), static_cast<int>(KelUtilities::scaleValue(3)));
    EXPECT_FLOAT_EQ(text->getAdditionalKerning(), KelUtilities::scaleValue(-5));
    // The font size is cut after scaling, too, hence the cast to int and back.
    EXPECT_FLOAT_EQ(text->getTTFConfig().fontSize,
                    static_cast<float>(static_cast<int>(KelUtilities::scaleValue(42))));
}

}  // namespace
