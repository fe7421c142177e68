/*
 * Checks gibs alone and then in their pool. A lone gib moves with its current velocity, spins, and
 * then loses speed to gravity, while a heart rises, slows and fades instead. The manager spawns
 * rings, showers, hearts and buckets from reused gibs, and its clean-up pass takes back gibs that
 * have dropped below the bottom edge and hearts that have stopped. Many spawn values are random,
 * so those tests check ranges and repeat draws rather than expect exact numbers. The last test
 * runs with a real game director, whose gravity the gibs must follow.
 */
#include "game/carnage/Gib.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "CarnageFixture.h"
#include "director/GameDirector.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/GibTypes.h"

namespace {

using Morvek::Gib;
using Morvek::GibManager;
using Morvek::GibTypes;
using Morvek::RotationDirections;

// The expected downward acceleration goes through the same screen scaling as the game's other
// lengths, so it has to be worked out when a test runs and can't be a constant.
float gravity() {
    return KelUtilities::scaleValue(980.665f);
}

TEST(GibTypesTest, NamesImagesAndParsing) {
    const char* const names[] = {"Bone 1",  "Bone 2", "Ear 1", "Intestines", "Jaw",
                                 "Eye",     "Finger", "Ear 2", "Hand",       "Leg Meat",
                                 "Stomach", "Heart",  "Bucket"};
    // The type number indexes names[], so a new gib type needs a new entry in that table, in the
    // same position, before this loop may reach it.
    for (int type = 0; type < GibTypes::numberOfGibTypes; ++type) {
        EXPECT_STREQ(GibTypes::toString(type), names[type]);
        EXPECT_EQ(GibTypes::parseFrom(names[type]), type);
        // Types count from 0 and the picture files from 1: type 4, the jaw, is guts5.png. Only 0
        // to 10 follow this pattern; 11 and 12 have names of their own.
        const std::string image = type < 11 ? "guts" + std::to_string(type + 1) + ".png"
                                            : (type == 11 ? "heart.png" : "bucketBottom.png");
        EXPECT_EQ(GibTypes::getGibImageFileName(type), image);
    }
    struct Case {
        const char* text;
        int type;
    };
    // The number is part of the name, so "Bone" alone matches neither bone. "Ear 2" is 7 although
    // "Ear 1" is 2, so numbered names needn't have neighbouring types.
    const Case cases[] = {
        {" leg meat ", 9}, {"HEART", 11}, {"\tbucket", 12}, {"ear 2", 7},  {"Bone", -1},
        {"Bone 3", -1},    {"", -1},      {" ", -1},        {nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        EXPECT_EQ(GibTypes::parseFrom(c.text), c.type);
        if (c.text != nullptr) {
            EXPECT_EQ(GibTypes::parseFrom(std::string(c.text)), c.type);
        }
    }
    // 13 is the first value past the last type. The name falls back to a printable text, but the
    // file name is null and must be checked before use.
    for (int invalid : {-1, 13, 99}) {
        EXPECT_STREQ(GibTypes::toString(invalid), "Invalid");
        EXPECT_EQ(GibTypes::getGibImageFileName(invalid), nullptr);
    }
    EXPECT_STREQ(GibTypes::getGibImageFileName("stomach"), "guts11.png");
    EXPECT_STREQ(GibTypes::getGibImageFileName(std::string("Heart ")), "heart.png");
    EXPECT_EQ(GibTypes::getGibImageFileName("Spleen"), nullptr);
}

TEST(GibTypesTest, RandomPickIsABodyPartNeverTheHeartOrTheBucket) {
    std::set<int> seen;
    // Enough draws that each of the eleven body parts turns up if they are about equally likely.
    // The exact set comparison also fails if 11 or 12 is ever drawn.
    for (int i = 0; i < 3000; ++i) {
        seen.insert(GibTypes::getRandomGibType());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

class GibTest : public morvek_test::CarnageFixture {
protected:
    // An ASSERT can't be used in a function that returns a value, so a failed create is only
    // recorded here and the null still goes back to the caller.
    Gib* make(GibTypes::GibType type) {
        Gib* gib = Gib::create(type);
        EXPECT_NE(gib, nullptr);
        return gib;
    }
};

TEST_F(GibTest, InitShowsTheTypesPictureAndAnInvalidTypeBecomesABodyPart) {
    Gib* jaw = make(GibTypes::Jaw);
    ASSERT_NE(jaw, nullptr);
    EXPECT_EQ(jaw->getType(), GibTypes::Jaw);
    // One child per type is built at init, whichever type is shown, so a pooled gib can later
    // become any other type.
    EXPECT_EQ(jaw->getChildrenCount(), 13u);
    EXPECT_EQ(jaw->getContentSize(), pictureSize("guts5.png"));
    EXPECT_TRUE(jaw->isGib());
    EXPECT_FALSE(jaw->isHeart());
    EXPECT_TRUE(jaw->isCascadeOpacityEnabled());
    EXPECT_EQ(jaw->getRotationDirection(), RotationDirections::Stationary);
    EXPECT_EQ(jaw->getMinRotationSpeed(), 35.0f);
    EXPECT_EQ(jaw->getMaxRotationSpeed(), 340.0f);
    // The replacement type is random, so one try could miss a wrong pick such as a heart. Thirty
    // make that unlikely.
    for (int i = 0; i < 30; ++i) {
        Gib* random = make(GibTypes::Invalid);
        ASSERT_NE(random, nullptr);
        EXPECT_TRUE(random->isGib()) << random->getType();
    }
    Gib* bucket = make(GibTypes::Bucket);
    // A bucket is neither a gib nor a heart, so isGib() being false doesn't mean that isHeart() is
    // true.
    EXPECT_FALSE(bucket->isGib());
    EXPECT_FALSE(bucket->isHeart());
}

TEST_F(GibTest, MovesWithTheOldVelocitySpinsItsWayAndFalls) {
    struct Case {
        RotationDirections::RotationDirection direction;
        float rotation;
    };
    // Spinning at 90 degrees per second from 10 degrees, for half a second.
    const Case cases[] = {
        {RotationDirections::CounterClockwise, 55.0f},
        {RotationDirections::Clockwise, -35.0f},
        {RotationDirections::Stationary, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RotationDirections::toString(c.direction));
        Gib* gib = make(GibTypes::Hand);
        gib->setPosition(100, 100);
        gib->setVelocity(40, 200);
        gib->setRotation(10);
        ASSERT_TRUE(gib->setRotationSpeed(90));
        ASSERT_TRUE(gib->setRotationDirection(c.direction));
        gib->update(0.5f);
        // The position uses the velocity from before the update: 100 + 40 * 0.5 = 120 and 100 +
        // 200 * 0.5 = 200. Applying gravity first would end lower. The spin turns 90 * 0.5 = 45
        // degrees, added for counter-clockwise and subtracted for clockwise, so 10 becomes 55 or
        // -35.
        EXPECT_FLOAT_EQ(gib->getPositionX(), 120);
        EXPECT_FLOAT_EQ(gib->getPositionY(), 200);  // gravity applies from the next frame
        EXPECT_FLOAT_EQ(gib->getRotation(), c.rotation);
        EXPECT_FLOAT_EQ(gib->getVelocity().x, 40);
        EXPECT_FLOAT_EQ(gib->getVelocity().y, 200 - gravity() * 0.5f);
    }
}

TEST_F(GibTest, AHeartRisesSlowsFadesAndStops) {
    Gib* heart = make(GibTypes::Heart);
    heart->setPosition(100, 100);
    heart->setVelocity(0, 100);
    // A spin is set on purpose and accepted by the setters. The heart's own update has to ignore
    // it, as the rotation check at the end shows.
    ASSERT_TRUE(heart->setRotationSpeed(200));
    ASSERT_TRUE(heart->setRotationDirection(RotationDirections::Clockwise));
    const float dt = 1.0f / 60.0f;
    int frames = 0;
    float lastY = heart->getPositionY();
    // The frame limit keeps a heart that never slows down from hanging the test.
    while (heart->getVelocity().y > 0.0f && frames < 1000) {
        const float speedBefore = heart->getVelocity().y;
        heart->update(dt);
        ++frames;
        EXPECT_GT(heart->getPositionY(), lastY);
        lastY = heart->getPositionY();
        const float speed = heart->getVelocity().y;
        if (speed >= 20.0f) {
            EXPECT_EQ(heart->getOpacity(), 255) << "speed " << speed;
        } else if (speed > 0.0f) {
            // Below 20 the opacity follows the speed in proportion, cut to a whole number: a speed
            // of 10 gives 127. The frame that reaches exactly 0 is left out, because the last
            // opacity written may be slightly above zero.
            EXPECT_EQ(heart->getOpacity(), static_cast<int>(speed / 20.0f * 255.0f));
        }
        EXPECT_LT(speed, speedBefore);
    }
    // 100 units per second lost at 50 per second: two seconds, about 100 units up.
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_NEAR(heart->getPositionY(), 200, 2);
    EXPECT_LE(heart->getOpacity(), 12);     // its last speed was below 1 of 20
    EXPECT_EQ(heart->getRotation(), 0.0f);  // hearts never spin
    // Exactly zero, not slightly negative: the slowdown must stop at 0, or the heart would start
    // to sink.
    EXPECT_EQ(heart->getVelocity().y, 0.0f);
    // A stopped heart stays where it is.
    heart->update(dt);
    EXPECT_EQ(heart->getPositionY(), lastY);
}

TEST_F(GibTest, DoesNothingWhenDisabledPausedOrGivenNoTime) {
    Gib* gib = make(GibTypes::Eye);
    gib->setVelocity(10, 10);
    gib->setRotationSpeed(100);
    gib->setRotationDirection(RotationDirections::Clockwise);
    gib->disable();
    gib->update(1.0f);
    gib->enable();
    gib->setPaused(true);
    gib->update(1.0f);
    gib->setPaused(false);
    // NaN needs its own case because every ordering comparison with it is false, so a plain "dt <=
    // 0" check would let it through and turn position and velocity into NaN.
    for (float dt : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
        gib->update(dt);
    }
    // The gib was never placed, so any movement from the ignored updates would show as a distance
    // from the origin.
    EXPECT_EQ(gib->getPosition(), engine::Vec2());
    EXPECT_EQ(gib->getRotation(), 0.0f);
    EXPECT_EQ(gib->getVelocity(), engine::Vec2(10, 10));
}

TEST_F(GibTest, SettersRefuseBadValuesAndLeaveTheGibUnchanged) {
    Gib* gib = make(GibTypes::Eye);
    ASSERT_TRUE(gib->setRotationSpeed(50));
    EXPECT_FALSE(gib->setRotationSpeed(-1));
    EXPECT_FALSE(gib->setRotationSpeed(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(gib->getRotationSpeed(), 50.0f);
    ASSERT_TRUE(gib->setRotationDirection(RotationDirections::CounterClockwise));
    EXPECT_FALSE(gib->setRotationDirection(RotationDirections::Invalid));
    // 3 and, for the type below, 13 lie outside the named values. An enum can be cast from such
    // numbers, so the setters must check the range and not just compare with Invalid.
    EXPECT_FALSE(gib->setRotationDirection(static_cast<RotationDirections::RotationDirection>(3)));
    EXPECT_EQ(gib->getRotationDirection(), RotationDirections::CounterClockwise);
    EXPECT_FALSE(gib->setType(GibTypes::Invalid));
    EXPECT_FALSE(gib->setType(static_cast<GibTypes::GibType>(13)));
    EXPECT_EQ(gib->getType(), GibTypes::Eye);
}

TEST_F(GibTest, RandomSpinStaysInItsBoundsAndResetStopsIt) {
    Gib* gib = make(GibTypes::Finger);
    std::set<int> directions;
    // Repeated so that both directions come up. The set must hold exactly those two, because a
    // randomized gib may not be left Stationary.
    for (int i = 0; i < 200; ++i) {
        gib->randomizeRotationProperties();
        EXPECT_GE(gib->getRotation(), 0.0f);
        EXPECT_LE(gib->getRotation(), 360.0f);
        EXPECT_GE(gib->getRotationSpeed(), Gib::DEFAULT_MIN_ROTATION_SPEED);
        EXPECT_LE(gib->getRotationSpeed(), Gib::DEFAULT_MAX_ROTATION_SPEED);
        directions.insert(gib->getRotationDirection());
    }
    EXPECT_EQ(directions,
              (std::set<int>{RotationDirections::Clockwise, RotationDirections::CounterClockwise}));
    gib->setOpacity(10);
    gib->setPaused(true);
    gib->setVelocity(5, 5);
    // Clears everything a previous use could leave visible: rotation, spin, fading and the pause.
    // The velocity is kept, so code that takes a gib from the pool has to set it.
    gib->reset();
    EXPECT_EQ(gib->getRotation(), 0.0f);
    EXPECT_EQ(gib->getRotationSpeed(), 0.0f);
    EXPECT_EQ(gib->getRotationDirection(), RotationDirections::Stationary);
    EXPECT_EQ(gib->getOpacity(), 255);
    EXPECT_FALSE(gib->isPaused());
    EXPECT_EQ(gib->getVelocity(), engine::Vec2(5, 5));  // every spawn sets its own
}

// Gives each test a pool of 30 gibs and a separate target node. 30 is more than the largest ring
// of 8 needs and fewer than the smallest shower of 40, so the two spawns test the pool without and
// with growth.
class GibManagerTest : public morvek_test::CarnageFixture {
protected:
    void SetUp() override {
        CarnageFixture::SetUp();
        target_ = engine::Node::create();
        scene()->addChild(target_);
        manager_ = GibManager::create(30, target_);
        ASSERT_NE(manager_, nullptr);
        manager_->setDepth(3);
        scene()->addChild(manager_);
    }

    // Frames as the director runs them: the pool, then the clean-up pass.
    void play(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            manager_->update(dt);
            manager_->clearActiveOutOfBoundsGibs();
        }
    }

    // What every kind of spawn has in common: on the target, at the manager's depth, anchored at
    // its centre and fully opaque even if the gib was faded in an earlier use.
    void expectSpawnedAsActive(const Gib* gib) {
        EXPECT_EQ(gib->getParent(), target_);
        EXPECT_EQ(gib->getLocalZOrder(), 3);
        EXPECT_EQ(gib->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        EXPECT_EQ(gib->getOpacity(), 255);
    }

    engine::Node* target_ = nullptr;
    GibManager* manager_ = nullptr;
};

TEST_F(GibManagerTest, AClusterIsAnEvenRingOfBodyPartsFlyingStraightOut) {
    const engine::Vec2 centre(240, 160);
    const float radius = 25;
    std::set<int> counts;
    for (int round = 0; round < 60; ++round) {
        // Without this the gibs of earlier rounds would stay active, and getActiveGib(i) would no
        // longer walk through just the new ring.
        manager_->clearActiveGibs();
        const int count = manager_->spawnGibCluster(centre, radius);
        counts.insert(count);
        ASSERT_EQ(manager_->numberOfActiveGibs(), count);
        const float step = 360.0f / static_cast<float>(count);
        float firstAngle = 0;
        for (int i = 0; i < count; ++i) {
            const Gib* gib = manager_->getActiveGib(i);
            expectSpawnedAsActive(gib);
            EXPECT_TRUE(gib->isGib());
            const engine::Vec2 offset = gib->getPosition() - centre;
            EXPECT_NEAR(offset.length(), radius, 1e-3f);
            const float angle = std::atan2(offset.y, offset.x) * 180.0f / KelUtilities::PI;
            if (i == 0) {
                firstAngle = angle;
            } else {
                // atan2 gives angles between -180 and 180, so the ring jumps by a full turn
                // somewhere. With five gibs, step 72, and the first at 170, the second reads -118:
                // -118 - 170 - 72 = -360, which remainder brings to 0.
                const float turned = std::remainder(angle - firstAngle - step * i, 360.0f);
                EXPECT_NEAR(turned, 0.0f, 0.01f) << "gib " << i << " of " << count;
            }
            // Outwards, along the offset.
            EXPECT_NEAR(gib->getVelocity().getNormalized().dot(offset.getNormalized()), 1.0f,
                        1e-4f);
            // The speed comes back from a vector's length, so the limits allow a little rounding
            // on both sides.
            EXPECT_GE(gib->getSpeed(), KelUtilities::scaleValue(300) - 1e-3f);
            EXPECT_LE(gib->getSpeed(), KelUtilities::scaleValue(500) + 1e-3f);
            EXPECT_GE(gib->getRotationSpeed(), Gib::DEFAULT_MIN_ROTATION_SPEED);
            EXPECT_NE(gib->getRotationDirection(), RotationDirections::Stationary);
        }
    }
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5, 6, 7, 8}));
    // Rings of at most 8 fit into the pool, so sixty rounds must reuse the same 30 gibs and
    // neither lose one nor make a new one.
    EXPECT_EQ(manager_->numberOfActiveGibs() + manager_->numberOfInactiveGibs(), 30);
}

TEST_F(GibManagerTest, AClusterOfRadiusZeroOrNoNumberStillFliesApartFromTheCentre) {
    // With no radius there is no offset to take a direction from, so the outward velocity must
    // come from the ring's angle. A radius that isn't a finite number is treated as zero and must
    // not spoil the positions.
    for (float radius :
         {0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(radius);
        manager_->clearActiveGibs();
        const int count = manager_->spawnGibCluster(engine::Vec2(100, 100), radius);
        ASSERT_GE(count, 3);
        for (int i = 0; i < count; ++i) {
            const Gib* gib = manager_->getActiveGib(i);
            EXPECT_EQ(gib->getPosition(), engine::Vec2(100, 100));
            EXPECT_GE(gib->getSpeed(), KelUtilities::scaleValue(300) - 1e-3f);
        }
    }
}

TEST_F(GibManagerTest, TheWaveShowerGrowsThePoolAndEveryGibFallsOutInTheEnd) {
    const engine::Vec2 centre(240, 160);
    const int count = manager_->spawnGibExplosion(centre);
    EXPECT_GE(count, 40);
    EXPECT_LE(count, 80);
    EXPECT_EQ(manager_->numberOfActiveGibs(), count);
    EXPECT_EQ(manager_->numberOfInactiveGibs(), 0);  // all 30 in use, the rest made new
    for (int i = 0; i < count; ++i) {
        const Gib* gib = manager_->getActiveGib(i);
        expectSpawnedAsActive(gib);
        EXPECT_TRUE(gib->isGib());
        // Shower gibs start one unit from the centre, not on it.
        EXPECT_NEAR((gib->getPosition() - centre).length(), 1.0f, 1e-4f);
        EXPECT_GE(gib->getSpeed(), KelUtilities::scaleValue(300) - 1e-3f);
        EXPECT_LE(gib->getSpeed(), KelUtilities::scaleValue(700) + 1e-3f);
    }
    // Some fly up and out of the top, some out of the sides: all come down below the bottom.
    int frames = 0;
    // At most ten seconds of play. Without the limit, a gib that never came down would hang the
    // test.
    while (manager_->numberOfActiveGibs() > 0 && frames < 600) {
        play(1);
        ++frames;
    }
    EXPECT_EQ(manager_->numberOfActiveGibs(), 0) << "after " << frames << " frames";
    // The extra gibs aren't thrown away when they fall out. The pool keeps its larger size, ready
    // for the next shower.
    EXPECT_EQ(manager_->numberOfInactiveGibs(), count);
    EXPECT_EQ(target_->getChildrenCount(), 0u);
}

TEST_F(GibManagerTest, AHeartRisesStraightUpAndIsCollectedWhenItStops) {
    // The velocity passed in points sideways and down so that any use of it would show. A heart
    // leaves with (0, 100) whatever it is given.
    Gib* heart = manager_->spawnHeart(engine::Vec2(200, 100), engine::Vec2(300, -400));
    ASSERT_NE(heart, nullptr);
    expectSpawnedAsActive(heart);
    EXPECT_TRUE(heart->isHeart());
    EXPECT_EQ(heart->getVelocity(), engine::Vec2(0, 100));
    EXPECT_EQ(heart->getRotation(), 0.0f);
    EXPECT_EQ(heart->getRotationSpeed(), 0.0f);
    EXPECT_EQ(heart->getRotationDirection(), RotationDirections::Stationary);
    int frames = 0;
    // The heart can still be read after it has been collected, because the pool keeps the object
    // and its velocity stays at zero.
    while (heart->getVelocity().y > 0.0f) {
        EXPECT_TRUE(manager_->hasActiveGib(heart)) << "frame " << frames;
        play(1);
        ++frames;
    }
    // Collected on the same frame's clean-up that saw it stop.
    EXPECT_FALSE(manager_->hasActiveGib(heart));
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(heart->getPositionX(), 200.0f);
}

TEST_F(GibManagerTest, ABucketIsKnockedUpAndSidewaysKeepsItsSpinAndFalls) {
    const engine::Vec2 headVelocity(-50, 120);
    Gib* bucket = manager_->spawnBucket(engine::Vec2(240, 200), headVelocity);
    ASSERT_NE(bucket, nullptr);
    expectSpawnedAsActive(bucket);
    EXPECT_EQ(bucket->getType(), GibTypes::Bucket);
    // Taking away the head's velocity leaves only the random kick. It must be to the right and
    // upwards whichever way the head was moving.
    const engine::Vec2 kick = bucket->getVelocity() - headVelocity;
    EXPECT_GE(kick.x, KelUtilities::scaleValue(100) - 1e-3f);
    EXPECT_LE(kick.x, KelUtilities::scaleValue(300) + 1e-3f);
    EXPECT_GE(kick.y, KelUtilities::scaleValue(200) - 1e-3f);
    EXPECT_LE(kick.y, KelUtilities::scaleValue(600) + 1e-3f);
    EXPECT_GE(bucket->getRotationSpeed(), Gib::DEFAULT_MIN_ROTATION_SPEED);
    EXPECT_NE(bucket->getRotationDirection(), RotationDirections::Stationary);
    const float spin = bucket->getRotation();
    play(30);
    // At 35 to 340 degrees per second, half a second turns the bucket by 17.5 to 170 degrees, so
    // it can't have come round to the same angle.
    EXPECT_NE(bucket->getRotation(), spin);
    EXPECT_LT(bucket->getVelocity().y, headVelocity.y + kick.y);
    int frames = 0;
    while (manager_->hasActiveGib(bucket) && frames < 600) {
        play(1);
        ++frames;
    }
    EXPECT_FALSE(manager_->hasActiveGib(bucket));
    EXPECT_LT(bucket->getPositionY(), 0.0f);
}

TEST_F(GibManagerTest, OnlyGibsBelowTheBottomEdgeAreCollected) {
    struct Case {
        engine::Vec2 position;
        bool collected;
    };
    // A leg meat picture is 30 units high: it leaves once its centre is more than 15 below 0.
    const Case cases[] = {
        {{100, -10}, false},  {{100, -15}, false},
        {{100, -16}, true},   {{100, -500}, true},
        {{-300, 50}, false},  {{900, 50}, false},
        {{100, 5000}, false}, {{100, std::numeric_limits<float>::quiet_NaN()}, true},
    };
    // At -15 the top edge is exactly at 0 and the gib stays; at -16 it is gone. The sides and the
    // top never collect, since a gib up there still falls back past the bottom. A NaN height must
    // count as out, or the gib would hold its place in the pool for ever.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.x << ", " << c.position.y);
        manager_->clearActiveGibs();
        Gib* gib = manager_->activateGib(GibTypes::LegMeat);
        ASSERT_NE(gib, nullptr);
        // The limits in the table depend on this height, so a changed picture should fail here and
        // not in a puzzling case below.
        ASSERT_EQ(gib->getContentSize().height, 30.0f);
        // activateGib is used without a spawn around it, so the test sets anchor and position
        // itself. The centre anchor is what makes half the height, 15, the limit.
        gib->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        gib->setPosition(c.position);
        gib->setVelocity(0, -10);
        EXPECT_EQ(manager_->clearActiveOutOfBoundsGibs(), c.collected ? 1 : 0);
        EXPECT_EQ(manager_->hasActiveGib(gib), !c.collected);
    }
}

TEST_F(GibManagerTest, ADeactivatedGibIsTheNextReusedAndComesBackFresh) {
    // The ring has at least three gibs, so index 1 below exists and isn't the last.
    ASSERT_GE(manager_->spawnGibCluster(engine::Vec2(100, 100), 10), 3);
    Gib* second = manager_->getActiveGib(1);
    second->setOpacity(40);
    second->setPaused(true);
    ASSERT_TRUE(manager_->deactivateGib(second));
    // A gib that is already inactive is refused; accepting it would put it into the pool twice.
    // The index form also refuses -1 and the count itself, which is one past the last.
    EXPECT_FALSE(manager_->deactivateGib(second));
    EXPECT_FALSE(manager_->deactivateGib(-1));
    EXPECT_FALSE(manager_->deactivateGib(manager_->numberOfActiveGibs()));
    EXPECT_EQ(second->getParent(), nullptr);
    Gib* heart = manager_->spawnHeart(engine::Vec2(5, 5), engine::Vec2());
    // The gib given back last is taken first, so the heart must be the same object, with the
    // eye-catching leftovers of its earlier use, the fading and the pause, removed.
    EXPECT_EQ(heart, second);
    EXPECT_EQ(heart->getOpacity(), 255);
    EXPECT_FALSE(heart->isPaused());
    EXPECT_EQ(heart->getContentSize(), pictureSize("heart.png"));
}

}  // namespace

// Kept apart from the other fixtures because its test creates a game director, which becomes the
// shared instance the gibs read their gravity from.
class GibGravityTest : public morvek_test::CarnageFixture {};

TEST_F(GibGravityTest, GibsFallWithTheDirectorsGravity) {
    engine::Layer* layer = engine::Layer::create();
    scene()->addChild(layer);
    Morvek::GameDirector* director = Morvek::GameDirector::create(layer);
    ASSERT_NE(director, nullptr);
    // Holds the director for the whole test independently of the autorelease pool. The release at
    // the end gives this reference back, and clearing the pool then drops what is still waiting
    // there.
    director->retain();
    ASSERT_EQ(Morvek::GameDirector::getInstance(), director);
    // The director scaled its gravity for the screen it started on; a gib keeps to it even when
    // the screen's scale has changed since.
    view()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::SHOW_ALL);
    // Makes sure the two candidates differ. If the new resolution left the scale as it was, the
    // check below would pass for a gib that worked out its own gravity.
    ASSERT_NE(director->getGravity(), KelUtilities::scaleValue(980.665f));
    Gib* gib = Gib::create(GibTypes::Jaw);
    ASSERT_NE(gib, nullptr);
    gib->update(0.25f);
    // The gib starts at rest, so after a quarter of a second its speed is just a quarter of the
    // gravity, downwards.
    EXPECT_FLOAT_EQ(gib->getVelocity().y, -director->getGravity() * 0.25f);
    director->release();
    engine::AutoreleasePool::getInstance()->clear();
}
