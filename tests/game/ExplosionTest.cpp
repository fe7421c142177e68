/*
 * Checks the two explosion types and the pooled life of an explosion: spawned by a manager onto a
 * target node, drifting while its animation plays once, then collected back into the pool. Two
 * clocks drive it, which the fixture's play() steps together: the manager's update moves the
 * explosion, and the engine's actions advance the animation. An explosion counts as finished when
 * its animation is not playing, so the tests stop, pause, re-parent or remove animations and then
 * check that the pool still gets the explosion back.
 */
#include "game/carnage/Explosion.h"

#include <gtest/gtest.h>

#include <string>

#include "CarnageFixture.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/ExplosionTypes.h"

namespace {

using Morvek::Explosion;
using Morvek::ExplosionManager;
using Morvek::ExplosionTypes;

// Parsing ignores letter case and surrounding white space but needs the whole name: "FIZZLE "
// gives 1, while "Fizz" gives -1 just as an empty or null text does.
TEST(ExplosionTypesTest, NamesAnimationsAndParsing) {
    struct Case {
        const char* text;
        int type;
    };
    const Case cases[] = {
        {"Explosion", 0}, {"FIZZLE ", 1}, {"\texplosion", 0}, {"Boom", -1},
        {"Fizz", -1},     {"", -1},       {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(ExplosionTypes::parseFrom(c.text), c.type);
        // The std::string overload can't be given the null case, because building a std::string
        // from a null pointer is undefined.
        if (c.text != nullptr) {
            EXPECT_EQ(ExplosionTypes::parseFrom(std::string(c.text)), c.type);
        }
    }
    EXPECT_STREQ(ExplosionTypes::toString(0), "Explosion");
    EXPECT_STREQ(ExplosionTypes::toString(1), "Fizzle");
    EXPECT_STREQ(ExplosionTypes::toString(2), "Invalid");
    EXPECT_STREQ(ExplosionTypes::toString(-1), "Invalid");
    EXPECT_STREQ(ExplosionTypes::getExplosionAnimationName(1), "Fizzle");
    EXPECT_STREQ(ExplosionTypes::getExplosionAnimationName("fizzle"), "Fizzle");
    EXPECT_STREQ(ExplosionTypes::getExplosionAnimationName(std::string(" EXPLOSION")), "Explosion");
    // For a bad type the animation name is null, unlike toString, which returns the printable
    // "Invalid". Callers of the animation lookup therefore have to test for null.
    EXPECT_EQ(ExplosionTypes::getExplosionAnimationName(2), nullptr);
    EXPECT_EQ(ExplosionTypes::getExplosionAnimationName("Boom"), nullptr);
    EXPECT_TRUE(ExplosionTypes::isValid(ExplosionTypes::getRandomExplosionType()));
}

// Gives each test a pool of five explosions. The manager and the target it spawns onto are
// separate children of the scene, so a test can look at an explosion's parent to tell whether it
// is in play.
class ExplosionTest : public morvek_test::CarnageFixture {
protected:
    void SetUp() override {
        CarnageFixture::SetUp();
        target_ = engine::Node::create();
        scene()->addChild(target_);
        manager_ = ExplosionManager::create(5, target_);
        // A fatal failure here keeps the test body from running, so the bodies can use manager_
        // without checking it again.
        ASSERT_NE(manager_, nullptr);
        manager_->setDepth(5);
        scene()->addChild(manager_);
    }

    // The frame the explosion's sprite shows now.
    static engine::SpriteFrame* shownFrame(const Explosion* explosion) {
        return explosion->getSprite()->getSpriteFrame();
    }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }

    // Frames of game time: the pools' update and the engine's actions, as the director drives
    // them.
    void play(int frames, float dt = 1.0f / 60.0f) {
        // Collection comes before the actions within a frame, so an animation that ends in
        // runActions is collected on the next pass. Tests that expect a collection therefore play
        // a few frames more than the animation's length.
        for (int i = 0; i < frames; ++i) {
            manager_->update(dt);
            manager_->clearFinishedExplosions();
            runActions(1, dt);
        }
    }

    engine::Node* target_ = nullptr;
    ExplosionManager* manager_ = nullptr;
};

TEST_F(ExplosionTest, InitBuildsOneAnimatedSpritePerTypeAndPlaysTheCurrentOne) {
    Explosion* explosion = Explosion::create(ExplosionTypes::Fizzle);
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->getType(), ExplosionTypes::Fizzle);
    // Each type has its own child sprite, built once at init. Changing type later only switches
    // between these children.
    EXPECT_EQ(explosion->getChildrenCount(), 2u);
    ASSERT_NE(explosion->getAnimation(), nullptr);
    EXPECT_EQ(explosion->getAnimation()->getName(), "Fizzle");
    EXPECT_TRUE(explosion->getAnimation()->isPlaying());
    EXPECT_TRUE(explosion->getSprite()->isVisible());
    EXPECT_EQ(explosion->getContentSize(), pictureSize("fizzle1"));
    EXPECT_TRUE(explosion->isCascadeOpacityEnabled());

