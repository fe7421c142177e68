/*
 * Runs an Application in an SDL window or offscreen. open picks the renderer, OpenGL first and
 * SDL's own as the fallback, and hands it to the Director together with the view; run then calls
 * begin, advance until it returns false, and finish. Each advance works out a time step and passes
 * it to step, which empties SDL's event queue into handleEvent before the director moves on. Mouse
 * and finger events end as touches on the view, and an optional observer hears of them in design
 * coordinates. The event handlers steer the loop through quit_ and background_.
 */
#include "engine/backend/sdl/SdlHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/assets/Image.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/SdlGlContext.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventKeyboard.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {
// Passed on as a plain int; dispatchTouch takes whatever is none of the first three as a cancel.
enum TouchPhase { Began, Moved, Ended, Cancelled };

// Leak checking is paused while it lives (AddressSanitizer builds only).
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#endif
};

// The mouse is touch 0; SDL fingers get ids from 1 up so they never collide with it.
constexpr intptr_t MOUSE_TOUCH_ID = 0;

// Accepts text that strtol reads to its end, with a value from 0 to 1000000000, and leaves `out`
// alone otherwise. Empty text fails because end == text, "12a" because *end is 'a'. The upper
// bound is tested on the long, before the cast, so the int can't overflow.
bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000000L) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// The lower bound is written as !(value >= 0) because strtof also reads "nan", and a comparison
// with NaN is false: this form refuses it where value < 0 would let it through. "inf" fails the
// upper bound.
bool parseFloat(const char* text, float& out) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !(value >= 0.0f) || value > 10.0f) {
        return false;
    }
    out = value;
    return true;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails since "720x2"
// is no whole number. w and h may have been written even when the result is false, so a caller
// must not use them then.
bool parseSize(const char* text, int& w, int& h) {
    const char* x = std::strchr(text, 'x');
    if (x == nullptr) {
        return false;
    }
    const std::string left(text, x);
    if (!parseInt(left.c_str(), w) || !parseInt(x + 1, h)) {
        return false;
    }
    return w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}
}  // namespace

const char* SdlHost::usage() {
    return "  --headless          render offscreen (no window, no display needed), drawing only\n"
           "                      the frames a screenshot or capture asks for\n"
           "  --frames N          run N frames, then quit\n"
           "  --fixed-dt S        advance every frame by S seconds (deterministic runs)\n"
           "  --size WxH          window or surface size in pixels (default 1280x720)\n"
           "  --screenshot FILE   write the last frame as a PNG\n"
           "  --fullscreen        start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --no-vsync          do not wait for the display's refresh\n"
           "  --renderer gl|sdl   draw a window through OpenGL (default; SDL's renderer when\n"
           "                      no GL context can be had) or through SDL's renderer;\n"
           "                      headless runs always use SDL's software renderer\n"
           "  --verbose           engine messages on stderr\n";
}

// Reads from left to right, starting after the program's name, so a repeated option takes its last
// value. Arguments it doesn't know go to `rest` in their order and are no error. The first bad
// option ends the parsing, with the options before it already stored.
bool SdlHost::parseArguments(int argc, char** argv, Options& options,
                             std::vector<std::string>& rest, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop doesn't
        // read it again as an option. It doesn't look at what it takes: in "--frames --verbose"
        // the value is "--verbose", which parseInt then refuses.
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--frames") {
            if (!value(v) || !parseInt(v, options.frames) || options.frames < 1) {
                // When the value is missing, value() has already written the more exact message,
                // and that one is kept. This relies on `error` being empty when parsing starts.
                error = error.empty() ? "--frames needs a whole number of at least 1" : error;
                return false;
            }
        } else if (arg == "--fixed-dt") {
            if (!value(v) || !parseFloat(v, options.fixedDt)) {
                error = error.empty() ? "--fixed-dt needs seconds between 0 and 10" : error;
                return false;
            }
        } else if (arg == "--size") {
            if (!value(v) || !parseSize(v, options.width, options.height)) {
                error = error.empty() ? "--size needs WxH (16..8192)" : error;
                return false;
            }
        } else if (arg == "--renderer") {
            if (!value(v)) {
                return false;
            }
            const std::string choice = v;
            if (choice == "gl") {
                options.renderer = RendererChoice::Gl;
            } else if (choice == "sdl") {
                options.renderer = RendererChoice::Sdl;
            } else {
                error = "--renderer needs gl or sdl";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) {
                return false;
            }
            if (*v == '\0') {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshot = v;
        } else {
            rest.push_back(arg);
        }
    }
    return true;
}

