#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Application;
class FrameRenderer;
class GlRenderer;
class SdlGlContext;
class SdlRenderer;
class SdlView;

// Runs an Application on SDL2: makes the window (or, headless, an offscreen surface with SDL's
// software renderer), turns SDL events into touches, keys and background/foreground calls, and
// drives the director's frame loop. One host per process.
//
// The application's lifetime: a phone's SDL_APP_WILLENTERBACKGROUND and a desktop window that
// loses focus or is minimised send it to the background (once, however many of them come);
// SDL_APP_DIDENTERFOREGROUND, focus or a restored window bring it back; SDL_APP_TERMINATING
// tells it the process ends and ends the loop; SDL_APP_LOWMEMORY passes the warning on. Going to
// the background is handled the moment SDL sees it (an event watch on the main thread): a phone
// may stop the process before the next frame reads its queue.
//
// A window draws through OpenGL directly where a context can be had, else through SDL's
// renderer. Headless runs always use SDL's software renderer, so their pixels are the same on
// every machine, and run() draws only the frames whose pixels are asked for (the screenshot, a
// requested capture): nobody sees the others, and drawing changes nothing the game reads.
class SdlHost {
public:
    enum class RendererChoice {
        Gl,   // OpenGL in a window, falling back to SDL's renderer (the default)
        Sdl,  // SDL's renderer
    };

    struct Options {
        std::string title = "Morvek";
        int width = 1280;  // window or surface size in pixels
        int height = 720;
        bool headless = false;
        bool fullscreen = false;
        bool vsync = true;
        int frames = -1;         // frames to run before quitting; -1 = until the window closes
        float fixedDt = 0.0f;    // > 0: every frame advances by this many seconds
        std::string screenshot;  // PNG written after the last frame (or at quit)
        bool verbose = false;
        // The longest frame the director is handed, measured or fixed (seconds): after a stall
        // the game moves by at most this much instead of jumping.
        float maxDeltaTime = 0.1f;
        RendererChoice renderer = RendererChoice::Gl;  // windows only
        // The smallest size a window may be given, in window units (0: no limit); a larger
        // `width` and `height` win. Windows only.
        int minimumWidth = 0;
        int minimumHeight = 0;
    };

    // Called at the start of every frame, before its events are read, with the frame's number
    // (0 first) and the game time handed to the director before it (seconds since the first
    // frame). Scripted input pushes its events there, so they take the path real ones take.
    using FrameCallback = std::function<void(int frame, double time)>;

    // Told of every mouse press, drag and release and every finger's down, move and up the host
    // turns into a touch, in design points, with the game time of the frame that reads it and
    // the touch's number (0 the mouse; a finger SDL numbers n is n + 1 when that is free, else
    // the lowest free number): what a recording keeps. A touch cut short by the application going
    // to the background is told as a release where it was.
    enum class PointerPhase { Down, Move, Up };
    using PointerObserver =
        std::function<void(PointerPhase phase, float x, float y, double time, int touch)>;
    // Fingers a recording follows at once (numbers 1 to this); others still play.
    static constexpr int MAX_OBSERVED_FINGER = 9;

    // Parses the common options (--headless, --frames N, --fixed-dt S, --size WxH,
    // --screenshot FILE, --fullscreen, --no-vsync, --renderer gl|sdl, --verbose) into `options`.
    // Unknown arguments are left in `rest`. Returns false with `error` set on a malformed value.
    static bool parseArguments(int argc, char** argv, Options& options,
                               std::vector<std::string>& rest, std::string& error);
    static const char* usage();