    Explosion* fallback = Explosion::create(ExplosionTypes::Invalid);
    ASSERT_NE(fallback, nullptr);
    // The expected value is a fresh draw, not the one create() made, so this relies on
    // getRandomExplosionType giving the same type on both calls.
    EXPECT_EQ(fallback->getType(), ExplosionTypes::getRandomExplosionType());
}

TEST_F(ExplosionTest, SpawnDriftsWhilePlayingOnceAndIsCollectedWhenFinished) {
    EXPECT_EQ(manager_->numberOfInactiveExplosions(), 5);
    Explosion* explosion = manager_->spawnExplosion(ExplosionTypes::Explosion,
                                                    engine::Vec2(200, 150), engine::Vec2(120, -60));
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->getParent(), target_);
    // The z-order comes from the depth set on the manager in SetUp.
    EXPECT_EQ(explosion->getLocalZOrder(), 5);
    EXPECT_EQ(explosion->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(explosion->getType(), ExplosionTypes::Explosion);
    EXPECT_EQ(shownFrame(explosion), frame("explosion1"));
    EXPECT_FALSE(explosion->isFinished());

    play(15);  // 0.25 s of a 0.4 s animation
    EXPECT_TRUE(manager_->hasActiveExplosion(explosion));
    // 15 frames at 1/60 s make 0.25 s, so the drift is 120 * 0.25 = 30 to the right and 60 * 0.25
    // = 15 down: from (200, 150) to (230, 135). The tolerance absorbs the rounding of fifteen
    // small steps.
    EXPECT_NEAR(explosion->getPositionX(), 200 + 120 * 0.25f, 0.01f);
    EXPECT_NEAR(explosion->getPositionY(), 150 - 60 * 0.25f, 0.01f);
    EXPECT_EQ(shownFrame(explosion), frame("explosion3"));
    EXPECT_EQ(explosion->getRotation(), 0.0f);
    EXPECT_EQ(explosion->getOpacity(), 255);

    // 27 frames in all, 0.45 s, which leaves room for the pass that collects it after the
    // animation's end.
    play(12);  // past 0.4 s
    EXPECT_FALSE(manager_->hasActiveExplosion(explosion));
    EXPECT_EQ(explosion->getParent(), nullptr);
    EXPECT_EQ(manager_->numberOfInactiveExplosions(), 5);
}

