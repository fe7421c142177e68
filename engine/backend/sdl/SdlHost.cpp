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

bool parseInt(const char* text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000000L) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseFloat(const char* text, float& out) {
    char* end = nullptr;
    const float value = std::strtof(text, &end);
    if (end == text || *end != '\0' || !(value >= 0.0f) || value > 10.0f) {
        return false;
    }
    out = value;
    return true;
}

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

bool SdlHost::parseArguments(int argc, char** argv, Options& options,
                             std::vector<std::string>& rest, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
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

GlRenderer* SdlHost::getGlRenderer() const {
    return _gl != nullptr ? _gl->getRenderer() : nullptr;
}

SdlHost::~SdlHost() {
    close();
}

bool SdlHost::open(const Options& options, Application* app) {
    close();
    _options = options;
    _app = app;
    _quit = false;

    if (options.headless && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // SDL keeps batching off when a driver is named unless told; we always want it.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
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
    _sdlStarted = true;
    _mainThread = SDL_ThreadID();
    _background = false;
    _terminated = false;
    SDL_AddEventWatch(&SdlHost::watchEvent, this);
    _watching = true;

    if (app != nullptr) {
        app->initContextAttributes();
    }

    if (options.headless) {
        _surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        if (_surface != nullptr) {
            _sdlRenderer = SDL_CreateSoftwareRenderer(_surface);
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
        _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                   flags | (wantGl ? SDL_WINDOW_OPENGL : 0));
        if (_window == nullptr && wantGl) {
            // No GL library at all: a plain window still takes SDL's renderer.
            glError = SDL_GetError();
            _window =
                SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        } else if (_window != nullptr && wantGl) {
            _gl = SdlGlContext::create(_window, options.vsync, glError);
        }
        if (_window != nullptr && options.minimumWidth > 0 && options.minimumHeight > 0) {
            // SDL grows a window made smaller than this to it.
            SDL_SetWindowMinimumSize(_window, options.minimumWidth, options.minimumHeight);
        }
        if (wantGl && _gl == nullptr && _window != nullptr) {
            std::fprintf(stderr, "engine: OpenGL unavailable (%s); drawing with SDL's renderer\n",
                         glError.c_str());
        }
        if (_window != nullptr && _gl == nullptr) {
            Uint32 rflags = SDL_RENDERER_ACCELERATED;
            if (options.vsync) {
                rflags |= SDL_RENDERER_PRESENTVSYNC;
            }
            _sdlRenderer = SDL_CreateRenderer(_window, -1, rflags);
            if (_sdlRenderer == nullptr) {
                _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
            }
        }
    }
    if (_sdlRenderer == nullptr && _gl == nullptr) {
        if (options.verbose) {
            std::fprintf(stderr, "engine: no renderer: %s\n", SDL_GetError());
        }
        close();
        return false;
    }

    _frameInterval = 1.0 / 60.0;
    SDL_DisplayMode mode{};
    if (_window != nullptr && SDL_GetWindowDisplayMode(_window, &mode) == 0 &&
        mode.refresh_rate > 0) {
        _frameInterval = 1.0 / mode.refresh_rate;
    }

    _view = SdlView::create(options.title, _window, _sdlRenderer);
    _view->retain();
    if (_gl != nullptr) {
        _frameRenderer = _gl->getRenderer();
    } else {
        _renderer = new SdlRenderer(_sdlRenderer);
        _frameRenderer = _renderer;
    }
    _frameRenderer->setView(_view);
    _frameRenderer->setPresentEnabled(!options.headless);

    SdlView* view = _view;
    View::setFactory([view](const std::string&) -> View* { return view; });
    Director* director = Director::getInstance();
    director->setView(_view);
    director->setRenderer(_frameRenderer);
    director->setMaxDeltaTime(options.maxDeltaTime);
    if (options.verbose) {
        std::fprintf(stderr, "engine: %s renderer %s%s%s, %dx%d pixels\n",
                     options.headless ? "offscreen" : "window", _frameRenderer->getName(),
                     _gl != nullptr ? " " : "",
                     _gl != nullptr ? _gl->getRenderer()->getDescription().c_str() : "",
                     static_cast<int>(_view->getFrameSize().width),
                     static_cast<int>(_view->getFrameSize().height));
    }
    return true;
}

void SdlHost::close() {
    Director* director = Director::getInstance();
    if (director->getRenderer() == _frameRenderer && _frameRenderer != nullptr) {
        director->setRenderer(nullptr);
    }
    if (_view != nullptr) {
        View::setFactory(nullptr);
        // The view points at the window and renderer about to go; nobody may reach it after.
        if (director->getView() == _view) {
            director->setView(nullptr);
        }
        _view->release();
        _view = nullptr;
    }
    _frameRenderer = nullptr;
    delete _renderer;
    _renderer = nullptr;
    _gl.reset();
    if (_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(_sdlRenderer);
        _sdlRenderer = nullptr;
    }
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    if (_watching) {
        SDL_DelEventWatch(&SdlHost::watchEvent, this);
        _watching = false;
    }
    if (_sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
        _sdlStarted = false;
    }
}

int SdlHost::run(Application& app) {
    if (!begin(app)) {
        return 1;
    }
    while (advance()) {
        if (_background || (!_options.vsync && !_options.headless)) {
            // Keep a stopped or unsynchronised loop from spinning a core.
            SDL_Delay(_background ? 50 : 1);
        } else if (!_options.headless) {
            // Asked for vsync, but some drivers present at once: then wait out the display's
            // frame ourselves. A present that did wait leaves nothing to wait for here.
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            if (elapsed < _frameInterval * 0.9) {
                SDL_Delay(static_cast<Uint32>((_frameInterval - elapsed) * 1000.0));
            }
        }
    }
    return finish();
}

bool SdlHost::begin(Application& app) {
    _app = &app;
    if (_frameRenderer == nullptr) {
        return false;
    }
    if (!app.applicationDidFinishLaunching()) {
        return false;
    }
    _frameStart = SDL_GetPerformanceCounter();
    _frame = 0;
    _elapsed = 0.0;
    _lastFrameCaptured = false;
    return true;
}

bool SdlHost::advance() {
    if (_quit) {
        return false;
    }
    Director* director = Director::getInstance();
    const bool lastFrame = _options.frames >= 0 && _frame + 1 >= _options.frames;
    if (lastFrame && !_options.screenshot.empty()) {
        _frameRenderer->requestCapture();
    }
    float dt = _options.fixedDt;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (dt <= 0.0f) {
        dt = static_cast<float>(static_cast<double>(now - _frameStart) /
                                static_cast<double>(SDL_GetPerformanceFrequency()));
    }
    // A long stall (a debugger, a dragged window) must not throw everything ahead.
    const float maxDt = director->getMaxDeltaTime();
    if (maxDt > 0.0f && dt > maxDt) {
        dt = maxDt;
    }
    _frameStart = now;
    if (_frameCallback) {
        _frameCallback(_frame, _elapsed);
    }
    // The game's clock follows the frames the director really ran: a frame that went to
    // the background or came back (its events read inside step) counts as it ran.
    const uint64_t framesBefore = director->getTotalFrames();
    const bool capture = _frameRenderer->isCaptureRequested();
    const bool goesOn = step(dt, !_options.headless || capture);
    // Served when the frame was drawn; an ending frame draws nothing.
    _lastFrameCaptured = capture && !_frameRenderer->isCaptureRequested();
    if (director->getTotalFrames() != framesBefore && !_quit) {
        _elapsed += dt;
    }
    if (!goesOn) {
        return false;
    }
    ++_frame;
    return _options.frames < 0 || _frame < _options.frames;
}

int SdlHost::finish() {
    Director* director = Director::getInstance();
    int status = 0;
    if (!_options.screenshot.empty()) {
        if (!_lastFrameCaptured) {
            // The loop ended before its last frame (the game ended, the window closed): the
            // scene as it stands, which a headless run has not drawn since its last capture.
            _frameRenderer->requestCapture();
            director->advanceFrame(0.0f);
            director->drawFrame();
        }
        if (!saveScreenshot(_options.screenshot)) {
            std::fprintf(stderr, "could not write %s\n", _options.screenshot.c_str());
            status = 1;
        }
    }
    if (_finishCallback) {
        _finishCallback();
    }
    director->endRunningScene();
    return status;
}

bool SdlHost::step(float dt, bool draw) {
    // Every motion is handed on, in order: the game cuts along each segment between the samples
    // of a frame, so a fast curving swipe (a touch screen or mouse reporting several times a
    // frame) cuts what lies on its path, not only what lies on the line to its last point.
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        handleEvent(event);
    }
    Director* director = Director::getInstance();
    if (_quit || director->isEnding()) {
        return false;
    }
    if (_view != nullptr) {
        _view->refreshFrameSize();
    }
    if (draw) {
        director->mainLoop(dt);
    } else {
        director->advanceFrame(dt);
    }
    return !director->isEnding();
}

int SdlHost::watchEvent(void* host, SDL_Event* event) {
    auto* self = static_cast<SdlHost*>(host);
    // Only on the main thread, where the game runs; from another thread (a phone's UI thread)
    // the event waits in the queue for the frame loop.
    if (event != nullptr && event->type == SDL_APP_WILLENTERBACKGROUND &&
        SDL_ThreadID() == self->_mainThread) {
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
            if (!_terminated) {
                _terminated = true;
                if (_app != nullptr) {
                    _app->applicationWillTerminate();
                }
            }
            _quit = true;
            break;
        case SDL_APP_LOWMEMORY:
            ++_memoryWarningCount;
            if (_app != nullptr) {
                _app->applicationDidReceiveMemoryWarning();
            }
            break;
        default:
            break;
    }
}

void SdlHost::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:  // mostly seen by the watch already: then a no-op
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_TERMINATING:
        case SDL_APP_LOWMEMORY:
            handleAppEvent(event.type);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (_view != nullptr) {
                        _view->refreshFrameSize();
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_F11 ||
                 (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0))) {
                toggleFullscreen();
            }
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
                _mouseDown = true;
                dispatchMouse(Began, event.button.x, event.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                dispatchMouse(Moved, event.motion.x, event.motion.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && _mouseDown &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                _mouseDown = false;
                dispatchMouse(Ended, event.button.x, event.button.y);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // A finger SDL made up from the mouse: the mouse is a touch already.
            if (_view == nullptr || event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            // Finger positions are normalised to the window; map them to pixels directly.
            const float px = event.tfinger.x * _view->getFrameSize().width;
            const float py = event.tfinger.y * _view->getFrameSize().height;
            const intptr_t id = static_cast<intptr_t>(event.tfinger.fingerId) + 1;
            const int phase = event.type == SDL_FINGERDOWN ? Began
                              : event.type == SDL_FINGERUP ? Ended
                                                           : Moved;
            if (_pointerObserver && id >= 1 && id <= MAX_OBSERVED_FINGER) {
                FingerPoint& finger = _fingers[id];
                // A motion or release of a finger whose press this host never saw is not told.
                if (phase == Began || finger.down) {
                    const Vec2 point = _view->convertToDesign(px, py);
                    finger.down = phase != Ended;
                    finger.x = point.x;
                    finger.y = point.y;
                    _pointerObserver(phase == Began   ? PointerPhase::Down
                                     : phase == Moved ? PointerPhase::Move
                                                      : PointerPhase::Up,
                                     point.x, point.y, _elapsed, static_cast<int>(id));
                }
            }
            dispatchTouch(phase, id, px, py);
            break;
        }
        default:
            break;
    }
}

