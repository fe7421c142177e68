// The window-resized notice and the custom events it travels as.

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
using engine::EventCustom;
using engine::EventDispatcher;
using engine::EventListenerCustom;
using engine::Node;

class WindowResizedEventTest : public morvek_test::EngineFixture {
protected:
    WindowResizedEventTest() : EngineFixture(engine::Size(1024.0f, 768.0f)) {}

    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Keeps the window size, and the scene's size, that each notice found.
    void listen(int priority) {
        auto* listener = EventListenerCustom::create(
            engine::View::EVENT_FRAME_SIZE_CHANGED, [this](EventCustom* e) {
                EXPECT_EQ(e->getUserData(), Director::getInstance()->getView());
                seen_.push_back(Director::getInstance()->getWinSize());
                sceneSizes_.push_back(scene()->getContentSize());
            });
        ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(listener, priority));
    }

    std::vector<engine::Size> seen_;
    std::vector<engine::Size> sceneSizes_;
};

TEST_F(WindowResizedEventTest, ANewWindowSizeIsAnnouncedOnceWithTheSceneAlreadyCoveringIt) {
    ASSERT_TRUE(
        view()->setDesignResolutionSize(1024.0f, 768.0f, engine::ResolutionPolicy::FIXED_HEIGHT));
    listen(1);
    view()->setFrameSize(1366.0f, 768.0f);
    view()->setFrameSize(1366.0f, 768.0f);   // the same size again: nothing new
    view()->setFrameSize(2732.0f, 1536.0f);  // twice the pixels, the same window in points
    view()->setFrameSize(768.0f, 768.0f);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_FLOAT_EQ(seen_[0].width, 1366.0f);
    EXPECT_FLOAT_EQ(seen_[0].height, 768.0f);
    EXPECT_FLOAT_EQ(seen_[1].width, 768.0f);
    // The running scene covers the new window before anyone is told.
    EXPECT_FLOAT_EQ(sceneSizes_[0].width, 1366.0f);
    EXPECT_FLOAT_EQ(sceneSizes_[1].width, 768.0f);
    EXPECT_FLOAT_EQ(scene()->getContentSize().height, 768.0f);
}

TEST_F(WindowResizedEventTest, ANewDesignResolutionOrViewIsAnnouncedToo) {
    listen(1);
    ASSERT_TRUE(
        view()->setDesignResolutionSize(512.0f, 384.0f, engine::ResolutionPolicy::SHOW_ALL));
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_FLOAT_EQ(seen_[0].width, 512.0f);

    // A view that is not the director's announces nothing.
    engine::View* other = engine::View::create("other", engine::Size(800.0f, 600.0f));
    other->setFrameSize(640.0f, 480.0f);
    EXPECT_EQ(seen_.size(), 1u);

    // Handing the director another view is a new window (its design size, still the size it
    // was made with); losing the view is no window at all.
    Director::getInstance()->setView(other);
    ASSERT_EQ(seen_.size(), 2u);
    EXPECT_FLOAT_EQ(seen_[1].width, 800.0f);
    Director::getInstance()->setView(nullptr);
    EXPECT_EQ(seen_.size(), 2u);
}

TEST_F(WindowResizedEventTest, PausedNodesMissItAListenerCanStopItAndOnlyItsNameIsHeard) {
    Node* paused = Node::create();
    scene()->addChild(paused);
    int pausedHeard = 0;
    auto* onPaused = EventListenerCustom::create(engine::View::EVENT_FRAME_SIZE_CHANGED,
                                                 [&pausedHeard](EventCustom*) { ++pausedHeard; });
    ASSERT_TRUE(dispatcher()->addEventListenerWithSceneGraphPriority(onPaused, paused));
    paused->pause();
    auto* stopper =
        EventListenerCustom::create(engine::View::EVENT_FRAME_SIZE_CHANGED,
                                    [](EventCustom* event) { event->stopPropagation(); });
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(stopper, 5));
    listen(10);  // after the stopper
    std::vector<std::string> others;
    auto* other = EventListenerCustom::create("something else", [&others](EventCustom* event) {
        others.push_back(event->getEventName());
    });
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(other, -1));
    // A key listener is not a custom listener.
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [&others](engine::EventKeyboard::KeyCode, engine::Event*) {
        others.push_back("key");
    };
    ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(keys, -2));

    view()->setFrameSize(800.0f, 600.0f);
    EXPECT_EQ(pausedHeard, 0);
    EXPECT_TRUE(seen_.empty());
    EXPECT_TRUE(others.empty());
    dispatcher()->dispatchCustomEvent("something else");
    EXPECT_EQ(others, std::vector<std::string>{"something else"});

    EXPECT_EQ(EventListenerCustom::create("", [](EventCustom*) {}), nullptr);
    EXPECT_EQ(EventListenerCustom::create("name", nullptr), nullptr);
}

}  // namespace
