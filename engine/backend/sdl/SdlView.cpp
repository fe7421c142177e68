/*
 * Ties an SDL window or renderer to a view whose frame size is counted in pixels. The size is
 * measured at creation and kept until refreshFrameSize() measures again, while the two conversions
 * ask SDL for the window size on each call. After a resize the refresh must therefore come first
 * for the two to agree.
 */
#include "engine/backend/sdl/SdlView.h"

namespace engine {

namespace {
// The pixels drawn into: the SDL renderer's output, or, when the window draws through OpenGL
// directly, its GL drawable.
Size outputSize(SDL_Window* window, SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    if (renderer != nullptr) {
        SDL_GetRendererOutputSize(renderer, &w, &h);
    } else if (window != nullptr) {
        SDL_GL_GetDrawableSize(window, &w, &h);
    }
    return Size(static_cast<float>(w), static_cast<float>(h));
}
}  // namespace

SdlView* SdlView::create(const std::string& title, SDL_Window* window, SDL_Renderer* renderer) {
    if (renderer == nullptr && window == nullptr) {
        return nullptr;
    }
    auto* view = new SdlView(title, window, renderer, outputSize(window, renderer));
    view->autorelease();
    return view;
}

SdlView::SdlView(const std::string& title, SDL_Window* window, SDL_Renderer* renderer,
                 const Size& size)
    : View(title, size), window_(window), renderer_(renderer) {}

void SdlView::refreshFrameSize() {
    const Size size = outputSize(window_, renderer_);
    // An empty size, as when the query writes nothing, leaves the last usable one in place.
    if (size.width > 0 && size.height > 0 &&
        (size.width != getFrameSize().width || size.height != getFrameSize().height)) {
        setFrameSize(size.width, size.height);
    }
}

// Each axis has its own ratio: with a window 800 wide and a frame 1600 wide, wx 100 becomes 100 *
// 1600 / 800 = 200. Without a window, or with an empty one, coordinates pass through unchanged.
void SdlView::windowToPixels(float wx, float wy, float& px, float& py) const {
    px = wx;
    py = wy;
    if (window_ == nullptr) {
        return;
    }
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
        px = wx * getFrameSize().width / static_cast<float>(ww);
        py = wy * getFrameSize().height / static_cast<float>(wh);
    }
}

void SdlView::pixelsToWindow(float px, float py, float& wx, float& wy) const {
    wx = px;
    wy = py;
    // The frame size is the divisor here, so it is checked too.
    if (window_ == nullptr || getFrameSize().width <= 0 || getFrameSize().height <= 0) {
        return;
    }
    int ww = 0;
    int wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww > 0 && wh > 0) {
        wx = px * static_cast<float>(ww) / getFrameSize().width;
        wy = py * static_cast<float>(wh) / getFrameSize().height;
    }
}

void SdlView::end() {
    View::end();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL copies the event into its queue, so a local is enough.
    SDL_PushEvent(&quit);
}

bool SdlView::isReady() const {
    return View::isReady() && (renderer_ != nullptr || window_ != nullptr);
}

}  // namespace engine