void SdlHost::dispatchMouse(int phase, int wx, int wy) {
    if (_view == nullptr) {
        return;
    }
    float px = 0.0f;
    float py = 0.0f;
    _view->windowToPixels(static_cast<float>(wx), static_cast<float>(wy), px, py);
    if (_pointerObserver) {
        const Vec2 point = _view->convertToDesign(px, py);
        _mouseX = point.x;
        _mouseY = point.y;
        _pointerObserver(phase == Began   ? PointerPhase::Down
                         : phase == Moved ? PointerPhase::Move
                                          : PointerPhase::Up,
                         point.x, point.y, _elapsed, static_cast<int>(MOUSE_TOUCH_ID));
    }
    dispatchTouch(phase, MOUSE_TOUCH_ID, px, py);
}

void SdlHost::dispatchTouch(int phase, intptr_t id, float px, float py) {
    if (_view == nullptr) {
        return;
    }
    const intptr_t ids[1] = {id};
    const float xs[1] = {px};
    const float ys[1] = {py};
    switch (phase) {
        case Began:
            _view->handleTouchesBegin(1, ids, xs, ys);
            break;
        case Moved:
            _view->handleTouchesMove(1, ids, xs, ys);
            break;
        case Ended:
            _view->handleTouchesEnd(1, ids, xs, ys);
            break;
        default:
            _view->handleTouchesCancel(1, ids, xs, ys);
            break;
    }
}

