#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

class CountingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

struct TouchLog {
    std::vector<std::string> phases;
    std::vector<engine::Vec2> points;
};

void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushMouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&e);
}

}  // namespace

namespace {
void pushFinger(Uint32 type, SDL_FingerID finger, float nx, float ny) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = nx;
    e.tfinger.y = ny;
    SDL_PushEvent(&e);
}
}  // namespace

using SdlHostEvents = RenderFixture;

TEST_F(SdlHostEvents, MouseIsOneTouchInDesignPoints) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    TouchLog log;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&log](engine::Touch* t, engine::Event*) {
        log.phases.push_back("began");
        log.points.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&log](engine::Touch* t, engine::Event*) {
        log.phases.push_back("moved");
        log.points.push_back(t->getLocation());
    };
    listener->onTouchEnded = [&log](engine::Touch* t, engine::Event*) {
        log.phases.push_back("ended");
        log.points.push_back(t->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
    render(scene, "host_events");

    pushMouseMotion(10, 10);  // no button held: not a touch
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 150);
    pushMouseMotion(60, 140);
    pushMouseButton(SDL_MOUSEBUTTONUP, 70, 130);
    ASSERT_TRUE(_host.step(0.0f));

    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "ended"}));
    // Window pixels have y down; design points have y up.
    EXPECT_FLOAT_EQ(log.points[0].x, 50.0f);
    EXPECT_FLOAT_EQ(log.points[0].y, 50.0f);
    EXPECT_FLOAT_EQ(log.points[1].x, 60.0f);
    EXPECT_FLOAT_EQ(log.points[1].y, 60.0f);
    EXPECT_FLOAT_EQ(log.points[2].y, 70.0f);

    // A finger is a touch of its own, positioned as a fraction of the window.
    log.phases.clear();
    log.points.clear();
    pushFinger(SDL_FINGERDOWN, 3, 0.25f, 0.75f);
    pushFinger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    ASSERT_TRUE(_host.step(0.0f));
    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_FLOAT_EQ(log.points[0].x, 50.0f);
    EXPECT_FLOAT_EQ(log.points[0].y, 50.0f);
    EXPECT_FLOAT_EQ(log.points[1].x, 100.0f);
    EXPECT_FLOAT_EQ(log.points[1].y, 100.0f);
}

TEST_F(SdlHostEvents, FocusLossGoesToTheBackgroundOnceAndBack) {
    CountingApplication app;
    engine::Scene* scene = engine::Scene::create();
    render(scene, "host_focus");
    _host.close();
    engine::SdlHost::Options options;
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.frames = 3;
    ASSERT_TRUE(_host.open(options, &app));
    engine::Director::getInstance()->runWithScene(engine::Scene::create());

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_EQ(_host.run(app), 0);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 0);

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(_host.step(0.0f));
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

TEST_F(SdlHostEvents, QuitEventEndsTheLoop) {
    render(engine::Scene::create(), "host_quit");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(_host.step(0.0f));
}

namespace {
bool parse(std::vector<std::string> args, engine::SdlHost::Options& options,
           std::vector<std::string>& rest, std::string& error) {
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& s : args) {
        argv.push_back(s.data());
    }
    return engine::SdlHost::parseArguments(static_cast<int>(argv.size()), argv.data(), options,
                                           rest, error);
}
}  // namespace

TEST(SdlHostArguments, ParsesTheCommonOptionsAndRefusesMalformedValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    const Case cases[] = {
        {{"--headless", "--frames", "120", "--fixed-dt", "0.016", "--size", "640x480"}, true},
        {{"--screenshot", "out.png", "--extra"}, true},
        {{"--frames"}, false},
        {{"--frames", "-1"}, false},
        {{"--frames", "12x"}, false},
        {{"--fixed-dt", "abc"}, false},
        {{"--fixed-dt", "-0.5"}, false},
        {{"--size", "640"}, false},
        {{"--size", "8x8"}, false},
        {{"--size", "640x480x2"}, false},
        {{"--screenshot"}, false},
    };
    for (const Case& c : cases) {
        engine::SdlHost::Options options;
        std::vector<std::string> rest;
        std::string error;
        const bool ok = parse(c.args, options, rest, error);
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + " ";
        }
        EXPECT_EQ(ok, c.ok) << joined << "error: " << error;
        if (!ok) {
            EXPECT_FALSE(error.empty()) << joined;
        }
    }

    engine::SdlHost::Options options;
    std::vector<std::string> rest;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--frames", "7", "--size", "640x480", "--assets", "dir"},
                      options, rest, error));
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 7);
    EXPECT_EQ(options.width, 640);
    EXPECT_EQ(options.height, 480);
    EXPECT_EQ(rest, (std::vector<std::string>{"--assets", "dir"}));
}
