/*
 * Checks blood splats at three levels: the type table with its names and picture files, the
 * timeline of one splat, and the manager that pools splats. The timeline tests set the lifespan
 * and fade by hand and call update() with chosen times, so the random times drawn at creation
 * don't affect them. The manager tests follow a splat from spawning under a target node, through
 * ageing, to collection and reuse. The fixture gives each splat picture its own size, so a content
 * size tells which picture is shown.
 */
#include "game/carnage/BloodSplat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "CarnageFixture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/carnage/BloodSplatTypes.h"
#include "game/carnage/BloodSplatterManager.h"

namespace {

using Morvek::BloodSplat;
using Morvek::BloodSplatterManager;
using Morvek::BloodSplatTypes;

// Types count from 0 while names and pictures count from 1, so type 9 is "Blood Splat 10" with
// "blooodSplat10.png". The file name is compared letter by letter, three o's included, because the
// frame cache is keyed by that exact spelling.
TEST(BloodSplatTypesTest, NamesImagesAndParsing) {
    for (int type = 0; type < BloodSplatTypes::numberOfBloodSplatTypes; ++type) {
        const std::string number = std::to_string(type + 1);
        EXPECT_EQ(BloodSplatTypes::toString(type), "Blood Splat " + number);
        EXPECT_EQ(BloodSplatTypes::getBloodSplatImageFileName(type),
                  "blooodSplat" + number + ".png");
        // Every name must parse back to its own type. This catches a parser that reads only one
        // digit, since "Blood Splat 10" would then come back as type 0.
        EXPECT_EQ(BloodSplatTypes::parseFrom(BloodSplatTypes::toString(type)), type);
    }
    struct Case {
        const char* text;
        int type;
    };
    // Letter case and surrounding blanks or tabs are ignored, but the number is needed and must
    // name an existing type: 10 gives type 9, while 11 gives -1. Empty, blank and null text also
    // give -1.
    const Case cases[] = {
        {"blood splat 10", 9},
        {"  BLOOD SPLAT 1\t", 0},
        {"Blood Splat 11", -1},
        {"Blood Splat", -1},
        {"", -1},
        {"   ", -1},
        {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(BloodSplatTypes::parseFrom(c.text), c.type);
        // A std::string must not be built from a null pointer, so the null row goes through the
        // const char* overload alone.
        if (c.text != nullptr) {
            EXPECT_EQ(BloodSplatTypes::parseFrom(std::string(c.text)), c.type);
        }
    }
    // -1 and 10 lie just outside the valid range 0 to 9, where an off-by-one in the bounds check
    // would show.
    for (int invalid : {-1, 10, 1000}) {
        // The two lookups fail differently: the name falls back to printable text, the picture
        // file to a null pointer that callers must test for.
        EXPECT_STREQ(BloodSplatTypes::toString(invalid), "Invalid");
        EXPECT_EQ(BloodSplatTypes::getBloodSplatImageFileName(invalid), nullptr);
    }
    // Lookup by name is as tolerant as parsing: " blood splat 3 " is type 2, whose picture carries
    // the number 3.
    EXPECT_STREQ(BloodSplatTypes::getBloodSplatImageFileName(" blood splat 3 "),
                 "blooodSplat3.png");
    EXPECT_STREQ(BloodSplatTypes::getBloodSplatImageFileName(std::string("Blood Splat 9")),
                 "blooodSplat9.png");
    EXPECT_EQ(BloodSplatTypes::getBloodSplatImageFileName("Gore"), nullptr);
}

TEST(BloodSplatTypesTest, RandomPickCoversTheFirstEightOnly) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(BloodSplatTypes::getRandomBloodSplatType());
    }
    // Comparing whole sets checks both directions: each of 0 to 7 turned up in the 2000 draws, and
    // neither 8 nor 9 did. Those two types are valid but have to be asked for by number.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

class BloodSplatTest : public morvek_test::CarnageFixture {};

TEST_F(BloodSplatTest, InitShowsTheTypesPictureAndDrawsItsTimesInTheirBounds) {
    BloodSplat* splat = BloodSplat::create(BloodSplatTypes::BloodSplat3);
    ASSERT_NE(splat, nullptr);
    EXPECT_EQ(splat->getType(), BloodSplatTypes::BloodSplat3);
    EXPECT_EQ(splat->getContentSize(), pictureSize("blooodSplat3.png"));
    // A splat holds one child sprite for each of the ten types and switches between them by
    // visibility, so changing type needs no new sprite. BloodSplat3 is index 2, the one index
    // expected to be visible.
    EXPECT_EQ(splat->getChildrenCount(), 10u);
    for (int type = 0; type < BloodSplatTypes::numberOfBloodSplatTypes; ++type) {
        ASSERT_NE(splat->getTypeSprite(type), nullptr);
        EXPECT_EQ(splat->getTypeSprite(type)->isVisible(), type == 2) << type;
    }
    // The picture is a child node, so without cascading, fading the splat itself would leave the
    // picture fully opaque.
    EXPECT_TRUE(splat->isCascadeOpacityEnabled());
    EXPECT_GE(splat->getLifespan(), BloodSplat::DEFAULT_MIN_LIFESPAN);
    EXPECT_LE(splat->getLifespan(), BloodSplat::DEFAULT_MAX_LIFESPAN);
    EXPECT_GE(splat->getFadeDuration(), BloodSplat::DEFAULT_MIN_FADE_DURATION);
    EXPECT_LE(splat->getFadeDuration(), BloodSplat::DEFAULT_MAX_FADE_DURATION);
    EXPECT_EQ(splat->getTimeAlive(), 0.0f);

    // An invalid type becomes one of the randomly drawn ones.
    for (int i = 0; i < 20; ++i) {
        BloodSplat* random = BloodSplat::create(BloodSplatTypes::Invalid);
        ASSERT_NE(random, nullptr);
        EXPECT_TRUE(random->getType() >= 0 && random->getType() <= 7) << random->getType();
    }
}

// During the fade the opacity is 255 times the share of the fade still left, with the fraction
// dropped. At 1.75 s half of the 0.5 s fade is left, so 127.5 becomes 127; at 1.9 s a fifth is
// left, giving 51. Fading starts exactly at 1.5 s and still reads true once the splat is dead.
TEST_F(BloodSplatTest, StaysOpaqueForItsLifespanThenFadesAndDies) {
    struct Case {
        float time;
        int opacity;
        bool fading;
        bool dead;
    };
    // Lifespan 1.5 s, fade 0.5 s.
    const Case cases[] = {
        {0.5f, 255, false, false}, {1.4f, 255, false, false}, {1.5f, 255, true, false},
        {1.75f, 127, true, false}, {1.9f, 51, true, false},   {2.0f, 0, true, true},
        {5.0f, 0, true, true},
    };
    BloodSplat* splat = BloodSplat::create(BloodSplatTypes::BloodSplat1);
    ASSERT_NE(splat, nullptr);
    ASSERT_TRUE(splat->setLifespan(1.5f));
    ASSERT_TRUE(splat->setFadeDuration(0.5f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        // Each row counts from zero; without the reset the times would add up across rows. The
        // rows also rely on reset() keeping the lifespan and fade set above.
        splat->reset();
        splat->update(c.time);
        EXPECT_EQ(splat->getOpacity(), c.opacity);
        EXPECT_EQ(splat->isFading(), c.fading);
        EXPECT_EQ(splat->isDead(), c.dead);
    }

    // The same timeline in frames: the fade only ever goes down and the splat dies on time.
    splat->reset();
    int lastOpacity = 255;
    int frames = 0;
    while (!splat->isDead() && frames < 1000) {
        splat->update(1.0f / 60.0f);
        EXPECT_LE(splat->getOpacity(), lastOpacity);
        lastOpacity = splat->getOpacity();
        ++frames;
    }
    // 1.5 s plus 0.5 s is 2 s, or 120 frames of 1/60 s. Summing 1/60 in floats can land slightly
    // beside 2.0, hence the tolerance of one frame.
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(splat->getOpacity(), 0);
}

// With no fade there is no span to divide by, so the opacity has to drop from 255 to 0 in one
// step. The two updates of 0.5 add up to exactly 1.0 in floats, which puts the second one right on
// the lifespan.
TEST_F(BloodSplatTest, AZeroFadeEndsAtTheLifespan) {
    BloodSplat* splat = BloodSplat::create(BloodSplatTypes::BloodSplat1);
    ASSERT_NE(splat, nullptr);
    ASSERT_TRUE(splat->setLifespan(1.0f));
    ASSERT_TRUE(splat->setFadeDuration(0.0f));
    splat->update(0.5f);
    EXPECT_EQ(splat->getOpacity(), 255);
    splat->update(0.5f);
    EXPECT_EQ(splat->getOpacity(), 0);
    EXPECT_TRUE(splat->isDead());
}

TEST_F(BloodSplatTest, DoesNotAgeWhenDisabledPausedOrGivenNoTime) {
    BloodSplat* splat = BloodSplat::create(BloodSplatTypes::BloodSplat1);
    ASSERT_NE(splat, nullptr);
    ASSERT_TRUE(splat->setLifespan(1.0f));
    // Each blocked update is twice the lifespan, so any ageing that slipped through would show in
    // both the time alive and the opacity.
    splat->disable();
    splat->update(2.0f);
    splat->enable();
    splat->setPaused(true);
    splat->update(2.0f);
    splat->setPaused(false);
    // NaN is listed because a plain "dt <= 0" test is false for it; one NaN added to the time
    // alive would spoil every later comparison.
    for (float dt : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        splat->update(dt);
    }
    EXPECT_EQ(splat->getTimeAlive(), 0.0f);
    EXPECT_EQ(splat->getOpacity(), 255);

    // reset() also unpauses and restores the opacity.
    splat->update(1.9f);
    splat->setPaused(true);
    splat->reset();
    EXPECT_FALSE(splat->isPaused());
    EXPECT_EQ(splat->getOpacity(), 255);
    EXPECT_EQ(splat->getTimeAlive(), 0.0f);
}

TEST_F(BloodSplatTest, SettersRefuseNegativeValues) {
    BloodSplat* splat = BloodSplat::create(BloodSplatTypes::BloodSplat1);
    ASSERT_NE(splat, nullptr);
    ASSERT_TRUE(splat->setLifespan(1.5f));
    ASSERT_TRUE(splat->setFadeDuration(0.5f));
    // NaN compares false with everything, so a check written as "value < 0" would accept it. A
    // refused value must leave the earlier one in place, as the checks after the loop show.
    for (float bad : {-0.01f, -5.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(splat->setLifespan(bad));
        EXPECT_FALSE(splat->setFadeDuration(bad));
    }
    EXPECT_EQ(splat->getLifespan(), 1.5f);
    EXPECT_EQ(splat->getFadeDuration(), 0.5f);
    // Unlike create(), which swaps an invalid type for a random one, setType() refuses it and
    // keeps the current type.
    EXPECT_FALSE(splat->setType(BloodSplatTypes::Invalid));
    EXPECT_FALSE(splat->setContentSize(-1.0f, 5.0f));
    EXPECT_EQ(splat->getType(), BloodSplatTypes::BloodSplat1);
}

// Sets up a manager with a pool of ten whose splats go under a separate target node, not under the
// manager itself. The tests can therefore count the target's children to see which splats are in
// play.
class BloodSplatterManagerTest : public morvek_test::CarnageFixture {
protected:
    void SetUp() override {
        CarnageFixture::SetUp();
        target_ = engine::Node::create();
        scene()->addChild(target_);
        manager_ = BloodSplatterManager::create(10, target_);
        ASSERT_NE(manager_, nullptr);
        manager_->setDepth(2);
        scene()->addChild(manager_);
    }

    engine::Node* target_ = nullptr;
    BloodSplatterManager* manager_ = nullptr;
};

TEST_F(BloodSplatterManagerTest, SpawnPlacesACentredSplatUnderTheTargetAtTheDepth) {
    EXPECT_EQ(manager_->numberOfInactiveBloodSplats(), 10);
    BloodSplat* splat = manager_->spawnBloodSplat(engine::Vec2(120, 80));
    ASSERT_NE(splat, nullptr);
    EXPECT_EQ(manager_->numberOfActiveBloodSplats(), 1);
    EXPECT_EQ(manager_->numberOfInactiveBloodSplats(), 9);
    EXPECT_EQ(splat->getParent(), target_);
    EXPECT_EQ(splat->getLocalZOrder(), 2);
    EXPECT_EQ(splat->getPosition(), engine::Vec2(120, 80));
    EXPECT_EQ(splat->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(splat->getType() >= 0 && splat->getType() <= 7);
    EXPECT_EQ(splat->getRotation(), 0.0f);
    EXPECT_EQ(splat->getScale(), 1.0f);
    EXPECT_EQ(splat->getOpacity(), 255);
    // The picture covers the content rectangle around the position.
    const engine::Size size =
        pictureSize(BloodSplatTypes::getBloodSplatImageFileName(splat->getType()));
    EXPECT_EQ(splat->getContentSize(), size);
    // A child's position is measured from the parent's bottom-left corner, so half the size
    // centres the picture: a 40 by 30 splat has it at (20, 15).
    EXPECT_EQ(splat->getCurrentTypeSprite()->getPosition(),
              engine::Vec2(size.width / 2, size.height / 2));
}

TEST_F(BloodSplatterManagerTest, AnEleventhSplatGrowsThePool) {
    for (int i = 0; i < 11; ++i) {
        ASSERT_NE(manager_->spawnBloodSplat(engine::Vec2(10.0f * i, 50)), nullptr);
    }
    EXPECT_EQ(manager_->numberOfActiveBloodSplats(), 11);
    EXPECT_EQ(manager_->numberOfInactiveBloodSplats(), 0);
    manager_->clearActiveBloodSplats();
    EXPECT_EQ(manager_->numberOfActiveBloodSplats(), 0);
    // The splat added by growth stays in the pool, so clearing leaves 11 ready instead of the
    // original 10. Clearing also detaches them from the target.
    EXPECT_EQ(manager_->numberOfInactiveBloodSplats(), 11);
    EXPECT_EQ(target_->getChildrenCount(), 0u);
}

TEST_F(BloodSplatterManagerTest, DeadSplatsAreCollectedAndComeBackFresh) {
    BloodSplat* early = manager_->spawnBloodSplat(engine::Vec2(10, 10));
    BloodSplat* late = manager_->spawnBloodSplat(engine::Vec2(20, 20));
    ASSERT_NE(early, nullptr);
    ASSERT_NE(late, nullptr);
    // The early splat is over after 0.75 s, while the late one stays opaque until 2 s. The one
    // second played below falls between the two.
    early->setLifespan(0.5f);
    early->setFadeDuration(0.25f);
    late->setLifespan(2.0f);
    late->setFadeDuration(0.5f);

    for (int frame = 0; frame < 30; ++frame) {  // 1 s
        manager_->update(1.0f / 30.0f);
        manager_->clearDeadBloodSplats();
    }
    EXPECT_FALSE(manager_->hasActiveBloodSplat(early));
    EXPECT_TRUE(manager_->hasActiveBloodSplat(late));
    EXPECT_EQ(early->getParent(), nullptr);
    EXPECT_EQ(late->getOpacity(), 255);

    // The dead one is the next to be reused: reset, with new random times.
    BloodSplat* reused = manager_->spawnBloodSplat(engine::Vec2(30, 30));
    // Other unused splats are waiting in the pool too, so getting this one back shows that the
    // last one returned is the first handed out.
    EXPECT_EQ(reused, early);
    EXPECT_EQ(reused->getTimeAlive(), 0.0f);
    EXPECT_EQ(reused->getOpacity(), 255);
    EXPECT_GE(reused->getLifespan(), BloodSplat::DEFAULT_MIN_LIFESPAN);
    EXPECT_GE(reused->getFadeDuration(), BloodSplat::DEFAULT_MIN_FADE_DURATION);

    // A paused manager lets nothing age.
    manager_->setPaused(true);
    manager_->update(10.0f);
    EXPECT_EQ(manager_->clearDeadBloodSplats(), 0);
    manager_->setPaused(false);
    // Both splats must be dead after this single step, which holds as long as the longest random
    // lifespan plus fade fits in 10 s.
    manager_->update(10.0f);
    EXPECT_EQ(manager_->clearDeadBloodSplats(), 2);
    EXPECT_EQ(manager_->numberOfActiveBloodSplats(), 0);
}

}  // namespace
