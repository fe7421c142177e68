#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/runtime/ResolutionPolicy.h"

namespace engine {

class Touch;

// Bits of the rendering surface the application asks for before the view is made.
struct ContextAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The rendering surface: its frame size in pixels and the design resolution the game works in.
// Pixel coordinates have their origin at the top-left (y down), design points at the bottom-left
// (y up). The plain View is headless; a back end (the SDL window) derives from it.
//
// The host feeds touches in pixels through handleTouches*; the view turns them into Touch objects
// in design points and dispatches them through the director's event dispatcher. At most
// MAX_TOUCHES touches are tracked at once; further ones are ignored until one ends.
class View : public Ref {
public:
    static constexpr int MAX_TOUCHES = 10;
    using Factory = std::function<View*(const std::string& title)>;

    // A headless view with the given frame size in pixels.
    static View* create(const std::string& title, const Size& frameSize);
    // The platform's view: made by the installed factory (a back end installs one), otherwise a
    // headless view of DEFAULT_FRAME_SIZE.
    static View* createWithTitle(const std::string& title);
    static void setFactory(Factory factory);
    static const Size DEFAULT_FRAME_SIZE;

    // Context attributes the application asked for (read by back ends when creating a surface).
    static void setContextAttributes(const ContextAttributes& attributes);
    static ContextAttributes getContextAttributes();

    ~View() override;

    const std::string& getTitle() const { return title_; }

    // The custom event the director dispatches once the window has a new size (a resized window,
    // a fullscreen switch, a new design resolution or view); its user data is the view.
    static constexpr const char* EVENT_FRAME_SIZE_CHANGED = "engine_frame_size_changed";

    // Frame (physical surface) in pixels. Changing it re-applies the design resolution; the
    // director's view then tells the director, which announces a new window size
    // (EVENT_FRAME_SIZE_CHANGED) when there is one.
    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frameSize_; }

    // Sets the design resolution; FIXED_HEIGHT/FIXED_WIDTH adjust the free dimension to the
    // frame's aspect ratio, so getDesignResolutionSize() may differ from what was asked.
    // Non-positive sizes are refused (false, unchanged).
    bool setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Limits the shape (width / height) of the part of the frame the design is fitted into: a
    // frame narrower than `minAspect` uses its largest centred area of that shape, one wider than
    // `maxAspect` likewise (whole pixels both). 0 leaves a side open. The resolution policy then
    // works on that area as if it were the frame; the rest of the frame is a border that shows
    // only the clear colour and takes no touches. Negative limits, or a minimum above the
    // maximum, are refused (false, unchanged).
    bool setAspectRatioLimits(float minAspect, float maxAspect);
    float getMinAspectRatio() const { return minAspect_; }
    float getMaxAspectRatio() const { return maxAspect_; }
    // The part of the frame in use, in pixels (origin bottom-left): the whole frame unless the
    // aspect limits cut a border off.
    const Rect& getContentRect() const { return contentRect_; }
    // Whether the aspect limits leave a border around the content rect.
    bool hasBorder() const;

    // The part of the design area that is on screen, and where it starts.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design point.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lands in the frame, in pixels (origin bottom-left).
    const Rect& getViewPortRect() const { return viewPort_; }

    // Pixel point (origin top-left) to design point (origin bottom-left) and back.
    Vec2 convertToDesign(float pixelX, float pixelY) const;
    Vec2 convertToPixels(const Vec2& designPoint) const;

    // Touch input from the host, in pixels. ids are the platform's touch ids. A touch that
    // begins on the border outside the content rect is ignored, with its moves and end.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // Cancels every touch in progress (e.g. when the window loses focus).
    void cancelAllTouches();
    int getActiveTouchCount() const;

    // Closes the surface (back ends release their window). The plain view just marks itself.
    virtual void end();
    bool isEnded() const { return ended_; }

    // True when the surface exists and can be drawn into.
    virtual bool isReady() const { return !ended_; }

protected:
    View(const std::string& title, const Size& frameSize);
    void updateDesignResolution();
    void updateContentRect();
    // Whether a pixel point (origin top-left) lies in the content rect.
    bool inContentRect(float pixelX, float pixelY) const;
    // The director's view tells the director that the window size may have changed.
    void tellDirector();

private:
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void handleTouches(TouchPhase phase, int count, const intptr_t ids[], const float xs[],
                       const float ys[]);

    struct TouchSlot {
        bool used = false;
        intptr_t platformId = 0;
        Touch* touch = nullptr;  // retained
    };

    std::string title_;
    Size frameSize_;
    Size requestedDesignSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float minAspect_ = 0.0f;  // 0: no limit
    float maxAspect_ = 0.0f;
    Rect contentRect_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    Rect viewPort_;
    bool ended_ = false;
    TouchSlot slots_[MAX_TOUCHES];
};

}  // namespace engine