SdlHost::SdlHost() = default;

// Null while the host is closed and when SDL's renderer does the drawing, so callers have to test
// it.
GlRenderer* SdlHost::getGlRenderer() const {
    return gl_ != nullptr ? gl_->getRenderer() : nullptr;
}

SdlHost::~SdlHost() {
    close();
}

// Closes what an earlier open left, so a host can be opened again with other options. `app` may be
// null: its hooks are then skipped until begin supplies one. When no renderer can be had, close
// takes down the parts already made before false is returned.
bool SdlHost::open(const Options& options, Application* app) {
    close();
    options_ = options;
    app_ = app;
    quit_ = false;

    // SDL_Init reads the driver's name, so this has to come before it. A driver the user has named
    // in the environment is kept.
    if (options.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    if (!options.headless) {
        // This host hands on keys, never typed text, so X's input method needs no compose
        // table: parsing the locale's (thousands of lines) was a tenth of a window's start.
        // A table the user names is still read.
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
    // SDL keeps batching off when a driver is named unless told; we always want it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // With both hints off SDL makes no touches out of the mouse and no mouse events out of
    // touches; otherwise one press could arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        // Headless runs need no video driver at all: the surface renderer works without one.
        if (!options.headless || SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            if (options.verbose) {
                std::fprintf(stderr, "engine: SDL_Init failed: %s\n", SDL_GetError());
            }
            return false;
        }
    }
    // From here on close has SDL to shut down, also when it is called by the failure path below.
    sdlStarted_ = true;
    // watchEvent compares against this thread, so open belongs on the thread that runs the frame
    // loop.
    mainThread_ = SDL_ThreadID();
    background_ = false;
    terminated_ = false;
    SDL_AddEventWatch(&SdlHost::watchEvent, this);
    watching_ = true;

    // Comes before the window is made: the attributes are read back from View below, and SDL
    // applies them to windows and contexts created afterwards.
    if (app != nullptr) {
        app->initContextAttributes();
    }

    if (options.headless) {
        // The software renderer draws into this surface without owning it, so the host keeps the
        // pointer, and close frees it after the renderer.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (surface_ != nullptr) {
            sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        }
    } else {
        // The window system's and GL driver's own allocations made here live for the process
        // (some are never freed); they are not ours to report as leaks.
        [[maybe_unused]] const LeakCheckPause driverAllocations;
        const ContextAttributes attributes = View::getContextAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
        const bool wantGl = options.renderer == RendererChoice::Gl;
        // Our GL renderer draws 2D and never tests depth or stencil; a depth buffer would only
        // cost (Mesa's software rasteriser leaves its rectangle path when one is attached).
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, wantGl ? 0 : attributes.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, wantGl ? 0 : attributes.stencilBits);
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) {
            flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        }
        std::string glError;
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                   flags | (wantGl ? SDL_WINDOW_OPENGL : 0));
        if (window_ == nullptr && wantGl) {
            // No GL library at all: a plain window still takes SDL's renderer.
            glError = SDL_GetError();
            window_ =
                SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        } else if (window_ != nullptr && wantGl) {
            gl_ = SdlGlContext::create(window_, options.vsync, glError);
        }
        if (window_ != nullptr && options.minimumWidth > 0 && options.minimumHeight > 0) {
            // SDL grows a window made smaller than this to it.
            SDL_SetWindowMinimumSize(window_, options.minimumWidth, options.minimumHeight);
        }
        if (wantGl && gl_ == nullptr && window_ != nullptr) {
            std::fprintf(stderr, "engine: OpenGL unavailable (%s); drawing with SDL's renderer\n",
                         glError.c_str());
        }
        // Reached in three cases: SDL's renderer was asked for, the OpenGL window failed and a
        // plain one took its place, or the window is there but its GL context or renderer could
        // not be made. The software renderer is the last resort. It is created without the vsync
        // flag, which the waiting in run makes up for.
        if (window_ != nullptr && gl_ == nullptr) {
            Uint32 rflags = SDL_RENDERER_ACCELERATED;
            if (options.vsync) {
                rflags |= SDL_RENDERER_PRESENTVSYNC;
            }
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, rflags);
            if (sdlRenderer_ == nullptr) {
                sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (sdlRenderer_ == nullptr && gl_ == nullptr) {
        if (options.verbose) {
            std::fprintf(stderr, "engine: no renderer: %s\n", SDL_GetError());
        }
        close();
        return false;
    }

    // The frame length run paces by. 60 Hz is assumed when there is no window or the display
    // reports a rate of 0, which is SDL's way of saying unknown. A 144 Hz display gives about 6.9
    // ms.
    frameInterval_ = 1.0 / 60.0;
    SDL_DisplayMode mode{};
    if (window_ != nullptr && SDL_GetWindowDisplayMode(window_, &mode) == 0 &&
        mode.refresh_rate > 0) {
        frameInterval_ = 1.0 / mode.refresh_rate;
    }

    // sdlRenderer_ is null here when OpenGL draws. The host takes a reference of its own to the
    // view, which close gives back.
    view_ = SdlView::create(options.title, window_, sdlRenderer_);
    view_->retain();
    // frameRenderer_ owns nothing: it points either at the renderer inside gl_ or at renderer_,
    // which close deletes. Frames, captures and pixel reads go through it, so that code needn't
    // know which of the two is drawing.
    if (gl_ != nullptr) {
        frameRenderer_ = gl_->getRenderer();
    } else {
        renderer_ = new SdlRenderer(sdlRenderer_);
        frameRenderer_ = renderer_;
    }
    frameRenderer_->setView(view_);
    frameRenderer_->setPresentEnabled(!options.headless);

    SdlView* view = view_;
    // Whatever name is asked for, the factory answers with this one view. It holds a bare pointer,
    // so close has to clear it before giving up the view.
    View::setFactory([view](const std::string&) -> View* { return view; });
    Director* director = Director::getInstance();
    director->setView(view_);
    director->setRenderer(frameRenderer_);
    director->setMaxDeltaTime(options.maxDeltaTime);
    if (options.verbose) {
        std::fprintf(stderr, "engine: %s renderer %s%s%s, %dx%d pixels\n",
                     options.headless ? "offscreen" : "window", frameRenderer_->getName(),
                     gl_ != nullptr ? " " : "",
                     gl_ != nullptr ? gl_->getRenderer()->getDescription().c_str() : "",
                     static_cast<int>(view_->getFrameSize().width),
                     static_cast<int>(view_->getFrameSize().height));
    }
    return true;
}

