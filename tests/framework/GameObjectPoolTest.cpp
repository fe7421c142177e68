/*
 * Exercises the object pool through a tiny entity and a tiny pool, checking which entity is handed
 * out, in what state, and who holds references to it. The fixture builds a pool of three over a
 * layer and then drains the autorelease pool, so the reference counts a test reads are not blurred
 * by creation. Tokens write to a shared journal, which shows the order of steps inside an
 * activation, and to a shared living count, which shows leaks and deferred destruction. Later
 * tests put the pool inside a running scene, where leaving the scene empties it, and count
 * allocations during steady reuse.
 */
#include "framework/scene/GameObjectPool.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// What happened to the tiny entities, in order, across the whole test.
std::vector<std::string> journal;
// Off where allocations are counted: the records themselves allocate.
bool recording = true;
// Raised in the constructor and lowered in the destructor, so a token whose init fails and is
// deleted balances out too. It is shared by the whole test program run, hence the fixture's check
// that it is back at zero.
int livingTokens = 0;

// Entity that keeps a record of what the pool does to it: resets, pause calls, update time and the
// type given on activation.
class Token : public GameObject {
public:
    static Token* create(int type) {
        Token* token = new (std::nothrow) Token();
        if (token != nullptr && token->init()) {
            token->type = type;
            // Hands the creation reference to the autorelease pool. Whoever wants to keep the
            // token must retain it before the next clear().
            token->autorelease();
            return token;
        }
        // Reached with null after a failed allocation or with an object whose init failed;
        // deleting null does nothing, so one path serves both.
        delete token;
        return nullptr;
    }
    Token() { ++livingTokens; }
    ~Token() override { --livingTokens; }

    // The counter goes up even while recording is off, since an int costs no allocation.
    void reset() override {
        if (recording) {
            journal.push_back("reset");
        }
        ++resets;
    }
    // Notes the call first and then forwards it, so a call that changes nothing is visible as well
    // and the base still sets its flag.
    void setPaused(bool paused) override {
        if (recording) {
            pausedCalls.push_back(paused);
        }
        GameObject::setPaused(paused);
    }
    void update(float dt) override {
        GameObject::update(dt);
        updatedFor += dt;
    }

    // Starts at -1, becomes 99 for a token made by the pool below, and takes the caller's type on
    // activation.
    int type = -1;
    int resets = 0;
    float updatedFor = 0.0f;
    std::vector<bool> pausedCalls;
};

// A pool that only adds its own names and steps, as the game's pools do.
class TokenPool : public GameObjectPool<Token> {
public:
    // The entities are made from init, after the constructor has finished, so the virtual
    // createEntity() already resolves to this class's override.
    static TokenPool* create(int count, engine::Node* target) {
        TokenPool* pool = new (std::nothrow) TokenPool();
        if (pool != nullptr && pool->init(count, target)) {
            pool->autorelease();
            return pool;
        }
        delete pool;
        return nullptr;
    }

    using GameObjectPool<Token>::init;
    // Declaring an init here would hide the base class's overloads; the using-declaration above
    // keeps them visible.
    virtual bool init(int count, engine::Node* target) { return initPool(count, target); }

    // The lambda logs depth and parent before setting the type, which lets a test see the token as
    // it is between reset and attachment. It captures by reference, so it has to run before this
    // call returns.
    Token* activateToken(int type) {
        return activateEntity([&](Token* token) {
            journal.push_back("type " + std::to_string(type) + " at z " +
                              std::to_string(token->getLocalZOrder()) +
                              (token->getParent() == nullptr ? " detached" : " attached"));
            token->type = type;
        });
    }
    // Without journal entries, for allocation counts.
    Token* activateQuietly(int type) {
        return activateEntity([type](Token* token) { token->type = type; });
    }
    // Returns how many active tokens matched and were sent back to the idle list.
    int clearTokensOfType(int type) {
        return deactivateEntitiesWhere([&](Token* token) { return token->type == type; });
    }

    // Counts creations that were let through, which tells a new token from a reused one.
    int created = 0;
    bool failCreation = false;

protected:
    // Type 99 is a placeholder: a token that still shows it was not prepared by an activation. The
    // result is autoreleased, so the pool must retain it to keep it past the next clear().
    Token* createEntity() override {
        if (failCreation) {
            return nullptr;
        }
        ++created;
        return Token::create(99);
    }
};

class GameObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // Set again for each test because the allocation test switches it off and leaves it off.
        recording = true;
        target_ = engine::Layer::create();
        target_->retain();
        pool_ = TokenPool::create(3, target_);
        ASSERT_NE(pool_, nullptr);
        // The fixture's own reference. Without it the clear() below would destroy the pool that
        // create() has just autoreleased.
        pool_->retain();
        // Only the pool's references remain on the entities made in advance.
        engine::AutoreleasePool::getInstance()->clear();
    }
    void TearDown() override {
        pool_->release();
        target_->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
        // Read last, after the fixture, the autorelease pool and the director have all let go of
        // what they held.
        EXPECT_EQ(livingTokens, 0) << "a token leaked";
    }

    // The returned pointers are not retained; they stay valid for as long as the pool or a parent
    // holds the tokens.
    std::vector<Token*> activate(int n, int type = 1) {
        std::vector<Token*> tokens;
        for (int i = 0; i < n; ++i) {
            tokens.push_back(pool_->activateToken(type));
        }
        return tokens;
    }

    engine::Layer* target_ = nullptr;
    TokenPool* pool_ = nullptr;
};

TEST_F(GameObjectPoolTest, InitMakesTheCountInAdvanceAndNoneForNonPositiveCounts) {
    EXPECT_EQ(pool_->numberOfInactiveEntities(), 3);
    EXPECT_EQ(pool_->numberOfActiveEntities(), 0);
    EXPECT_EQ(pool_->created, 3);
    EXPECT_EQ(pool_->getTarget(), target_);
    EXPECT_TRUE(pool_->isEnabled());
    for (int count : {0, -4}) {
        // A count of 0 or -4 still gives a usable pool, and a null target is accepted at this
        // point.
        TokenPool* empty = TokenPool::create(count, nullptr);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->numberOfInactiveEntities(), 0) << count;
        EXPECT_EQ(empty->created, 0) << count;
    }
}

TEST_F(GameObjectPoolTest, ActivationResetsThenPreparesThenAttachesAtTheSystemDepth) {
    pool_->setDepth(3);
    Token* token = pool_->activateToken(7);
    ASSERT_NE(token, nullptr);
    // The pool's own step runs after reset and before the depth and the attachment.
    EXPECT_EQ(journal, (std::vector<std::string>{"reset", "type 7 at z 0 detached"}));
    // 7 replaced the placeholder 99. The journal showed z 0 although the pool's depth was already
    // 3, so the depth is applied after the pool's own step.
    EXPECT_EQ(token->type, 7);
    EXPECT_EQ(token->getLocalZOrder(), 3);
    EXPECT_EQ(token->getParent(), target_);
    EXPECT_EQ(pool_->getActiveEntity(0), token);
    EXPECT_EQ(pool_->numberOfInactiveEntities(), 2);
}

TEST_F(GameObjectPoolTest, ActivationReusesTheLastInactiveAndGrowsPastTheInitialCount) {
    // Index 2 is the end of the three idle tokens, and activation takes from that end.
    Token* last = pool_->getInactiveEntity(2);
    EXPECT_EQ(pool_->activateToken(1), last);

    std::vector<Token*> more = activate(4);  // two reused, then two new
    // Three made in advance plus two new ones. One token was active before the four calls, hence
    // five active afterwards.
    EXPECT_EQ(pool_->created, 5);
    EXPECT_EQ(pool_->numberOfActiveEntities(), 5);
    EXPECT_EQ(pool_->numberOfInactiveEntities(), 0);

    // Most recently deactivated first.
    ASSERT_TRUE(pool_->deactivateEntity(more[0]));
    ASSERT_TRUE(pool_->deactivateEntity(more[2]));
    // The idle list is now more[0], more[2]. Taking from the end gives more[2] and then more[0],
    // and the creation count stays at 5.
    EXPECT_EQ(pool_->activateToken(2), more[2]);
    EXPECT_EQ(pool_->activateToken(2), more[0]);
    EXPECT_EQ(pool_->created, 5);
}

