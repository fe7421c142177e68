/*
 * Checks who receives a touch, in what order, and when a listener stops receiving it. Each test
 * attaches logging listeners to nodes of the fixture's scene or to fixed priorities, sends touches
 * straight to the dispatcher, and compares the log with an expected list. A listener claims a
 * touch by returning true from onTouchBegan, and only then gets the later phases, so the order of
 * the began entries shows who was asked and the rest shows who claimed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Event;
using engine::EventDispatcher;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::Touch;
using Code = engine::EventTouch::EventCode;

// Adds the helpers that build listeners, nodes and touches, and the log they share.
class EventDispatcherTest : public morvek_test::EngineFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A listener that logs "<name> <phase>" and claims when `claims` is true.
    EventListenerTouchOneByOne* logging(const std::string& name, bool claims, bool swallows) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // name and claims are captured by value, since the callbacks run long after this call has
        // returned. Only the log is reached through the fixture.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_.push_back(name + " began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) {
            log_.push_back(name + " cancelled");
        };
        return listener;
    }

    Node* nodeAt(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Sends one Touch object through all its phases, as claims are followed from began to the last
    // phase. Passing CANCELLED replaces the normal end.
    void touchSequence(Code last = Code::ENDED) {
        Touch* touch = Touch::create();
        touch->setTouchInfo(0, 10, 10);
        dispatcher()->dispatchTouch(Code::BEGAN, touch);
        touch->moveTo(20, 10);
        dispatcher()->dispatchTouch(Code::MOVED, touch);
        dispatcher()->dispatchTouch(last, touch);
    }

    std::vector<std::string> log_;
};

TEST_F(EventDispatcherTest, SwallowedTouchDoesNotReachTheNodeBelow) {
    Node* below = nodeAt(scene(), 0);
    Node* above = nodeAt(scene(), 1);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("below", true, false), below);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("above", true, true), above);
    touchSequence();
    // The node below would have claimed too, but it is not even asked: the upper listener both
    // claims and swallows.
    EXPECT_EQ(log_, (std::vector<std::string>{"above began", "above moved", "above ended"}));
}

TEST_F(EventDispatcherTest, WithoutSwallowingTheTopmostIsAskedFirstAndOnlyClaimersFollowTheTouch) {
    Node* bottom = nodeAt(scene(), 0);
    Node* middle = nodeAt(scene(), 0);  // same z, added later: drawn later, so above bottom
    Node* top = nodeAt(bottom, 5);      // child of bottom, but bottom's subtree is drawn first
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("bottom", true, false), bottom);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("middle", false, false), middle);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("top", true, false), top);
    touchSequence();
    // Drawing goes bottom, top, middle, and touches are asked in reverse. The z of 5 counts only
    // among the children of bottom, so it does not lift top over middle. Middle declines, so it is
    // missing from the later phases.
    EXPECT_EQ(log_,
              (std::vector<std::string>{"middle began", "top began", "bottom began", "top moved",
                                        "bottom moved", "top ended", "bottom ended"}));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    Node* node = nodeAt(scene(), 0);
    dispatcher()->addEventListenerWithFixedPriority(logging("late", false, false), 10);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("scene", false, false), node);
    dispatcher()->addEventListenerWithFixedPriority(logging("early", false, false), -5);
    dispatcher()->addEventListenerWithFixedPriority(logging("earliest", false, false), -50);
    touchSequence();
    // Lower numbers go first, and the scene graph sits where 0 would be: -50, -5, the node, 10.
    // Nobody claims, so there are no moved or ended entries.
    EXPECT_EQ(log_, (std::vector<std::string>{"earliest began", "early began", "scene began",
                                              "late began"}));
    // Zero is the scene graph's own place, so it is refused as a fixed priority.
    EXPECT_FALSE(dispatcher()->addEventListenerWithFixedPriority(logging("zero", true, false), 0));
}

TEST_F(EventDispatcherTest, ListenersOfPausedOrDetachedNodesAreSkipped) {
    Node* paused = nodeAt(scene(), 1);
    Node* detached = Node::create();
    // This node has no parent to hold it, so the test keeps its own reference until the end.
    detached->retain();
    Node* active = nodeAt(scene(), 0);
    // Both this listener and the detached one would claim and swallow, so if either were asked,
    // the active one would log nothing.
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("paused", true, true), paused);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("detached", true, true), detached);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("active", true, false), active);
    paused->pause();
    touchSequence();
    EXPECT_EQ(log_, (std::vector<std::string>{"active began", "active moved", "active ended"}));
    log_.clear();
    paused->resume();
    touchSequence();
    // Once resumed, the node with z 1 is again asked before the active one, with no need to
    // register its listener again.
    EXPECT_EQ(log_.front(), "paused began");
    detached->release();
}

TEST_F(EventDispatcherTest, RegistrationRulesAndRemovalInsideCallbacks) {
    Node* a = nodeAt(scene(), 1);
    Node* b = nodeAt(scene(), 0);
    auto* first = logging("a", true, false);
    auto* second = logging("b", true, false);
    EXPECT_FALSE(dispatcher()->addEventListenerWithSceneGraphPriority(nullptr, a));
    EXPECT_FALSE(dispatcher()->addEventListenerWithSceneGraphPriority(first, nullptr));
    EXPECT_FALSE(dispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerTouchOneByOne::create(), a))
        << "no onTouchBegan";
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(first, a));
    // A listener belongs to one registration at a time; a second node does not take it over.
    EXPECT_FALSE(dispatcher()->addEventListenerWithSceneGraphPriority(first, b))
        << "already registered";
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(second, b));

    // a's began removes b's listener: b must not be called in the same dispatch.
    first->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("a began");
        dispatcher()->removeEventListener(second);
        return true;
    };
    touchSequence();
    EXPECT_EQ(log_, (std::vector<std::string>{"a began", "a moved", "a ended"}));
    EXPECT_FALSE(dispatcher()->hasEventListener(second));
    // Only a's listener remains; the refused registrations above left nothing behind.
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, DestroyedNodeTakesItsListenersWithItMidTouch) {
    Node* node = nodeAt(scene(), 0);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("n", true, false), node);
    Touch* touch = Touch::create();
    // The pool is about to be cleared, and without this reference the touch would go with it.
    touch->retain();
    engine::AutoreleasePool::getInstance()->clear();  // now only the scene holds the node
    touch->setTouchInfo(0, 1, 1);
    dispatcher()->dispatchTouch(Code::BEGAN, touch);
    node->removeFromParent();  // destroyed: only the scene held it
    // Destroying the node is enough to unregister its listener; no explicit removal is needed.
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    // The listener had claimed this touch, but the claim went with it, so the end reaches nobody.
    dispatcher()->dispatchTouch(Code::ENDED, touch);
    EXPECT_EQ(log_, (std::vector<std::string>{"n began"}));
    touch->release();
}

TEST_F(EventDispatcherTest, CancelledTouchEndsTheClaim) {
    Node* node = nodeAt(scene(), 0);
    auto* listener = logging("n", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    touchSequence(Code::CANCELLED);
    EXPECT_EQ(log_.back(), "n cancelled");
    // A claim left over here would tie the listener to a touch that no longer exists.
    EXPECT_EQ(listener->getClaimedTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, ACancelReachesEveryClaimerAsAnEndWhenItHasNoCancelCallback) {
    // A swipe that only listens for the end must still end when the window loses focus, and so
    // must one whose node was paused while the finger was down (the pause popup opening).
    Node* endsOnly = nodeAt(scene(), 2);
    Node* pausedLater = nodeAt(scene(), 1);
    auto* plain = logging("plain", true, false);
    // With no cancel callback, this listener should have its ended callback called instead.
    plain->onTouchCancelled = nullptr;
    dispatcher()->addEventListenerWithSceneGraphPriority(plain, endsOnly);
    auto* paused = logging("paused", true, false);
    dispatcher()->addEventListenerWithSceneGraphPriority(paused, pausedLater);

    // Runs the same touch with both kinds of ending. The pause falls between began and moved, so
    // the claim is already made when the node stops listening.
    for (Code last : {Code::CANCELLED, Code::ENDED}) {
        log_.clear();
        Touch* touch = Touch::create();
        touch->setTouchInfo(0, 10, 10);
        dispatcher()->dispatchTouch(Code::BEGAN, touch);
        pausedLater->pause();
        touch->moveTo(30, 10);
        dispatcher()->dispatchTouch(Code::MOVED, touch);  // a paused node sees no moves
        dispatcher()->dispatchTouch(last, touch);
        const std::string end = last == Code::CANCELLED ? "cancelled" : "ended";
        // Plain logs ended in both rounds, while paused logs the real kind of ending. Only the
        // move is withheld from the paused node.
        EXPECT_EQ(log_, (std::vector<std::string>{"plain began", "paused began", "plain moved",
                                                  "plain ended", "paused " + end}));
        EXPECT_EQ(plain->getClaimedTouchCount(), 0u);
        EXPECT_EQ(paused->getClaimedTouchCount(), 0u);
        // Otherwise the second round would begin with this node paused and it would claim nothing.
        pausedLater->resume();
    }

    // A paused node still claims nothing new.
    pausedLater->pause();
    log_.clear();
    touchSequence(Code::CANCELLED);
    // This time the pause came before began, so the listener was not asked and has no claim that
    // would bring it the cancel.
    EXPECT_EQ(log_, (std::vector<std::string>{"plain began", "plain moved", "plain ended"}));
}

}  // namespace
