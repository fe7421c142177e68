/*
 * Drives a ZombieHeadManager through its pool of heads, its threat total, its miss count and its
 * life listeners. Most tests use the fixture's own manager of ten pooled heads and place heads by
 * hand, so that a single call can be judged. In play a head is spawned, update moves it and marks
 * it as entered, and clearActiveOutOfBoundsZombieHeads releases it once it has fallen out and
 * tells the listeners. The threat is a stored total, so a change made directly on a head needs
 * updateThreat before the total is read. The last test follows the same path on the director's
 * manager, down to the lives.
 */
#include "game/ZombieHeadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlayFieldFixture.h"
#include "alloc/AllocationCounter.h"
#include "director/GameDirector.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "game/LifeListener.h"

namespace {

using Morvek::LifeListener;
using Morvek::ZombieHead;
using Morvek::ZombieHeadManager;
using Morvek::ZombieHeadType;
using Morvek::ZombieHeadTypes;

// Writes every call into a shared journal, tagged with its name.
class JournalListener : public LifeListener {
public:
    // The journal is held by reference and must outlive the listener. Two listeners given the same
    // vector write into one sequence, which is what makes the order of calls between them visible.
    JournalListener(std::vector<std::string>& journal, const char* name)
        : journal_(journal), name_(name) {}
    bool addLife() override {
        journal_.push_back(name_ + " add");
        return true;
    }
    bool removeLife() override {
        journal_.push_back(name_ + " remove");
        return true;
    }

private:
    std::vector<std::string>& journal_;
    // Kept as a std::string because the entries are built with +, which does not join two
    // character pointers.
    std::string name_;
};

class ZombieHeadManagerTest : public morvek_test::PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the code
        // below would go on to use a scene that was never set up.
        if (IsSkipped()) {
            return;
        }
        // A fixed seed repeats the same types, spins and launch points in each run, so a failure
        // can be reproduced.
        KelUtilities::randomSeed(2024);
        layer_ = engine::Layer::create();
        scene()->addChild(layer_);
        manager_ = ZombieHeadManager::create(10, layer_);
        ASSERT_NE(manager_, nullptr);
        // This retain is paired with the release in TearDown and keeps the manager alive for the
        // whole test.
        manager_->retain();
        manager_->setDepth(4);
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when there may be no manager. The
        // release comes before the base TearDown so that the manager goes while the engine is
        // still up.
        if (manager_ != nullptr) {
            manager_->release();
        }
        PlayFieldFixture::TearDown();
    }

    // An active head of the type, placed and entered (or not) as asked.
    ZombieHead* headAt(ZombieHeadType type, float y, bool entered) {
        ZombieHead* head = manager_->activateZombieHead(type, 0);
        // Takes off a bucket that activation may have put on, so that a face counts with its plain
        // threat. The manager's total is then recomputed, because it was summed before this
        // change.
        head->setBucketVisible(false);
        manager_->updateThreat();
        // With the anchor in the centre, y is the middle of the head and its edges lie half a
        // height above and below.
        head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        head->setPosition(500.0f, y);
        // Heads placed here have not been through update, which would otherwise set this flag, so
        // the test sets it directly.
        head->setEnteredScene(entered);
        return head;
    }

    engine::Layer* layer_ = nullptr;
    ZombieHeadManager* manager_ = nullptr;
};

