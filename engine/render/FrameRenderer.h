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
    void setView(const View* view) { _view = view; }
    // Presents at endFrame (off for offscreen targets read back by tests and screenshots).
    void setPresentEnabled(bool enabled) { _present = enabled; }

    // Reads the next finished frame back (before it is presented) into getCapture().
    void requestCapture() { _captureRequested = true; }
    // Whether the next finished frame is to be read back.
    bool isCaptureRequested() const { return _captureRequested; }
    // RGBA rows, top row first; empty until a requested capture happened.
    const std::vector<uint8_t>& getCapture() const { return _capture; }
    int getCaptureWidth() const { return _captureWidth; }
    int getCaptureHeight() const { return _captureHeight; }
    // Reads the current target now as RGBA rows, top row first. False when it cannot be read.
    virtual bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height) const = 0;

    // Submits what is pending now (endFrame does it too).
    virtual void flush() = 0;

    // A short name for messages ("sdl:software", "gl").
    virtual const char* getName() const = 0;

    // Back-end submissions (draw calls to the layer below) of the current or last frame, and the
    // engine draws they were gathered from.
    int getSubmissionCount() const { return _submissions; }
    int getDrawCallCount() const { return _drawCalls; }

protected:
    // Called by endFrame after the last flush: reads the frame back when asked to.
    void captureIfRequested() {
        if (_captureRequested) {
            _captureRequested = false;
            if (!readPixels(_capture, _captureWidth, _captureHeight)) {
                _capture.clear();
            }
        }
    }

    const View* _view = nullptr;
    bool _present = true;
    int _submissions = 0;
    int _drawCalls = 0;

private:
    bool _captureRequested = false;
    std::vector<uint8_t> _capture;
    int _captureWidth = 0;
    int _captureHeight = 0;
};

}  // namespace engine
