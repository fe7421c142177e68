// The melee weapon in a running scene with the baked assets: touch sampling and what a stroke
// cuts, the effects each type builds and how they follow, pause and reset, sounds, type changes
// and the allocation-free steady stroke.
#include "game/carnage/MeleeWeapon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WeaponFixture.h"
#include "alloc/AllocationCounter.h"
#include "engine/runtime/Director.h"
#include "engine/scene/MotionStreak.h"
#include "framework/assets/Sound.h"
#include "framework/scene/KelParticleFire.h"
#include "framework/scene/KelParticleSystemQuad.h"
#include "framework/scene/SpriteTrail.h"
#include "game/carnage/PlasmaDisc.h"

namespace {

using engine::RecordingAudioEngine;
using engine::Vec2;
using Morvek::MeleeWeapon;
using Morvek::MeleeWeaponTypes;
using Op = RecordingAudioEngine::Op;
using Type = MeleeWeaponTypes::MeleeWeaponType;

// A stand-in head: a circle of the given radius, kept by the scene.
class Head : public GameObject {
public:
    // The release must follow addChild: it drops the reference that came with new, so from then on
    // the scene's hold is what keeps the head alive. The returned pointer is borrowed, and a
    // running scene must exist before the call because its pointer is used unchecked.
    static Head* make(Vec2 position, float radius, float scale = 1.0f) {
        auto* head = new Head();
        head->init();
        engine::Director::getInstance()->getRunningScene()->addChild(head);
        head->release();
        head->setPosition(position);
        head->setCollisionRadius(radius);
        head->setScale(scale);
        return head;
    }
    void reset() override {}
};

// Keeps the reported types in the order they arrive, so a test can check both how often it was
// told and what it was told.
class RecordingWeaponListener : public Morvek::MeleeWeaponListener {
public:
    void meleeWeaponTypeChanged(Type type) override { heard.push_back(type); }
    std::vector<Type> heard;
};

class MeleeWeaponTest : public morvek_test::WeaponFixture {
protected:
    // Counts the starts of one exact file in the recorded calls. Resumes are a separate operation
    // and don't count, which lets the loop test tell a resumed sound from one started again.
    int plays(const char* file) const {
        int n = 0;
        for (const RecordingAudioEngine::Call& call : audio_.calls()) {
            // The && binds tighter than the ?:, so both conditions together choose between 1 and
            // 0.
            n += call.op == Op::PlayEffect && call.fileName == file ? 1 : 0;
        }
        return n;
    }
    // For sounds that a test knows by the beginning of their file name, where the rest of the name
    // may differ.
    int playsStartingWith(const std::string& prefix) const {
        int n = 0;
        for (const RecordingAudioEngine::Call& call : audio_.calls()) {
            // Searching backwards from position 0 can match at position 0 alone, so a result of 0
            // means that the name starts with the prefix. An empty prefix would match every played
            // effect.
            n += call.op == Op::PlayEffect && call.fileName.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }
};

// --- touches and cuts ----------------------------------------------------------------------------

TEST_F(MeleeWeaponTest, EachTouchEventShiftsTheStrokeSegment) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::Dagger);
    EXPECT_TRUE(weapon->isFirstTouch());
    weapon->handleTouchBegan(Vec2(10, 10));
    EXPECT_TRUE(weapon->isTouching());
    EXPECT_FALSE(weapon->isFirstTouch());
    // The first sample fills both ends of the segment, so a new stroke begins with no length.
    EXPECT_EQ(weapon->getPreviousTouchPosition(), Vec2(10, 10));
    EXPECT_EQ(weapon->getCurrentTouchPosition(), Vec2(10, 10));
    weapon->handleTouchMoved(Vec2(20, 10));
    weapon->handleTouchMoved(Vec2(35, 10));
    // Two moves in a row: the segment becomes (20, 10) to (35, 10), the last two samples, and no
    // longer reaches back to the first touch at (10, 10).
    EXPECT_EQ(weapon->getPreviousTouchPosition(), Vec2(20, 10));
    EXPECT_EQ(weapon->getCurrentTouchPosition(), Vec2(35, 10));
    // Frames without a touch event keep the segment; the weapon sits on the finger.
    frame();
    frame();
    EXPECT_EQ(weapon->getPreviousTouchPosition(), Vec2(20, 10));
    EXPECT_EQ(weapon->getPosition(), Vec2(35, 10));

    weapon->handleTouchEnded(Vec2(35, 10));
    EXPECT_FALSE(weapon->isTouching());
    EXPECT_TRUE(weapon->isFirstTouch());
    // Had the old end survived the lift, this touch would make a segment from (35, 10) right
    // across the field. Both ends must be at the new place.
    weapon->handleTouchBegan(Vec2(300, 200));
    EXPECT_EQ(weapon->getPreviousTouchPosition(), Vec2(300, 200));
    EXPECT_EQ(weapon->getCurrentTouchPosition(), Vec2(300, 200));
}

