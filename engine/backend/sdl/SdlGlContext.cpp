/*
 * Makes an OpenGL context for an SDL window and ties a GlRenderer to it. create tries the contexts
 * in turn, makes the first that works current and only then builds the renderer, which loads its
 * GL functions through SDL. The object holds both, and its destructor takes them down in the
 * opposite order, so the window has to outlive it.
 */
#include "engine/backend/sdl/SdlGlContext.h"

#include "engine/backend/gl/GlRenderer.h"

namespace engine {

namespace {
// Restores the context attributes SDL's own renderer reads, after trying another profile.
struct ProfileAttributes {
    int mask = 0;
    int major = 0;
    int minor = 0;

    ProfileAttributes() {
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &mask);
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
        SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &minor);
    }
    ~ProfileAttributes() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, mask);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
    }
};
}  // namespace

std::unique_ptr<SdlGlContext> SdlGlContext::create(SDL_Window* window, bool vsync,
                                                   std::string& error, Api api) {
    if (window == nullptr || (SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        error = "the window has no OpenGL surface";
        return nullptr;
    }
    // Owned from here on, so each early return below runs the destructor, which deletes a context
    // already made.
    std::unique_ptr<SdlGlContext> gl(new SdlGlContext(window));
    {
        // Lives to the closing brace, so SDL's own renderer, the fallback when this fails, finds
        // the attributes as they were.
        const ProfileAttributes saved;
        if (api == Api::Any) {
            gl->context_ = SDL_GL_CreateContext(window);
        }
        // Reached at once for Api::Es, and for Api::Any when the driver's default context failed.
        if (gl->context_ == nullptr) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            gl->context_ = SDL_GL_CreateContext(window);
        }
    }
    if (gl->context_ == nullptr) {
        error = std::string("no GL context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, gl->context_) != 0) {
        error = std::string("cannot make the GL context current: ") + SDL_GetError();
        return nullptr;
    }
    // Not every driver lets the interval be chosen; the host paces frames itself then.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    // GL entry points can be looked up only now that the context is current.
    gl->renderer_ = GlRenderer::create(*gl, &SDL_GL_GetProcAddress, error);
    if (gl->renderer_ == nullptr) {
        return nullptr;
    }
    return gl;
}

SdlGlContext::SdlGlContext(SDL_Window* window) : window_(window) {}

SdlGlContext::~SdlGlContext() {
    if (context_ != nullptr) {
        // GL objects go while their context is still current.
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
        // Let go of the context before deleting it, so that the thread isn't left with a dead one.
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
}

void SdlGlContext::getDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlGlContext::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
