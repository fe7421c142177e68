#pragma once

namespace engine {

// What the GL back end needs from the window system that made its context: the size of the
// default framebuffer and a way to show a finished frame. The host implements it (on desktop
// with SDL, on a phone with its activity's surface).
class GlSurface {
public:
    virtual ~GlSurface() = default;
    // The default framebuffer's size in pixels.
    virtual void getDrawableSize(int& width, int& height) const = 0;
    // Shows the finished frame.
    virtual void swapBuffers() = 0;
};

}  // namespace engine