// Runs the same steps on a fresh weapon for each way of stopping it. Began and moved are dropped,
// but ended must get through, or the weapon would still count as touching after the finger has
// left.
TEST_F(MeleeWeaponTest, APausedOrDisabledWeaponIgnoresSamplesButATouchEndAlwaysEndsTheStroke) {
    for (bool pause : {true, false}) {
        SCOPED_TRACE(pause ? "paused" : "disabled");
        MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::FlameBlade);
        weapon->handleTouchBegan(Vec2(100, 100));
        weapon->handleTouchMoved(Vec2(150, 100));
        // The first touch has already made its own sounds. Clearing them here makes the zero
        // counts below speak for the refused touch alone.
        audio_.clearCalls();
        pause ? weapon->setPaused(true) : weapon->setEnabled(false);

        // This sample is dropped, so the stroke's end stays at the last accepted point, (150,
        // 100).
        weapon->handleTouchMoved(Vec2(400, 400));
        EXPECT_EQ(weapon->getCurrentTouchPosition(), Vec2(150, 100));
        weapon->handleTouchEnded(Vec2(400, 400));
        EXPECT_FALSE(weapon->isTouching());
        EXPECT_TRUE(weapon->isFirstTouch());
        EXPECT_TRUE(weapon->getParticleFire()->isEmissionPaused());

        // A refused touch must leave no trace: no stroke, no activation sound, no resumed loop and
        // an emitter that is still paused.
        weapon->handleTouchBegan(Vec2(500, 500));
        EXPECT_FALSE(weapon->isTouching());
        EXPECT_TRUE(weapon->isFirstTouch());
        EXPECT_EQ(playsStartingWith("Flame_Blade_Activate"), 0);
        EXPECT_EQ(audio_.count(Op::ResumeEffect), 0);
        EXPECT_TRUE(weapon->getParticleFire()->isEmissionPaused());
    }
}

TEST_F(MeleeWeaponTest, AStrokeCutsAHeadItPassesAndATapCutsNothing) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::Dagger);
    // The stroke will run along y = 200 from x = 200 to 300. This centre is 20 away from it,
    // inside the radius of 25, while the next one is 100 away.
    Head* near = Head::make(Vec2(250, 220), 25.0f);
    Head* far = Head::make(Vec2(250, 300), 25.0f);
    // The centre lies 45 from the stroke: outside the plain radius of 25 but inside 25 * 2 = 50.
    // It is cut only if the head's scale enters the radius.
    Head* scaled = Head::make(Vec2(250, 245), 25.0f, 2.0f);  // radius 50 at scale 2
    EXPECT_FALSE(weapon->checkCollision(near));              // no stroke yet

    weapon->handleTouchBegan(Vec2(200, 200));
    // The head is centred right under the finger, so the refusal comes from the segment having no
    // length and not from the distance.
    EXPECT_FALSE(weapon->checkCollision(Head::make(Vec2(200, 200), 50.0f)));  // a tap
    weapon->handleTouchMoved(Vec2(300, 200));
    frame();
    EXPECT_TRUE(weapon->checkCollision(near));
    EXPECT_FALSE(weapon->checkCollision(far));
    EXPECT_TRUE(weapon->checkCollision(scaled));
    EXPECT_TRUE(weapon->checkCollision(near));  // a resting finger keeps testing the segment
    // Null and the weapon itself are both accepted as arguments and answer false, although a
    // stroke is under way that cuts other objects.
    EXPECT_FALSE(weapon->checkCollision(nullptr));
    EXPECT_FALSE(weapon->checkCollision(weapon));

    weapon->handleTouchEnded(Vec2(300, 200));
    EXPECT_FALSE(weapon->checkCollision(near));
}