void SdlHost::enterBackground() {
    if (_background) {
        return;
    }
    _background = true;
    ++_backgroundCount;
    if (_mouseDown && _pointerObserver) {
        _pointerObserver(PointerPhase::Up, _mouseX, _mouseY, _elapsed,
                         static_cast<int>(MOUSE_TOUCH_ID));
    }
    _mouseDown = false;
    for (int id = 1; id <= MAX_OBSERVED_FINGER; ++id) {
        if (_fingers[id].down && _pointerObserver) {
            _pointerObserver(PointerPhase::Up, _fingers[id].x, _fingers[id].y, _elapsed, id);
        }
        _fingers[id].down = false;
    }
    if (_view != nullptr) {
        _view->cancelAllTouches();
    }
    if (_app != nullptr) {
        _app->applicationDidEnterBackground();
    }
}

void SdlHost::enterForeground() {
    if (!_background) {
        return;
    }
    _background = false;
    if (_app != nullptr) {
        _app->applicationWillEnterForeground();
    }
}

bool SdlHost::isFullscreen() const {
    return _window != nullptr && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlHost::toggleFullscreen() {
    if (_window == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        return;
    }
    if (_view != nullptr) {
        _view->refreshFrameSize();
    }
    if (_fullscreenObserver) {
        _fullscreenObserver(!full);
    }
}

bool SdlHost::readPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    return _frameRenderer != nullptr && _frameRenderer->readPixels(rgba, width, height);
}

bool SdlHost::saveScreenshot(const std::string& path) {
    if (_frameRenderer == nullptr) {
        return false;
    }
    std::vector<uint8_t> pixels = _frameRenderer->getCapture();
    int w = _frameRenderer->getCaptureWidth();
    int h = _frameRenderer->getCaptureHeight();
    if (pixels.empty() && !readPixels(pixels, w, h)) {
        return false;
    }
    Image image;
    return image.initWithRawData(pixels.data(), w, h) && image.saveToPNG(path);
}

}  // namespace engine