TEST_F(ZombieHeadManagerTest, ActivationReusesTheLastPooledHeadAndPreparesIt) {
    EXPECT_EQ(manager_->numberOfInactiveZombieHeads(), 10);
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), 0);
    EXPECT_EQ(manager_->getTarget(), layer_);
    ASSERT_TRUE(manager_->setZombieHeadScale(0.8f));

    // Index 9 is the last of the ten pooled heads. It is given stale flags first, so the checks
    // below prove that activation resets a head and does not merely hand it out.
    ZombieHead* last = manager_->getInactiveZombieHead(9);
    last->setColliding(true);
    last->setStatic(true);
    ZombieHead* head = manager_->activateZombieHead(ZombieHeadTypes::Rocker, 0);
    ASSERT_EQ(head, last);
    EXPECT_EQ(head->getType(), ZombieHeadTypes::Rocker);
    EXPECT_FALSE(head->isColliding());  // reset
    EXPECT_FALSE(head->isStatic());
    // Activation also draws a new spin, so a pooled head does not come out stationary as a plain
    // reset would leave it.
    EXPECT_NE(head->getRotationDirection(), Morvek::RotationDirections::Stationary);
    EXPECT_GE(head->getRotationSpeed(), ZombieHead::DEFAULT_MIN_ROTATION_SPEED);
    EXPECT_FLOAT_EQ(head->getScale(), 0.8f);
    EXPECT_EQ(head->getLocalZOrder(), 4);
    EXPECT_EQ(head->getParent(), layer_);
    EXPECT_EQ(manager_->getActiveZombieHead(0), head);
    EXPECT_EQ(manager_->numberOfInactiveZombieHeads(), 9);
    EXPECT_EQ(manager_->getThreat(), head->getThreat());

    // Ten pooled heads: the eleventh activation makes a new one.
    for (int i = 1; i < 11; ++i) {
        // Ten passes follow the one activation above. The first nine empty the pool and the tenth
        // has to create a head, which gives 11 active and 0 inactive.
        ASSERT_NE(manager_->activateZombieHead(ZombieHeadTypes::Brain, 0), nullptr);
    }
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), 11);
    EXPECT_EQ(manager_->numberOfInactiveZombieHeads(), 0);

    // A deactivated head goes back to the end of the pool and is the next one used.
    ZombieHead* third = manager_->getActiveZombieHead(2);
    // Deactivation goes by index in the active list. The pool was empty, so this head is now its
    // only entry and the next activation must return the same pointer.
    ASSERT_TRUE(manager_->deactivateZombieHead(2));
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_FALSE(manager_->hasActiveZombieHead(third));
    EXPECT_EQ(manager_->activateZombieHead(ZombieHeadTypes::Ribs, 0), third);
    // The valid indices run from 0 to the count minus one, so -1 and the count itself are the
    // nearest values on either side that must be refused.
    EXPECT_FALSE(manager_->deactivateZombieHead(-1));
    EXPECT_FALSE(manager_->deactivateZombieHead(manager_->numberOfActiveZombieHeads()));
    // A negative wave is refused with a null result, so callers have to check the pointer.
    EXPECT_EQ(manager_->activateZombieHeadWithRandomType(-1, true, true), nullptr);
}

TEST_F(ZombieHeadManagerTest, ThreatFollowsEveryActivationBucketAndRelease) {
    ZombieHead* bucket = headAt(ZombieHeadTypes::Clown, 300.0f, true);
    bucket->setBucketVisible(true);
    manager_->updateThreat();
    headAt(ZombieHeadTypes::Bomb, 300.0f, true);
    headAt(ZombieHeadTypes::Ribs, 300.0f, true);
    // The clown in a bucket counts 3, the bomb 4 and the ribs 1, which makes 8.
    EXPECT_EQ(manager_->getThreat(), 3 + 4 + 1);

    bucket->setBucketVisible(false);  // knocked off
    manager_->updateThreat();
    // Without its bucket the clown falls from 3 to 1, so the total drops from 8 to 6.
    EXPECT_EQ(manager_->getThreat(), 1 + 4 + 1);

    // Active heads keep their activation order, so the bomb is at index 1, between the clown and
    // the ribs. Releasing it takes its 4 off the total without a call to updateThreat.
    ASSERT_TRUE(manager_->deactivateZombieHead(1));  // the bomb
    EXPECT_EQ(manager_->getThreat(), 2);

    // Clearing empties the threat but keeps the misses; a reset clears both.
    headAt(ZombieHeadTypes::Rocker, -200.0f, true);
    manager_->clearActiveOutOfBoundsZombieHeads();
    ASSERT_EQ(manager_->numberOfMissedZombieHeads(), 1);
    manager_->clearActiveZombieHeads();
    EXPECT_EQ(manager_->getThreat(), 0);
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), 0);
    EXPECT_EQ(manager_->numberOfMissedZombieHeads(), 1);
    // The pointer can still be read because a cleared head returns to the pool and is not
    // destroyed.
    EXPECT_EQ(bucket->getParent(), nullptr);
    // Leaves one more miss on the count and one head on the field, so that the reset has both to
    // clear.
    headAt(ZombieHeadTypes::Rocker, -200.0f, true);
    manager_->clearActiveOutOfBoundsZombieHeads();
    headAt(ZombieHeadTypes::Rocker, 100.0f, true);
    manager_->reset();
    EXPECT_EQ(manager_->numberOfMissedZombieHeads(), 0);
    EXPECT_EQ(manager_->getThreat(), 0);
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), 0);
}