// A touch screen reports several times a frame: a curving swipe between two collision passes
// cuts along each of its segments, and after the pass only the last segment stays.
TEST_F(MeleeWeaponTest, SeveralSamplesBetweenTwoPassesCutAlongEachSegment) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::Dagger);
    // A zigzag whose line from start to end, (200, 250) to (600, 250), passes far from both.
    Head* onTheFirstBend = Head::make(Vec2(300, 400), 20.0f);
    // Like the first bend, this centre is a corner of the path itself, at distance 0 from it, yet
    // 150 from the straight line at y = 250. A test of the start and end alone would miss both
    // heads.
    Head* onTheSecondBend = Head::make(Vec2(500, 100), 20.0f);
    // The nearest part of the path is the middle segment, (300, 400) to (500, 100), about 83 away.
    // With a radius of 20 the head stays whole.
    Head* offThePath = Head::make(Vec2(400, 400), 20.0f);
    weapon->handleTouchBegan(Vec2(200, 250));
    // Ends a pass while the path holds just the first touch. That point stays, so the three moves
    // that follow give four points and three segments.
    weapon->strokeTested();
    for (const Vec2& at : {Vec2(300, 400), Vec2(500, 100), Vec2(600, 250)}) {
        weapon->handleTouchMoved(at);
    }
    EXPECT_EQ(weapon->numberOfStrokePoints(), 4);
    EXPECT_TRUE(weapon->checkCollision(onTheFirstBend));
    EXPECT_TRUE(weapon->checkCollision(onTheSecondBend));
    EXPECT_FALSE(weapon->checkCollision(offThePath));

    weapon->strokeTested();  // the pass is over: the last segment stays, as for a resting finger
    EXPECT_EQ(weapon->numberOfStrokePoints(), 2);
    // What is left is (500, 100) to (600, 250). The first bend is no longer on the path, while the
    // head made next, at (550, 175), sits on the midpoint of that segment.
    EXPECT_FALSE(weapon->checkCollision(onTheFirstBend));
    EXPECT_TRUE(weapon->checkCollision(Head::make(Vec2(550, 175), 20.0f)));
    // The first sample after a pass drops the older end of the kept segment: (500, 100) goes, and
    // (600, 250) to (700, 250) remains. The count therefore stays at 2 and the same piece is not
    // cut again by a moving finger.
    weapon->handleTouchMoved(Vec2(700, 250));  // one sample a frame: the old segment rule
    EXPECT_EQ(weapon->numberOfStrokePoints(), 2);
    EXPECT_TRUE(weapon->checkCollision(Head::make(Vec2(650, 250), 20.0f)));
    // The same place that was cut a moment ago is now about 90 from the nearest end, (600, 250).
    EXPECT_FALSE(weapon->checkCollision(Head::make(Vec2(550, 175), 20.0f)));

    // More samples than the path holds: the newest takes the last place, nothing is lost early.
    weapon->strokeTested();
    // The expected end at 910 rests on a capacity of 16: 16 + 5 = 21 moves of 10 units from 700. A
    // different MAX_STROKE_POINTS needs new figures below.
    for (int i = 1; i <= MeleeWeapon::MAX_STROKE_POINTS + 5; ++i) {
        weapon->handleTouchMoved(Vec2(700.0f + 10.0f * static_cast<float>(i), 250.0f));
    }
    EXPECT_EQ(weapon->numberOfStrokePoints(), MeleeWeapon::MAX_STROKE_POINTS);
    EXPECT_EQ(weapon->getCurrentTouchPosition(), Vec2(910, 250));
    // The first segment, 700 to 710, is still there after the overflow. The path fills up at x =
    // 850, and the later samples overwrite that last place, so the final segment stretches from
    // 840 to 910 and covers the head at 905.
    EXPECT_TRUE(weapon->checkCollision(Head::make(Vec2(705, 250), 3.0f)));
    EXPECT_TRUE(weapon->checkCollision(Head::make(Vec2(905, 250), 3.0f)));
    weapon->handleTouchEnded(Vec2(910, 250));
    weapon->handleTouchBegan(Vec2(100, 100));
    EXPECT_EQ(weapon->numberOfStrokePoints(), 1) << "a new stroke starts its own path";
}

// The claws are tested as a circle around the finger against the head's circle, so they need no
// stroke length, but they do need the finger to be down.
TEST_F(MeleeWeaponTest, DragonClawsCutAroundTheFingerOnlyWhileItIsDown) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::DragonClaws);
    EXPECT_FLOAT_EQ(weapon->getCollisionRadius(), KelUtilities::scaleValue(30.0f));
    Head* head = Head::make(Vec2(250, 200), 25.0f);  // 50 from the finger, radii sum to 55
    // 60 from the finger, past the 25 + 30 = 55 at which the two circles meet.
    Head* beyond = Head::make(Vec2(260, 200), 25.0f);
    weapon->handleTouchBegan(Vec2(200, 200));
    frame();
    EXPECT_TRUE(weapon->checkCollision(head));  // a tap cuts with the claws
    EXPECT_FALSE(weapon->checkCollision(beyond));
    weapon->handleTouchEnded(Vec2(200, 200));
    frame();
    // The finger is up: nothing is left at its last place to cut with.
    EXPECT_FALSE(weapon->checkCollision(head));
}

TEST_F(MeleeWeaponTest, AWeaponWithoutRadiusOrATypeCutsNothing) {
    // The number 12 names no type. The weapon is still made, but as Invalid, with no streak and a
    // score multiplier of 0.
    MeleeWeapon* weapon = makeWeapon(static_cast<Type>(12));
    EXPECT_EQ(weapon->getType(), MeleeWeaponTypes::Invalid);
    EXPECT_EQ(weapon->getMotionStreak(), nullptr);
    EXPECT_EQ(weapon->getScoreMultiplier(), 0.0f);
    weapon->handleTouchBegan(Vec2(0, 0));
    weapon->handleTouchMoved(Vec2(100, 0));
    // The circle's centre lies on the stroke itself, halfway along, so distance can't be the
    // reason for the refusal.
    EXPECT_FALSE(weapon->checkCollision(50.0f, 0.0f, 25.0f));
}

// --- effects -------------------------------------------------------------------------------------

