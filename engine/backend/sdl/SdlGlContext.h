#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/gl/GlSurface.h"

namespace engine {

class GlRenderer;

// An OpenGL context on an SDL window and the GL renderer drawing into it. The context is made
// current at creation and stays current: the engine draws from one thread.
class SdlGlContext : public GlSurface {
public:
    enum class Api {
        Any,  // desktop GL as the driver offers it, else OpenGL ES 2
        Es,   // OpenGL ES 2 or later only (what a phone has)
    };

    // Makes a context on `window` (created with SDL_WINDOW_OPENGL), then the renderer. Null,
    // with the reason in `error`, when either cannot be had; nothing is left behind then.
    static std::unique_ptr<SdlGlContext> create(SDL_Window* window, bool vsync, std::string& error,
                                                Api api = Api::Any);
    ~SdlGlContext() override;
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    GlRenderer* getRenderer() const { return renderer_.get(); }

    void getDrawableSize(int& width, int& height) const override;
    void swapBuffers() override;

private:
    explicit SdlGlContext(SDL_Window* window);

    SDL_Window* window_;  // not owned
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
};

}  // namespace engine