TEST_F(GameObjectPoolTest, ActivationFromAnEmptyPoolCreatesAndNullOnlyWhenCreationFails) {
    TokenPool* empty = TokenPool::create(0, target_);
    // Needed because the clear() further down would otherwise destroy this local pool in the
    // middle of the test.
    empty->retain();
    Token* token = empty->activateToken(4);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(empty->created, 1);
    // Drops the creation reference, so the count that follows shows the lasting holders alone.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(token->getReferenceCount(), 2u);  // the pool's and the target's
    // With nothing idle and creation refused, activation has to return null and must not put a
    // null into the active list, which stays at one.
    empty->failCreation = true;
    EXPECT_EQ(empty->activateToken(4), nullptr);
    EXPECT_EQ(empty->numberOfActiveEntities(), 1);
    empty->release();
}

TEST_F(GameObjectPoolTest, DeactivationOutOfRangeChangesNothing) {
    std::vector<Token*> tokens = activate(2);
    // With two active tokens the valid indexes are 0 and 1, so 2 tests the position just past the
    // end.
    for (int index : {-1, 2, 100}) {
        EXPECT_FALSE(pool_->deactivateEntity(index)) << index;
    }
    EXPECT_FALSE(pool_->deactivateEntity(static_cast<const Token*>(nullptr)));
    // A living token that this pool does not hold: the search finds nothing and both lists stay as
    // they were.
    Token* stranger = Token::create(0);
    EXPECT_FALSE(pool_->deactivateEntity(stranger));
    EXPECT_EQ(pool_->numberOfActiveEntities(), 2);
    EXPECT_EQ(pool_->numberOfInactiveEntities(), 1);
    EXPECT_EQ(tokens[0]->getParent(), target_);
    EXPECT_EQ(tokens[1]->getParent(), target_);
}

TEST_F(GameObjectPoolTest, DeactivationDetachesWithCleanupAndKeepsTheOthersInOrder) {
    std::vector<Token*> tokens = activate(3);
    // Five seconds long, so the action is certainly still running when the token is deactivated.
    // Detaching without cleanup would leave the count at 1.
    tokens[1]->runAction(engine::MoveBy::create(5.0f, engine::Vec2(10, 0)));
    ASSERT_EQ(tokens[1]->getNumberOfRunningActions(), 1);

    // Removing index 1 moves tokens[2] from index 2 to 1. An index kept by a caller is therefore
    // stale after a deactivation.
    ASSERT_TRUE(pool_->deactivateEntity(1));
    EXPECT_EQ(tokens[1]->getParent(), nullptr);
    EXPECT_EQ(tokens[1]->getNumberOfRunningActions(), 0);
    EXPECT_EQ(pool_->getInactiveEntity(pool_->numberOfInactiveEntities() - 1), tokens[1]);
    EXPECT_EQ(pool_->getActiveEntity(0), tokens[0]);
    EXPECT_EQ(pool_->getActiveEntity(1), tokens[2]);
    EXPECT_EQ(pool_->indexOfActiveEntity(tokens[2]), 1);
    EXPECT_FALSE(pool_->hasActiveEntity(tokens[1]));
    // Two tokens remain, so index 2 is now past the end and gives null, just as -1 does.
    EXPECT_EQ(pool_->getActiveEntity(2), nullptr);
    EXPECT_EQ(pool_->getActiveEntity(-1), nullptr);
    EXPECT_EQ(tokens[1]->getReferenceCount(), 1u);  // only the pool's
}

TEST_F(GameObjectPoolTest, ClearActiveReturnsEveryoneInOrder) {
    std::vector<Token*> tokens = activate(3);
    // The three activations had emptied the idle list, so after the reset it holds just these
    // tokens, in activation order.
    pool_->reset();
    EXPECT_EQ(pool_->numberOfActiveEntities(), 0);
    ASSERT_EQ(pool_->numberOfInactiveEntities(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool_->getInactiveEntity(i), tokens[static_cast<std::size_t>(i)]);
        EXPECT_EQ(tokens[static_cast<std::size_t>(i)]->getParent(), nullptr);
    }
    EXPECT_EQ(target_->getChildrenCount(), 0u);
}

