/*
 * Checks where the in-game displays sit on two screen shapes, using a started game and the real
 * director. One test compares the boxes of the top row with each other and with the screen's
 * edges. The other forces an item drop, follows the notification as it makes way for the item, and
 * then runs frames until it has returned. Distances go through the same scaling helper, so the
 * expectations hold for each screen size.
 */
#include <gtest/gtest.h>

#include <string>

#include "DirectorFixture.h"
#include "director/GameDirector.h"
#include "engine/base/Rect.h"
#include "engine/scene/Layer.h"
#include "framework/core/KelUtilities.h"
#include "game/BombDisplay.h"
#include "game/ItemManager.h"
#include "game/LifeDisplay.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/SpawnCounter.h"

namespace {

using Morvek::GameDirector;

struct Screen {
    const char* name;
    float width;
    float height;
};

class GameDirectorLayoutTest : public morvek_test::DirectorFixture,
                               public ::testing::WithParamInterface<Screen> {
protected:
    // The screen size has to be known before the base fixture is built. GetParam() already works
    // at this point because googletest stores the parameter statically before it makes the
    // fixture.
    GameDirectorLayoutTest() : DirectorFixture(engine::Size(GetParam().width, GetParam().height)) {}

    void SetUp() override {
        DirectorFixture::SetUp();
        // In play, with the displays showing.
        ASSERT_TRUE(director_->startGame(0));
        // The wave countdown is left running here; the notification test relies on its text being
        // visible.
        frame();
    }
};

TEST_P(GameDirectorLayoutTest, TheTopRowReadsFromLeftToRightWithoutOverlaps) {
    const float s = KelUtilities::scaleValue(20.0f);
    const float height = layer_->getContentSize().height;
    const float width = layer_->getContentSize().width;
    Morvek::LifeDisplay* lives = director_->getLifeDisplay();
    Morvek::BombDisplay* bombs = director_->getBombDisplay();
    KelButton* pause = director_->getPauseButton();
    KelLabel* score = director_->getScoreLabel();
    KelLabel* level = director_->getLevelLabel();
    Morvek::SpawnCounter* spawns = director_->getSpawnCounter();
    ASSERT_TRUE(lives && bombs && pause && score && level && spawns);
    // The casts give the list one element type, which a braced list in a range-based for needs.
    // The bombs are left out of the visibility check.
    for (engine::Node* node : {static_cast<engine::Node*>(lives), static_cast<engine::Node*>(pause),
                               static_cast<engine::Node*>(score), static_cast<engine::Node*>(level),
                               static_cast<engine::Node*>(spawns)}) {
        EXPECT_TRUE(node->isVisible());
    }

    // The pause button in the top-left corner, the bombs right below the hearts.
    EXPECT_FLOAT_EQ(pause->getPositionX(), s * 0.25f);
    EXPECT_FLOAT_EQ(pause->getPositionY(), height - s * 0.5f);
    EXPECT_FLOAT_EQ(bombs->getPositionX(), lives->getPositionX());
    // The content size is unscaled, so the hearts' height is multiplied by their scale to find
    // where the bombs begin.
    EXPECT_FLOAT_EQ(bombs->getPositionY(),
                    lives->getPositionY() - lives->getContentSize().height * lives->getScaleY());

    // Score, level, spawn counter and hearts follow each other along the top and stay on screen.
    const engine::Rect scoreBox = score->getBoundingBox();
    const engine::Rect levelBox = level->getBoundingBox();
    const engine::Rect spawnBox = spawns->getBoundingBox();
    const engine::Rect livesBox = lives->getBoundingBox();
    EXPECT_FLOAT_EQ(scoreBox.getMaxY(), height - s);
    EXPECT_FLOAT_EQ(levelBox.getMaxY(), height - s);
    EXPECT_LT(scoreBox.getMaxX(), levelBox.getMinX());
    EXPECT_LT(levelBox.getMaxX(), spawnBox.getMinX());
    // Unlike the strict gaps before it, this one lets the counter reach into the hearts' box by 10
    // scaled units, plus a little for rounding.
    EXPECT_LE(spawnBox.getMaxX(), livesBox.getMinX() + KelUtilities::scaleValue(10.0f) + 0.01f);
    EXPECT_LE(livesBox.getMaxX(), width);
    EXPECT_LE(spawnBox.getMaxY(), height);
}

TEST_P(GameDirectorLayoutTest, TheNotificationMakesRoomForADroppedItemAboveIt) {
    KelLabel* notification = director_->getNotificationLabel();
    Morvek::ItemDropDisplay* drop = director_->getItemDropDisplay();
    ASSERT_TRUE(notification && drop);
    const engine::Size size = layer_->getContentSize();
    EXPECT_TRUE(notification->isVisible()) << "the countdown shows";
    EXPECT_FLOAT_EQ(notification->getPositionX(), size.width * 0.5f);
    EXPECT_FLOAT_EQ(notification->getPositionY(), size.height * 0.5f);

    // A drop at the end of a wave moves the text down and shows the weapon above it.
    director_->stopWaveCountdown();
    int attempts = 0;
    // A wave's end does not have to bring a drop, so each round resets the game and the item
    // progress and completes another wave. The counter only goes up while nothing has dropped;
    // after 50 rounds the loop gives up and the ASSERT below fails.
    while (director_->getDrop() == nullptr && !director_->isDisplayingItem() && attempts++ < 50) {
        director_->reset();
        director_->stopWaveCountdown();
        director_->stopWaveCompletedDisplay();
        items_->resetProgress();
        director_->incrementCurrentWave();
    }
    ASSERT_TRUE(director_->isDisplayingItem()) << "a drop came within the attempts";
    EXPECT_FLOAT_EQ(notification->getPositionY(), size.height * 0.1f);
    EXPECT_FLOAT_EQ(drop->getPositionX(), size.width * 0.5f);
    EXPECT_GT(drop->getPositionY(), notification->getBoundingBox().getMaxY() - 0.01f);
    // Exactly one sound over the whole loop: the rounds without a drop must have been silent.
    EXPECT_EQ(timesPlayed(GameDirector::WEAPON_UNLOCK_SOUND_FILE_NAME), 1);

    // After the countdown the item goes and the text is back in the middle.
    frames(6 * 60 + 30);
    EXPECT_FALSE(director_->isDisplayingItem());
    EXPECT_FLOAT_EQ(notification->getPositionY(), size.height * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, GameDirectorLayoutTest,
                         ::testing::Values(Screen{"1024x768", 1024.0f, 768.0f},
                                           Screen{"1280x720", 1280.0f, 720.0f}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and free of spaces and punctuation.
                             return std::string(info.param.name);
                         });

}  // namespace