TEST_F(ExplosionTest, AFizzleShowsAndPlaysTheFizzleAnimation) {
    Explosion* fizzle =
        manager_->spawnExplosion(ExplosionTypes::Fizzle, engine::Vec2(50, 50), engine::Vec2());
    ASSERT_NE(fizzle, nullptr);
    EXPECT_TRUE(fizzle->getSprite()->isVisible());
    EXPECT_EQ(shownFrame(fizzle), frame("fizzle1"));
    EXPECT_EQ(fizzle->getContentSize(), pictureSize("fizzle1"));
    play(14);  // past 0.2 s of 0.3 s
    EXPECT_EQ(shownFrame(fizzle), frame("fizzle3"));
    EXPECT_TRUE(manager_->hasActiveExplosion(fizzle));
    // Now 20 frames, about 0.33 s, so the 0.3 s animation is over and has been collected.
    play(6);
    EXPECT_FALSE(manager_->hasActiveExplosion(fizzle));
    // An invalid type spawns nothing.
    EXPECT_EQ(manager_->spawnExplosion(ExplosionTypes::Invalid, engine::Vec2(), engine::Vec2()),
              nullptr);
    EXPECT_EQ(manager_->numberOfActiveExplosions(), 0);
}

TEST_F(ExplosionTest, PausingHoldsTheFrameAndThePositionAndResumesWhereItStopped) {
    Explosion* explosion = manager_->spawnExplosion(ExplosionTypes::Explosion,
                                                    engine::Vec2(100, 100), engine::Vec2(60, 0));
    ASSERT_NE(explosion, nullptr);
    play(9);  // 0.15 s: second frame
    ASSERT_EQ(shownFrame(explosion), frame("explosion2"));
    const engine::Vec2 where = explosion->getPosition();

    manager_->setPaused(true);
    EXPECT_TRUE(explosion->isPaused());
    // Two seconds is five times the animation's length. If the pause stopped only the drift, the
    // animation would run out and the explosion would be collected here.
    play(120);
    EXPECT_EQ(explosion->getPosition(), where);
    EXPECT_EQ(shownFrame(explosion), frame("explosion2"));
    EXPECT_TRUE(manager_->hasActiveExplosion(explosion));

    manager_->setPaused(false);
    // The 9 frames before the pause and these 6 add up to the same 15 as in an unpaused run, so
    // the same picture is due. The paused frames must not count.
    play(6);  // 0.25 s of animation time in all
    EXPECT_EQ(shownFrame(explosion), frame("explosion3"));
    EXPECT_GT(explosion->getPositionX(), where.x);
    play(12);
    EXPECT_FALSE(manager_->hasActiveExplosion(explosion));
}

TEST_F(ExplosionTest, AnExplosionClearedMidAnimationPlaysAgainInFullWhenReused) {
    Explosion* first =
        manager_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(100, 100), engine::Vec2());
    ASSERT_NE(first, nullptr);
    play(12);                           // 0.2 s in
    manager_->clearActiveExplosions();  // a removal with clean-up kills the animation's action
    // With its action gone the animation can't reach its end by itself. It has to count as
    // finished, or an explosion in this state would stay active for good.
    EXPECT_TRUE(first->isFinished());

    Explosion* again =
        manager_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(10, 10), engine::Vec2());
    // The rest of the test means something only if the pool hands back the interrupted object. A
    // different explosion would start at its first frame anyway.
    ASSERT_EQ(again, first);
    EXPECT_TRUE(again->getSprite()->isVisible());
    play(1);  // back at the first frame, not where it was cut off
    EXPECT_EQ(shownFrame(again), frame("explosion1"));
    play(14);
    EXPECT_EQ(shownFrame(again), frame("explosion3"));
    EXPECT_TRUE(manager_->hasActiveExplosion(again));
    play(12);
    EXPECT_FALSE(manager_->hasActiveExplosion(again));
}

// Changing parent may disturb the running action. The test doesn't fix whether the animation goes
// on or is cut short, only that within 60 frames, a full second, the explosion has been collected.
TEST_F(ExplosionTest, MovingToAnotherTargetNeverLeavesAnExplosionThatCannotFinish) {
    Explosion* explosion =
        manager_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(100, 100), engine::Vec2());
    ASSERT_NE(explosion, nullptr);
    play(6);
    engine::Node* other = engine::Node::create();
    scene()->addChild(other);
    manager_->setTarget(other);
    EXPECT_EQ(explosion->getParent(), other);
    play(60);
    EXPECT_EQ(manager_->numberOfActiveExplosions(), 0);
}

