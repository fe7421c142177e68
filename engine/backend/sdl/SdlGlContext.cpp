/*
 * Creates an OpenGL context for an SDL window, makes it current and builds a GlRenderer on it.
 * Failures end in null, and the half-built object cleans up after itself through its destructor.
 * The context must outlive the renderer, which fixes the order of teardown.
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

    // Reads the present values at construction; the destructor writes them back, so the object's
    // scope sets how long changed attributes last.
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
    // Owned from the start, so each early return below also deletes a context that was already
    // created.
    std::unique_ptr<SdlGlContext> gl(new SdlGlContext(window));
    {
        const ProfileAttributes saved;
        if (api == Api::Any) {
            gl->_context = SDL_GL_CreateContext(window);
        }
        // Reached when the default profile failed, or at once when api is not Any; it then asks
        // for OpenGL ES 2.0.
        if (gl->_context == nullptr) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
            gl->_context = SDL_GL_CreateContext(window);
        }
    }
    if (gl->_context == nullptr) {
        error = std::string("no GL context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, gl->_context) != 0) {
        error = std::string("cannot make the GL context current: ") + SDL_GetError();
        return nullptr;
    }
    // Not every driver lets the interval be chosen; the host paces frames itself then.
    SDL_GL_SetSwapInterval(vsync ? 1 : 0);
    gl->_renderer = GlRenderer::create(*gl, &SDL_GL_GetProcAddress, error);
    // The error text is left to GlRenderer::create here.
    if (gl->_renderer == nullptr) {
        return nullptr;
    }
    return gl;
}

SdlGlContext::~SdlGlContext() {
    if (_context != nullptr) {
        // GL objects go while their context is still current.
        SDL_GL_MakeCurrent(_window, _context);
        // Reset by hand, because members are destroyed only after this body, when the context
        // would already be gone.
        _renderer.reset();
        SDL_GL_MakeCurrent(_window, nullptr);
        SDL_GL_DeleteContext(_context);
    }
}

// Size in pixels, which can exceed the window size on high-DPI displays.
void SdlGlContext::getDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void SdlGlContext::swapBuffers() {
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
