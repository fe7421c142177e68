#pragma once

#include <SDL.h>

#include <cstdint>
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
// software renderer), turns SDL events into touches and background/foreground calls, and drives
// the director's frame loop. One host per process.
//
// A window draws through OpenGL directly where a context can be had, else through SDL's
// renderer. Headless runs always use SDL's software renderer, so their pixels are the same on
// every machine.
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
        RendererChoice renderer = RendererChoice::Gl;  // windows only
    };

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
    // Launches `app` and runs frames until the end. Returns the process exit code.
    int run(Application& app);
    // Runs one frame: events, then the director's loop with `dt`. False once the host should stop.
    bool step(float dt);
    void close();

    // Writes the last drawn frame as a PNG. False when nothing was drawn or writing failed.
    bool saveScreenshot(const std::string& path);
    // Reads the current frame's pixels as RGBA rows, top row first.
    bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    // The renderer frames are drawn with (GL or SDL), null before open.
    FrameRenderer* getFrameRenderer() const { return _frameRenderer; }
    // The SDL renderer, or null when the window draws through OpenGL.
    SdlRenderer* getRenderer() const { return _renderer; }
    // The GL renderer, or null when drawing through SDL's renderer.
    GlRenderer* getGlRenderer() const;
    SdlView* getView() const { return _view; }
    const Options& getOptions() const { return _options; }

private:
    void handleEvent(const SDL_Event& event);
    void enterBackground();
    void enterForeground();
    void toggleFullscreen();
    // Touch positions in pixels of the frame (origin top-left).
    void dispatchTouch(int phase, intptr_t id, float px, float py);
    void dispatchMouse(int phase, int windowX, int windowY);

    Options _options;
    Application* _app = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;  // headless target
    SDL_Renderer* _sdlRenderer = nullptr;
    SdlRenderer* _renderer = nullptr;
    std::unique_ptr<SdlGlContext> _gl;
    FrameRenderer* _frameRenderer = nullptr;  // one of the two above
    SdlView* _view = nullptr;                 // retained
    bool _sdlStarted = false;
    bool _quit = false;
    bool _background = false;
    bool _mouseDown = false;
    double _frameInterval = 1.0 / 60.0;  // seconds per display refresh, for pacing without vsync
};

}  // namespace engine