TEST_F(ZombieHeadManagerTest, FacesAndRibsThatFallOutAfterEnteringCostALifeAndBombsDoNot) {
    struct Case {
        const char* what;
        ZombieHeadType type;
        float y;  // in units of the head's height, 0 = bottom of the screen
        bool entered;
        bool released;
        bool missed;
    };
    // The anchor is central, so the top edge lies at (y + 0.5) heights. At -0.6 it is 0.1 heights
    // below the screen and the head is released, at -0.5 it lies exactly on the edge and the head
    // stays, and at -0.4 a strip is still visible. A head that has not entered stays even at -0.6,
    // or each launch would end at once.
    const Case cases[] = {
        {"face wholly below", ZombieHeadTypes::ShrunkenHead, -0.6f, true, true, true},
        {"ribs wholly below", ZombieHeadTypes::Ribs, -0.6f, true, true, true},
        {"bomb wholly below", ZombieHeadTypes::Bomb, -0.6f, true, true, false},
        {"face half visible", ZombieHeadTypes::Rocker, -0.4f, true, false, false},
        {"face just touching the edge", ZombieHeadTypes::Rocker, -0.5f, true, false, false},
        {"face just launched", ZombieHeadTypes::Brain, -0.6f, false, false, false},
        {"face high above the screen", ZombieHeadTypes::Clown, 5.0f, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> journal;
        JournalListener listener(journal, "director");
        ASSERT_TRUE(manager_->addLifeListener(&listener));
        // Clears the heads and misses of the previous case. The listener added just before stays
        // registered, as the journal check below relies on.
        manager_->reset();
        ZombieHead* head = headAt(c.type, 0.0f, c.entered);
        // The height depends on the type, so the position can only be worked out once the head has
        // been activated.
        head->setPositionY(c.y * head->getContentSize().height);
        EXPECT_EQ(manager_->clearActiveOutOfBoundsZombieHeads(), c.released ? 1 : 0);
        EXPECT_EQ(manager_->hasActiveZombieHead(head), !c.released);
        EXPECT_EQ(manager_->numberOfMissedZombieHeads(), c.missed ? 1 : 0);
        EXPECT_EQ(journal, c.missed ? std::vector<std::string>{"director remove"}
                                    : std::vector<std::string>{});
        // The listener lives on this pass's stack, so the manager must drop its pointer before the
        // pass ends.
        manager_->clearLifeListeners();
    }
}

TEST_F(ZombieHeadManagerTest, EveryListenerHearsOfEachMissInRegistrationOrder) {
    std::vector<std::string> journal;
    JournalListener first(journal, "first");
    JournalListener second(journal, "second");
    EXPECT_TRUE(manager_->addLifeListener(&first));
    EXPECT_TRUE(manager_->addLifeListener(&second));
    // A listener already in the list and a null one are both refused, so one miss cannot reach the
    // same listener twice.
    EXPECT_FALSE(manager_->addLifeListener(&first));
    EXPECT_FALSE(manager_->addLifeListener(nullptr));
    EXPECT_EQ(manager_->numberOfLifeListeners(), 2);
    EXPECT_EQ(manager_->indexOfLifeListener(&second), 1);
    EXPECT_EQ(manager_->getLifeListener(2), nullptr);

    // Two misses in one pass, with a head still in play between them.
    headAt(ZombieHeadTypes::Rocker, -200.0f, true);
    ZombieHead* kept = headAt(ZombieHeadTypes::Brain, 300.0f, true);
    headAt(ZombieHeadTypes::Ribs, -200.0f, true);
    // The active list is missed, kept, missed. Releasing heads during the pass must neither skip
    // the third one nor disturb the one in the middle.
    EXPECT_EQ(manager_->clearActiveOutOfBoundsZombieHeads(), 2);
    // Each miss goes round all the listeners before the next one is reported, so the names
    // alternate and do not come in pairs.
    EXPECT_EQ(journal, (std::vector<std::string>{"first remove", "second remove", "first remove",
                                                 "second remove"}));
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), 1);
    EXPECT_EQ(manager_->getActiveZombieHead(0), kept);
    EXPECT_EQ(manager_->numberOfMissedZombieHeads(), 2);

    journal.clear();
    manager_->notifyLifeGained();
    EXPECT_EQ(journal, (std::vector<std::string>{"first add", "second add"}));
    EXPECT_TRUE(manager_->removeLifeListener(&first));
    EXPECT_FALSE(manager_->removeLifeListener(&first));
    // Once the first listener is gone the second moves down to index 0, so index 1 is now out of
    // range and index 0 removes the last one.
    EXPECT_FALSE(manager_->removeLifeListener(1));
    EXPECT_TRUE(manager_->removeLifeListener(0));
    EXPECT_EQ(manager_->numberOfLifeListeners(), 0);
}

