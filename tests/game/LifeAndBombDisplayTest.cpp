/*
 * Checks the heart row and the bomb row: which icons are shown as full, where they stand, how
 * hearts move between the row and its pool, and that changing counts allocates nothing once the
 * rows are built. Most tests start a GameDirector, change lives, maximum or weapon through it and
 * read the rows back; one builds a heart row by hand on layers of its own. In both rows index 0 is
 * the rightmost icon and higher indexes lie further left, so icons fill up from the right and
 * empty from the left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayFieldFixture.h"
#include "alloc/AllocationCounter.h"
#include "director/GameDirector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/Bomb.h"
#include "game/BombDisplay.h"
#include "game/Life.h"
#include "game/LifeDisplay.h"
#include "game/carnage/MeleeWeapon.h"

namespace {

using Morvek::Bomb;
using Morvek::BombDisplay;
using Morvek::GameDirector;
using Morvek::Life;
using Morvek::LifeDisplay;
using Morvek::MeleeWeaponTypes;

class LifeAndBombDisplayTest : public morvek_test::PlayFieldFixture {
protected:
    // Full flags of the active hearts from the rightmost to the leftmost on screen, checking on
    // the way that each stands left of the one before.
    static std::vector<bool> heartsFromTheRight(const LifeDisplay* row) {
        std::vector<bool> full;
        // Starts far to the right of the screen, so the first heart passes the comparison and each
        // later one is held against its neighbour.
        float previousX = 1e9f;
        for (int i = 0; i < row->numberOfActiveLives(); ++i) {
            const Life* life = row->getActiveLife(i);
            EXPECT_LT(life->getPositionX(), previousX) << "heart " << i;
            previousX = life->getPositionX();
            // The sprite on screen has to agree with the heart's own flag; only then do the
            // returned flags stand for what the player sees.
            EXPECT_EQ(life->getFullSprite()->isVisible(), life->isFull());
            full.push_back(life->isFull());
        }
        return full;
    }
};

TEST_F(LifeAndBombDisplayTest, TheHeartRowShowsEveryPossibleLifeWithTheFullOnesOnTheRight) {
    GameDirector* director = startDirector();
    ASSERT_NE(director, nullptr);
    LifeDisplay* row = director->getLifeDisplay();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(director->setMaxLives(3));
    // The maximum sets how many hearts there are and the lives how many are full: 3 and 1 give one
    // full heart and two empty ones, counted from the right.
    ASSERT_TRUE(director->setLives(1));
    EXPECT_EQ(heartsFromTheRight(row), (std::vector<bool>{true, false, false}));

    // Raising the maximum adds empty hearts on the left; the rightmost heart stays the same.
    Life* rightmost = row->getActiveLife(0);
    ASSERT_TRUE(director->setMaxLives(5));
    EXPECT_EQ(director->numberOfLives(), 1);
    EXPECT_EQ(heartsFromTheRight(row), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(row->getActiveLife(0), rightmost);
    ASSERT_TRUE(director->setLives(4));
    EXPECT_EQ(heartsFromTheRight(row), (std::vector<bool>{true, true, true, true, false}));

    // Lowering it takes hearts off the left end, and the lives with them.
    Life* leftmost = row->getActiveLife(4);
    // Four lives are held when the maximum falls to 2, so both hearts that remain are full. The
    // old leftmost heart leaves the row and the scene, but the object can still be checked because
    // it went to the pool.
    ASSERT_TRUE(director->setMaxLives(2));
    EXPECT_EQ(heartsFromTheRight(row), (std::vector<bool>{true, true}));
    EXPECT_FALSE(row->hasActiveLife(leftmost));
    EXPECT_EQ(leftmost->getParent(), nullptr);
    EXPECT_EQ(row->getActiveLife(0), rightmost);
    // Four hearts were made in advance and one more for the fifth: the two taken off wait in
    // the pool, none is lost or made twice.
    EXPECT_EQ(row->numberOfActiveLives() + row->numberOfInactiveLives(), 5);
}

TEST_F(LifeAndBombDisplayTest, TheHeartRowSitsInTheTopRightCornerWithItsIconsFourUnitsApart) {
    GameDirector* director = startDirector();
    ASSERT_NE(director, nullptr);
    LifeDisplay* row = director->getLifeDisplay();
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(director->setMaxLives(3));
    ASSERT_TRUE(director->setLives(2));
    const engine::Size heart = row->getActiveLife(0)->getContentSize();
    const float gap = KelUtilities::scaleValue(4.0f);
    const float inset = KelUtilities::scaleValue(20.0f);

    // Position refers to the row's top right corner, so a row that gets longer grows to the left
    // and its right edge stays in place.
    EXPECT_EQ(row->getAnchorPoint(), engine::Vec2(1.0f, 1.0f));
    EXPECT_FALSE(row->isIgnoreAnchorPointForPosition());
    // Three hearts have two gaps between them and none at the ends.
    EXPECT_FLOAT_EQ(row->getContentSize().width, heart.width * 3 + gap * 2);
    EXPECT_FLOAT_EQ(row->getContentSize().height, heart.height);
    const engine::Size parent = row->getParent()->getContentSize();
    EXPECT_FLOAT_EQ(row->getPositionX(), parent.width - inset);
    EXPECT_FLOAT_EQ(row->getPositionY(), parent.height - inset);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Life* life = row->getActiveLife(i);
        EXPECT_EQ(life->getParent(), row);
        // The centre of heart i lies half a heart, i whole hearts and i gaps in from the right
        // edge. With hearts 10 wide and gaps of 4 the row is 38 wide, and the centres are at 33,
        // 19 and 5.
        EXPECT_NEAR(life->getPositionX(),
                    row->getContentSize().width - heart.width * (i + 0.5f) - gap * i, 0.001f);
        EXPECT_FLOAT_EQ(life->getPositionY(), heart.height * 0.5f);
    }
    // On screen, at the director's scale, the row's right edge is 20 units in from the corner.
    const engine::Rect box = row->getBoundingBox();
    // The bounding box includes the row's scale, which the content size does not. Scaling happens
    // around the anchor, so the corner stays where it is and only the width changes.
    EXPECT_NEAR(box.getMaxX(), parent.width - inset, 0.01f);
    EXPECT_NEAR(box.getMaxY(), parent.height - inset, 0.01f);
    EXPECT_NEAR(box.size.width, row->getContentSize().width * row->getScaleX(), 0.01f);
}

TEST_F(LifeAndBombDisplayTest, TheBombRowFollowsTheWeaponsChargesAndIsEmptyWithoutAny) {
    GameDirector* director = startDirector();
    ASSERT_NE(director, nullptr);
    BombDisplay* row = director->getBombDisplay();
    ASSERT_NE(row, nullptr);
    ASSERT_NE(director->getMeleeWeapon(), nullptr);

    ASSERT_TRUE(director->getMeleeWeapon()->setType(MeleeWeaponTypes::Dagger));
    EXPECT_EQ(director->maxBombCount(), 0);
    EXPECT_EQ(row->numberOfActiveBombs(), 0);
    EXPECT_EQ(row->getContentSize(), engine::Size(0.0f, 0.0f));

    // The Hi-Tech Sword ignores three bombs: three vests, refilled at once.
    ASSERT_TRUE(director->getMeleeWeapon()->setType(MeleeWeaponTypes::HiTechSword));
    ASSERT_EQ(director->maxBombCount(), 3);
    ASSERT_EQ(row->numberOfActiveBombs(), 3);
    const float vest = row->getActiveBomb(0)->getContentSize().width;
    EXPECT_FLOAT_EQ(row->getContentSize().width, vest * 3 + KelUtilities::scaleValue(4.0f) * 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(row->getActiveBomb(i)->getVestSprite()->isVisible()) << i;
    }
    // A used charge leaves its place in the row but shows no vest.
    ASSERT_TRUE(director->removeBomb());
    // The row's length follows the maximum, not the charges left. With two of three charges,
    // indexes 0 and 1 keep their vests and index 2, the leftmost, loses its own.
    EXPECT_EQ(row->numberOfActiveBombs(), 3);
    EXPECT_TRUE(row->getActiveBomb(1)->getVestSprite()->isVisible());
    EXPECT_FALSE(row->getActiveBomb(2)->getVestSprite()->isVisible());
    EXPECT_LT(row->getActiveBomb(2)->getPositionX(), row->getActiveBomb(1)->getPositionX());

    // The bomb row sits right under the hearts.
    const LifeDisplay* hearts = director->getLifeDisplay();
    ASSERT_NE(hearts, nullptr);
    // Edges are compared through the bounding boxes because both rows may be scaled; positions and
    // content sizes alone would not show where they meet.
    EXPECT_NEAR(row->getBoundingBox().getMaxY(), hearts->getBoundingBox().getMinY(), 0.01f);
    EXPECT_NEAR(row->getBoundingBox().getMaxX(), hearts->getBoundingBox().getMaxX(), 0.01f);
}

// Without a director the rows keep what they show; the pool and the target work on their own.
TEST_F(LifeAndBombDisplayTest, ARowGivenAnotherTargetPutsItsIconsThereAndMovesThemOnRequest) {
    engine::Layer* first = engine::Layer::create();
    engine::Layer* second = engine::Layer::create();
    scene()->addChild(first);
    scene()->addChild(second);
    LifeDisplay* row = LifeDisplay::create(2, first);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getTarget(), first);
    EXPECT_EQ(row->numberOfInactiveLives(), 2);
    EXPECT_TRUE(row->init(9, nullptr));  // a second init changes nothing
    EXPECT_EQ(row->numberOfInactiveLives(), 2);

    row->setDepth(8);
    // Three hearts are needed and two are waiting, so the row uses both and makes one more, which
    // leaves the pool empty.
    row->showCounts(3, 2);
    ASSERT_EQ(row->numberOfActiveLives(), 3);
    EXPECT_EQ(row->numberOfInactiveLives(), 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(row->getActiveLife(i)->getParent(), first);
        EXPECT_EQ(row->getActiveLife(i)->getLocalZOrder(), 8);
    }
    // A new depth also applies to hearts that are already on the layer, not just to ones activated
    // later.
    row->setDepth(3);
    EXPECT_EQ(row->getActiveLife(2)->getLocalZOrder(), 3);
    row->setTarget(second);
    EXPECT_EQ(first->getChildrenCount(), 0u);
    EXPECT_EQ(second->getChildrenCount(), 3u);

    Life* middle = row->getActiveLife(1);
    // Two hearts stay active, at indexes 0 and 1, so index 2 is refused just below. Activating
    // then brings back this same heart from the pool instead of making a new one.
    EXPECT_TRUE(row->deactivateLife(middle));
    EXPECT_EQ(middle->getParent(), nullptr);
    EXPECT_EQ(row->getInactiveLife(0), middle);
    EXPECT_FALSE(row->deactivateLife(2));
    EXPECT_FALSE(row->deactivateLife(-1));
    EXPECT_EQ(row->activateLife(true), middle);
    EXPECT_TRUE(middle->isFull());
    row->clearActiveLives();
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_EQ(row->numberOfInactiveLives(), 3);
    EXPECT_TRUE(row->removeInactiveLife(0));
    EXPECT_FALSE(row->removeInactiveLife(5));
    EXPECT_FALSE(row->addInactiveLife(nullptr));
    row->clearInactiveLives();
    EXPECT_EQ(row->numberOfInactiveLives(), 0);
    EXPECT_FALSE(row->setContentSize(-1.0f, 1.0f));
}

}  // namespace

namespace {

// The weapon and the maximum are set before counting starts, because building the icons may
// allocate. Inside the counted part only the number of full icons changes.
TEST_F(LifeAndBombDisplayTest, LosingAndRegainingLivesAndChargesAllocatesNothing) {
    GameDirector* director = startDirector();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->getLifeDisplay(), nullptr);
    ASSERT_TRUE(director->getMeleeWeapon()->setType(MeleeWeaponTypes::HiTechSword));
    ASSERT_TRUE(director->setMaxLives(4));
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int round = 0; round < 50; ++round) {
            // The remainders run through 0 to 4 lives and 0 to 3 charges, so every count is
            // visited, as is the drop from a full row straight to an empty one.
            director->setLives(round % 5);
            director->setBombCount(round % 4);
        }
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(director->getLifeDisplay()->numberOfActiveLives(), 4);
}

}  // namespace
