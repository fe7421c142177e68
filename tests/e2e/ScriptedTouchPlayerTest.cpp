#include "ScriptedTouchPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputScript.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using morvek_desktop::InputScript;
using morvek_desktop::ScriptedTouchPlayer;

// One touch event as the listener got it; the phase is 'b' for began, 'm' for moved and 'e' for
// ended.
struct Seen {
    int frame;
    char phase;
    engine::Vec2 point;
};

// A scene with one touch listener that logs what reaches it, in design points of a 320 × 240
// design shown in a 640 × 480 frame (two pixels per point).
class ListeningApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        director->getView()->setDesignResolutionSize(320, 240, engine::ResolutionPolicy::EXACT_FIT);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        auto log = [this](char phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                seen.push_back({frame, phase, touch->getLocation()});
            };
        };
        listener->onTouchBegan = [log](engine::Touch* touch, engine::Event* event) {
            log('b')(touch, event);
            return true;
        };
        listener->onTouchMoved = log('m');
        listener->onTouchEnded = log('e');
        director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
        director->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int frame = 0;
    std::vector<Seen> seen;
};

TEST(ScriptedTouchPlayerTest, EventsArriveThroughTheHostAtTheirTimeInDesignPoints) {
    engine::Director::resetForTests();
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("0 down 10 20\n0.05 move 100 120.5\n0.05 move 160 120\n"
                     "0.1 up 319 239\n0.5 down 5 5\n",
                     "script", error))
        << error;
    ScriptedTouchPlayer player(script.getEvents());

    ListeningApplication app;
    engine::SdlHost host;
    engine::SdlHost::Options options;
    options.headless = true;
    options.width = 640;
    options.height = 480;
    options.fixedDt = 1.0f / 60.0f;
    options.frames = 10;
    ASSERT_TRUE(host.open(options, &app));
    host.setFrameCallback([&](int frame, double time) {
        app.frame = frame;
        player.pushDueEvents(time, *host.getView());
    });
    ASSERT_EQ(host.run(app), 0);

    ASSERT_EQ(app.seen.size(), 4u);
    EXPECT_EQ(app.seen[0].frame, 0);
    EXPECT_EQ(app.seen[0].phase, 'b');
    EXPECT_EQ(app.seen[0].point, engine::Vec2(10, 20));
    // 0.05 s is three frames of 1/60 s: both moves are due at the start of frame 3, and the host
    // hands each on, in order (window pixels are whole: 120.5 lands on a pixel's edge).
    EXPECT_EQ(app.seen[1].frame, 3);
    EXPECT_EQ(app.seen[1].phase, 'm');
    EXPECT_NEAR(app.seen[1].point.x, 100.0f, 1e-3f);
    EXPECT_NEAR(app.seen[1].point.y, 120.5f, 0.5f);
    EXPECT_EQ(app.seen[2].frame, 3);
    EXPECT_EQ(app.seen[2].point, engine::Vec2(160, 120));
    EXPECT_EQ(app.seen[3].frame, 6);
    EXPECT_EQ(app.seen[3].phase, 'e');
    EXPECT_EQ(app.seen[3].point, engine::Vec2(319, 239));
    EXPECT_FALSE(player.isFinished());  // the last event lies beyond the ten frames
    EXPECT_EQ(player.getEventsPushed(), 4u);
    host.close();
    engine::Director::resetForTests();
}

}  // namespace
