/*
 * Tests a single ZombieHead: its pictures and collision circle, bucket, hit points, contacts, spin
 * and flight. The first group needs no running director and sets each state directly on a head
 * from make. The second group starts the director, because gravity and the damage of a contact
 * come from it. Most tests walk a table of cases with a new head for each, so that no state leaks
 * from one to the next. The exception is the hit point table, whose steps build on one another.
 */
#include "game/ZombieHead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "PlayFieldFixture.h"
#include "director/GameDirector.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"

namespace {

using Morvek::RotationDirections;
using Morvek::ZombieHead;
using Morvek::ZombieHeadType;
using Morvek::ZombieHeadTypes;

class ZombieHeadTest : public morvek_test::PlayFieldFixture {
protected:
    // The check here does not stop a test, since a fatal assertion cannot be used in a function
    // that returns a value. Callers therefore assert the pointer again before they use it.
    ZombieHead* make(ZombieHeadType type) {
        ZombieHead* head = ZombieHead::create(type);
        EXPECT_NE(head, nullptr);
        return head;
    }
};

TEST_F(ZombieHeadTest, EachTypeShowsOnlyItsPictureWithItsCollisionCircle) {
    for (int value = 0; value < ZombieHeadTypes::numberOfZombieHeadTypes; ++value) {
        const auto type = static_cast<ZombieHeadType>(value);
        SCOPED_TRACE(ZombieHeadTypes::toString(type));
        ZombieHead* head = make(type);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->getType(), type);
        for (int other = 0; other < ZombieHeadTypes::numberOfZombieHeadTypes; ++other) {
            ASSERT_NE(head->getTypeSprite(other), nullptr) << "type sprite " << other;
            // A head holds a sprite for each type and shows exactly one, so changing the type only
            // switches visibility.
            EXPECT_EQ(head->getTypeSprite(other)->isVisible(), other == value);
        }
        EXPECT_EQ(head->getContentSize(),
                  pictureSize(ZombieHeadTypes::getZombieHeadImageFileName(type)));
        // The table gives the radius in design units, which have to be scaled to the screen before
        // they match the head's own value.
        const float radius =
            KelUtilities::scaleValue(ZombieHeadTypes::getZombieHeadCollisionRadius(type));
        EXPECT_FLOAT_EQ(head->getCollisionRadius(), radius);
        EXPECT_FLOAT_EQ(head->getSpawnCollisionRadius(), radius);
        EXPECT_EQ(head->getRelativeCollisionOffset(),
                  ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(type));
        EXPECT_EQ(head->getRelativeSpawnCollisionOffset(),
                  ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(type));
        // The order of the type values matters: 0 to 4 are faces, 5 is the ribs and 6 is the bomb.
        EXPECT_EQ(head->isZombieHead(), value < 5);
        EXPECT_EQ(head->isZombieRibs(), value == 5);
        EXPECT_EQ(head->isBomb(), value == 6);

        // The bucket's back is drawn first and its front last, around the faces; both hidden.
        ASSERT_NE(head->getBucketBottomSprite(), nullptr);
        ASSERT_NE(head->getBucketTopSprite(), nullptr);
        EXPECT_EQ(head->getChildren().front(), head->getBucketBottomSprite());
        EXPECT_EQ(head->getChildren().back(), head->getBucketTopSprite());
        EXPECT_FALSE(head->getBucketBottomSprite()->isVisible());
        EXPECT_FALSE(head->getBucketTopSprite()->isVisible());
        // Cascading opacity lets a fade of the head reach its child sprites, which are what is
        // drawn.
        EXPECT_TRUE(head->isCascadeOpacityEnabled());
        EXPECT_EQ(head->getHitPoints(), 1);
        EXPECT_EQ(head->getRotationDirection(), RotationDirections::Stationary);
    }
    // Invalid is accepted by create and asks for a random type, so the head never reports Invalid
    // itself.
    ZombieHead* random = make(ZombieHeadTypes::Invalid);
    ASSERT_NE(random, nullptr);
    EXPECT_TRUE(ZombieHeadTypes::isValid(random->getType()));
}

