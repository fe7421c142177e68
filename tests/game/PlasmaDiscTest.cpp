// The Lightning Blade's disc: fading in and out at its rate, its bounds, pausing and reset.
#include "game/carnage/PlasmaDisc.h"

#include <gtest/gtest.h>

#include "WeaponFixture.h"
#include "engine/scene/Sprite.h"

namespace {

using Morvek::PlasmaDisc;

// At the default rate of 425 per second, one frame changes the opacity by 21.25.
constexpr float FRAME = 0.05f;

class PlasmaDiscTest : public morvek_test::WeaponFixture {
protected:
    // The layer owns the disc once it is added, so tests do not release it. The null check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    PlasmaDisc* makeDisc() {
        PlasmaDisc* disc = PlasmaDisc::create();
        EXPECT_NE(disc, nullptr);
        layer_->addChild(disc);
        return disc;
    }
    static void hold(PlasmaDisc* disc, float seconds) {
        // The small margin absorbs rounding in the summed time: 0.3 s gives six updates, where a
        // sum just below 0.3 could otherwise add a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += FRAME) {
            disc->update(FRAME);
        }
    }
};

TEST_F(PlasmaDiscTest, StartsInvisibleWithItsAnimationRunning) {
    PlasmaDisc* disc = makeDisc();
    EXPECT_FALSE(disc->isActive());
    EXPECT_EQ(disc->getOpacity(), 0);
    EXPECT_EQ(disc->getFadeRate(), PlasmaDisc::DEFAULT_FADE_RATE);
    ASSERT_NE(disc->getSprite(), nullptr);
    EXPECT_EQ(disc->getSprite()->getParent(), disc);
    EXPECT_TRUE(disc->getSpriteAnimation()->isPlaying());
    EXPECT_EQ(disc->getContentSize(), disc->getSprite()->getContentSize());
    EXPECT_GT(disc->getContentSize().width, 0.0f);
}

TEST_F(PlasmaDiscTest, FadesInWhileActiveAndOutAfterwardsWithinItsBounds) {
    PlasmaDisc* disc = makeDisc();
    disc->activate();
    hold(disc, 0.3f);
    // Six frames of 0.05 s at 425 per second give 127.5, half of the full 255.
    EXPECT_NEAR(disc->getPlasmaDiscOpacity(), 127.5f, 0.01f);
    EXPECT_EQ(disc->getOpacity(), 127);  // the integer part
    hold(disc, 5.0f);
    // An exact comparison works because the fade is cut off at 255; 5 s more would otherwise add
    // 2125.
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), 255.0f);
    disc->deactivate();
    hold(disc, 0.3f);
    EXPECT_NEAR(disc->getPlasmaDiscOpacity(), 127.5f, 0.01f);
    hold(disc, 5.0f);
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), 0.0f);
    EXPECT_EQ(disc->getOpacity(), 0);
    // Switches the disc on again, so that any update below that counted would raise the opacity
    // from 0.
    EXPECT_TRUE(disc->toggleActive());
    // Frames without time, or a disabled disc, change nothing.
    disc->update(0.0f);
    disc->update(-1.0f);
    disc->setEnabled(false);
    disc->update(1.0f);
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), 0.0f);
}

TEST_F(PlasmaDiscTest, APausedDiscHoldsItsOpacityAndItsAnimation) {
    PlasmaDisc* disc = makeDisc();
    disc->activate();
    // Stops at about 85, well inside the range, so a change in either direction would show.
    hold(disc, 0.2f);
    const float opacity = disc->getPlasmaDiscOpacity();
    disc->setPaused(true);
    EXPECT_TRUE(disc->getSpriteAnimation()->isPaused());
    hold(disc, 1.0f);
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), opacity);
    // Reset ends the pause for both disc and animation but leaves the opacity and the active state
    // alone.
    disc->reset();
    EXPECT_FALSE(disc->isPaused());
    EXPECT_FALSE(disc->getSpriteAnimation()->isPaused());
    EXPECT_TRUE(disc->getSpriteAnimation()->isPlaying());
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), opacity);  // reset keeps the fade
    EXPECT_TRUE(disc->isActive());
}

TEST_F(PlasmaDiscTest, RefusesAFadeRateOfZeroOrLess) {
    PlasmaDisc* disc = makeDisc();
    EXPECT_FALSE(disc->setFadeRate(0.0f));
    EXPECT_FALSE(disc->setFadeRate(-3.0f));
    EXPECT_EQ(disc->getFadeRate(), 425.0f);
    EXPECT_TRUE(disc->setFadeRate(850.0f));
    disc->activate();
    // Twice the default rate covers the whole 255 in 0.3 s, where the default would reach only
    // 127.5.
    hold(disc, 0.3f);
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), 255.0f);
    disc->resetFadeRate();
    EXPECT_EQ(disc->getFadeRate(), 425.0f);
    EXPECT_FALSE(disc->setContentSize(-1.0f, 5.0f));
}

TEST_F(PlasmaDiscTest, TheSpriteStaysCentredOnTheDisc) {
    PlasmaDisc* disc = makeDisc();
    disc->setPosition(engine::Vec2(300, 200));
    // The box is in the disc's own coordinates, so moving the disc to (300, 200) does not shift
    // it.
    const engine::Rect box = disc->getSprite()->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), 0.0f, 0.5f);
    EXPECT_NEAR(box.getMidY(), 0.0f, 0.5f);
    // A new anchor moves the disc's local origin, so the sprite has to follow: its centre goes
    // from 0 to half the content width.
    disc->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Rect centred = disc->getSprite()->getBoundingBox();
    EXPECT_NEAR(centred.getMidX(), disc->getContentSize().width * 0.5f, 0.5f);
}

}  // namespace
