#pragma once

#include <SDL.h>

#include <string>

#include "engine/runtime/View.h"

namespace engine {

// The view of an SDL window (or of an offscreen surface in headless runs). Its frame size is the
// drawable size in pixels; the window and renderer belong to the host. A window drawn through
// OpenGL directly has no SDL renderer.
class SdlView : public View {
public:
    // Null when there is neither a window nor a renderer.
    static SdlView* create(const std::string& title, SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* getWindow() const { return window_; }
    SDL_Renderer* getSdlRenderer() const { return renderer_; }

    // Reads the drawable size again (after a resize or a fullscreen switch).
    void refreshFrameSize();
    // Window coordinates (SDL's mouse space) to pixels, for high-density displays.
    void windowToPixels(float wx, float wy, float& px, float& py) const;
    // And back: pixels to window coordinates (where scripted mouse events are placed).
    void pixelsToWindow(float px, float py, float& wx, float& wy) const;

    void end() override;
    bool isReady() const override;

private:
    SdlView(const std::string& title, SDL_Window* window, SDL_Renderer* renderer, const Size& size);

    SDL_Window* window_;      // not owned; null when headless
    SDL_Renderer* renderer_;  // not owned; null when the window draws through OpenGL
};

}  // namespace engine