struct EffectCase {
    Type type;
    bool streak;
    engine::Color3B streakColor;
    // Given before scaling; the check passes it through KelUtilities::scaleValue, as it does the
    // collision radius.
    float strokeWidth;
    // Says which of the two typed getters must return the emitter. The other one must return null,
    // and with None both must.
    enum { None, Quad, Fire } particles;
    // Read only when the weapon has an emitter, so the 0 in the other rows is a filler.
    int particleZ;
    // The size of the trail's image pool. 0 means that the weapon must have no trail at all, and
    // firstTrailImage is then null and never compared.
    int trailImages;
    const char* firstTrailImage;
    bool disc;
};

// Goes through the types one by one and compares the effects that exist with the table. The
// effects are children of the layer, beside the weapon and not under it, so the weapon itself has
// to add, order and remove them.
TEST_F(MeleeWeaponTest, EachTypeBuildsItsEffectsBesideTheWeapon) {
    const engine::Color3B white(255, 255, 255);
    const EffectCase cases[] = {
        {MeleeWeaponTypes::Dagger, true, white, 22.5f, EffectCase::None, 0, 0, nullptr, false},
        {MeleeWeaponTypes::BattleAxe, true, white, 25.0f, EffectCase::None, 0, 0, nullptr, false},
        {MeleeWeaponTypes::DragonClaws, true, white, 30.0f, EffectCase::None, 0, 0, nullptr, false},
        {MeleeWeaponTypes::EclipseCutlass, false, white, 0, EffectCase::None, 0, 1, "trail13.png",
         false},
        {MeleeWeaponTypes::BusterSword, true, engine::Color3B(164, 0, 255), 22.0f, EffectCase::Quad,
         7, 0, nullptr, false},
        {MeleeWeaponTypes::LightningBlade, true, engine::Color3B(0, 255, 255), 22.5f,
         EffectCase::None, 0, 0, nullptr, true},
        {MeleeWeaponTypes::IceBlade, false, white, 0, EffectCase::Quad, 7, 6, "trail6a.png", false},
        {MeleeWeaponTypes::FlameBlade, false, white, 0, EffectCase::Fire, 6, 0, nullptr, false},
        {MeleeWeaponTypes::HiTechSword, false, white, 0, EffectCase::None, 0, 21,
         "weaponMatrix1.png", false},
        {MeleeWeaponTypes::ScimitarOfLife, false, white, 0, EffectCase::Quad, 7, 3, "trail10a.png",
         false},
    };
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(MeleeWeaponTypes::toString(c.type));
        MeleeWeapon* weapon = makeWeapon(c.type);
        EXPECT_EQ(weapon->getTrailType(), MeleeWeaponTypes::getMeleeWeaponTrailType(c.type));
        EXPECT_FLOAT_EQ(
            weapon->getCollisionRadius(),
            KelUtilities::scaleValue(MeleeWeaponTypes::getMeleeWeaponCollisionRadius(c.type)));

        engine::MotionStreak* streak = weapon->getMotionStreak();
        ASSERT_EQ(streak != nullptr, c.streak);
        if (streak != nullptr) {
            EXPECT_EQ(streak->getParent(), layer_);
            EXPECT_EQ(streak->getLocalZOrder(), 6);
            EXPECT_EQ(streak->getColor(), c.streakColor);
            EXPECT_FLOAT_EQ(streak->getStroke(), KelUtilities::scaleValue(c.strokeWidth));
            EXPECT_NE(streak->getTexture(), nullptr);
        }

        // The common getter returns the emitter whichever kind it is; the two typed getters below
        // tell the kinds apart.
        engine::ParticleSystemQuad* particles = weapon->getParticleSystem();
        EXPECT_EQ(weapon->getParticleSystemQuad() != nullptr, c.particles == EffectCase::Quad);
        EXPECT_EQ(weapon->getParticleFire() != nullptr, c.particles == EffectCase::Fire);
        if (particles != nullptr) {
            EXPECT_EQ(particles->getParent(), layer_);
            EXPECT_EQ(particles->getLocalZOrder(), c.particleZ);
            EXPECT_NE(particles->getTexture(), nullptr);
            EXPECT_EQ(particles->getEmissionRate(), 0.0f);  // silent until the first touch
            EXPECT_TRUE(particles->isBlendAdditive());
        }

        SpriteTrail* trail = weapon->getSpriteTrail();
        ASSERT_EQ(trail != nullptr, c.trailImages > 0);
        if (trail != nullptr) {
            EXPECT_EQ(trail->getParent(), layer_);
            EXPECT_EQ(trail->getTarget(), layer_);
            EXPECT_EQ(trail->getDepth(), 6);
            EXPECT_EQ(trail->numberOfSpritesInPool(), c.trailImages);
            // Compares the characters, not the pointers. The assertion above has already stopped
            // the rows without a trail, whose expected name is null.
            EXPECT_STREQ(trail->getSpriteFromPool(0), c.firstTrailImage);
            EXPECT_TRUE(trail->isRandomElementScalingEnabled());
        }

        Morvek::PlasmaDisc* disc = weapon->getPlasmaDisc();
        ASSERT_EQ(disc != nullptr, c.disc);
        if (disc != nullptr) {
            EXPECT_EQ(disc->getParent(), layer_);
            EXPECT_EQ(disc->getLocalZOrder(), 7);
            EXPECT_FLOAT_EQ(disc->getScale(), MeleeWeapon::PLASMA_DISC_SCALE);
        }
        // Also clears the layer for the next row, so the count of 0 is exact each time round.
        layer_->removeChild(weapon, true);
        EXPECT_EQ(layer_->getChildrenCount(), 0u);  // the effects leave with the weapon
    }
}