TEST_F(ZombieHeadTest, TheBombsCollisionCircleSitsLowAndLeftOfItsPicture) {
    ZombieHead* bomb = make(ZombieHeadTypes::Bomb);
    ASSERT_NE(bomb, nullptr);
    bomb->setPosition(300.0f, 400.0f);
    bomb->setScale(2.0f);
    const engine::Size size = bomb->getContentSize();
    const engine::Vec2 centre = bomb->getWorldCollisionPosition();
    // The offset is a fraction of the picture, multiplied by size and scale. For a picture 100
    // wide and 120 high at scale 2, the centre moves 10 left and 24 down, to (290, 376).
    EXPECT_FLOAT_EQ(centre.x, 300.0f - 0.05f * size.width * 2.0f);
    EXPECT_FLOAT_EQ(centre.y, 400.0f - 0.1f * size.height * 2.0f);
    // The radius doubles with the scale: a point just inside 104 units (+ its own 1) touches.
    EXPECT_TRUE(bomb->checkCollision(centre.x + 104.9f, centre.y, 1.0f));
    // The bomb's radius of 52 becomes 104 at scale 2. With the other circle's radius of 1 the
    // limit is 105, so 104.9 touches and 105.1 does not.
    EXPECT_FALSE(bomb->checkCollision(centre.x + 105.1f, centre.y, 1.0f));
}

TEST_F(ZombieHeadTest, OnlyAZombieFaceWearsABucketWhichAddsAHitPointAndThreat) {
    struct Case {
        ZombieHeadType type;
        bool wears;
        int threatWith;
    };
    // The last number is the threat after a bucket has been asked for. A face rises to 3, while
    // the ribs stay at 1 and the bomb at 4 because they refuse it.
    const Case cases[] = {
        {ZombieHeadTypes::ShrunkenHead, true, 3},
        {ZombieHeadTypes::Clown, true, 3},
        {ZombieHeadTypes::Ribs, false, 1},
        {ZombieHeadTypes::Bomb, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ZombieHeadTypes::toString(c.type));
        ZombieHead* head = make(c.type);
        ASSERT_NE(head, nullptr);
        head->setBucketVisible(true);
        EXPECT_EQ(head->isBucketVisible(), c.wears);
        EXPECT_EQ(head->getBucketBottomSprite()->isVisible(), c.wears);
        EXPECT_EQ(head->getBucketTopSprite()->isVisible(), c.wears);
        EXPECT_EQ(head->getThreat(), c.threatWith);
        EXPECT_EQ(head->getTotalHitPoints(), c.wears ? 2 : 1);
        // A bucket raises the total to 2 but leaves the current value at 1. Whoever puts one on
        // has to call resetHitPoints for the extra point to count.
        EXPECT_EQ(head->getHitPoints(), 1) << "putting a bucket on does not heal";
        head->resetHitPoints();
        EXPECT_EQ(head->getHitPoints(), c.wears ? 2 : 1);
        head->setBucketVisible(false);
        EXPECT_FALSE(head->getBucketTopSprite()->isVisible());
        EXPECT_EQ(head->getTotalHitPoints(), 1);
    }
}

TEST_F(ZombieHeadTest, HitPointsStayBetweenZeroAndTheTotal) {
    ZombieHead* head = make(ZombieHeadTypes::Brain);
    ASSERT_NE(head, nullptr);
    head->setBucketVisible(true);  // total 2
    head->resetHitPoints();
    // Each step starts from the value the one before it left, so the steps cannot be reordered. A
    // call is accepted only if it changes the value.
    struct Step {
        const char* what;
        std::function<bool()> call;
        bool accepted;
        int after;
    };
    // The value runs 2, 1, 2, 0 and 1 through the accepted steps. INT_MAX is added while the value
    // is 1, where a plain sum would overflow an int before it could be clamped.
    const Step steps[] = {
        {"add at the total", [&] { return head->addHitPoint(); }, false, 2},
        {"add several at the total", [&] { return head->addHitPoints(3); }, false, 2},
        {"subtract one", [&] { return head->subtractHitPoint(); }, true, 1},
        {"add none", [&] { return head->addHitPoints(0); }, false, 1},
        {"add many, clamped", [&] { return head->addHitPoints(INT_MAX); }, true, 2},
        {"subtract none", [&] { return head->subtractHitPoints(0); }, false, 2},
        {"subtract negative", [&] { return head->subtractHitPoints(-4); }, false, 2},
        {"subtract many, clamped", [&] { return head->subtractHitPoints(INT_MAX); }, true, 0},
        {"subtract at zero", [&] { return head->subtractHitPoint(); }, false, 0},
        {"subtract several at zero", [&] { return head->subtractHitPoints(1); }, false, 0},
        {"add one", [&] { return head->addHitPoint(); }, true, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.call(), step.accepted);
        EXPECT_EQ(head->getHitPoints(), step.after);
    }
    // The setter returns the value it actually stored: 7 is cut to the total of 2 and -7 is raised
    // to 0.
    EXPECT_EQ(head->setHitPoints(7), 2);
    EXPECT_EQ(head->setHitPoints(-7), 0);
    EXPECT_EQ(head->setHitPoints(1), 1);
    EXPECT_EQ(head->getHitPoints(), 1);
}

