/*
 * Checks two icon nodes against images loaded from the asset directory: each test creates an icon,
 * compares its content size with the sprites it holds, then changes its state and watches which
 * sprite is visible. The fixture replaces the FileUtils singleton for each test and points it at
 * the asset root, so icons must be created after SetUp has run.
 */
#include <gtest/gtest.h>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Sprite.h"
#include "game/Bomb.h"
#include "game/Life.h"
#include "support/EngineFixture.h"

namespace {

using Morvek::Bomb;
using Morvek::Life;

class LifeAndBombIconTest : public morvek_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A fresh instance starts without the root path or search paths that an earlier test may
        // have set.
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(MORVEK_ASSETS_DIR);
        files->setSearchPaths({"Images/Large", "Images"});
    }
    void TearDown() override {
        // The pool is emptied while the base fixture is still up, so autoreleased nodes let go of
        // engine resources before those are torn down.
        engine::AutoreleasePool::getInstance()->clear();
        EngineFixture::TearDown();
        engine::FileUtils::destroyInstance();
    }
};

TEST_F(LifeAndBombIconTest, AHeartShowsOnePictureAtATimeAndIsSizedToThem) {
    Life* life = Life::create();
    ASSERT_NE(life, nullptr);
    ASSERT_NE(life->getFullSprite(), nullptr);
    ASSERT_NE(life->getEmptySprite(), nullptr);
    EXPECT_TRUE(life->isFull());
    EXPECT_TRUE(life->getFullSprite()->isVisible());
    EXPECT_FALSE(life->getEmptySprite()->isVisible());
    EXPECT_FALSE(life->isIgnoreAnchorPointForPosition());

    const engine::Size full = life->getFullSprite()->getContentSize();
    const engine::Size empty = life->getEmptySprite()->getContentSize();
    // Each axis takes its own maximum, so the width may come from one picture and the height from
    // the other: 40x30 and 36x34 would give 40x34.
    EXPECT_FLOAT_EQ(life->getContentSize().width, std::max(full.width, empty.width));
    EXPECT_FLOAT_EQ(life->getContentSize().height, std::max(full.height, empty.height));
    EXPECT_FLOAT_EQ(life->getFullSprite()->getPositionX(), life->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(life->getFullSprite()->getPositionY(), life->getContentSize().height * 0.5f);

    life->empty();
    EXPECT_TRUE(life->isEmpty());
    EXPECT_FALSE(life->getFullSprite()->isVisible());
    EXPECT_TRUE(life->getEmptySprite()->isVisible());
    // Each toggle flips the state and returns the new value of the flag it is named after, so both
    // calls return true here.
    EXPECT_TRUE(life->toggleFull());
    EXPECT_TRUE(life->getFullSprite()->isVisible());
    EXPECT_TRUE(life->toggleEmpty());
    EXPECT_TRUE(life->isEmpty());

    // A second init changes nothing; negative sizes are refused.
    EXPECT_TRUE(life->init());
    // Still empty with two children: the repeated init neither refilled the heart nor added its
    // sprites again.
    EXPECT_TRUE(life->isEmpty());
    EXPECT_EQ(life->getChildrenCount(), 2u);
    EXPECT_FALSE(life->setContentSize(-1.0f, 10.0f));
}

TEST_F(LifeAndBombIconTest, ABombChargeShowsItsScaledVestOnlyWhileAvailable) {
    Bomb* bomb = Bomb::create();
    ASSERT_NE(bomb, nullptr);
    engine::Sprite* vest = bomb->getVestSprite();
    ASSERT_NE(vest, nullptr);
    EXPECT_FLOAT_EQ(vest->getScale(), 0.65f);
    // A sprite's content size ignores its own scale, so the bomb has to apply it: a vest 100 wide
    // gives a bomb 65 wide.
    EXPECT_FLOAT_EQ(bomb->getContentSize().width, vest->getContentSize().width * 0.65f);
    EXPECT_FLOAT_EQ(bomb->getContentSize().height, vest->getContentSize().height * 0.65f);
    EXPECT_TRUE(vest->isVisible());
    bomb->empty();
    EXPECT_FALSE(vest->isVisible());
    EXPECT_TRUE(bomb->toggleFull());
    EXPECT_TRUE(vest->isVisible());
    EXPECT_TRUE(bomb->init());
    EXPECT_EQ(bomb->getChildrenCount(), 1u);
}

}  // namespace