TEST_F(MeleeWeaponTest, EmittersRunExactlyWhileTheFingerIsDown) {
    for (Type type : {MeleeWeaponTypes::BusterSword, MeleeWeaponTypes::IceBlade,
                      MeleeWeaponTypes::FlameBlade, MeleeWeaponTypes::ScimitarOfLife}) {
        SCOPED_TRACE(MeleeWeaponTypes::toString(type));
        MeleeWeapon* weapon = makeWeapon(type);
        engine::ParticleSystemQuad* particles = weapon->getParticleSystem();
        // Half a second without a touch: an emitter that ran from the moment it was built would
        // have particles by now.
        for (int i = 0; i < 30; ++i) {
            frame();
        }
        EXPECT_EQ(particles->getParticleCount(), 0);
        weapon->handleTouchBegan(Vec2(300, 300));
        // Twenty samples, 10 apart, from x = 300 to 490, which is where the finger is then lifted.
        for (int i = 0; i < 20; ++i) {
            weapon->handleTouchMoved(Vec2(300.0f + 10.0f * i, 300));
            frame();
        }
        const int live = particles->getParticleCount();
        EXPECT_GT(live, 3);
        weapon->handleTouchEnded(Vec2(490, 300));
        // Checked before the next frame, since the emission must stop with the touch event itself
        // and not at a later update.
        EXPECT_EQ(particles->getEmissionRate(), 0.0f);
        frame();
        EXPECT_LE(particles->getParticleCount(), live);  // the live ones play out
        // Another 90 frames, 1.5 s at 60 frames a second, which is long enough for the particles
        // still alive at the lift to die.
        for (int i = 0; i < 90; ++i) {
            frame();
        }
        EXPECT_EQ(particles->getParticleCount(), 0);
    }
}

TEST_F(MeleeWeaponTest, EffectsFollowTheFinger) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::ScimitarOfLife);
    weapon->handleTouchBegan(Vec2(100, 100));
    frame();
    // A jump of 300 by 150, about 335 units, between two frames. One element per frame would leave
    // far fewer than the trail is expected to hold below.
    weapon->handleTouchMoved(Vec2(400, 250));
    frame();
    EXPECT_EQ(weapon->getPosition(), Vec2(400, 250));
    EXPECT_EQ(weapon->getSpriteTrail()->getPosition(), Vec2(400, 250));
    engine::ParticleSystemQuad* particles = weapon->getParticleSystem();
    // The emitter's own position and its source offset add up to the finger's place. Checking
    // either alone would tie the test to how the weapon divides the two.
    EXPECT_EQ(particles->getPosition() + particles->getSourcePosition(), Vec2(400, 250));
    // The long jump was filled with elements along the stroke.
    EXPECT_GT(weapon->getSpriteTrail()->numberOfActiveElements(), 3);
}

// The fire keeps the place its preset gives it (half the window width, 60); its source is put
// on the finger whatever the screen's size.
TEST_F(MeleeWeaponTest, TheFlameIsBornAtTheFinger) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::FlameBlade);
    KelParticleFire* fire = weapon->getParticleFire();
    EXPECT_EQ(fire->getPosition(), Vec2(512, 60));
    weapon->handleTouchBegan(Vec2(700, 500));
    frame();
    // The node stays at (512, 60), so the source has to be (188, 440) to reach (700, 500).
    EXPECT_EQ(fire->getPosition() + fire->getSourcePosition(), Vec2(700, 500));
    for (int i = 0; i < fire->getParticleCount(); ++i) {
        // Born within the position variance of the finger; a frame's flight at most.
        EXPECT_LT(fire->getParticle(i).position.distance(Vec2(700, 500)), 30.0f);
    }
    // Without this the loop above could pass by having no particles to look at.
    EXPECT_GT(fire->getParticleCount(), 0);
}

