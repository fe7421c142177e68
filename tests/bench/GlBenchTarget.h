#pragma once

// OpenGL targets for the benchmarks, offscreen through the video driver's EGL (no display
// needed): our GL renderer in a window of its own, or SDL's OpenGL renderer for the baseline.
// Drivers queue GL work, so a timed frame ends with finish() to count all of it.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/SdlGlContext.h"
#include "engine/backend/sdl/SdlView.h"

namespace morvek_bench {

class GlBenchTarget {
public:
    // `sdlRenderer`: SDL's own OpenGL renderer instead of ours.
    GlBenchTarget(int width, int height, bool sdlRenderer) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            _error = SDL_GetError();
            return;
        }
        _videoStarted = true;
        // As the host does for its GL window: 2D needs neither depth nor stencil.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        _window =
            SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (_window == nullptr) {
            _error = SDL_GetError();
            return;
        }
        if (sdlRenderer) {
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info{};
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") {
                    _sdl = SDL_CreateRenderer(_window, i, 0);
                }
            }
            _finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
            if (_sdl == nullptr || _finish == nullptr) {
                _error = "SDL has no OpenGL renderer here";
                return;
            }
        } else {
            _gl = engine::SdlGlContext::create(_window, false, _error);
            if (_gl == nullptr) {
                return;
            }
            _gl->getRenderer()->setPresentEnabled(false);
        }
        _view = engine::SdlView::create("bench", _window, _sdl);
        _view->retain();
        _view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                       engine::ResolutionPolicy::EXACT_FIT);
        if (_gl != nullptr) {
            _gl->getRenderer()->setView(_view);
        }
    }
    ~GlBenchTarget() {
        if (_view != nullptr) {
            _view->release();
        }
        _gl.reset();
        if (_sdl != nullptr) {
            SDL_DestroyRenderer(_sdl);
        }
        if (_window != nullptr) {
            SDL_DestroyWindow(_window);
        }
        if (_videoStarted) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    GlBenchTarget(const GlBenchTarget&) = delete;
    GlBenchTarget& operator=(const GlBenchTarget&) = delete;

    bool ok() const { return _view != nullptr; }
    const std::string& error() const { return _error; }
    engine::SdlView* view() const { return _view; }
    // Ours (null for the SDL baseline).
    engine::GlRenderer* renderer() const { return _gl != nullptr ? _gl->getRenderer() : nullptr; }
    // SDL's (null for ours).
    SDL_Renderer* sdlRenderer() const { return _sdl; }

    // Waits until the GL work of the frame is done.
    void finish() {
        if (_gl != nullptr) {
            _gl->getRenderer()->finish();
        } else if (_sdl != nullptr) {
            SDL_RenderFlush(_sdl);
            _finish();
        }
    }

private:
    bool _videoStarted = false;
    SDL_Window* _window = nullptr;
    std::unique_ptr<engine::SdlGlContext> _gl;
    SDL_Renderer* _sdl = nullptr;
    void (*_finish)() = nullptr;
    engine::SdlView* _view = nullptr;
    std::string _error;
};

}  // namespace morvek_bench