TEST_F(ZombieHeadTest, OnlyANewContactCostsAHitPoint) {
    ZombieHead* head = make(ZombieHeadTypes::Rocker);
    ASSERT_NE(head, nullptr);
    head->setBucketVisible(true);
    head->resetHitPoints();
    // The cost falls on the change from not colliding to colliding, and is one point here, where
    // no director is started. Repeating true costs nothing, or a blade resting on a head would
    // drain it frame by frame.
    head->setColliding(true);
    EXPECT_TRUE(head->isColliding());
    EXPECT_EQ(head->getHitPoints(), 1);
    head->setColliding(true);  // the blade stays on the head
    head->setColliding(true);
    EXPECT_EQ(head->getHitPoints(), 1);
    // Ending the contact is free, but it is what allows the next one to count.
    head->setColliding(false);
    EXPECT_EQ(head->getHitPoints(), 1);
    head->setColliding(true);  // a second swipe
    EXPECT_EQ(head->getHitPoints(), 0);
}

TEST_F(ZombieHeadTest, ASpinningHeadTurnsBySpeedTimesTimeInItsDirection) {
    struct Case {
        Morvek::RotationDirection direction;
        float turned;
    };
    // At 100 degrees per second, two steps of 0.25 s turn the head by 50. Clockwise counts as
    // negative, so from 10 the results are -40, 60 and 10.
    const Case cases[] = {
        {RotationDirections::Clockwise, -50.0f},
        {RotationDirections::CounterClockwise, 50.0f},
        {RotationDirections::Stationary, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(RotationDirections::toString(c.direction));
        ZombieHead* head = make(ZombieHeadTypes::Clown);
        ASSERT_NE(head, nullptr);
        ASSERT_TRUE(head->setRotationSpeed(100.0f));
        ASSERT_TRUE(head->setRotationDirection(c.direction));
        head->setRotation(10.0f);
        head->update(0.25f);
        head->update(0.25f);
        EXPECT_FLOAT_EQ(head->getRotation(), 10.0f + c.turned);
    }
    ZombieHead* head = make(ZombieHeadTypes::Clown);
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->setRotationSpeed(-1.0f));
    // NaN compares false with every number, so a test for negative values alone would let it
    // through and spoil the rotation from then on.
    EXPECT_FALSE(head->setRotationSpeed(NAN));
    // The refused values leave the speed at its initial zero.
    EXPECT_EQ(head->getRotationSpeed(), 0.0f);
    EXPECT_FALSE(head->setRotationDirection(static_cast<Morvek::RotationDirection>(3)));
    EXPECT_EQ(head->getRotationDirection(), RotationDirections::Stationary);
}