TEST_F(MeleeWeaponTest, TheStreakOfANewStrokeIsNotJoinedToTheLastOne) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::Dagger);
    engine::MotionStreak* streak = weapon->getMotionStreak();
    weapon->handleTouchBegan(Vec2(100, 100));
    for (int i = 1; i <= 5; ++i) {
        weapon->handleTouchMoved(Vec2(100.0f + 30.0f * i, 100));
        frame();
    }
    // The old stroke ends at x = 250, and the next one starts far off at (800, 600). A ribbon that
    // simply went on would draw a line between them.
    weapon->handleTouchEnded(Vec2(250, 100));
    frame();
    weapon->handleTouchBegan(Vec2(800, 600));
    frame();
    // The first point at the new place starts a ribbon of its own.
    const int last = streak->getNumberOfPoints() - 1;
    // The point before the last is read below as well, so there must be at least two.
    ASSERT_GT(last, 0);
    EXPECT_EQ(streak->getPoint(last), Vec2(800, 600));
    EXPECT_FALSE(streak->isPointJoined(last));
    // The point before still belongs to the old stroke and stays joined to its neighbour, so the
    // break lies exactly between the two strokes.
    EXPECT_TRUE(streak->isPointJoined(last - 1));
}

TEST_F(MeleeWeaponTest, ThePlasmaDiscShowsWhileTheFingerIsDown) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::LightningBlade);
    Morvek::PlasmaDisc* disc = weapon->getPlasmaDisc();
    ASSERT_NE(disc, nullptr);
    EXPECT_FALSE(disc->isActive());
    weapon->handleTouchBegan(Vec2(200, 300));
    // The disc turns active in the touch call itself, with no frame in between.
    EXPECT_TRUE(disc->isActive());
    EXPECT_EQ(playsStartingWith("Lightning_Blade_Activate"), 1);
    for (int i = 0; i < 18; ++i) {  // 0.3 s
        weapon->handleTouchMoved(Vec2(200.0f + 5.0f * i, 300));
        frame();
    }
    // The last of the 18 samples is 200 + 5 * 17 = 285.
    EXPECT_EQ(disc->getPosition(), Vec2(285, 300));
    // Half of 255: after 0.3 s the disc has faded in halfway. The tolerance takes up the rounding
    // of the summed frame times.
    EXPECT_NEAR(disc->getPlasmaDiscOpacity(), 127.5f, 0.5f);
    weapon->handleTouchEnded(Vec2(285, 300));
    // Inactive at once, but not yet invisible; the opacity is checked after a further second of
    // frames, when the fade-out is over.
    EXPECT_FALSE(disc->isActive());
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(disc->getPlasmaDiscOpacity(), 0.0f);
}

TEST_F(MeleeWeaponTest, TheFireLoopPlaysWhileTouchingAndResumesOnTheNextTouch) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::FlameBlade);
    weapon->handleTouchBegan(Vec2(200, 300));
    ASSERT_EQ(plays("Fire_Loop.wav"), 1);
    ASSERT_NE(weapon->getLoopSound(), nullptr);
    EXPECT_TRUE(weapon->getLoopSound()->isLooping());
    EXPECT_EQ(playsStartingWith("Flame_Blade_Activate"), 1);
    // The id is kept so that the same playing sound can be followed through the pause and the
    // resume.
    const int id = weapon->getLoopSound()->getSoundID();
    weapon->handleTouchEnded(Vec2(200, 300));
    EXPECT_EQ(audio_.effectState(id), RecordingAudioEngine::EffectState::Paused);
    weapon->handleTouchBegan(Vec2(400, 300));
    EXPECT_EQ(plays("Fire_Loop.wav"), 1);  // resumed, not started again
    EXPECT_EQ(audio_.effectState(id), RecordingAudioEngine::EffectState::Playing);

    // Something else stopped every sound: the next touch starts the loop afresh.
    weapon->handleTouchEnded(Vec2(400, 300));
    weapon->getLoopSound()->stop();
    weapon->handleTouchBegan(Vec2(400, 300));
    // A stopped loop can't be resumed, so the weapon has to start it again, which makes the second
    // play.
    EXPECT_EQ(plays("Fire_Loop.wav"), 2);

    // A type change stops it for good.
    const int current = weapon->getLoopSound()->getSoundID();
    weapon->setType(MeleeWeaponTypes::Dagger);
    EXPECT_EQ(weapon->getLoopSound(), nullptr);
    EXPECT_EQ(audio_.effectState(current), RecordingAudioEngine::EffectState::Stopped);
}

TEST_F(MeleeWeaponTest, HitSoundsComeFromTheTypesGroup) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::HiTechSword);
    weapon->playHitSound();
    EXPECT_EQ(playsStartingWith("Hi_Tech_Sword_Hit"), 1);
    weapon->handleTouchBegan(Vec2(1, 1));  // no activate group, no loop
    // This counts all played effects, so the one hit sound is still the total after the touch.
    EXPECT_EQ(audio_.count(Op::PlayEffect), 1);
}

// --- type changes --------------------------------------------------------------------------------

