/*
 * Checks where the wave slider puts its ticks, numbers and nob, which wave a touch picks, and how
 * locks limit the choice. Touches go straight to the slider's handlers as window points, with no
 * event dispatcher in between. What is unlocked lives in the item manager, and the slider takes
 * changes over when updateState runs, so the tests alter the items first and refresh afterwards.
 * With the default 20 waves, ticks 0 to 20 stand for the numbered waves and tick 21 for Wave Z, so
 * one index serves as both wave and tick.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "ui/KelLabel.h"
#include "ui/UiSizes.h"
#include "ui/WaveSelectionSlider.h"

namespace {

using Morvek::WaveSelectionSlider;

// A slider placed as the menu places it: centred at 72.5 % of a window-sized parent.
class WaveSelectionSliderTest : public UiSizedTest {
protected:
    void SetUp() override {
        // The base goes first, since scene() and items_ come from it. A failed ASSERT in SetUp
        // makes GoogleTest skip the test body, so the tests can use slider_ without a null check.
        UiSizedTest::SetUp();
        parent_ = engine::Layer::create();
        scene()->addChild(parent_);
        slider_ = WaveSelectionSlider::create();
        ASSERT_NE(slider_, nullptr);
        parent_->addChild(slider_);
        slider_->setPosition(width() * 0.5f, height() * 0.725f);
    }
    // Sets both kinds of lock, then refreshes the slider, which also lowers a selection that is no
    // longer allowed. Wave Z has a flag of its own, apart from the highest wave.
    void unlock(int highest, bool waveZ) {
        items_->setHighestWaveUnlocked(highest);
        items_->getItem("Wave Z")->setObtained(waveZ);
        slider_->updateState();
    }
    // A window point over the slider at a fraction of its width, half-way up.
    engine::Vec2 at(float fraction) const {
        // Built in the slider's own coordinates and then converted, because the touch handlers
        // take window points.
        const engine::Size& size = slider_->getContentSize();
        return slider_->convertToWorldSpace(
            engine::Vec2(size.width * fraction, size.height * 0.5f));
    }
    // Width of a major tick. The end ticks are centred half of it inside the bar, so they do not
    // stick out.
    float majorWidth() const { return KelUtilities::scaleValue(6.0f); }

    engine::Layer* parent_ = nullptr;
    WaveSelectionSlider* slider_ = nullptr;
};

TEST_P(WaveSelectionSliderTest, TicksAndNumbersStandWhereTheRulerPutsThem) {
    // Twenty waves give 22 ticks: 0 to 20 and one for Wave Z. A number at every fifth wave gives
    // 20 / 5 + 1 = 5 labels.
    ASSERT_EQ(slider_->numberOfLines(), 22);
    ASSERT_EQ(slider_->numberOfLabels(), 5);
    const float barWidth = width() * 0.9f;
    EXPECT_FLOAT_EQ(slider_->getContentSize().width, barWidth);
    EXPECT_FLOAT_EQ(slider_->getBar()->getContentSize().width, barWidth);
    EXPECT_FLOAT_EQ(slider_->getBar()->getContentSize().height, KelUtilities::scaleValue(10));
    EXPECT_FLOAT_EQ(slider_->getScaleX(), 1.0f);

    const float t = majorWidth();
    // The tick centres share this span in 22 steps. On a bar 921.6 wide with t = 6 the span is
    // 915.6 and a step about 41.6, so tick 1 is at 44.6 and tick 5 at 211.1.
    const float span = barWidth - t;
    struct Tick {
        int index;
        float x;
        bool major;
    };
    const Tick ticks[] = {
        {0, t * 0.5f, true},
        {1, t * 0.5f + span / 22.0f, false},
        {5, t * 0.5f + span * 5.0f / 22.0f, true},
        {14, t * 0.5f + span * 14.0f / 22.0f, false},
        {20, t * 0.5f + span * 20.0f / 22.0f, true},
        // Wave Z at the far right end, after a wider gap.
        {21, barWidth - t * 0.5f, true},
    };
    const float barY = slider_->getBar()->getPositionY();
    for (const Tick& tick : ticks) {
        const engine::LayerColor* line = slider_->getLine(tick.index);
        EXPECT_NEAR(line->getPositionX(), tick.x, 1e-3f) << "tick " << tick.index;
        EXPECT_FLOAT_EQ(line->getPositionY(), barY) << "tick " << tick.index;
        EXPECT_FLOAT_EQ(line->getContentSize().height,
                        KelUtilities::scaleValue(tick.major ? 18.0f : 9.0f))
            << "tick " << tick.index;
    }
    // Tick 21 sits at step 22, so its gap is two steps where its neighbour's is one; the factor
    // 1.5 tells the two apart.
    EXPECT_GT(slider_->getLine(21)->getPositionX() - slider_->getLine(20)->getPositionX(),
              1.5f * (slider_->getLine(20)->getPositionX() - slider_->getLine(19)->getPositionX()));

    const char* const numbers[] = {"0", "5", "10", "15", "20"};
    for (int k = 0; k < 5; k++) {
        const KelLabel* label = slider_->getLabel(k);
        const engine::LayerColor* tick = slider_->getLine(5 * k);
        EXPECT_EQ(label->getString(), numbers[k]);
        EXPECT_FLOAT_EQ(label->getPositionX(), tick->getPositionX()) << numbers[k];
        EXPECT_FLOAT_EQ(label->getPositionY(), barY - tick->getContentSize().height);
    }
    EXPECT_FLOAT_EQ(slider_->getWaveZMarker()->getPositionX(),
                    slider_->getLine(21)->getPositionX());
    // The caption sits right-aligned on the bar, and everything fits inside the slider.
    const KelLabel* title = slider_->getTitleLabel();
    EXPECT_FLOAT_EQ(title->getPositionX(), barWidth);
    EXPECT_FLOAT_EQ(title->getPositionY() + title->getContentSize().height,
                    slider_->getContentSize().height);
    const engine::Rect box = slider_->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0.0f);
    EXPECT_LE(box.getMaxX(), width());
}

TEST_P(WaveSelectionSliderTest, EachOfTheEqualZonesPicksItsWave) {
    unlock(20, true);
    for (int zone = 0; zone < 22; zone++) {
        // Aims at the middle of a zone, so zone 3 gives 3.5 / 22. The zones are equal but the
        // ticks are not evenly spaced, hence the nob is compared with the tick and not with the
        // touch point.
        ASSERT_TRUE(slider_->handleTouchBegan(at((static_cast<float>(zone) + 0.5f) / 22.0f)));
        EXPECT_EQ(slider_->getSelectedWave(), zone) << "zone " << zone;
        EXPECT_FLOAT_EQ(slider_->getNob()->getPositionX(), slider_->getLine(zone)->getPositionX());
    }
    EXPECT_TRUE(slider_->isTouching());
    slider_->handleTouchEnded(at(0.5f));
    EXPECT_FALSE(slider_->isTouching());

    // The very edges.
    EXPECT_TRUE(slider_->handleTouchBegan(at(0.0f)));
    EXPECT_EQ(slider_->getSelectedWave(), 0);
    // 0.9999 * 22 = 21.998 still falls in the last zone. It comes as a move after a begin, the
    // order of a drag.
    EXPECT_TRUE(slider_->handleTouchMoved(at(0.9999f)));
    EXPECT_EQ(slider_->getSelectedWave(), 21);
}

TEST_P(WaveSelectionSliderTest, TouchesOffTheSliderOrOnAHiddenOneAreLeftAlone) {
    unlock(20, true);
    // A touch at mid-width would pick wave 10 or 11, so a selection still at 12 shows that nothing
    // was taken.
    slider_->setSelectedWave(12);
    const engine::Rect box = slider_->getBoundingBox();
    const engine::Vec2 outside[] = {
        {box.getMidX(), box.getMaxY() + 2.0f}, {box.getMidX(), box.getMinY() - 2.0f},
        {box.getMinX() - 2.0f, box.getMidY()}, {box.getMaxX() + 1.0f, box.getMidY()},
        {width() * 0.5f, height() * 0.2f},
    };
    for (const engine::Vec2& point : outside) {
        EXPECT_FALSE(slider_->handleTouchBegan(point)) << point.x << ", " << point.y;
        EXPECT_EQ(slider_->getSelectedWave(), 12);
    }
    EXPECT_FALSE(slider_->isTouching());
    slider_->setVisible(false);
    // This point is inside the box and would pick wave 2 (0.1 * 22 = 2.2) if the slider were
    // visible.
    EXPECT_FALSE(slider_->handleTouchBegan(at(0.1f)));
    EXPECT_EQ(slider_->getSelectedWave(), 12);
}

TEST_P(WaveSelectionSliderTest, LockedWavesAreFaintAndCannotBePicked) {
    unlock(7, false);
    for (int i = 0; i <= 20; i++) {
        EXPECT_EQ(slider_->getLine(i)->getOpacity(), i <= 7 ? 255 : 64) << "tick " << i;
    }
    EXPECT_EQ(slider_->getLine(21)->getOpacity(), 64);
    EXPECT_EQ(slider_->getWaveZMarker()->getOpacity(), 64);
    const int opacities[] = {255, 255, 64, 64, 64};
    for (int k = 0; k < 5; k++) {
        EXPECT_EQ(slider_->getLabel(k)->getOpacity(), opacities[k]) << "label " << k;
    }
    // A touch over a locked wave is still accepted, but its wave is lowered to the highest
    // unlocked one: 21 becomes 7.
    EXPECT_TRUE(slider_->handleTouchBegan(at(0.9999f)));
    EXPECT_EQ(slider_->getSelectedWave(), 7);
    EXPECT_TRUE(slider_->handleTouchBegan(at(0.5f)));
    EXPECT_EQ(slider_->getSelectedWave(), 7);

    // Wave Z becomes selectable once obtained, the waves in between still not.
    items_->getItem("Wave Z")->setObtained(true);
    slider_->updateState();
    EXPECT_EQ(slider_->getLine(21)->getOpacity(), 255);
    EXPECT_TRUE(slider_->handleTouchBegan(at(0.9999f)));
    EXPECT_EQ(slider_->getSelectedWave(), 21);
    // Drops to 7 again instead of jumping up to Wave Z, because obtaining Wave Z opens wave 21
    // alone.
    EXPECT_TRUE(slider_->handleTouchBegan(at(0.5f)));
    EXPECT_EQ(slider_->getSelectedWave(), 7);
}

TEST_P(WaveSelectionSliderTest, SetSelectedWaveClampsToWhatIsUnlocked) {
    struct Case {
        int highest;
        bool waveZ;
        int asked;
        int selected;
    };
    // Values past the end go to 21 with Wave Z and to 20 without. One in the locked stretch falls
    // to the highest unlocked wave even with Wave Z, so 12 gives 7, and a negative one gives 0.
    const Case cases[] = {
        {20, false, 25, 20}, {20, true, 25, 21}, {20, true, 21, 21}, {20, true, 20, 20},
        {7, false, 12, 7},   {7, true, 12, 7},   {7, true, -3, 0},   {0, false, 21, 0},
    };
    for (const Case& c : cases) {
        unlock(c.highest, c.waveZ);
        slider_->setSelectedWave(c.asked);
        EXPECT_EQ(slider_->getSelectedWave(), c.selected)
            << "highest " << c.highest << (c.waveZ ? " with" : " without") << " Wave Z, asked "
            << c.asked;
        EXPECT_FLOAT_EQ(slider_->getNob()->getPositionX(),
                        slider_->getLine(c.selected)->getPositionX());
    }
    // A selection above a lowered highest wave drops with it at the next refresh.
    unlock(20, false);
    // 15 has to be allowed when it is set, hence the unlock up to 20 before it.
    slider_->setSelectedWave(15);
    unlock(3, false);
    EXPECT_EQ(slider_->getSelectedWave(), 3);
}

TEST_P(WaveSelectionSliderTest, IncrementAndWaveCountRebuildTheRuler) {
    // A refused value returns false and leaves the old increment in force.
    EXPECT_FALSE(slider_->setIncrement(0));
    EXPECT_EQ(slider_->getIncrement(), 5);
    // The numbers are now 0, 4, 8, 12, 16 and 20, so 20 / 4 + 1 = 6 labels.
    EXPECT_TRUE(slider_->setIncrement(4));
    ASSERT_EQ(slider_->numberOfLabels(), 6);
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(slider_->getLabel(k)->getString(), std::to_string(4 * k));
        EXPECT_FLOAT_EQ(slider_->getLabel(k)->getPositionX(),
                        slider_->getLine(4 * k)->getPositionX());
    }
    EXPECT_FALSE(slider_->setNumberOfWaves(0));
    EXPECT_TRUE(slider_->setNumberOfWaves(10));
    // Ten waves give ticks 0 to 10, and Wave Z moves to index 11. The increment of 4 is kept, so
    // the numbers are 0, 4 and 8.
    EXPECT_EQ(slider_->numberOfLines(), 12);
    EXPECT_EQ(slider_->numberOfLabels(), 3);
    EXPECT_FLOAT_EQ(slider_->getLine(11)->getPositionX(), width() * 0.9f - majorWidth() * 0.5f);
    EXPECT_FALSE(slider_->setLineSize(-1));
    EXPECT_FALSE(slider_->setDashLength(-1));
    EXPECT_TRUE(slider_->setDashLength(30));
    // The dash length is the height of a major tick before scaling; for tick 0 it was 18 until
    // now.
    EXPECT_FLOAT_EQ(slider_->getLine(0)->getContentSize().height, KelUtilities::scaleValue(30));
    EXPECT_FALSE(slider_->setContentSize(-1, 5));
}

// GoogleTest runs a TEST_P body only once its suite is instantiated, so a new parameterised suite
// needs such a line too.
MORVEK_AT_BOTH_SIZES(WaveSelectionSliderTest);

}  // namespace
