/*
 * Drives the SDL host with hand-made SDL events and checks what comes out: touches at a scene's
 * listener, background and foreground calls on an application, finger numbers at a pointer
 * observer, or the state of a real window. The push helpers queue the events, and step (one frame)
 * or run (the loop) works through them before the results are compared. Tests that need other
 * options than the fixture's close host_ and open it again; where the director, which is shared,
 * is reset too, that comes after the close. Argument parsing is tested alone, without opening a
 * host.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <string>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/Image.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Counts the calls instead of noting that they came, so a test can tell one trip to the background
// from two.
class CountingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0;
    int foreground = 0;
};

// The two lists run in parallel: the listener adds to both in each call, so points[i] is where
// phases[i] happened. They have to be cleared together.
struct TouchLog {
    std::vector<std::string> phases;
    std::vector<engine::Vec2> points;
};

// Takes window pixels, with y counted from the top. Device 0 stands for an ordinary mouse, as
// opposed to SDL_TOUCH_MOUSEID, which marks clicks that SDL makes from touches.
void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = 0;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// The event's button mask stays zero, so the motion itself does not say that a button is held;
// that follows only from a press queued earlier.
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
// The position is a fraction of the window from its top-left corner, not pixels. touchId stays
// zero, which differs from SDL_MOUSE_TOUCHID, so the event counts as a real finger and not as a
// mirrored mouse.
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
    // The window is 200 pixels high and one point is one pixel, so row 150 from the top is design
    // y 200 - 150 = 50.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 150);
    // Every move within one frame is handed on, in order: the game cuts along each segment of
    // the frame's swipe.
    pushMouseMotion(52, 148);
    pushMouseMotion(55, 145);
    pushMouseMotion(60, 140);
    pushMouseButton(SDL_MOUSEBUTTONUP, 70, 130);
    ASSERT_TRUE(host_.step(0.0f));

    // The motion before the press must have left no entry. The check is an ASSERT because the
    // lines below index points up to 4, which needs all five calls to have arrived.
    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "moved", "moved", "ended"}));
    // Window pixels have y down; design points have y up.
    EXPECT_FLOAT_EQ(log.points[0].x, 50.0f);
    EXPECT_FLOAT_EQ(log.points[0].y, 50.0f);
    EXPECT_FLOAT_EQ(log.points[1].x, 52.0f);
    // Rows 145, 140 and 130 from the top become 55, 60 and 70.
    EXPECT_FLOAT_EQ(log.points[2].y, 55.0f);
    EXPECT_FLOAT_EQ(log.points[3].x, 60.0f);
    EXPECT_FLOAT_EQ(log.points[3].y, 60.0f);
    EXPECT_FLOAT_EQ(log.points[4].y, 70.0f);

    // A finger is a touch of its own, positioned as a fraction of the window.
    log.phases.clear();
    log.points.clear();
    // On the 200-pixel window 0.25 across is x = 50, and 0.75 down is row 150, so y = 50. The
    // moves to (0.3, 0.7) and (0.5, 0.5) land on (60, 60) and (100, 100) in the same way.
    pushFinger(SDL_FINGERDOWN, 3, 0.25f, 0.75f);
    pushFinger(SDL_FINGERMOTION, 3, 0.3f, 0.7f);
    pushFinger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    ASSERT_TRUE(host_.step(0.0f));
    ASSERT_EQ(log.phases, (std::vector<std::string>{"began", "moved", "moved", "ended"}));
    EXPECT_FLOAT_EQ(log.points[0].x, 50.0f);
    EXPECT_FLOAT_EQ(log.points[0].y, 50.0f);
    EXPECT_FLOAT_EQ(log.points[1].x, 60.0f);
    EXPECT_FLOAT_EQ(log.points[1].y, 60.0f);
    EXPECT_FLOAT_EQ(log.points[2].x, 100.0f);
    EXPECT_FLOAT_EQ(log.points[2].y, 100.0f);

    // Moves of different sources, and moves split by a press, each keep their place.
    log.phases.clear();
    log.points.clear();
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 10, 190);
    pushMouseMotion(20, 180);
    pushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
    pushMouseMotion(30, 170);
    pushMouseMotion(40, 160);
    ASSERT_TRUE(host_.step(0.0f));
    // The button is still down from the frame before, so this motion, alone in its frame, must
    // still arrive as a move of the same touch.
    pushMouseMotion(50, 150);
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(log.phases,
              (std::vector<std::string>{"began", "moved", "began", "moved", "moved", "moved"}));
    ASSERT_EQ(log.points.size(), 6u);
    // Entry 2 is the finger's own press and is left out here; the others checked are the mouse's
    // moves, whose x values 20, 30, 40 and 50 prove that they were neither merged nor reordered.
    EXPECT_FLOAT_EQ(log.points[1].x, 20.0f);
    EXPECT_FLOAT_EQ(log.points[3].x, 30.0f);
    EXPECT_FLOAT_EQ(log.points[4].x, 40.0f);
    EXPECT_FLOAT_EQ(log.points[5].x, 50.0f);
}

TEST_F(SdlHostEvents, FocusLossGoesToTheBackgroundOnceAndBack) {
    CountingApplication app;
    engine::Scene* scene = engine::Scene::create();
    render(scene, "host_focus");
    host_.close();
    engine::SdlHost::Options options;
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    // No quit event is sent in this test, so the frame limit is what makes run return.
    options.frames = 3;
    ASSERT_TRUE(host_.open(options, &app));
    engine::Director::getInstance()->runWithScene(engine::Scene::create());

    // Minimizing a window that has already lost its focus is one departure reported twice, so the
    // pair must give a single background call.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_EQ(host_.run(app), 0);
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 0);

    // The loop has returned but the host is still open, so a single step can handle the return.
    // Again two events describe one change and must give one foreground call.
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(host_.step(0.0f));
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
}

// A false result from step tells its caller to stop; run, by contrast, returns 0 after a normal
// end.
TEST_F(SdlHostEvents, QuitEventEndsTheLoop) {
    render(engine::Scene::create(), "host_quit");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(host_.step(0.0f));
}

namespace {
bool parse(std::vector<std::string> args, engine::SdlHost::Options& options,
           std::vector<std::string>& rest, std::string& error) {
    // The arguments are laid out as main receives them, with the program's name first. The
    // insertion has to come before the pointers are collected, because it moves the strings that
    // the pointers refer to.
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& s : args) {
        argv.push_back(s.data());
    }
    // This argv has no closing null pointer, unlike main's, so the parser must find the end from
    // the count. The strings belong to args and stay alive only until this function returns.
    return engine::SdlHost::parseArguments(static_cast<int>(argv.size()), argv.data(), options,
                                           rest, error);
}
}  // namespace

TEST(SdlHostArguments, ParsesTheCommonOptionsAndRefusesMalformedValues) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // An unknown option such as --extra is not an error. Refused are a missing or empty value, a
    // frame count of zero or less, letters after a number (12x), a negative time step, and a size
    // with one or three parts. 8x8 has the right form and is still refused for its value.
    const Case cases[] = {
        {{"--headless", "--frames", "120", "--fixed-dt", "0.016", "--size", "640x480"}, true},
        {{"--screenshot", "out.png", "--extra"}, true},
        {{"--frames"}, false},
        {{"--frames", "-1"}, false},
        {{"--frames", "0"}, false},
        {{"--frames", "12x"}, false},
        {{"--fixed-dt", "abc"}, false},
        {{"--fixed-dt", "-0.5"}, false},
        {{"--size", "640"}, false},
        {{"--size", "8x8"}, false},
        {{"--size", "640x480x2"}, false},
        {{"--screenshot"}, false},
        {{"--screenshot", ""}, false},
    };
    for (const Case& c : cases) {
        // Fresh objects for each case keep values or an error text of an earlier case from hiding
        // a fault in this one.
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
    // What the parser does not know is handed back in its original order, the option and the word
    // after it alike, so the caller can parse it further. The program's name is not among it.
    EXPECT_EQ(rest, (std::vector<std::string>{"--assets", "dir"}));
}

TEST_F(SdlHostEvents, EventsSdlMakesUpFromTheOtherDeviceDoNotCountTwice) {
    // SDL can mirror a touch as a mouse click and a click as a touch (its hints, which the
    // environment may override). Each press must reach the game once.
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    int began = 0;
    int ended = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&began](engine::Touch*, engine::Event*) {
        ++began;
        return true;
    };
    listener->onTouchEnded = [&ended](engine::Touch*, engine::Event*) { ++ended; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
    render(scene, "host_synthetic");

    // A mouse click and the touch SDL mirrors it as.
    pushMouseButton(SDL_MOUSEBUTTONDOWN, 50, 50);
    SDL_Event mirroredDown{};
    mirroredDown.type = SDL_FINGERDOWN;
    // This id is the only thing that marks the finger as a mirror. Its position, 0.25 of 200
    // pixels, is exactly the click's pixel 50, so the place could not tell the two apart.
    mirroredDown.tfinger.touchId = SDL_MOUSE_TOUCHID;
    mirroredDown.tfinger.fingerId = 0;
    mirroredDown.tfinger.x = 0.25f;
    mirroredDown.tfinger.y = 0.25f;
    SDL_PushEvent(&mirroredDown);
    pushMouseButton(SDL_MOUSEBUTTONUP, 50, 50);
    SDL_Event mirroredUp = mirroredDown;
    mirroredUp.type = SDL_FINGERUP;
    SDL_PushEvent(&mirroredUp);
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);

    // A finger and the click SDL mirrors it as.
    began = 0;
    // Both counters start again from zero, so the second half stands on its own.
    ended = 0;
    pushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
    SDL_Event clickDown{};
    clickDown.type = SDL_MOUSEBUTTONDOWN;
    clickDown.button.button = SDL_BUTTON_LEFT;
    // The reverse mark: a click with this device id was made by SDL from a touch. It sits at pixel
    // 100, where the finger at 0.5 is too, and must add neither a press nor a release.
    clickDown.button.which = SDL_TOUCH_MOUSEID;
    clickDown.button.x = 100;
    clickDown.button.y = 100;
    SDL_PushEvent(&clickDown);
    pushFinger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    SDL_Event clickUp = clickDown;
    clickUp.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&clickUp);
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(began, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(SdlHostEvents, FingersAreToldBySmallNumbersThatARecordingCanReplay) {
    render(engine::Scene::create(), "host_finger_numbers");
    std::vector<std::string> told;
    // The observer is called by the host itself, so no touch listener is needed in the scene. Its
    // last argument is the small number given to the finger, not SDL's id.
    host_.setPointerObserver(
        [&told](engine::SdlHost::PointerPhase phase, float, float, double, int touch) {
            const char* name = phase == engine::SdlHost::PointerPhase::Down   ? "down"
                               : phase == engine::SdlHost::PointerPhase::Move ? "move"
                                                                              : "up";
            told.push_back(std::string(name) + " " + std::to_string(touch));
        });
    struct Case {
        const char* what;
        std::vector<std::pair<Uint32, SDL_FingerID>> events;
        std::vector<std::string> expected;
    };
    // In the third case finger 5000 takes number 1, the lowest free one. Finger 0 would be number
    // 1 by the small-id rule, finds it taken and gets 2. Each case lifts the fingers it pressed,
    // so the next one starts with all numbers free; a new case has to do the same.
    const Case cases[] = {
        // What a replayed script sends: SDL's finger n - 1 for the script's finger n.
        {"small ids keep their number",
         {{SDL_FINGERDOWN, 1},
          {SDL_FINGERDOWN, 4},
          {SDL_FINGERMOTION, 1},
          {SDL_FINGERUP, 4},
          {SDL_FINGERUP, 1}},
         {"down 2", "down 5", "move 2", "up 5", "up 2"}},
        // Platforms that give every touch a fresh id (X11 counts them up for good): each still
        // gets a number, the lowest free one, and gives it back when it lifts.
        {"large ids take the lowest free numbers",
         {{SDL_FINGERDOWN, 1000},
          {SDL_FINGERDOWN, 1001},
          {SDL_FINGERUP, 1000},
          {SDL_FINGERDOWN, 1002},
          {SDL_FINGERMOTION, 1002},
          {SDL_FINGERUP, 1002},
          {SDL_FINGERUP, 1001}},
         {"down 1", "down 2", "up 1", "down 1", "move 1", "up 1", "up 2"}},
        {"a small id whose number is taken gets another",
         {{SDL_FINGERDOWN, 5000}, {SDL_FINGERDOWN, 0}, {SDL_FINGERUP, 0}, {SDL_FINGERUP, 5000}},
         {"down 1", "down 2", "up 2", "up 1"}},
        {"moves and ends of a press never seen are not told",
         {{SDL_FINGERMOTION, 3}, {SDL_FINGERUP, 3000}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        for (const auto& [type, finger] : c.events) {
            pushFinger(type, finger, 0.5f, 0.5f);
        }
        ASSERT_TRUE(host_.step(0.0f));
        EXPECT_EQ(told, c.expected);
    }
    // Ten fingers at once: the tenth plays but has no number left to be told by.
    told.clear();
    // Ids from 100 up are too large to keep their own number, so they use up the free numbers from
    // the lowest.
    for (SDL_FingerID finger = 100; finger < 110; ++finger) {
        pushFinger(SDL_FINGERDOWN, finger, 0.5f, 0.5f);
    }
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(told.size(), static_cast<std::size_t>(engine::SdlHost::MAX_OBSERVED_FINGER));
    for (SDL_FingerID finger = 100; finger < 110; ++finger) {
        // Lifting all ten leaves no finger pressed when the test ends.
        pushFinger(SDL_FINGERUP, finger, 0.5f, 0.5f);
    }
    ASSERT_TRUE(host_.step(0.0f));
    // The observer refers to the local list told, while host_ belongs to the fixture and outlives
    // this function, so it must be taken out before the list is gone.
    host_.setPointerObserver(nullptr);
}

namespace {
// Opens a real window (SDL's offscreen video driver makes one without a display). The GL
// libraries SDL loads for it keep allocations to the end of the process, which the leak checker
// of sanitizer builds would report as ours; what they allocate while the window opens is theirs.
bool openWindow(engine::SdlHost& host, const engine::SdlHost::Options& options,
                engine::Application* app) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    // The result is kept in a variable so that leak checking is switched on again before the
    // function returns, whether or not the window opened.
    const bool opened = host.open(options, app);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
    return opened;
}

// Shows a scene cleared to a colour of its own.
class ClearingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director::getInstance()->setClearColor(engine::Color4F(0.0f, 0.8f, 0.4f, 1.0f));
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};
}  // namespace

TEST_F(SdlHostEvents, AWindowRunsAtTheDisplaysPaceAndItsScreenshotIsTheLastFrame) {
    // Test runs use SDL's offscreen video driver, which makes windows without a display and
    // presents at once whatever vsync was asked for.
    host_.close();
    // The director still holds what the fixture's SetUp and the closed host left in it; the
    // application below must start from a fresh one.
    engine::Director::resetForTests();
    ClearingApplication app;
    engine::SdlHost::Options options;
    options.width = 64;
    options.height = 48;
    options.frames = 12;
    const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "render";
    std::filesystem::create_directories(dir);
    options.screenshot = (dir / "host_window.png").string();
    // A picture left by an earlier run would let the checks below pass even if this run saved
    // none.
    std::filesystem::remove(options.screenshot);
    ASSERT_TRUE(openWindow(host_, options, &app));
    ASSERT_NE(host_.getView()->getWindow(), nullptr);

    const Uint64 start = SDL_GetPerformanceCounter();
    ASSERT_EQ(host_.run(app), 0);
    // The counter's ticks mean nothing until they are divided by its frequency, which gives
    // seconds. Twelve frames have eleven gaps between them, so the limit below comes to about
    // 0.172 s.
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    // Twelve frames of a display of at most 60 Hz, less a millisecond of rounding each.
    EXPECT_GE(seconds, 11 * (1.0 / 60.0 - 0.001)) << "the loop ran unpaced";

    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(options.screenshot));
    ASSERT_EQ(shot.getWidth(), 64);
    // The middle pixel of the 64 x 48 picture: row 24, column 32, four bytes each, so byte (24 *
    // 64 + 32) * 4 = 6272. The row length of 64 is why the width is asserted first.
    const uint8_t* p = shot.getData().data() + (24 * 64 + 32) * 4;
    // The clear colour's 0.8 and 0.4 become 0.8 * 255 = 204 and 0.4 * 255 = 102; the tolerance of
    // 2 leaves room for rounding.
    EXPECT_TRUE(
        colorNear(engine::Color4B(p[0], p[1], p[2], p[3]), engine::Color4B(0, 204, 102, 255), 2));
}

TEST_F(SdlHostEvents, AWindowKeepsItsMinimumSizeAndOneAskedSmallerIsGrownToIt) {
    struct Case {
        const char* name;
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // Each side is raised to the minimum by itself and the shape is not kept: 200 x 500 becomes
    // 320 x 500, because only the width is too small.
    const Case cases[] = {
        {"larger than the minimum", 400, 300, 400, 300},
        {"asked smaller", 100, 80, 320, 240},
        {"narrower only", 200, 500, 320, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.close();
        engine::Director::resetForTests();
        engine::SdlHost::Options options;
        options.width = c.width;
        options.height = c.height;
        options.minimumWidth = 320;
        options.minimumHeight = 240;
        // No application is passed here, as the test looks only at the window and runs no frame.
        ASSERT_TRUE(openWindow(host_, options, nullptr));
        SDL_Window* window = host_.getView()->getWindow();
        ASSERT_NE(window, nullptr);
        int w = 0;
        int h = 0;
        SDL_GetWindowMinimumSize(window, &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, c.expectedWidth);
        EXPECT_EQ(h, c.expectedHeight);
        // A drag below it stops at it.
        SDL_SetWindowSize(window, 50, 50);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
    }
}

TEST_F(SdlHostEvents, FullscreenKeysToggleAndAResizedWindowRemapsTheDesign) {
    host_.close();
    engine::Director::resetForTests();
    engine::SdlHost::Options options;
    options.width = 200;
    options.height = 100;
    ASSERT_TRUE(openWindow(host_, options, nullptr));
    SDL_Window* window = host_.getView()->getWindow();
    ASSERT_NE(window, nullptr);
    host_.getView()->setDesignResolutionSize(100, 100, engine::ResolutionPolicy::FIXED_HEIGHT);
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    ASSERT_TRUE(host_.step(0.0f));
    // With the height fixed at 100 points on 100 pixels, one point is one pixel, so the 200-pixel
    // width gives a design 200 points wide instead of the 100 asked for.
    EXPECT_FLOAT_EQ(host_.getView()->getDesignResolutionSize().width, 200.0f);

    const auto pressKey = [](SDL_Keycode key, Uint16 mod, Uint8 repeat) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    };
    const auto fullscreen = [window] {
        // SDL's desktop fullscreen flag contains this bit as well, so the test holds for both
        // kinds of fullscreen.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    struct Case {
        const char* name;
        SDL_Keycode key;
        Uint16 mod;
        Uint8 repeat;
        bool toggles;
    };
    const Case cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, 0, true},
        {"F11 held", SDLK_F11, KMOD_NONE, 1, false},
        {"Alt+Enter", SDLK_RETURN, KMOD_LALT, 0, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, 0, false},
    };
    for (const Case& c : cases) {
        // The state carries over from case to case, so each is compared with what it found: F11
        // turns fullscreen on, the held key leaves it on, Alt+Enter turns it off, and Enter alone
        // leaves it off.
        const bool before = fullscreen();
        pressKey(c.key, c.mod, c.repeat);
        ASSERT_TRUE(host_.step(0.0f));
        EXPECT_EQ(fullscreen(), c.toggles ? !before : before) << c.name;
    }
    // A failed EXPECT above does not stop the test, so the window is put back explicitly before
    // its size is changed.
    SDL_SetWindowFullscreen(window, 0);

    // The frame follows the drawable size, and the design follows the frame.
    SDL_SetWindowSize(window, 300, 100);
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_FLOAT_EQ(host_.getView()->getFrameSize().width, 300.0f);
    EXPECT_FLOAT_EQ(host_.getView()->getFrameSize().height, 100.0f);
    // The scale is still 100 pixels to 100 points, so the wider frame shows 300 points across
    // without a new call to setDesignResolutionSize.
    EXPECT_FLOAT_EQ(host_.getView()->getDesignResolutionSize().width, 300.0f);
}

namespace {
// Runs one scene whose layer counts its exits; the layer can end the director after some
// frames, as a game does when the player leaves.
class ExitingApplication : public engine::Application {
public:
    class CountingLayer : public engine::Layer {
    public:
        // The constructor is private, so layers are made here: initialised first, then given to
        // the autorelease pool, which leaves the scene that adds the layer as its owner.
        static CountingLayer* create(ExitingApplication* app) {
            auto* layer = new CountingLayer(app);
            layer->init();
            layer->autorelease();
            return layer;
        }
        void update(float dt) override {
            // The time step is recorded before the limit is checked, so the ending frame counts
            // too: with endAfter at 4, the fourth update makes the size 4 and ends the director.
            // An endAfter of 0 never ends it.
            app_->handed.push_back(dt);
            if (app_->endAfter > 0 && static_cast<int>(app_->handed.size()) >= app_->endAfter) {
                engine::Director::getInstance()->end();
            }
        }
        void onExit() override {
            ++app_->exits;
            engine::Layer::onExit();
        }

    private:
        explicit CountingLayer(ExitingApplication* app) : app_(app) {}
        // Not owned. The application must outlive the scene, since onExit still writes to it while
        // the scene is being taken down.
        ExitingApplication* app_;
    };

    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        CountingLayer* layer = CountingLayer::create(this);
        scene->addChild(layer);
        layer->scheduleUpdate();
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int endAfter = 0;
    int exits = 0;
    // One entry per update, so its size is also the number of frames the layer has seen.
    std::vector<float> handed;
};
}  // namespace

TEST_F(SdlHostEvents, EveryWayOutOfTheLoopEndsTheSceneOnceAndFramesAreCapped) {
    enum class Way { FrameCount, WindowClosed, GameEnded };
    for (Way way : {Way::FrameCount, Way::WindowClosed, Way::GameEnded}) {
        SCOPED_TRACE(static_cast<int>(way));
        host_.close();
        engine::Director::resetForTests();
        ExitingApplication app;
        engine::SdlHost::Options options;
        options.headless = true;
        options.width = 64;
        options.height = 48;
        options.fixedDt = way == Way::FrameCount ? 0.5f : 0.025f;  // 0.5 s is above the cap
        // A limit of 100 is far beyond where the other two ways stop, so if one of them failed,
        // the loop would still end and the counts below would show it.
        options.frames = way == Way::FrameCount ? 3 : 100;
        app.endAfter = way == Way::GameEnded ? 4 : 0;
        ASSERT_TRUE(host_.open(options, &app));
        std::vector<std::pair<int, double>> calls;
        // The callback comes before its frame reads events and updates the scene, and frames count
        // from 0. A quit queued at frame 2 therefore leaves three callbacks but only two updates.
        host_.setFrameCallback([&](int frame, double time) {
            calls.emplace_back(frame, time);
            if (way == Way::WindowClosed && frame == 2) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        ASSERT_EQ(host_.run(app), 0);
        // Whichever way the loop ended, the layer must have left exactly once and no scene may be
        // running by the time run returns.
        EXPECT_EQ(app.exits, 1);
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
        switch (way) {
            case Way::FrameCount:
                // Each step of 0.5 s is cut to 0.1 s. The clock given to the callback advances by
                // the cut step, so the third frame starts at 0.2 and not at 1.0.
                EXPECT_EQ(app.handed, (std::vector<float>{0.1f, 0.1f, 0.1f}));
                ASSERT_EQ(calls.size(), 3u);
                EXPECT_EQ(calls[2].first, 2);
                EXPECT_NEAR(calls[2].second, 0.2, 1e-6);
                break;
            case Way::WindowClosed:
                EXPECT_EQ(app.handed.size(), 2u);  // the quit arrives before the third frame
                EXPECT_EQ(calls.size(), 3u);
                break;
            case Way::GameEnded:
                EXPECT_EQ(app.handed.size(), 4u);
                // Four updates of 0.025 s make 0.1 s, so the frame in which the game ended is
                // counted in full.
                EXPECT_NEAR(host_.getElapsedTime(), 0.1, 1e-6);
                break;
        }
        // The callback refers to calls and way, which end with this pass of the loop, while host_
        // lives on.
        host_.setFrameCallback(nullptr);
    }
}