TEST_F(MeleeWeaponTest, ATypeChangeRebuildsTheEffectsAndTellsTheListenersOnce) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::BusterSword);
    RecordingWeaponListener listener;
    // A listener is taken once. The second add and the null are refused, which the single
    // notification below depends on.
    ASSERT_TRUE(weapon->addMeleeWeaponListener(&listener));
    EXPECT_FALSE(weapon->addMeleeWeaponListener(&listener));
    EXPECT_FALSE(weapon->addMeleeWeaponListener(nullptr));
    weapon->handleTouchBegan(Vec2(100, 100));
    weapon->handleTouchMoved(Vec2(200, 100));
    frame();
    engine::MotionStreak* oldStreak = weapon->getMotionStreak();
    // The type change drops the weapon's old streak. The extra reference keeps it valid so that
    // its parent can be read afterwards, and is given back right after that check.
    oldStreak->retain();

    ASSERT_TRUE(weapon->setType(MeleeWeaponTypes::IceBlade));
    EXPECT_EQ(listener.heard, std::vector<Type>{MeleeWeaponTypes::IceBlade});
    EXPECT_EQ(oldStreak->getParent(), nullptr);
    oldStreak->release();
    EXPECT_EQ(weapon->getMotionStreak(), nullptr);
    // Still touching; the new emitter waits for the next sample.
    EXPECT_TRUE(weapon->isTouching());
    KelParticleSystemQuad* particles = weapon->getParticleSystemQuad();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->isEmissionPaused());
    // The new trail is put at the finger's last sample straight away, before any frame has moved
    // it there.
    EXPECT_EQ(weapon->getSpriteTrail()->getPosition(), Vec2(200, 100));
    weapon->handleTouchMoved(Vec2(250, 100));
    EXPECT_FALSE(particles->isEmissionPaused());
    EXPECT_EQ(particles->getEmissionRate(), 25.0f);

    // The same type again, or an invalid one: nothing rebuilt, nobody told.
    EXPECT_TRUE(weapon->setType(MeleeWeaponTypes::IceBlade));
    EXPECT_FALSE(weapon->setType(static_cast<Type>(-3)));
    EXPECT_EQ(weapon->getParticleSystemQuad(), particles);
    EXPECT_FALSE(particles->isEmissionPaused());
    EXPECT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(weapon->getType(), MeleeWeaponTypes::IceBlade);
    // The weapon was given the address of a local object, so it is taken off before that object
    // goes out of scope. A second removal finds nothing and says so.
    EXPECT_TRUE(weapon->removeMeleeWeaponListener(&listener));
    EXPECT_FALSE(weapon->removeMeleeWeaponListener(&listener));
}

// The perks are read with no touch and no frame, right after each type change, so they have to
// come from the current type alone.
TEST_F(MeleeWeaponTest, PerksFollowTheType) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::ScimitarOfLife);
    EXPECT_EQ(weapon->getDamagePerSlice(), 9000);
    EXPECT_EQ(weapon->numberOfExtraHearts(), 1);
    EXPECT_EQ(weapon->getBombIgnoreCount(), 4);
    EXPECT_EQ(weapon->getScoreMultiplier(), 2.0f);
    weapon->setType(MeleeWeaponTypes::IceBlade);
    EXPECT_EQ(weapon->getSpeedMultiplier(), 0.5f);
    weapon->setType(MeleeWeaponTypes::BusterSword);
    EXPECT_EQ(weapon->getZombieHeadScale(), 1.75f);
    weapon->setType(MeleeWeaponTypes::FlameBlade);
    EXPECT_EQ(weapon->getAdditionalDropChance(), 5.0f);
}

// --- parenting, depth, pause, reset --------------------------------------------------------------

TEST_F(MeleeWeaponTest, EffectsMoveWithTheWeaponToANewParentAndDepth) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::IceBlade);
    engine::Layer* other = engine::Layer::create();
    scene()->addChild(other);
    // Leaving the parent takes the effects off the layer too, but they still exist: the getters
    // return them with no parent, ready to go along to the next one.
    weapon->removeFromParentAndCleanup(true);
    EXPECT_EQ(weapon->getParticleSystem()->getParent(), nullptr);
    EXPECT_EQ(weapon->getSpriteTrail()->getParent(), nullptr);
    other->addChild(weapon);
    EXPECT_EQ(weapon->getParticleSystem()->getParent(), other);
    EXPECT_EQ(weapon->getSpriteTrail()->getTarget(), other);

    // Set before the stroke starts, so the trail elements made below must already be born at depth
    // 3.
    weapon->setDepth(3);
    // This emitter lies one step above the weapon's depth, 3 + 1 = 4, and the trail at the depth
    // itself.
    EXPECT_EQ(weapon->getParticleSystem()->getLocalZOrder(), 4);
    EXPECT_EQ(weapon->getSpriteTrail()->getDepth(), 3);
    weapon->handleTouchBegan(Vec2(10, 10));
    weapon->handleTouchMoved(Vec2(200, 10));
    frame();
    // Guards the two reads of element 0 that follow. The elements must be children of the trail's
    // target, the new layer.
    ASSERT_GT(weapon->getSpriteTrail()->numberOfActiveElements(), 0);
    EXPECT_EQ(weapon->getSpriteTrail()->getActiveElement(0)->getParent(), other);
    EXPECT_EQ(weapon->getSpriteTrail()->getActiveElement(0)->getLocalZOrder(), 3);
}

