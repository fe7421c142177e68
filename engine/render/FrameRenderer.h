#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class View;

// A renderer that draws into a real frame (a window or an offscreen surface): it maps design
// points to pixels through a view, presents at the end of a frame and can read its pixels back.
// The host holds whichever back end it opened through this interface.
class FrameRenderer : public Renderer {
public:
    // Maps design points to pixels the way `view` does (null: one pixel per point). Read again at
    // every beginFrame.
    void setView(const View* view) { view_ = view; }
    // Presents at endFrame (off for offscreen targets read back by tests and screenshots).
    void setPresentEnabled(bool enabled) { present_ = enabled; }

    // Reads the next finished frame back (before it is presented) into getCapture().
    void requestCapture() { captureRequested_ = true; }
    // Whether the next finished frame is to be read back.
    bool isCaptureRequested() const { return captureRequested_; }
    // RGBA rows, top row first; empty until a requested capture happened.
    const std::vector<uint8_t>& getCapture() const { return capture_; }
    int getCaptureWidth() const { return captureWidth_; }
    int getCaptureHeight() const { return captureHeight_; }
    // Reads the current target now as RGBA rows, top row first. False when it cannot be read.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const = 0;

    // Submits what is pending now (endFrame does it too).
    virtual void flush() = 0;

    // A short name for messages ("sdl:software", "gl").
    virtual const char* getName() const = 0;

    // Back-end submissions (draw calls to the layer below) of the current or last frame, and the
    // engine draws they were gathered from.
    int getSubmissionCount() const { return submissions_; }
    int getDrawCallCount() const { return drawCalls_; }

protected:
    // Called by endFrame after the last flush: reads the frame back when asked to.
    void captureIfRequested() {
        if (captureRequested_) {
            captureRequested_ = false;
            if (!readPixels(capture_, captureWidth_, captureHeight_)) {
                capture_.clear();
            }
        }
    }

    const View* view_ = nullptr;
    bool present_ = true;
    int submissions_ = 0;
    int drawCalls_ = 0;

private:
    bool captureRequested_ = false;
    std::vector<uint8_t> capture_;
    int captureWidth_ = 0;
    int captureHeight_ = 0;
};

}  // namespace engine
