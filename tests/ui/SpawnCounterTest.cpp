#include "ui/SpawnCounter.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/PlayFieldFixture.h"
#include "ui/KelLabel.h"

namespace {

using Morvek::SpawnCounter;

class SpawnCounterTest : public morvek_test::PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        counter_ = SpawnCounter::create();
        ASSERT_NE(counter_, nullptr);
        ASSERT_NE(counter_->getBackgroundSprite(), nullptr);
        ASSERT_NE(counter_->getSpawnCountLabel(), nullptr);
        label_ = counter_->getSpawnCountLabel();
    }

    SpawnCounter* counter_ = nullptr;
    engine::Label* label_ = nullptr;
};

TEST_F(SpawnCounterTest, ThePictureSizesTheCounterAndTheNumberSitsInItsMiddle) {
    const engine::Size picture = pictureSize("remaining.png");
    ASSERT_GT(picture.width, 0.0f);
    EXPECT_EQ(counter_->getContentSize(), picture);
    EXPECT_FALSE(counter_->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(counter_->getBackgroundSprite()->getPosition(),
              engine::Vec2(picture.width * 0.5f, picture.height * 0.5f));
    EXPECT_FLOAT_EQ(label_->getPositionX(), picture.width * 0.5f);
    EXPECT_FLOAT_EQ(label_->getPositionY(), picture.height * 0.5f);
    // Drawn over the picture, in the game's style.
    EXPECT_EQ(counter_->getChildren().back(), label_);
    EXPECT_EQ(label_->getString(), "0");
    EXPECT_EQ(label_->getTextColor(), engine::Color4B(255, 255, 255, 255));
    EXPECT_EQ(label_->getEffectColor(), engine::Color4B(128, 0, 0, 255));
    EXPECT_EQ(label_->getOutlineSize(), 3);
    EXPECT_FLOAT_EQ(label_->getTTFConfig().fontSize, 58.0f);
    EXPECT_NEAR(label_->getAdditionalKerning(), -5.0f, 0.001f);

    // The layout wins over a size asked for; a negative one is refused.
    EXPECT_FALSE(counter_->setContentSize(-2.0f, 1.0f));
    EXPECT_TRUE(counter_->setContentSize(10.0f, 10.0f));
    EXPECT_EQ(counter_->getContentSize(), picture);
}

TEST_F(SpawnCounterTest, TheLabelFollowsTheCountAndIsRedrawnOnlyWhenItChanges) {
    ASSERT_TRUE(counter_->setSpawnCount(5));
    EXPECT_EQ(label_->getString(), "5");
    label_->getTexture();  // draw it once
    const auto drawn = label_->getRasterizeCount();
    ASSERT_TRUE(counter_->setSpawnCount(5));
    label_->getTexture();
    EXPECT_EQ(label_->getRasterizeCount(), drawn) << "the same count drew the label again";

    struct Step {
        const char* what;
        bool (SpawnCounter::*call)(int);
        int argument;
        bool accepted;
        int count;
    };
    const Step steps[] = {
        {"negative count", &SpawnCounter::setSpawnCount, -1, false, 5},
        {"increment", &SpawnCounter::incrementSpawnCount, 10, true, 15},
        {"zero increment", &SpawnCounter::incrementSpawnCount, 0, false, 15},
        {"decrement", &SpawnCounter::decrementSpawnCount, 14, true, 1},
        {"below zero", &SpawnCounter::decrementSpawnCount, 2, false, 1},
        {"negative decrement", &SpawnCounter::decrementSpawnCount, -3, false, 1},
        {"to zero", &SpawnCounter::decrementSpawnCount, 1, true, 0},
        {"largest", &SpawnCounter::setSpawnCount, INT_MAX, true, INT_MAX},
        {"past the largest", &SpawnCounter::incrementSpawnCount, 1, false, INT_MAX},
    };
    // Called through a local pointer, not the fixture's member: GCC 12's vptr check of a
    // member-pointer call whose object is a member of a base class (the fixture) checks that
    // object as if it were the base class, and in the sanitizer build reports a use-after-free
    // or a null `this` that is not there.
    SpawnCounter* const counted = counter_;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ((counted->*step.call)(step.argument), step.accepted);
        EXPECT_EQ(counter_->getSpawnCount(), step.count);
        EXPECT_EQ(label_->getString(), std::to_string(step.count));
    }
    EXPECT_TRUE(counter_->init());  // a second init changes nothing
    EXPECT_EQ(counter_->getChildrenCount(), 2u);
    EXPECT_EQ(counter_->getSpawnCount(), INT_MAX);
}

}  // namespace