TEST_F(ZombieHeadManagerTest, HeadsAreLaunchedFromJustBelowTheScreenTowardsTheMiddleOfTheTop) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (int i = 0; i < 200; ++i) {
        manager_->spawnZombieHeadsWithRandomTypes(1, 20, true, true);
        // A new head goes to the end of the active list. Nothing is released in this loop, so the
        // last entry is the head just spawned.
        ZombieHead* head = manager_->getActiveZombieHead(manager_->numberOfActiveZombieHeads() - 1);
        ASSERT_NE(head, nullptr);
        const engine::Vec2 p = head->getPosition();
        EXPECT_EQ(head->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The centre lies half a height below zero, so the top edge starts exactly on the bottom
        // of the screen.
        EXPECT_FLOAT_EQ(p.y, -head->getContentSize().height * 0.5f);
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, window.width);
        const engine::Vec2 v = head->getVelocity();
        // The small factors here and below leave room for float rounding when a speed at the limit
        // is worked back from the velocity.
        EXPECT_GE(head->getSpeed(), KelUtilities::scaleValue(1000.0f) * 0.9999f);
        EXPECT_LE(head->getSpeed(), KelUtilities::scaleValue(1200.0f) * 1.0001f);
        // Following the launch direction, the head crosses the top edge in its middle half.
        ASSERT_GT(v.y, 0.0f);
        // Extends the launch direction as a straight line, without gravity. From (100, -50) with
        // velocity (300, 900) in a window 768 high, the top is reached after 818 / 900 s at x =
        // 100 + 272.7 = 372.7. The division needs v.y above zero, hence the assertion before it.
        const float xAtTop = p.x + v.x * (window.height - p.y) / v.y;
        EXPECT_GE(xAtTop, window.width * 0.25f - 0.1f);
        EXPECT_LE(xAtTop, window.width * 0.75f + 0.1f);
        EXPECT_EQ(head->getHitPoints(), head->getTotalHitPoints());
        EXPECT_FALSE(head->hasEnteredScene());
    }
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), 200);
    const int before = manager_->numberOfActiveZombieHeads();
    // A negative wave spawns nothing, whatever the count asked for, while wave 0 is valid and adds
    // all three.
    manager_->spawnZombieHeadsWithRandomTypes(3, -1, true, true);
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), before);
    manager_->spawnZombieHeadsWithRandomTypes(3, 0, true, true);
    EXPECT_EQ(manager_->numberOfActiveZombieHeads(), before + 3);
}