TEST_F(MeleeWeaponTest, PausingFreezesEveryEffect) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::ScimitarOfLife);
    weapon->handleTouchBegan(Vec2(100, 100));
    weapon->handleTouchMoved(Vec2(160, 100));
    frame();
    engine::ParticleSystemQuad* particles = weapon->getParticleSystem();
    SpriteTrail* trail = weapon->getSpriteTrail();
    const int live = particles->getParticleCount();
    const int elements = trail->numberOfActiveElements();
    ASSERT_GT(elements, 0);
    // The age shows a freeze more finely than the counts do, since an element could grow older and
    // still be alive.
    const float age = trail->getActiveElement(0)->getTimeAlive();

    weapon->setPaused(true);
    EXPECT_TRUE(particles->isPaused());
    EXPECT_TRUE(trail->isPaused());
    // One second, more than the 0.475 s that an element lives, so a trail that was still running
    // would have emptied by the end.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    EXPECT_EQ(particles->getParticleCount(), live);
    EXPECT_EQ(trail->numberOfActiveElements(), elements);
    // Compared exactly, because a frozen element gets no time added at all.
    EXPECT_EQ(trail->getActiveElement(0)->getTimeAlive(), age);

    weapon->setPaused(false);
    EXPECT_FALSE(particles->isPaused());
    // The finger is still down but sends no samples. The trail must run empty all the same, so a
    // resting finger may not add elements.
    for (int i = 0; i < 60; ++i) {
        frame();
    }
    // Aged again: a second later every element has lived out its 0.475 s.
    EXPECT_EQ(trail->numberOfActiveElements(), 0);
}

TEST_F(MeleeWeaponTest, ResetReturnsToTheInitialPlaceIdleAndClear) {
    MeleeWeapon* weapon = makeWeapon(MeleeWeaponTypes::IceBlade);
    EXPECT_EQ(weapon->getInitialPosition(), Vec2(512, 384));
    // Changed on purpose, so that the scale of 1 after the reset shows that it was really put
    // back.
    weapon->setScale(1.5f);
    weapon->handleTouchBegan(Vec2(100, 100));
    weapon->handleTouchMoved(Vec2(300, 100));
    frame();
    frame();
    weapon->reset();
    EXPECT_EQ(weapon->getPosition(), Vec2(512, 384));
    EXPECT_EQ(weapon->getScale(), 1.0f);
    EXPECT_FALSE(weapon->isTouching());
    EXPECT_TRUE(weapon->isFirstTouch());
    // The touch position goes back to the starting place as well, so nothing of the stroke at y =
    // 100 is left.
    EXPECT_EQ(weapon->getCurrentTouchPosition(), Vec2(512, 384));
    EXPECT_EQ(weapon->getParticleSystem()->getParticleCount(), 0);
    EXPECT_EQ(weapon->getParticleSystem()->getEmissionRate(), 0.0f);
    EXPECT_EQ(weapon->getSpriteTrail()->numberOfActiveElements(), 0);
    // The trail counts its next element as a first one, so a new stroke isn't filled in from where
    // the old one stopped.
    EXPECT_TRUE(weapon->getSpriteTrail()->isFirstElement());
}

// --- steady play ---------------------------------------------------------------------------------

// A long stroke round and round the field: after a warm-up in which pools and buffers reach their
// size, no frame allocates, with any weapon.
TEST_F(MeleeWeaponTest, ASteadyStrokeAllocatesNothing) {
    // The types are numbered from 0 without gaps, so a cast of the counter reaches every weapon.
    for (int t = 0; t < MeleeWeaponTypes::numberOfMeleeWeaponTypes; ++t) {
        const Type type = static_cast<Type>(t);
        SCOPED_TRACE(MeleeWeaponTypes::toString(type));
        MeleeWeapon* weapon = makeWeapon(type);
        float angle = 0.0f;
        // The angle is captured by reference and carries on from one call to the next, so the
        // measured part continues the warm-up without a jump.
        auto stroke = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                // A full round takes about 70 frames, 6.28 / 0.09, with steps of about 23 to 27
                // units.
                angle += 0.09f;
                weapon->handleTouchMoved(
                    Vec2(512.0f + 300.0f * std::cos(angle), 384.0f + 250.0f * std::sin(angle)));
                frame();
            }
        };
        // Angle 0 on the ellipse, 512 + 300 = 812, so the first move is an ordinary step.
        weapon->handleTouchBegan(Vec2(812, 384));
        stroke(240);
        // The warm-up ran for 240 frames, over three rounds; the 120 counted here are nearly two
        // more. The counted part includes both the touch samples and the frames.
        EXPECT_EQ(morvek_test::countAllocations([&] { stroke(120); }), 0u);
        weapon->handleTouchEnded(Vec2(0, 0));
        layer_->removeChild(weapon, true);
    }
}

}  // namespace