// Undoes open from the users down to what they use: the director lets go of renderer and view,
// then the renderers go, then the surface and window they draw on, and SDL last. Each part is
// tested first and cleared after, so a second call, or one after an open that stopped halfway,
// passes over what isn't there. The destructor and open both rely on that.
void SdlHost::close() {
    Director* director = Director::getInstance();
    // Something else may have given the director another renderer since open; only our own is
    // taken out.
    if (director->getRenderer() == frameRenderer_ && frameRenderer_ != nullptr) {
        director->setRenderer(nullptr);
    }
    if (view_ != nullptr) {
        View::setFactory(nullptr);
        // The view points at the window and renderer about to go; nobody may reach it after.
        if (director->getView() == view_) {
            director->setView(nullptr);
        }
        view_->release();
        view_ = nullptr;
    }
    frameRenderer_ = nullptr;
    delete renderer_;
    renderer_ = nullptr;
    // Has to go before the window: its destructor makes the context current on that window to free
    // the GL objects.
    gl_.reset();
    if (sdlRenderer_ != nullptr) {
        SDL_DestroyRenderer(sdlRenderer_);
        sdlRenderer_ = nullptr;
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (watching_) {
        SDL_DelEventWatch(&SdlHost::watchEvent, this);
        watching_ = false;
    }
    if (sdlStarted_) {
        // SDL counts the starts of each subsystem, so this ends only our share and leaves others,
        // such as audio, running for whoever started them.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        sdlStarted_ = false;
    }
}

// The result serves as an exit status: 1 when begin refuses, else what finish returns. After a
// refusal finish isn't called, and neither is the finish callback.
int SdlHost::run(Application& app) {
    if (!begin(app)) {
        return 1;
    }
    while (advance()) {
        // A headless run in the foreground takes neither branch and goes as fast as it can. In the
        // background the loop still turns, at most about 20 times a second, since it has to poll
        // for the event that brings it back.
        if (background_ || (!options_.vsync && !options_.headless)) {
            // Keep a stopped or unsynchronised loop from spinning a core.
            SDL_Delay(background_ ? 50 : 1);
        } else if (!options_.headless) {
            // Asked for vsync, but some drivers present at once: then wait out the display's
            // frame ourselves. A present that did wait leaves nothing to wait for here.
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            // At 60 Hz the interval is about 16.7 ms and the threshold 15 ms. A frame that took 4
            // ms waits 12 ms (12.7 cut to whole milliseconds); one that took 16 ms was held up by
            // the display already and doesn't wait again. The margin of a tenth allows for small
            // variations in a present that did wait.
            if (elapsed < frameInterval_ * 0.9) {
                SDL_Delay(static_cast<Uint32>((frameInterval_ - elapsed) * 1000.0));
            }
        }
    }
    return finish();
}

// Needs a host that open has set up, and an application that agrees to start. The counters begin
// anew here, but quit_ is reset only by open.
bool SdlHost::begin(Application& app) {
    app_ = &app;
    if (frameRenderer_ == nullptr) {
        return false;
    }
    if (!app.applicationDidFinishLaunching()) {
        return false;
    }
    // Taken after the application has launched, so the time it spent loading doesn't go into the
    // first frame's step.
    frameStart_ = SDL_GetPerformanceCounter();
    frame_ = 0;
    elapsed_ = 0.0;
    lastFrameCaptured_ = false;
    return true;
}

// Runs one frame and tells whether another should follow. With options_.frames at 3 the calls find
// frame_ at 0, 1 and 2, and the third raises it to 3 and returns false. A negative count sets no
// limit.
bool SdlHost::advance() {
    if (quit_) {
        return false;
    }
    Director* director = Director::getInstance();
    const bool lastFrame = options_.frames >= 0 && frame_ + 1 >= options_.frames;
    // Asked for before the step, because the capture is taken while the frame is drawn. In a
    // headless run the request is also what gets this frame drawn at all.
    if (lastFrame && !options_.screenshot.empty()) {
        frameRenderer_->requestCapture();
    }
    // A fixed step of 0 stands for real time: what has passed between the start of the previous
    // frame and the start of this one, including any wait in run.
    float dt = options_.fixedDt;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (dt <= 0.0f) {
        dt = static_cast<float>(static_cast<double>(now - frameStart_) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    // A long stall (a debugger, a dragged window) must not throw everything ahead.
    const float maxDt = director->getMaxDeltaTime();
    // A limit of 0 or less turns this off. A fixed step is held to the limit as well.
    if (maxDt > 0.0f && dt > maxDt) {
        dt = maxDt;
    }
    frameStart_ = now;
    // Called before the capture request is read below, so a capture asked for in the callback gets
    // this same frame drawn, even headless. The time it receives doesn't include this frame's step
    // yet.
    if (frameCallback_) {
        frameCallback_(frame_, elapsed_);
    }
    // The game's clock follows the frames the director really ran: a frame that went to
    // the background or came back (its events read inside step) counts as it ran.
    const uint64_t framesBefore = director->getTotalFrames();
    const bool capture = frameRenderer_->isCaptureRequested();
    const bool goesOn = step(dt, !options_.headless || capture);
    // Served when the frame was drawn; an ending frame draws nothing.
    lastFrameCaptured_ = capture && !frameRenderer_->isCaptureRequested();
    if (director->getTotalFrames() != framesBefore && !quit_) {
        elapsed_ += dt;
    }
    if (!goesOn) {
        return false;
    }
    ++frame_;
    return options_.frames < 0 || frame_ < options_.frames;
}

// Saves the screenshot while the scene is still there, then calls the finish callback, and ends
// the scene last. Only a screenshot that can't be written makes the status 1.
int SdlHost::finish() {
    Director* director = Director::getInstance();
    int status = 0;
    if (!options_.screenshot.empty()) {
        if (!lastFrameCaptured_) {
            // The loop ended before its last frame (the game ended, the window closed): the
            // scene as it stands, which a headless run has not drawn since its last capture.
            frameRenderer_->requestCapture();
            // A step of zero, so the extra frame adds no time to the game.
            director->advanceFrame(0.0f);
            director->drawFrame();
        }
        if (!saveScreenshot(options_.screenshot)) {
            std::fprintf(stderr, "could not write %s\n", options_.screenshot.c_str());
            status = 1;
        }
    }
    if (finishCallback_) {
        finishCallback_();
    }
    director->endRunningScene();
    return status;
}

// Events come first, so a quit or an ending they cause stops the frame before anything is advanced
// or drawn. Without `draw` the director only advances, which is how headless runs skip the
// drawing. The test at the end catches a game that ends during the frame itself.
bool SdlHost::step(float dt, bool draw) {
    // Every motion is handed on, in order: the game cuts along each segment between the samples
    // of a frame, so a fast curving swipe (a touch screen or mouse reporting several times a
    // frame) cuts what lies on its path, not only what lies on the line to its last point.
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    Director* director = Director::getInstance();
    if (quit_ || director->isEnding()) {
        return false;
    }
    if (view_ != nullptr) {
        view_->refreshFrameSize();
    }
    if (draw) {
        director->mainLoop(dt);
    } else {
        director->advanceFrame(dt);
    }
    return !director->isEnding();
}

// SDL calls a watch as the event is added, ahead of any polling. A phone may suspend the process
// right after this event, so the application has to hear of it now and not at the next frame's
// poll. SDL ignores what a watch returns.
int SdlHost::watchEvent(void* host, SDL_Event* event) {
    auto* self = static_cast<SdlHost*>(host);
    // Only on the main thread, where the game runs; from another thread (a phone's UI thread)
    // the event waits in the queue for the frame loop.
    if (event != nullptr && event->type == SDL_APP_WILLENTERBACKGROUND &&
        SDL_ThreadID() == self->mainThread_) {
        self->handleAppEvent(event->type);
    }
    return 1;
}

void SdlHost::handleAppEvent(Uint32 type) {
    switch (type) {
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_APP_TERMINATING:
            // The application is told once per open, however many such events arrive; quit_ then
            // ends the loop at its next test.
            if (!terminated_) {
                terminated_ = true;
                if (app_ != nullptr) {
                    app_->applicationWillTerminate();
                }
            }
            quit_ = true;
            break;
        case SDL_APP_LOWMEMORY:
            ++memoryWarningCount_;
            if (app_ != nullptr) {
                app_->applicationDidReceiveMemoryWarning();
            }
            break;
        default:
            break;
    }
}

void SdlHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:  // mostly seen by the watch already: then a no-op
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_TERMINATING:
        case SDL_APP_LOWMEMORY:
            handleAppEvent(event.type);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                // Losing the focus pauses the game just as minimising does. Both events often come
                // for one action; enterBackground and enterForeground compare with background_, so
                // the application is told once.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (view_ != nullptr) {
                        view_->refreshFrameSize();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are left out, or holding F11 down would keep flipping the window back and
            // forth.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_F11 ||
                 (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
                toggleFullscreen();
            }
            // A press goes on to the test for Escape and back, which handles presses and releases
            // alike.
            [[fallthrough]];
        case SDL_KEYUP:
            // Escape, and a phone's back button, close the page on top.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                Director::getInstance()->getEventDispatcher()->dispatchKeyEvent(
                    event.key.keysym.sym == SDLK_ESCAPE ? EventKeyboard::KeyCode::KEY_ESCAPE
                                                        : EventKeyboard::KeyCode::KEY_BACK,
                    event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                dispatchMouse(Began, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            // Touches don't hover, so motion counts only while the left button is held.
            // enterBackground clears mouseDown_, and the rest of a drag it cut off, its release
            // included, is then dropped.
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                dispatchMouse(Moved, event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = false;
                dispatchMouse(Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger SDL made up from the mouse: the mouse is a touch already.
            if (view_ == nullptr || event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            // Finger positions are normalised to the window; map them to pixels directly.
            const float px = event.tfinger.x * view_->getFrameSize().width;
            const float py = event.tfinger.y * view_->getFrameSize().height;
            // SDL's finger 0 becomes touch 1, since 0 is the mouse. The view gets this id, while
            // the observer gets the number observedFinger picks, and the two can differ.
            const intptr_t id = static_cast<intptr_t>(event.tfinger.fingerId) + 1;
            const int phase = event.type == SDL_FINGERDOWN ? Began
                              : event.type == SDL_FINGERUP ? Ended
                                                           : Moved;
            // A motion or release of a finger whose press this host never saw is not told.
            const int number =
                pointerObserver_ ? observedFinger(event.tfinger.fingerId, phase == Began) : 0;
            // With no number the observer is passed over, but the view still gets the touch below.
            if (number != 0) {
                FingerPoint& finger = fingers_[number];
                const Vec2 point = view_->convertToDesign(px, py);
                // A release frees the number for the next finger. The point is stored because
                // enterBackground may have to send the release itself, at the last place the
                // finger was seen.
                finger.down = phase != Ended;
                finger.sdlId = event.tfinger.fingerId;
                finger.x = point.x;
                finger.y = point.y;
                pointerObserver_(phase == Began   ? PointerPhase::Down
                                 : phase == Moved ? PointerPhase::Move
                                                  : PointerPhase::Up,
                                 point.x, point.y, elapsed_, number);
            }
            dispatchTouch(phase, id, px, py);
            break;
        }
        default:
            break;
    }
}

// Finds the number, 1 to MAX_OBSERVED_FINGER, under which the observer knows a finger; 0 means
// none, as that number is the mouse's. It only chooses: the caller marks the slot as down. For
// example, a press with id 0 gets 1 when that is free. If the next press has an id of
// MAX_OBSERVED_FINGER or more, it gets 2, the lowest number left.
int SdlHost::observedFinger(SDL_FingerID finger, bool begins) const {
    for (int number = 1; number <= MAX_OBSERVED_FINGER; ++number) {
        if (fingers_[number].down && fingers_[number].sdlId == finger) {
            return number;
        }
    }
    if (!begins) {
        return 0;
    }
    // Its own number when that is free, so a replayed script keeps its fingers' numbers; else
    // the lowest free one: some platforms give every new touch a new, ever larger id.
    if (finger >= 0 && finger < MAX_OBSERVED_FINGER && !fingers_[finger + 1].down) {
        return static_cast<int>(finger) + 1;
    }
    for (int number = 1; number <= MAX_OBSERVED_FINGER; ++number) {
        if (!fingers_[number].down) {
            return number;
        }
    }
    // All numbers are in use. As nothing is stored for this finger, its later motions and release
    // find no number either.
    return 0;
}

// SDL reports the mouse in window units, which differ from pixels on a high-density display, so
// the point is converted first. The view then gets pixels and the observer design coordinates. The
// last point is kept for the release enterBackground may have to send.
void SdlHost::dispatchMouse(int phase, int wx, int wy) {
    if (view_ == nullptr) {
        return;
    }
    float px = 0.0f;
    float py = 0.0f;
    view_->windowToPixels(static_cast<float>(wx), static_cast<float>(wy), px, py);
    if (pointerObserver_) {
        const Vec2 point = view_->convertToDesign(px, py);
        mouseX_ = point.x;
        mouseY_ = point.y;
        pointerObserver_(phase == Began   ? PointerPhase::Down
                         : phase == Moved ? PointerPhase::Move
                                          : PointerPhase::Up,
                         point.x, point.y, elapsed_, static_cast<int>(MOUSE_TOUCH_ID));
    }
    dispatchTouch(phase, MOUSE_TOUCH_ID, px, py);
}

// The view takes arrays of touches; each event is passed as arrays of one, which keeps the order
// SDL reported. Coordinates are in pixels.
void SdlHost::dispatchTouch(int phase, intptr_t id, float px, float py) {
    if (view_ == nullptr) {
        return;
    }
    const intptr_t ids[1] = {id};
    const float xs[1] = {px};
    const float ys[1] = {py};
    switch (phase) {
        case Began:
            view_->handleTouchesBegin(1, ids, xs, ys);
            break;
        case Moved:
            view_->handleTouchesMove(1, ids, xs, ys);
            break;
        case Ended:
            view_->handleTouchesEnd(1, ids, xs, ys);
            break;
        default:
            view_->handleTouchesCancel(1, ids, xs, ys);
            break;
    }
}

// Ends all input before the application is told: the observer gets a release for the held mouse
// and for each finger that is down, at its last known point, while the view cancels its touches.
// Without this, a button let go while another window has the focus could stay pressed here.
// background_ is set first, so a second event for the same change returns at once.
void SdlHost::enterBackground() {
    if (background_) {
        return;
    }
    background_ = true;
    ++backgroundCount_;
    if (mouseDown_ && pointerObserver_) {
        pointerObserver_(PointerPhase::Up, mouseX_, mouseY_, elapsed_,
                         static_cast<int>(MOUSE_TOUCH_ID));
    }
    mouseDown_ = false;
    for (int id = 1; id <= MAX_OBSERVED_FINGER; ++id) {
        if (fingers_[id].down && pointerObserver_) {
            pointerObserver_(PointerPhase::Up, fingers_[id].x, fingers_[id].y, elapsed_, id);
        }
        fingers_[id].down = false;
    }
    if (view_ != nullptr) {
        view_->cancelAllTouches();
    }
    if (app_ != nullptr) {
        app_->applicationDidEnterBackground();
    }
}

// Does something only after enterBackground, so the application hears the two in turn. Presses cut
// off there don't come back: to the observer, a finger held all along counts again only after a
// new press.
void SdlHost::enterForeground() {
    if (!background_) {
        return;
    }
    background_ = false;
    if (app_ != nullptr) {
        app_->applicationWillEnterForeground();
    }
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the bit of SDL_WINDOW_FULLSCREEN, so a nonzero result
// means fullscreen of either kind.
bool SdlHost::isFullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlHost::toggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    // SDL may refuse the change; the window then stays as it was and the observer isn't told.
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return;
    }
    if (view_ != nullptr) {
        view_->refreshFrameSize();
    }
    // `full` is the state before the switch, so its opposite is the new one. The view has its new
    // size by now, and the observer can rely on it.
    if (fullscreenObserver_) {
        fullscreenObserver_(!full);
    }
}

bool SdlHost::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return frameRenderer_ != nullptr && frameRenderer_->readPixels(rgba, width, height);
}

// Prefers the picture captured while a frame was drawn. Only when there is none does it read the
// renderer's present pixels, and readPixels then sets w and h to match. False when the host isn't
// open, no pixels can be had or the file can't be written.
bool SdlHost::saveScreenshot(const std::string& path) {
    if (frameRenderer_ == nullptr) {
        return false;
    }
    std::vector<uint8_t> pixels = frameRenderer_->getCapture();
    int w = frameRenderer_->getCaptureWidth();
    int h = frameRenderer_->getCaptureHeight();
    if (pixels.empty() && !readPixels(pixels, w, h)) {
        return false;
    }
    Image image;
    return image.initWithRawData(pixels.data(), w, h) && image.saveToPNG(path);
}

}  // namespace engine