TEST_F(ZombieHeadManagerTest, ALaunchedHeadCountsAsEnteredOnlyOnceItsBottomEdgeIsUp) {
    manager_->spawnZombieHeadsWithRandomTypes(1, 0, false, false);
    ZombieHead* head = manager_->getActiveZombieHead(0);
    ASSERT_NE(head, nullptr);
    const float half = head->getContentSize().height * 0.5f;
    head->setPosition(500.0f, -3.0f * half);  // wholly below, on its way up
    // A step of 0.1 s at this speed raises the head by one half height, so the centre passes -2,
    // -1 and 0 halves. Even at the last of these, half in view, it must not count as entered.
    head->setVelocity(0.0f, half * 10.0f);
    for (int frame = 0; frame < 3; ++frame) {
        manager_->update(0.1f);
        EXPECT_EQ(manager_->clearActiveOutOfBoundsZombieHeads(), 0) << "frame " << frame;
        EXPECT_FALSE(head->hasEnteredScene()) << "frame " << frame;
    }
    // Its bottom edge exactly on the bottom of the screen is not above it yet.
    head->setVelocity(0.0f, 0.0f);
    head->setPositionY(half);
    manager_->update(0.1f);
    EXPECT_FALSE(head->hasEnteredScene());
    head->setPositionY(half + 0.5f);
    manager_->update(0.1f);
    EXPECT_TRUE(head->hasEnteredScene());
    // Once in, falling out again is a miss.
    head->setPositionY(-half - 0.5f);
    EXPECT_EQ(manager_->clearActiveOutOfBoundsZombieHeads(), 1);
    EXPECT_EQ(manager_->numberOfMissedZombieHeads(), 1);
    manager_->spawnZombieHeadsWithRandomTypes(1, 0, false, false);
    head = manager_->getActiveZombieHead(0);
    // Paused or disabled, the manager moves nothing.
    const engine::Vec2 at = head->getPosition();
    manager_->setPaused(true);
    manager_->update(0.5f);
    EXPECT_EQ(head->getPosition(), at);
    manager_->setPaused(false);
    // The pause is lifted first, so that only the disabled state can be what holds the head here.
    manager_->disable();
    manager_->update(0.5f);
    EXPECT_EQ(head->getPosition(), at);
}

TEST_F(ZombieHeadManagerTest, SpawnedTypesHonourTheRibsAndBombSwitches) {
    struct Case {
        int wave;
        bool ribs;
        bool bombs;
    };
    const Case cases[] = {{0, false, true},
                          {20, false, true},
                          {20, true, false},
                          {20, false, false},
                          {5, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "wave " << c.wave << " ribs " << c.ribs << " bombs " << c.bombs);
        // Empties the active list, so that spawn number i of this case is found at index i below.
        manager_->reset();
        int ribs = 0;
        int bombs = 0;
        int buckets = 0;
        for (int i = 0; i < 400; ++i) {
            manager_->spawnZombieHeadsWithRandomTypes(1, c.wave, c.ribs, c.bombs);
            const ZombieHead* head = manager_->getActiveZombieHead(i);
            ribs += head->isZombieRibs() ? 1 : 0;
            bombs += head->isBomb() ? 1 : 0;
            buckets += head->isBucketVisible() ? 1 : 0;
            // Reads as an implication: if a bucket is visible, the head must be a face.
            EXPECT_TRUE(!head->isBucketVisible() || head->isZombieHead());
        }
        // Only presence or absence is checked, which takes many draws: at about 2.5 % bombs in
        // wave 0, 400 spawns give around ten.
        EXPECT_EQ(ribs > 0, c.ribs);
        EXPECT_EQ(bombs > 0, c.bombs);
        EXPECT_GT(buckets, 0);
        int threat = 0;
        for (int i = 0; i < manager_->numberOfActiveZombieHeads(); ++i) {
            threat += manager_->getActiveZombieHead(i)->getThreat();
        }
        // The sum over the heads is compared without calling updateThreat, so spawning itself must
        // keep the total current, buckets included.
        EXPECT_EQ(manager_->getThreat(), threat);
    }
}

