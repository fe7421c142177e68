// Keys and the window-resized notice reach listeners through the dispatcher in the order touches
// do: fixed priorities below zero, the scene graph from the top, fixed priorities above zero.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventCustom.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/ResolutionPolicy.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Event;
using engine::EventCustom;
using engine::EventDispatcher;
using engine::EventListenerCustom;
using engine::EventListenerKeyboard;
using engine::Node;
using Key = engine::EventKeyboard::KeyCode;

// Each test registers listeners made by logging(), sends keys, then compares the whole log with an
// expected list. Because the comparison is exact, a wrong order, a missing call and an extra call
// all fail the same way.
class KeyboardEventTest : public morvek_test::EngineFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Logs "<name> pressed|released <key>" and takes the keys in `takes`.
    EventListenerKeyboard* logging(const std::string& name, std::vector<Key> takes,
                                   bool swallows) {
        auto* listener = EventListenerKeyboard::create();
        listener->setSwallowKeys(swallows);
        // The return value is the claim on the key: true when it is among `takes`, so an empty
        // `takes` declines all keys. The line is logged before the decision, which is why a
        // declined press shows up in the log too. `takes` is captured by copy because the callback
        // runs long after this call has returned.
        listener->onKeyPressed = [this, name, takes](Key key, Event*) {
            log.push_back(name + " pressed " + keyName(key));
            for (Key taken : takes) {
                if (taken == key) {
                    return true;
                }
            }
            return false;
        };
        listener->onKeyReleased = [this, name](Key key, Event*) {
            log.push_back(name + " released " + keyName(key));
        };
        return listener;
    }

    // Any key other than ESCAPE reads as "back", so a test that sends a third key needs a new name
    // here first.
    static std::string keyName(Key key) { return key == Key::ESCAPE ? "escape" : "back"; }

    // Of two siblings, the one with the higher z is drawn on top and is asked first, so tests
    // choose the asking order through `z`.
    Node* nodeAt(Node* parent, int z) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // The release goes to the listeners that took the press. A tap that nobody takes therefore
    // logs no "released" line.
    void tap(Key key) {
        dispatcher()->dispatchKeyEvent(key, true);
        dispatcher()->dispatchKeyEvent(key, false);
    }

    std::vector<std::string> log;
};

TEST_F(KeyboardEventTest, TopmostIsAskedFirstAndASwallowedKeyGoesNoFurther) {
    Node* below = nodeAt(scene(), 0);
    Node* above = nodeAt(scene(), 1);
    // The lower node is registered first on purpose: the expected order can then come from z
    // alone, not from the order of registration.
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("below", {Key::ESCAPE}, true),
                                                         below);
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("above", {Key::BACK}, true),
                                                         above);
    tap(Key::BACK);    // above takes it
    // Swallowing counts only for a listener that also takes the key. `above` swallows but returns
    // false for ESCAPE, so `below` is still asked, and `above` hears no release for it.
    tap(Key::ESCAPE);  // above declines, below takes it
    EXPECT_EQ(log, (std::vector<std::string>{"above pressed back", "above released back",
                                             "above pressed escape", "below pressed escape",
                                             "below released escape"}));
}

TEST_F(KeyboardEventTest, WithoutSwallowingEveryListenerIsAskedAndOnlyTakersHearTheRelease) {
    Node* node = nodeAt(scene(), 0);
    // Registered as late, scene, early but heard as early (-5), scene, late (10), so the
    // priorities decide and not the order of these calls.
    dispatcher()->addEventListenerWithFixedPriority(logging("late", {Key::ESCAPE}, false), 10);
    // With an empty `takes` this listener is asked and declines, so it must be in the press half
    // of the log and absent from the release half.
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("scene", {}, false), node);
    dispatcher()->addEventListenerWithFixedPriority(logging("early", {Key::ESCAPE}, false), -5);
    tap(Key::ESCAPE);
    EXPECT_EQ(log,
              (std::vector<std::string>{"early pressed escape", "scene pressed escape",
                                        "late pressed escape", "early released escape",
                                        "late released escape"}));
}