TEST_F(GameObjectPoolTest, CollectionPassExaminesTheSameIndexAgainAfterARemoval) {
    pool_->activateToken(5);
    pool_->activateToken(5);
    Token* keep = pool_->activateToken(1);
    pool_->activateToken(5);
    pool_->activateToken(5);
    // The types are 5, 5, 1, 5, 5. A pass that moved on after each removal would take index 0,
    // skip the token that slid into its place, and remove two in all instead of four.
    EXPECT_EQ(pool_->clearTokensOfType(5), 4);
    ASSERT_EQ(pool_->numberOfActiveEntities(), 1);
    EXPECT_EQ(pool_->getActiveEntity(0), keep);
    EXPECT_EQ(target_->getChildrenCount(), 1u);
}

TEST_F(GameObjectPoolTest, DepthIsPassedOnOnlyWhenItChanges) {
    std::vector<Token*> tokens = activate(2);
    pool_->setDepth(4);
    EXPECT_EQ(tokens[0]->getLocalZOrder(), 4);
    EXPECT_EQ(tokens[1]->getLocalZOrder(), 4);
    // A depth set straight on one token serves as a marker: it would fall back to 4 if the next
    // call were passed on.
    tokens[0]->setLocalZOrder(9);
    pool_->setDepth(4);  // same value: the entities are left alone
    EXPECT_EQ(tokens[0]->getLocalZOrder(), 9);
    EXPECT_EQ(pool_->getDepth(), 4);
}

TEST_F(GameObjectPoolTest, PausedIsPassedOnOnlyWhenItChanges) {
    std::vector<Token*> tokens = activate(2);
    // Drops whatever calls activation made, so that the lists hold just what the pool passes on
    // from here.
    tokens[0]->pausedCalls.clear();
    tokens[1]->pausedCalls.clear();
    pool_->setPaused(false);  // unchanged
    EXPECT_TRUE(tokens[0]->pausedCalls.empty());
    pool_->pause();
    pool_->setPaused(true);  // unchanged
    EXPECT_EQ(tokens[0]->pausedCalls, (std::vector<bool>{true}));
    EXPECT_EQ(tokens[1]->pausedCalls, (std::vector<bool>{true}));
    pool_->togglePaused();
    EXPECT_EQ(tokens[1]->pausedCalls, (std::vector<bool>{true, false}));
}

TEST_F(GameObjectPoolTest, UpdateReachesActiveEntitiesOnlyWhileEnabledAndRunning) {
    std::vector<Token*> tokens = activate(2);
    Token* idle = pool_->getInactiveEntity(0);
    pool_->update(0.5f);
    EXPECT_EQ(tokens[0]->updatedFor, 0.5f);
    EXPECT_EQ(tokens[1]->updatedFor, 0.5f);
    EXPECT_EQ(idle->updatedFor, 0.0f);

    // The first blocked update runs while disabled, the second while enabled but paused, so each
    // condition is tested by itself. The sum stays at 0.5.
    pool_->disable();
    pool_->update(1.0f);
    pool_->enable();
    pool_->pause();
    pool_->update(1.0f);
    EXPECT_EQ(tokens[0]->updatedFor, 0.5f);
}

TEST_F(GameObjectPoolTest, TargetChangesMoveTheActiveEntities) {
    std::vector<Token*> tokens = activate(2);
    engine::Layer* other = engine::Layer::create();
    pool_->setTarget(other);
    EXPECT_EQ(target_->getChildrenCount(), 0u);
    EXPECT_EQ(tokens[0]->getParent(), other);
    EXPECT_EQ(tokens[1]->getParent(), other);

    pool_->clearTarget();  // detached, but the target is kept for the next activation
    EXPECT_EQ(other->getChildrenCount(), 0u);
    EXPECT_EQ(pool_->getTarget(), other);
    EXPECT_EQ(pool_->activateToken(3)->getParent(), other);

    pool_->setTarget(nullptr);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // The two first tokens and the one activated above stay active although none of them has a
    // parent now.
    EXPECT_EQ(pool_->numberOfActiveEntities(), 3);
    EXPECT_EQ(pool_->activateToken(3)->getParent(), nullptr);
    // Deactivation also works for a token that is attached nowhere.
    EXPECT_TRUE(pool_->deactivateEntity(0));
}