TEST_F(ZombieHeadManagerTest, TheHeadScaleReachesActiveAndLaterHeads) {
    ZombieHead* early = manager_->activateZombieHead(ZombieHeadTypes::Clown, 0);
    // A refused scale leaves the old one in force, both in the manager and on the active heads.
    EXPECT_FALSE(manager_->setZombieHeadScale(-0.5f));
    EXPECT_FLOAT_EQ(manager_->getZombieHeadScale(), 1.0f);
    ASSERT_TRUE(manager_->setZombieHeadScale(1.5f));
    EXPECT_FLOAT_EQ(early->getScale(), 1.5f);
    EXPECT_FLOAT_EQ(manager_->activateZombieHead(ZombieHeadTypes::Clown, 0)->getScale(), 1.5f);
    ASSERT_TRUE(manager_->resetZombieHeadScale());
    EXPECT_FLOAT_EQ(early->getScale(), 1.0f);
}

TEST_F(ZombieHeadManagerTest, SteadyPlayFromThePoolAllocatesNothing) {
    // Warm up: every head has been out once and the lists have grown to their size.
    for (int i = 0; i < 8; ++i) {
        // Eight heads stay within the pool of ten, so no round has to create one.
        manager_->spawnZombieHeadsWithRandomTypes(1, 10, true, true);
    }
    manager_->clearActiveZombieHeads();
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 8; ++i) {
                manager_->spawnZombieHeadsWithRandomTypes(1, 10, true, true);
            }
            for (int frame = 0; frame < 10; ++frame) {
                manager_->update(1.0f / 60.0f);
                manager_->clearActiveOutOfBoundsZombieHeads();
            }
            // The list shrinks with each call, so index 0 is valid until it is empty.
            while (manager_->numberOfActiveZombieHeads() > 0) {
                manager_->deactivateZombieHead(0);
            }
        }
    });
    EXPECT_EQ(allocations, 0u);
}

}  // namespace

namespace {

TEST_F(ZombieHeadManagerTest, ALaunchedHeadRisesFallsAndIsMissedOnceCostingTheDirectorALife) {
    Morvek::GameDirector* director = startDirector(31);
    ASSERT_NE(director, nullptr);
    ZombieHeadManager* heads = director->getZombieHeadManager();
    ASSERT_NE(heads, nullptr);
    // The lives can only fall below if the director is registered, so this is checked before any
    // head is flown.
    ASSERT_TRUE(heads->hasLifeListener(director));
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    struct Case {
        ZombieHeadType type;
        int livesLost;
    };
    const Case cases[] = {
        {ZombieHeadTypes::Clown, 1}, {ZombieHeadTypes::Ribs, 1}, {ZombieHeadTypes::Bomb, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ZombieHeadTypes::toString(c.type));
        heads->reset();
        ASSERT_TRUE(director->setLives(3));
        // Launch one head as the spawner does, then give it the case's type.
        heads->spawnZombieHeadsWithRandomTypes(1, 0, false, false);
        ZombieHead* head = heads->getActiveZombieHead(0);
        ASSERT_NE(head, nullptr);
        head->setType(c.type);
        // A change of type keeps a bucket drawn at the spawn, so it is taken off here. Type and
        // bucket both changed after the threat was summed, hence the recount.
        head->setBucketVisible(false);
        heads->updateThreat();

        float highest = head->getPositionY();
        int frames = 0;
        // The limit of 600 frames, or 10 s, ends the loop if a head is never released, and the
        // check after it then reports the failure.
        while (heads->numberOfActiveZombieHeads() > 0 && frames < 60 * 10) {
            heads->update(1.0f / 60.0f);
            heads->clearActiveOutOfBoundsZombieHeads();
            // The head may just have gone back to the pool, but it still exists, and the maximum
            // keeps the peak already reached.
            highest = std::max(highest, head->getPositionY());
            ++frames;
        }
        EXPECT_EQ(heads->numberOfActiveZombieHeads(), 0) << "still flying after 10 s";
        // Up to somewhere in the upper part of the screen and back, within about 2.5 s.
        EXPECT_GT(highest, window.height * 0.4f);
        EXPECT_GT(frames, 60);
        EXPECT_LT(frames, 60 * 3);
        EXPECT_EQ(heads->numberOfMissedZombieHeads(), c.livesLost);
        EXPECT_EQ(director->numberOfLives(), 3 - c.livesLost);
        EXPECT_EQ(heads->getThreat(), 0);
    }
}

}  // namespace
