/*
 * Checks which touches a colour layer keeps from the nodes below it. A button as large as the
 * window lies underneath and counts the taps that get through, so an unchanged count means the
 * layer took the tap.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "ui/KelBlockLayerColor.h"
#include "ui/KelButton.h"
#include "ui/UiFixture.h"

namespace {

class KelBlockLayerColorTest : public UiFixture {
protected:
    // A button covering the whole window under everything else, counting its clicks.
    void addButtonBelow() {
        below_ = KelButton::create([this](engine::Ref*) { belowClicks_++; }, "");
        ASSERT_NE(below_, nullptr);
        // A button without an image has no extent of its own and could not be tapped without this
        // size.
        below_->setOverrideButtonSize(1024, 768);
        // With the lower left corner as anchor, the button at the origin covers 0 to 1024 by 0 to
        // 768.
        below_->setAnchorPoint(0, 0);
        scene()->addChild(below_);
    }
    KelButton* below_ = nullptr;
    int belowClicks_ = 0;
};

TEST_F(KelBlockLayerColorTest, VisibleBlockingLayerSwallowsTouchesEvenOutsideItself) {
    addButtonBelow();
    KelBlockLayerColor* layer = KelBlockLayerColor::create(engine::Color4B(0, 0, 0, 128), 100, 100);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isBlockingTouches());
    scene()->addChild(layer);

    tap(50, 50);
    // Far outside the 100 by 100 layer, yet blocked as well.
    tap(900, 700);
    EXPECT_EQ(belowClicks_, 0);

    layer->setVisible(false);
    tap(50, 50);
    EXPECT_EQ(belowClicks_, 1);

    // Shown itself but inside a hidden parent: nothing on screen, nothing blocked.
    layer->setVisible(true);
    layer->removeFromParent();
    engine::Node* hiddenParent = engine::Node::create();
    hiddenParent->setVisible(false);
    hiddenParent->addChild(layer);
    scene()->addChild(hiddenParent);
    tap(50, 50);
    EXPECT_EQ(belowClicks_, 2);
}

TEST_F(KelBlockLayerColorTest, NonBlockingLayerClaimsOnlyTouchesInsideItsRectangle) {
    addButtonBelow();
    KelBlockLayerColor* layer =
        KelBlockLayerColor::create(engine::Color4B(0, 0, 0, 128), 100, 100, false);
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isBlockingTouches());
    // The claimed rectangle is now 300 to 400 by 200 to 300.
    layer->setPosition(300, 200);
    scene()->addChild(layer);

    tap(350, 250);  // inside the moved layer
    EXPECT_EQ(belowClicks_, 0);
    tap(50, 50);  // outside, where the layer would be at the origin
    EXPECT_EQ(belowClicks_, 1);
    // Ten points past the right edge, so the button gets it.
    tap(410, 250);
    EXPECT_EQ(belowClicks_, 2);
}

TEST_F(KelBlockLayerColorTest, LeavingTheSceneStopsClaiming) {
    addButtonBelow();
    KelBlockLayerColor* layer =
        KelBlockLayerColor::create(engine::Color4B(0, 0, 0, 128), 1024, 768);
    ASSERT_NE(layer, nullptr);
    // Keeps the layer alive while it has no parent; the release at the end balances it.
    layer->retain();
    scene()->addChild(layer);
    tap(10, 10);
    EXPECT_EQ(belowClicks_, 0);
    layer->removeFromParent();
    tap(10, 10);
    EXPECT_EQ(belowClicks_, 1);
    // Entering again registers it again, once.
    scene()->addChild(layer);
    tap(10, 10);
    EXPECT_EQ(belowClicks_, 1);
    layer->release();
}

}  // namespace
