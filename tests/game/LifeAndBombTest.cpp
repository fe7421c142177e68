/*
 * Drives the heart and bomb icons through their state calls and their layout, checking that flags
 * and sprite visibility change together. Expected sizes come from pictureSize by file name rather
 * than from the icon under test, so a wrong picture shows up as a wrong size. Within a test the
 * order of calls matters, since a toggle starts from the state the previous call left.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayFieldFixture.h"
#include "engine/scene/Sprite.h"
#include "game/Bomb.h"
#include "game/Life.h"

namespace {

using Morvek::Bomb;
using Morvek::Life;

class LifeAndBombTest : public morvek_test::PlayFieldFixture {};

TEST_F(LifeAndBombTest, AHeartShowsExactlyOneOfItsTwoPicturesAndTogglesBetweenThem) {
    Life* life = Life::create();
    ASSERT_NE(life, nullptr);
    ASSERT_NE(life->getFullSprite(), nullptr);
    ASSERT_NE(life->getEmptySprite(), nullptr);
    EXPECT_TRUE(life->isFull());
    EXPECT_FALSE(life->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(life->getOpacity(), 0);  // the layer itself is transparent

    // Checks both flags and both sprites together, so a call that changes a flag but leaves the
    // old picture showing fails. The checks do not abort, so the rest of the sequence still runs.
    auto shows = [life](bool full) {
        EXPECT_EQ(life->isFull(), full);
        EXPECT_EQ(life->isEmpty(), !full);
        EXPECT_EQ(life->getFullSprite()->isVisible(), full);
        EXPECT_EQ(life->getEmptySprite()->isVisible(), !full);
    };
    shows(true);
    life->empty();
    shows(false);
    EXPECT_TRUE(life->toggleFull());
    shows(true);
    EXPECT_TRUE(life->toggleEmpty());
    shows(false);
    life->fill();
    shows(true);
    life->setEmpty(true);
    shows(false);
    life->setFull(true);
    shows(true);
}

TEST_F(LifeAndBombTest, AHeartIsAsLargeAsItsLargerPictureWithBothCentred) {
    const engine::Size full = pictureSize("heartContainerFull.png");
    const engine::Size empty = pictureSize("heartContainerEmpty.png");
    // With a zero size, the comparisons below could hold for a heart that shows no picture.
    ASSERT_GT(full.width, 0.0f);
    Life* life = Life::create();
    ASSERT_NE(life, nullptr);
    const engine::Size expected(std::max(full.width, empty.width),
                                std::max(full.height, empty.height));
    EXPECT_EQ(life->getContentSize(), expected);
    const engine::Vec2 centre(expected.width * 0.5f, expected.height * 0.5f);
    EXPECT_EQ(life->getFullSprite()->getPosition(), centre);
    EXPECT_EQ(life->getEmptySprite()->getPosition(), centre);
    EXPECT_EQ(life->getFullSprite()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    // A size asked for is taken back by the layout; a negative one is refused outright.
    EXPECT_FALSE(life->setContentSize(-1.0f, 10.0f));
    // The call returns true although the size ends up unchanged, so callers cannot take the result
    // as proof that their size was kept.
    EXPECT_TRUE(life->setContentSize(500.0f, 500.0f));
    EXPECT_EQ(life->getContentSize(), expected);

    // A second init changes nothing.
    life->empty();
    EXPECT_TRUE(life->init());
    EXPECT_TRUE(life->isEmpty());
    EXPECT_EQ(life->getChildrenCount(), 2u);
}

TEST_F(LifeAndBombTest, ABombChargeShowsItsVestAtTwoThirdsSizeOnlyWhileAvailable) {
    const engine::Size vest = pictureSize("bombVest.png");
    ASSERT_GT(vest.width, 0.0f);
    Bomb* bomb = Bomb::create();
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->getVestSprite(), nullptr);
    EXPECT_FLOAT_EQ(bomb->getVestSprite()->getScale(), 0.65f);
    // The bomb's size is that of the scaled vest, so the centre checked below is half of the
    // reduced size, not half of the picture.
    EXPECT_FLOAT_EQ(bomb->getContentSize().width, vest.width * 0.65f);
    EXPECT_FLOAT_EQ(bomb->getContentSize().height, vest.height * 0.65f);
    EXPECT_EQ(
        bomb->getVestSprite()->getPosition(),
        engine::Vec2(bomb->getContentSize().width * 0.5f, bomb->getContentSize().height * 0.5f));

    EXPECT_TRUE(bomb->getVestSprite()->isVisible());
    // A new charge is full, so this flip empties it and the result is false: it reports the new
    // full state, not whether the call worked. After fill, toggleEmpty returns true for the same
    // reason.
    EXPECT_FALSE(bomb->toggleFull());
    EXPECT_TRUE(bomb->isEmpty());
    EXPECT_FALSE(bomb->getVestSprite()->isVisible());
    bomb->fill();
    EXPECT_TRUE(bomb->getVestSprite()->isVisible());
    EXPECT_TRUE(bomb->toggleEmpty());
    EXPECT_FALSE(bomb->getVestSprite()->isVisible());
    // One negative side is enough for a refusal; the heart test covers a negative width, this one
    // a negative height.
    EXPECT_FALSE(bomb->setContentSize(1.0f, -1.0f));
    EXPECT_TRUE(bomb->init());
    EXPECT_EQ(bomb->getChildrenCount(), 1u);
}

}  // namespace