TEST_F(GameObjectPoolTest, InactiveListOwnsWhatItHolds) {
    EXPECT_FALSE(pool_->addInactiveEntity(nullptr));
    Token* extra = Token::create(2);
    ASSERT_TRUE(pool_->addInactiveEntity(extra));
    EXPECT_EQ(extra->getReferenceCount(), 2u);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(extra->getReferenceCount(), 1u);  // the pool's reference keeps it

    EXPECT_FALSE(pool_->removeInactiveEntity(-1));
    // The added token makes four idle ones, so the last valid index is 3.
    EXPECT_FALSE(pool_->removeInactiveEntity(4));
    EXPECT_EQ(pool_->getInactiveEntity(4), nullptr);
    const int before = livingTokens;
    // Index 3 is the added token. The pool held its last reference, so removal destroys it at once
    // and the living count drops from 4 to 3.
    ASSERT_TRUE(pool_->removeInactiveEntity(3));
    EXPECT_EQ(livingTokens, before - 1);
    pool_->clearInactiveEntities();
    EXPECT_EQ(pool_->numberOfInactiveEntities(), 0);
    EXPECT_EQ(livingTokens, 0);
}

TEST_F(GameObjectPoolTest, LeavingTheSceneGivesUpEveryEntityAtTheEndOfTheFrame) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(target_);
    target_->addChild(pool_);  // the system sits in its own target, as the director does
    activate(2);
    ASSERT_EQ(livingTokens, 3);
    // The pool itself and its two active tokens; the idle third has no parent.
    ASSERT_EQ(target_->getChildrenCount(), 3u);

    // Leaving the scene empties both lists and takes the tokens out of the target as well, not
    // just the pool.
    pool_->removeFromParentAndCleanup(true);
    EXPECT_EQ(pool_->numberOfActiveEntities(), 0);
    EXPECT_EQ(pool_->numberOfInactiveEntities(), 0);
    EXPECT_EQ(target_->getChildrenCount(), 0u);
    EXPECT_TRUE(pool_->isPaused());
    EXPECT_EQ(livingTokens, 3);  // deferred: still alive during this frame
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(livingTokens, 0);
}

TEST_F(GameObjectPoolTest, WholeSceneExitWithSystemInsideItsTargetIsSafe) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(target_);
    // With this order the pool gives up its tokens while the exit of the whole scene is still
    // under way.
    target_->addChild(pool_, -1);  // drawn first: exits before the entities
    activate(3);
    // The fixture's references keep pool_ and target_ alive past this call, so they can still be
    // examined.
    engine::Director::resetForTests();  // the running scene exits and is released
    EXPECT_EQ(pool_->numberOfActiveEntities(), 0);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(livingTokens, 0);
}

TEST_F(GameObjectPoolTest, SteadyReuseInARunningSceneAllocatesNothing) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(target_);
    auto frame = [&] {
        // A frame of play: a burst of spawns, the update, and the clean-up pass.
        for (int i = 0; i < 3; ++i) {
            // The quiet form is needed here: the journal strings of activateToken() would be
            // counted as allocations.
            pool_->activateQuietly(5);
        }
        pool_->update(0.016f);
        pool_->clearTokensOfType(5);
    };
    // Must come before the warm-up, or reset() would go on adding to the journal.
    recording = false;
    frame();  // warm-up: lists and the target's children reach their size
    EXPECT_EQ(morvek_test::countAllocations([&] {
                  for (int i = 0; i < 50; ++i) {
                      frame();
                  }
              }),
              0u);
    // Fifty-one frames of three spawns each were served by the three tokens made in advance.
    EXPECT_EQ(pool_->created, 3);
}

// Runs without the fixture, whose own reference would keep the pool alive.
TEST(GameObjectPoolLifetime, DestroyingAPoolThatNeverExitedReleasesItsEntities) {
    livingTokens = 0;
    {
        TokenPool* pool = TokenPool::create(4, nullptr);
        ASSERT_NE(pool, nullptr);
        // Leaves one token active and three idle, so destruction has to release both lists.
        pool->activateToken(1);
        engine::AutoreleasePool::getInstance()->clear();  // destroys the pool
    }
    // A second pass for references that the pool's destruction may itself have handed to the
    // autorelease pool.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(livingTokens, 0);
}

}  // namespace