TEST_F(KeyboardEventTest, PausedNodesAreSkippedButStillHearTheReleaseOfAKeyTheyTook) {
    Node* node = nodeAt(scene(), 0);
    Node* detached = Node::create();
    // No parent holds this node, so the test keeps its own reference until the release at the end.
    detached->retain();
    dispatcher()->addEventListenerWithSceneGraphPriority(logging("node", {Key::ESCAPE}, true),
                                                         node);
    // This listener would take and swallow ESCAPE if it were asked. Its name in neither half of
    // the log shows that a node outside the running scene is skipped like a paused one.
    dispatcher()->addEventListenerWithSceneGraphPriority(
        logging("detached", {Key::ESCAPE}, true), detached);
    node->pause();
    tap(Key::ESCAPE);
    EXPECT_TRUE(log.empty());

    node->resume();
    dispatcher()->dispatchKeyEvent(Key::ESCAPE, true);
    node->pause();  // paused between press and release: it must still learn the key is up
    // The release follows who took the press and does not look again at whether the node is
    // paused. Otherwise a listener could be left believing that the key is still held.
    dispatcher()->dispatchKeyEvent(Key::ESCAPE, false);
    EXPECT_EQ(log, (std::vector<std::string>{"node pressed escape", "node released escape"}));
    detached->release();
}

TEST_F(KeyboardEventTest, RegistrationRulesAndRemovalInsideACallback) {
    auto* empty = EventListenerKeyboard::create();
    EXPECT_FALSE(dispatcher()->addEventListenerWithFixedPriority(empty, 1))
        << "a listener without a press callback";
    EXPECT_FALSE(dispatcher()->addEventListenerWithFixedPriority(nullptr, 1));

    // The first listener removes the second while a key is being dispatched.
    EventListenerKeyboard* second = logging("second", {Key::ESCAPE}, false);
    auto* first = EventListenerKeyboard::create();
    // `first` runs at -1 and `second` would follow at 1 in the same dispatch, so the removal has
    // to take effect at once for "second pressed" to stay out of the log. Returning false leaves
    // the key free, so `second` is not kept out by a claim.
    first->onKeyPressed = [this, second](Key, Event*) {
        log.push_back("first pressed");
        dispatcher()->removeEventListener(second);
        return false;
    };
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(first, -1));
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(second, 1));
    // A listener that is already registered is refused even when the new priority differs.
    EXPECT_FALSE(dispatcher()->addEventListenerWithFixedPriority(second, 2)) << "twice";
    tap(Key::ESCAPE);
    EXPECT_EQ(log, (std::vector<std::string>{"first pressed"}));
    EXPECT_FALSE(dispatcher()->hasEventListener(second));

    // A disabled dispatcher delivers nothing.
    log.clear();
    // `first` is still registered and would log "first pressed" on any tap, so an empty log can
    // only come from the switch.
    dispatcher()->setEnabled(false);
    tap(Key::ESCAPE);
    dispatcher()->setEnabled(true);
    EXPECT_TRUE(log.empty());
}

TEST_F(KeyboardEventTest, KeysAndTouchesDoNotReachEachOthersListeners) {
    // The key listener swallows and shares priority 1 with the custom one. The custom event still
    // arrives, since each kind of event goes only to its own listeners.
    ASSERT_TRUE(
        dispatcher()->addEventListenerWithFixedPriority(logging("keys", {Key::ESCAPE}, true), 1));
    auto* custom = EventListenerCustom::create("something", [this](EventCustom*) {
        log.push_back("custom");
    });
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(custom, 1));
    tap(Key::ESCAPE);
    dispatcher()->dispatchCustomEvent("something");
    EXPECT_EQ(log, (std::vector<std::string>{"keys pressed escape", "keys released escape",
                                             "custom"}));
}

class WindowResizedEventTest : public morvek_test::EngineFixture {
protected:
    WindowResizedEventTest() : EngineFixture(engine::Size(1024.0f, 768.0f)) {}

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Counts the notices and keeps the window size each one saw.
    void listen(int priority) {
        // The sizes are read inside the callback, not after it, so they show the state at the
        // moment of the notice. Entry i of `seen` and entry i of `sceneSizes` belong to the same
        // notice.
        auto* listener =
            EventListenerCustom::create(Director::EVENT_WINDOW_RESIZED, [this](EventCustom*) {
                seen.push_back(Director::getInstance()->getWinSize());
                sceneSizes.push_back(scene()->getContentSize());
            });
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(listener, priority));
    }

    std::vector<engine::Size> seen;
    std::vector<engine::Size> sceneSizes;
};

