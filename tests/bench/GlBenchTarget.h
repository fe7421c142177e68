#pragma once

// OpenGL targets for the benchmarks, offscreen through the video driver's EGL (no display
// needed): our GL renderer in a window of its own, or SDL's OpenGL renderer for the baseline.
// Drivers queue GL work, so a timed frame ends with finish() to count all of it.

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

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
#if defined(__SANITIZE_ADDRESS__)
        // The GL drivers keep some of what they allocate while the target lives until the process
        // ends (and are unloaded before the leak checker looks); that is not ours.
        __lsan_disable();
#endif
        open(width, height, sdlRenderer);
    }
    ~GlBenchTarget() {
        if (view_ != nullptr) {
            view_->release();
        }
        gl_.reset();
        if (sdl_ != nullptr) {
            SDL_DestroyRenderer(sdl_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (videoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    GlBenchTarget(const GlBenchTarget&) = delete;
    GlBenchTarget& operator=(const GlBenchTarget&) = delete;

    bool ok() const {
        return view_ != nullptr;
    }
    const std::string& error() const {
        return error_;
    }
    engine::SdlView* view() const {
        return view_;
    }
    // Ours (null for the SDL baseline).
    engine::GlRenderer* renderer() const {
        return gl_ != nullptr ? gl_->getRenderer() : nullptr;
    }
    // SDL's (null for ours).
    SDL_Renderer* sdlRenderer() const {
        return sdl_;
    }

    // Waits until the GL work of the frame is done.
    void finish() {
        if (gl_ != nullptr) {
            gl_->getRenderer()->finish();
        } else if (sdl_ != nullptr) {
            SDL_RenderFlush(sdl_);
            finish_();
        }
    }

private:
    void open(int width, int height, bool sdlRenderer) {
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error_ = SDL_GetError();
            return;
        }
        videoStarted_ = true;
        // As the host does for its GL window: 2D needs neither depth nor stencil.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ =
            SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) {
            error_ = SDL_GetError();
            return;
        }
        if (sdlRenderer) {
            for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
                SDL_RendererInfo info{};
                if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == "opengl") {
                    sdl_ = SDL_CreateRenderer(window_, i, 0);
                }
            }
            finish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
            if (sdl_ == nullptr || finish_ == nullptr) {
                error_ = "SDL has no OpenGL renderer here";
                return;
            }
        } else {
            gl_ = engine::SdlGlContext::create(window_, false, error_);
            if (gl_ == nullptr) {
                return;
            }
            gl_->getRenderer()->setPresentEnabled(false);
        }
        view_ = engine::SdlView::create("bench", window_, sdl_);
        view_->retain();
        view_->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                       engine::ResolutionPolicy::EXACT_FIT);
        if (gl_ != nullptr) {
            gl_->getRenderer()->setView(view_);
        }
    }

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<engine::SdlGlContext> gl_;
    SDL_Renderer* sdl_ = nullptr;
    void (*finish_)() = nullptr;
    engine::SdlView* view_ = nullptr;
    std::string error_;
};

}  // namespace morvek_bench