TEST_F(ZombieHeadTest, AHeadThatIsStaticPausedOrDisabledOrGivenNoTimeStaysPut) {
    struct Case {
        const char* what;
        std::function<void(ZombieHead*)> arrange;
        float dt;
    };
    const Case cases[] = {
        {"static", [](ZombieHead* h) { h->setStatic(true); }, 0.5f},
        {"paused", [](ZombieHead* h) { h->setPaused(true); }, 0.5f},
        {"disabled", [](ZombieHead* h) { h->disable(); }, 0.5f},
        {"no time", [](ZombieHead*) {}, 0.0f},
        {"negative time", [](ZombieHead*) {}, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZombieHead* head = make(ZombieHeadTypes::Rocker);
        ASSERT_NE(head, nullptr);
        head->setPosition(100.0f, 100.0f);
        head->setVelocity(300.0f, 800.0f);
        head->setRotationSpeed(90.0f);
        head->setRotationDirection(RotationDirections::Clockwise);
        // The state is arranged after position, velocity and spin are set, so the head has every
        // reason to move and only the state or the time step can hold it.
        c.arrange(head);
        head->update(c.dt);
        EXPECT_EQ(head->getPosition(), engine::Vec2(100.0f, 100.0f));
        // A step that is turned away must leave the velocity and the rotation as they were, not
        // only the position.
        EXPECT_EQ(head->getVelocity(), engine::Vec2(300.0f, 800.0f));
        EXPECT_EQ(head->getRotation(), 0.0f);
    }
}

TEST_F(ZombieHeadTest, RandomSpinAndResetLeaveTypeBucketAndVelocityAlone) {
    KelUtilities::randomSeed(5);
    ZombieHead* head = make(ZombieHeadTypes::Brain);
    ASSERT_NE(head, nullptr);
    bool sawClockwise = false;
    bool sawCounter = false;
    for (int i = 0; i < 200; ++i) {
        head->randomizeProperties();
        EXPECT_GE(head->getRotation(), 0.0f);
        EXPECT_LE(head->getRotation(), 360.0f);
        EXPECT_GE(head->getRotationSpeed(), ZombieHead::DEFAULT_MIN_ROTATION_SPEED);
        EXPECT_LE(head->getRotationSpeed(), ZombieHead::DEFAULT_MAX_ROTATION_SPEED);
        ASSERT_NE(head->getRotationDirection(), RotationDirections::Stationary);
        // The flags gather over all the draws, since a single draw can show only one of the two
        // directions.
        sawClockwise |= head->getRotationDirection() == RotationDirections::Clockwise;
        sawCounter |= head->getRotationDirection() == RotationDirections::CounterClockwise;
    }
    EXPECT_TRUE(sawClockwise && sawCounter);

    // Everything is moved away from its default first, so that the checks can tell what reset
    // clears from what it leaves alone.
    head->setBucketVisible(true);
    head->setVelocity(1.0f, 2.0f);
    head->setEnteredScene(true);
    head->setStatic(true);
    head->setColliding(true);
    head->setPaused(true);
    head->reset();
    EXPECT_EQ(head->getRotation(), 0.0f);
    EXPECT_EQ(head->getRotationSpeed(), 0.0f);
    EXPECT_EQ(head->getRotationDirection(), RotationDirections::Stationary);
    EXPECT_FALSE(head->hasEnteredScene());
    EXPECT_FALSE(head->isStatic());
    EXPECT_FALSE(head->isColliding());
    EXPECT_FALSE(head->isPaused());
    EXPECT_EQ(head->getHitPoints(), 2);  // the bucket stays, so the total is 2
    EXPECT_EQ(head->getType(), ZombieHeadTypes::Brain);
    EXPECT_TRUE(head->isBucketVisible());
    // The velocity survives a reset, so a head taken from the pool keeps its old one until a
    // launch sets another.
    EXPECT_EQ(head->getVelocity(), engine::Vec2(1.0f, 2.0f));
    // The speed is the length of the velocity: for (1, 2) it is the root of 1 + 4.
    EXPECT_FLOAT_EQ(head->getSpeed(), std::sqrt(5.0f));
}

TEST_F(ZombieHeadTest, ChangingTypeSwapsPictureAndCircleButKeepsTheBucketAndAnchor) {
    ZombieHead* head = make(ZombieHeadTypes::Rocker);
    ASSERT_NE(head, nullptr);
    head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    head->setBucketVisible(true);
    // The valid types are 0 to 6, so 7 is the first value past the end. It is refused and the old
    // type stays.
    EXPECT_FALSE(head->setType(static_cast<ZombieHeadType>(7)));
    EXPECT_EQ(head->getType(), ZombieHeadTypes::Rocker);
    ASSERT_TRUE(head->setType(ZombieHeadTypes::Bomb));
    EXPECT_TRUE(head->getTypeSprite(ZombieHeadTypes::Bomb)->isVisible());
    EXPECT_FALSE(head->getTypeSprite(ZombieHeadTypes::Rocker)->isVisible());
    EXPECT_EQ(head->getContentSize(), pictureSize("bomb.png"));
    EXPECT_FLOAT_EQ(head->getCollisionRadius(), KelUtilities::scaleValue(52.0f));
    EXPECT_EQ(head->getRelativeSpawnCollisionOffset(), engine::Vec2(-0.05f, -0.1f));
    EXPECT_TRUE(head->isBucketVisible()) << "a change of type leaves the bucket to the caller";

    // Anchor and size changes carry the picture and the bucket with them.
    head->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    const engine::Size size = head->getContentSize();
    for (engine::Sprite* sprite : {head->getTypeSprite(ZombieHeadTypes::Bomb),
                                   head->getBucketBottomSprite(), head->getBucketTopSprite()}) {
        // The sprites share the head's anchor and sit at anchor times size. For the anchor (0, 1)
        // that is (0, height), the top left corner, so pictures and head keep covering the same
        // area.
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(0.0f, size.height));
    }
    // One negative side is enough to refuse the whole size, so the valid height of 5 is not taken
    // over either.
    EXPECT_FALSE(head->setContentSize(-1.0f, 5.0f));
    EXPECT_EQ(head->getContentSize(), size);
    ASSERT_TRUE(head->setContentSize(40.0f, 60.0f));
    // The anchor is still (0, 1), so the new height of 60 becomes the sprite's y.
    EXPECT_EQ(head->getBucketTopSprite()->getPosition(), engine::Vec2(0.0f, 60.0f));
}