    SdlHost();
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Creates the window or surface and the renderer, and gives the director its view and
    // renderer. `app` (may be null) is asked for its context attributes first. False when SDL
    // cannot make a surface.
    bool open(const Options& options, Application* app);
    // Launches `app` and runs frames until the end: the window is closed, the game ends the
    // director or the frame count is reached. The running scene then ends as leaving the
    // application does (its exit runs, so the game saves what it saves on leaving). Returns the
    // process exit code.
    int run(Application& app);
    // run() in three parts, for a host whose frames are called from outside (a browser calls
    // one frame per display refresh and must get control back between them). begin() launches
    // `app` (false: it could not start, exit status 1); advance() runs one frame as run() does,
    // without waiting for the display, and is false once the run is over; finish() ends it as
    // run() does and returns the exit status.
    bool begin(Application& app);
    bool advance();
    int finish();
    void setFrameCallback(FrameCallback callback) { frameCallback_ = std::move(callback); }
    // Called once the loop is over (after the screenshot), while the scene still runs: the last
    // look at the game's state before it ends.
    void setFinishCallback(std::function<void()> callback) {
        finishCallback_ = std::move(callback);
    }
    void setPointerObserver(PointerObserver observer) { pointerObserver_ = std::move(observer); }
    // Told after F11 or Alt+Enter switched the window to fullscreen (true) or back.
    void setFullscreenObserver(std::function<void(bool)> observer) {
        fullscreenObserver_ = std::move(observer);
    }
    // Whether the window is fullscreen (false headless).
    bool isFullscreen() const;
    // Whether the application is in the background now, and how often it went there.
    bool isInBackground() const { return background_; }
    int getBackgroundCount() const { return backgroundCount_; }
    int getMemoryWarningCount() const { return memoryWarningCount_; }
    // Game time handed to the director so far, in seconds.
    double getElapsedTime() const { return elapsed_; }
    int getFrameCount() const { return frame_; }
    // Runs one frame: events (every move of a mouse or finger, in order), then the director's
    // loop with `dt`. False once the host should stop.
    // With `draw` false the frame advances as it would but is not drawn.
    bool step(float dt, bool draw = true);
    void close();

    // Writes the last drawn frame as a PNG. False when nothing was drawn or writing failed.
    bool saveScreenshot(const std::string& path);
    // Reads the current frame's pixels as RGBA rows, top row first.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // The renderer frames are drawn with (GL or SDL), null before open.
    FrameRenderer* getFrameRenderer() const { return frameRenderer_; }
    // The SDL renderer, or null when the window draws through OpenGL.
    SdlRenderer* getRenderer() const { return renderer_; }
    // The GL renderer, or null when drawing through SDL's renderer.
    GlRenderer* getGlRenderer() const;
    SdlView* getView() const { return view_; }
    SDL_Window* getWindow() const { return window_; }
    const Options& getOptions() const { return options_; }

private:
    void handleEvent(const SDL_Event& event);
    void handleAppEvent(Uint32 type);
    // SDL's event watch: runs as each event is queued.
    static int watchEvent(void* host, SDL_Event* event);
    // The number a finger is told by (1 to MAX_OBSERVED_FINGER): the one it holds while down,
    // or for a press a free one; 0 when it has none.
    int observedFinger(SDL_FingerID finger, bool begins) const;
    void enterBackground();
    void enterForeground();
    void toggleFullscreen();
    // Touch positions in pixels of the frame (origin top-left).
    void dispatchTouch(int phase, intptr_t id, float px, float py);
    void dispatchMouse(int phase, int windowX, int windowY);

    Options options_;
    Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* sdlRenderer_ = nullptr;
    SdlRenderer* renderer_ = nullptr;
    std::unique_ptr<SdlGlContext> gl_;
    FrameRenderer* frameRenderer_ = nullptr;  // one of the two above
    SdlView* view_ = nullptr;                 // retained
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool background_ = false;
    int backgroundCount_ = 0;
    int memoryWarningCount_ = 0;
    bool terminated_ = false;
    bool watching_ = false;
    SDL_threadID mainThread_ = 0;
    bool mouseDown_ = false;
    double frameInterval_ = 1.0 / 60.0;  // seconds per display refresh, for pacing without vsync
    FrameCallback frameCallback_;
    std::function<void()> finishCallback_;
    PointerObserver pointerObserver_;
    std::function<void(bool)> fullscreenObserver_;
    float mouseX_ = 0.0f;  // the last mouse point turned into a touch, in design points
    float mouseY_ = 0.0f;
    struct FingerPoint {
        bool down = false;
        SDL_FingerID sdlId = 0;
        float x = 0.0f;  // design points
        float y = 0.0f;
    };
    FingerPoint fingers_[MAX_OBSERVED_FINGER + 1];  // by touch number; [0] unused
    double elapsed_ = 0.0;
    int frame_ = 0;
    Uint64 frameStart_ = 0;           // performance counter at the start of the current frame
    bool lastFrameCaptured_ = false;  // the last frame drew the requested capture
};

}  // namespace engine
