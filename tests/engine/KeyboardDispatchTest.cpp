/*
 * Checks who hears a key event, in what order, and what changes that order. Listeners append to a
 * shared log, and the tests compare the whole log after each dispatch, so a missing, extra or
 * misplaced call shows up. Nodes are placed in the fixture's scene at chosen depths because depth
 * decides the order among scene-graph listeners.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::EventKeyboard;
using engine::EventListenerKeyboard;
using engine::Node;
using Key = EventKeyboard::KeyCode;

class KeyboardDispatchTest : public morvek_test::EngineFixture {
protected:
    engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    // Logs "<name> down|up"; stops the press from going further when `stops`.
    EventListenerKeyboard* logging(const std::string& name, bool stops) {
        auto* listener = EventListenerKeyboard::create();
        // The name is captured by copy, since the callbacks run long after this call has returned.
        // `this` gives them the log.
        listener->onKeyPressed = [this, name, stops](Key key, engine::Event* event) {
            log_.push_back(name + (key == Key::KEY_ESCAPE ? " down" : " other"));
            if (stops) {
                event->stopPropagation();
            }
        };
        listener->onKeyReleased = [this, name](Key, engine::Event*) {
            log_.push_back(name + " up");
        };
        return listener;
    }

    // A higher z puts the node nearer the top, so its listener is called earlier.
    Node* nodeAt(int z) {
        Node* node = Node::create();
        scene()->addChild(node, z);
        return node;
    }

    std::vector<std::string> log_;
};

TEST_F(KeyboardDispatchTest, TheNodeOnTopHearsTheKeyFirstAndMayKeepItFromTheRest) {
    Node* below = nodeAt(1);
    Node* above = nodeAt(5);
    ASSERT_TRUE(
        dispatcher()->addEventListenerWithSceneGraphPriority(logging("below", false), below));
    EventListenerKeyboard* top = logging("above", false);
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(top, above));
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(logging("fixed", false), 1));

    // Press and release are separate dispatches, and each goes through the full order: scene-graph
    // listeners from the top down, then the one with fixed priority 1.
    dispatcher()->dispatchKeyEvent(Key::KEY_ESCAPE, true);
    dispatcher()->dispatchKeyEvent(Key::KEY_ESCAPE, false);
    EXPECT_EQ(log_, (std::vector<std::string>{"above down", "below down", "fixed down", "above up",
                                              "below up", "fixed up"}));

    // The top page acts and stops the press; a paused node hears nothing.
    log_.clear();
    // The old listener has to go first, or the upper node would log the press twice.
    dispatcher()->removeEventListener(top);
    ASSERT_TRUE(
        dispatcher()->addEventListenerWithSceneGraphPriority(logging("above", true), above));
    dispatcher()->dispatchKeyEvent(Key::KEY_ESCAPE, true);
    EXPECT_EQ(log_, std::vector<std::string>{"above down"});
    log_.clear();
    // Pausing silences the listener that stops the press, so the two behind it hear the key again.
    above->pause();
    dispatcher()->dispatchKeyEvent(Key::KEY_ESCAPE, true);
    EXPECT_EQ(log_, (std::vector<std::string>{"below down", "fixed down"}));
}

TEST_F(KeyboardDispatchTest, AListenerMayRemoveItselfAndNeedsACallback) {
    Node* node = nodeAt(1);
    auto* empty = EventListenerKeyboard::create();
    // A listener with neither callback set is refused when it is added.
    EXPECT_FALSE(dispatcher()->addEventListenerWithSceneGraphPriority(empty, node));

    auto* once = EventListenerKeyboard::create();
    // The removal happens while the dispatcher is still delivering this very event. The second
    // dispatch must then log nothing, leaving a single entry.
    once->onKeyPressed = [this, once](Key, engine::Event*) {
        log_.push_back("once");
        dispatcher()->removeEventListener(once);
    };
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(once, node));
    dispatcher()->dispatchKeyEvent(Key::KEY_ESCAPE, true);
    dispatcher()->dispatchKeyEvent(Key::KEY_ESCAPE, true);
    EXPECT_EQ(log_, std::vector<std::string>{"once"});
    EXPECT_FALSE(dispatcher()->hasEventListener(once));
}

}  // namespace