TEST_F(ZombieHeadTest, BucketChanceGrowsWithTheWave) {
    struct Case {
        const char* what;
        ZombieHeadType type;
        std::function<bool(ZombieHead*)> draw;
        double share;
    };
    // The weighted chance starts at 5 % and gains one point per wave up to 25 % at wave 20, so
    // wave 10 gives 15 % and wave 40 no more than wave 20. Unweighted, the wave has no effect and
    // the chance is one half. The overload with a single flag gives 1 in 11 for true and one half
    // for false. Ribs and bombs get no bucket in either form.
    const Case cases[] = {
        {"wave 0", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(0, true); }, 0.05},
        {"wave 10", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(10, true); }, 0.15},
        {"wave 20", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(20, true); }, 0.25},
        {"wave 40", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(40, true); }, 0.25},
        {"unweighted", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(3, false); }, 0.5},
        {"rare", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(true); }, 1.0 / 11},
        {"common", ZombieHeadTypes::Clown,
         [](ZombieHead* h) { return h->randomizeBucketVisible(false); }, 0.5},
        {"ribs", ZombieHeadTypes::Ribs,
         [](ZombieHead* h) { return h->randomizeBucketVisible(20, false); }, 0.0},
        {"bomb", ZombieHeadTypes::Bomb,
         [](ZombieHead* h) { return h->randomizeBucketVisible(false); }, 0.0},
    };
    KelUtilities::randomSeed(77);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZombieHead* head = make(c.type);
        ASSERT_NE(head, nullptr);
        int worn = 0;
        const int draws = 20000;
        for (int i = 0; i < draws; ++i) {
            const bool result = c.draw(head);
            // The result of a draw is the new state of the bucket, not a sign that the call was
            // accepted.
            ASSERT_EQ(result, head->isBucketVisible());
            worn += result ? 1 : 0;
        }
        // With 20000 draws at an even chance, the share has a standard deviation of about 0.0035,
        // so the tolerance is more than three times that. Fewer draws would need a wider one.
        EXPECT_NEAR(static_cast<double>(worn) / draws, c.share, 0.012);
    }
    // A negative wave changes nothing.
    ZombieHead* head = make(ZombieHeadTypes::Clown);
    ASSERT_NE(head, nullptr);
    head->setBucketVisible(true);
    // Here false means the wave was refused. The bucket stays on, so for a negative wave the
    // result does not give its state.
    EXPECT_FALSE(head->randomizeBucketVisible(-1, true));
    EXPECT_TRUE(head->isBucketVisible());
}

}  // namespace