TEST_F(WindowResizedEventTest, ANewFrameSizeIsAnnouncedOnceWithTheSceneAlreadyResized) {
    ASSERT_TRUE(
        view()->setDesignResolutionSize(1024.0f, 768.0f, engine::ResolutionPolicy::FIXED_HEIGHT));
    // Listening starts after the design resolution is set, because that call is announced as well
    // and would add an entry to `seen`.
    listen(1);
    // FIXED_HEIGHT keeps the window 768 points high, and its width is frame width * 768 / frame
    // height. 1366x768 gives 1366, 2732x1536 gives 2732 * 768 / 1536 = 1366 again and so no
    // notice, and 768x768 gives 768. That makes two notices for four calls.
    view()->setFrameSize(1366.0f, 768.0f);
    view()->setFrameSize(1366.0f, 768.0f);  // the same size again: nothing new
    view()->setFrameSize(2732.0f, 1536.0f);  // twice the pixels, the same window in points
    view()->setFrameSize(768.0f, 768.0f);
    // ASSERT, because the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[0].width, 1366.0f);
    EXPECT_FLOAT_EQ(seen[0].height, 768.0f);
    EXPECT_FLOAT_EQ(seen[1].width, 768.0f);
    // The running scene covers the new window before anyone is told.
    EXPECT_FLOAT_EQ(sceneSizes[0].width, 1366.0f);
    EXPECT_FLOAT_EQ(sceneSizes[1].width, 768.0f);
    EXPECT_FLOAT_EQ(scene()->getContentSize().height, 768.0f);
}

TEST_F(WindowResizedEventTest, ANewDesignResolutionOrViewIsAnnouncedToo) {
    listen(1);
    // The frame stays as it was, so this notice comes from the design size alone. Under SHOW_ALL
    // the window size is the design size, hence 512.
    ASSERT_TRUE(view()->setDesignResolutionSize(512.0f, 384.0f, engine::ResolutionPolicy::SHOW_ALL));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FLOAT_EQ(seen[0].width, 512.0f);

    // A view that is not the director's announces nothing.
    engine::View* other = engine::View::create("other", engine::Size(800.0f, 600.0f));
    other->setFrameSize(640.0f, 480.0f);
    EXPECT_EQ(seen.size(), 1u);

    // Handing the director another view is a new window (its design size, still the frame size
    // it was made with); losing the view is no window at all.
    Director::getInstance()->setView(other);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FLOAT_EQ(seen[1].width, 800.0f);
    Director::getInstance()->setView(nullptr);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WindowResizedEventTest, ListenersOfPausedNodesMissItAndAListenerCanStopIt) {
    Node* paused = Node::create();
    scene()->addChild(paused);
    int pausedHeard = 0;
    // Scene graph listeners run before fixed priorities above zero, so the stopper at 5 cannot be
    // what keeps this one silent; only the pause can.
    auto* onPaused = EventListenerCustom::create(Director::EVENT_WINDOW_RESIZED,
                                                 [&pausedHeard](EventCustom*) { ++pausedHeard; });
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(onPaused, paused));
    paused->pause();
    // Custom callbacks return nothing, so a listener ends the trip through the event itself.
    // Priority 5 comes before 10, which leaves `seen` empty.
    auto* stopper = EventListenerCustom::create(Director::EVENT_WINDOW_RESIZED,
                                                [](EventCustom* event) { event->stopPropagation(); });
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(stopper, 5));
    listen(10);  // after the stopper
    view()->setFrameSize(800.0f, 600.0f);
    EXPECT_EQ(pausedHeard, 0);
    EXPECT_TRUE(seen.empty());

    // An empty name or a null callback is refused at creation, so there is no listener to
    // register.
    EXPECT_EQ(EventListenerCustom::create("", [](EventCustom*) {}), nullptr);
    EXPECT_EQ(EventListenerCustom::create("name", nullptr), nullptr);
}

}  // namespace