TEST_F(ExplosionTest, SetTypeSwitchesTheSpriteButLeavesTheNewAnimationStopped) {
    Explosion* explosion =
        manager_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(100, 100), engine::Vec2());
    ASSERT_NE(explosion, nullptr);
    play(3);
    // A refused type returns false. An accepted one shows the new sprite at its own size but
    // doesn't play it, so the explosion reads as finished until startAnimation is called. A caller
    // that forgets this would see it collected on the next pass.
    EXPECT_FALSE(explosion->setType(ExplosionTypes::Invalid));
    ASSERT_TRUE(explosion->setType(ExplosionTypes::Fizzle));
    EXPECT_EQ(explosion->getContentSize(), pictureSize("fizzle1"));
    EXPECT_FALSE(explosion->getAnimation()->isPlaying());
    EXPECT_TRUE(explosion->isFinished());
    explosion->startAnimation();
    EXPECT_TRUE(explosion->getAnimation()->isPlaying());
    EXPECT_FALSE(explosion->isFinished());
    EXPECT_TRUE(explosion->getSprite()->isVisible());
}

TEST_F(ExplosionTest, ATypeSwitchedWhilePausedDoesNotFreezeTheOtherAnimation) {
    Explosion* explosion =
        manager_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(100, 100), engine::Vec2());
    ASSERT_NE(explosion, nullptr);
    // The pause is set while one animation is current and lifted while the other is. If lifting it
    // reached only the current animation, the first would still be paused after the switch back
    // and would never finish.
    explosion->setPaused(true);
    explosion->setType(ExplosionTypes::Fizzle);
    explosion->setPaused(false);
    explosion->setType(ExplosionTypes::Explosion);
    explosion->resetAnimation();
    play(30);
    EXPECT_EQ(manager_->numberOfActiveExplosions(), 0);
}

TEST_F(ExplosionTest, WithoutItsAnimationsAnExplosionIsFinishedAndNeverHoldsTheGameUp) {
    animations_->clearAnimations();
    // A second manager is needed because the fixture's one filled its pool in SetUp, while the
    // animations were still loaded. Explosions made from here on find none, so they have no
    // animation and no child sprites.
    ExplosionManager* bare = ExplosionManager::create(1, target_);
    ASSERT_NE(bare, nullptr);
    scene()->addChild(bare);
    Explosion* explosion =
        bare->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(10, 10), engine::Vec2());
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->getAnimation(), nullptr);
    EXPECT_EQ(explosion->getChildrenCount(), 0u);
    EXPECT_TRUE(explosion->isFinished());
    // The first clean-up collects it without a single frame played, and the return value is the
    // number collected.
    EXPECT_EQ(bare->clearFinishedExplosions(), 1);
}

TEST_F(ExplosionTest, DoesNotDriftWhenDisabledOrGivenNoTime) {
    Explosion* explosion = manager_->spawnExplosion(ExplosionTypes::Explosion,
                                                    engine::Vec2(100, 100), engine::Vec2(50, 50));
    ASSERT_NE(explosion, nullptr);
    EXPECT_NEAR(explosion->getSpeed(), 70.71f, 0.01f);
    explosion->disable();
    // These updates go straight to the explosion, not through the manager. If the disabled one
    // counted, a second at (50, 50) would carry it to (150, 150). The zero and negative steps must
    // not move it either, so the final half second starts from (100, 100) and ends at (125, 125).
    explosion->update(1.0f);
    explosion->enable();
    explosion->update(0.0f);
    explosion->update(-1.0f);
    EXPECT_EQ(explosion->getPosition(), engine::Vec2(100, 100));
    explosion->update(0.5f);
    EXPECT_EQ(explosion->getPosition(), engine::Vec2(125, 125));
}

}  // namespace