namespace {

// Adds nothing to the fixture, but gives the tests that start a director a suite name of their
// own.
class ZombieHeadInPlayTest : public ZombieHeadTest {};

TEST_F(ZombieHeadInPlayTest, AHeadFliesUnderTheDirectorsGravityMovingBeforeItIsPulledDown) {
    Morvek::GameDirector* director = startDirector();
    ASSERT_NE(director, nullptr);
    const float g = director->getGravity();
    ASSERT_NEAR(g, 980.665f, 0.05f);  // one design unit per point on this screen
    ZombieHead* head = make(ZombieHeadTypes::Rocker);
    ASSERT_NE(head, nullptr);
    head->setPosition(100.0f, 0.0f);
    head->setVelocity(200.0f, 1000.0f);

    // Each step moves with the velocity from before the step's gravity.
    head->update(0.5f);
    // The first half second moves the head by half its velocity, (100, 500), and only then takes
    // about 490.3 off the upward speed. Pulling first would leave it near y = 254.8 instead of
    // 500.
    EXPECT_FLOAT_EQ(head->getPositionX(), 200.0f);
    EXPECT_FLOAT_EQ(head->getPositionY(), 500.0f);
    EXPECT_FLOAT_EQ(head->getVelocity().y, 1000.0f - g * 0.5f);
    head->update(0.5f);
    EXPECT_FLOAT_EQ(head->getPositionX(), 300.0f);
    // The second step uses the reduced speed of about 509.7, which adds 254.8 and brings the head
    // to about 754.8.
    EXPECT_FLOAT_EQ(head->getPositionY(), 500.0f + (1000.0f - g * 0.5f) * 0.5f);
    EXPECT_FLOAT_EQ(head->getVelocity().x, 200.0f);
    EXPECT_FLOAT_EQ(head->getVelocity().y, 1000.0f - g);

    // In small steps the flight follows the parabola: the peak is v² / 2g above the start.
    head->setPosition(0.0f, 0.0f);
    head->setVelocity(0.0f, 1000.0f);
    float peak = 0.0f;
    // 264 steps of 1/120 s make 2.2 s. A launch at 1000 is back at its start after 2v / g, about
    // 2.04 s, so the head ends below it.
    for (int frame = 0; frame < 264; ++frame) {
        head->update(1.0f / 120.0f);
        peak = std::max(peak, head->getPositionY());
    }
    // The ideal peak is about 509.9. Moving before the pull overshoots it by roughly half a step's
    // travel, 1000 / 240 or about 4.2, which the tolerance of 5 allows for.
    EXPECT_NEAR(peak, 1000.0f * 1000.0f / (2.0f * g), 5.0f);
    EXPECT_LT(head->getPositionY(), 0.0f) << "2.2 s later it has fallen back below its start";
}

TEST_F(ZombieHeadInPlayTest, ANewContactCostsTheEquippedWeaponsDamagePerSlice) {
    Morvek::GameDirector* director = startDirector();
    ASSERT_NE(director, nullptr);
    Morvek::MeleeWeapon* weapon = director->getMeleeWeapon();
    ASSERT_NE(weapon, nullptr);
    struct Case {
        Morvek::MeleeWeaponTypes::MeleeWeaponType weapon;
        bool bucket;
        int afterFirst;
        int afterSecond;
    };
    // A bucket means 2 hit points and a bare face has 1. The dagger takes one per contact, so a
    // bucketed head needs two, while the other two blades bring it to 0 with the first. A further
    // contact at 0 stays at 0.
    const Case cases[] = {
        {Morvek::MeleeWeaponTypes::Dagger, true, 1, 0},
        {Morvek::MeleeWeaponTypes::Dagger, false, 0, 0},
        {Morvek::MeleeWeaponTypes::LightningBlade, true, 0, 0},
        {Morvek::MeleeWeaponTypes::ScimitarOfLife, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Morvek::MeleeWeaponTypes::toString(c.weapon));
        // The type is changed on the director's own weapon, because the damage of a contact is
        // taken from the weapon equipped there.
        ASSERT_TRUE(weapon->setType(c.weapon));
        ZombieHead* head = make(ZombieHeadTypes::Brain);
        ASSERT_NE(head, nullptr);
        head->setBucketVisible(c.bucket);
        head->resetHitPoints();
        head->setColliding(true);
        head->setColliding(true);  // held on the head: no further cost
        EXPECT_EQ(head->getHitPoints(), c.afterFirst);
        // Lifting the blade ends the contact, without which the next call would count as the same
        // slice.
        head->setColliding(false);
        head->setColliding(true);
        EXPECT_EQ(head->getHitPoints(), c.afterSecond);
    }
}

}  // namespace
