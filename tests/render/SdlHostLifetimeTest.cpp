// The SDL host turns a phone's application events, and a desktop window's focus, into the
// application's lifetime calls; the events are put on SDL's queue as the platform puts them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/sdl/SdlHost.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Writes down every call, and stops and starts the frame loop as a game does.
class LoggingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {
        engine::Director::getInstance()->stopAnimation();
        log.push_back("background");
    }
    void applicationWillEnterForeground() override {
        engine::Director::getInstance()->startAnimation();
        log.push_back("foreground");
    }
    void applicationWillTerminate() override { log.push_back("terminate"); }
    void applicationDidReceiveMemoryWarning() override { log.push_back("memory"); }

    std::vector<std::string> log;
};

class SdlHostLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        engine::SdlHost::Options options;
        options.headless = true;
        options.width = 64;
        options.height = 64;
        ASSERT_TRUE(host_.open(options, &app_)) << SDL_GetError();
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        engine::Director::getInstance()->startAnimation();
        ASSERT_TRUE(host_.step(0.0f));
    }
    void TearDown() override {
        host_.close();
        engine::Director::resetForTests();
    }

    static void push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }
    static void pushWindow(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    LoggingApplication app_;
    engine::SdlHost host_;
};

TEST_F(SdlHostLifetime, EachApplicationEventReachesItsCallOnce) {
    engine::Director* director = engine::Director::getInstance();
    const uint64_t frames = director->getTotalFrames();

    // Going away is handled as the event is queued: a phone may stop the process before the
    // next frame reads the queue.
    push(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(app_.log, std::vector<std::string>{"background"});
    EXPECT_TRUE(host_.isInBackground());
    push(SDL_APP_DIDENTERBACKGROUND);  // SDL sends both; the second changes nothing
    ASSERT_TRUE(host_.step(1.0f / 60.0f));
    ASSERT_TRUE(host_.step(1.0f / 60.0f));
    EXPECT_EQ(director->getTotalFrames(), frames) << "no frame runs in the background";
    EXPECT_EQ(app_.log, std::vector<std::string>{"background"});
    EXPECT_EQ(host_.getBackgroundCount(), 1);

    push(SDL_APP_WILLENTERFOREGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(host_.step(1.0f / 60.0f));
    EXPECT_EQ(app_.log, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(host_.isInBackground());
    EXPECT_EQ(director->getTotalFrames(), frames + 1) << "frames run again at once";

    push(SDL_APP_LOWMEMORY);
    ASSERT_TRUE(host_.step(1.0f / 60.0f));
    EXPECT_EQ(app_.log.back(), "memory");
    EXPECT_EQ(host_.getMemoryWarningCount(), 1);

    push(SDL_APP_TERMINATING);
    push(SDL_APP_TERMINATING);
    EXPECT_FALSE(host_.step(1.0f / 60.0f)) << "the loop ends";
    EXPECT_EQ(app_.log,
              (std::vector<std::string>{"background", "foreground", "memory", "terminate"}));
}

TEST_F(SdlHostLifetime, ADesktopWindowsFocusStillSendsTheGameAwayAndBack) {
    const struct {
        Uint8 away;
        Uint8 back;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    for (const auto& c : cases) {
        app_.log.clear();
        pushWindow(c.away);
        ASSERT_TRUE(host_.step(1.0f / 60.0f));
        EXPECT_TRUE(host_.isInBackground());
        // A phone's own event while already away changes nothing.
        push(SDL_APP_WILLENTERBACKGROUND);
        pushWindow(c.back);
        ASSERT_TRUE(host_.step(1.0f / 60.0f));
        EXPECT_FALSE(host_.isInBackground());
        EXPECT_EQ(app_.log, (std::vector<std::string>{"background", "foreground"}));
    }
}

}  // namespace
