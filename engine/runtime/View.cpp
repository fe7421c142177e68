/*
 * Maps between the pixels of a frame and the design points that scenes use, and turns platform
 * touches into dispatched events. The frame is first narrowed to a content rectangle by the aspect
 * limits; the policy then fits the design size into it, giving the scales and viewport that the
 * conversions use. Each setter that changes an input recomputes all of this before telling the
 * director, which may read the new sizes at once. Touches are kept in a fixed set of slots, from
 * begin to end or cancel, and reach listeners in design points. Rectangles have their origin at
 * the bottom left, while pixel positions count down from the top.
 */
#include "engine/runtime/View.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a factory can be installed during static
// initialisation of another source file.
View::Factory& factory() {
    static View::Factory instance;
    return instance;
}
ContextAttributes& contextAttributes() {
    static ContextAttributes attributes;
    return attributes;
}
}  // namespace

const Size View::DEFAULT_FRAME_SIZE{960.0f, 640.0f};

// The result is autoreleased: a caller that wants it beyond the next pool drain must retain it.
// Null when the allocation fails.
View* View::create(const std::string& title, const Size& frameSize) {
    View* view = new (std::nothrow) View(title, frameSize);
    if (view != nullptr) {
        view->autorelease();
    }
    return view;
}

// An installed factory decides alone: its result is returned as it is, even when null.
View* View::createWithTitle(const std::string& title) {
    if (factory()) {
        return factory()(title);
    }
    return create(title, DEFAULT_FRAME_SIZE);
}

void View::setFactory(Factory newFactory) {
    factory() = std::move(newFactory);
}

void View::setContextAttributes(const ContextAttributes& attributes) {
    contextAttributes() = attributes;
}

ContextAttributes View::getContextAttributes() {
    return contextAttributes();
}

View::View(const std::string& title, const Size& frameSize)
    : title_(title),
      frameSize_(frameSize),
      requestedDesignSize_(frameSize),
      designSize_(frameSize) {
    for (TouchSlot& slot : slots_) {
        // Each slot holds its own reference to a Touch for the life of the view, so a gesture
        // normally starts without an allocation. The destructor releases them.
        slot.touch = Touch::create();
        slot.touch->retain();
    }
    updateDesignResolution();
}

View::~View() {
    for (TouchSlot& slot : slots_) {
        safeRelease(slot.touch);
    }
}

// Sizes are not checked here; an empty frame takes the fallback in updateDesignResolution().
void View::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    updateDesignResolution();
    tellDirector();
}

void View::tellDirector() {
    Director* director = Director::getInstance();
    // A view that the director does not hold can be resized without disturbing the running scene.
    if (director->getView() == this) {
        director->windowSizeMayHaveChanged();
    }
}

bool View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return false;
    }
    requestedDesignSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
    tellDirector();
    return true;
}

// Limits are width divided by height, and 0 leaves that side open. The order of the two is checked
// just when both are set, so a minimum of 1.5 with a maximum of 0 is accepted. On refusal the old
// limits stay.
bool View::setAspectRatioLimits(float minAspect, float maxAspect) {
    if (!(minAspect >= 0.0f) || !(maxAspect >= 0.0f) ||
        (minAspect > 0.0f && maxAspect > 0.0f && minAspect > maxAspect)) {
        return false;
    }
    minAspect_ = minAspect;
    maxAspect_ = maxAspect;
    updateDesignResolution();
    tellDirector();
    return true;
}

// Concerns the border made by the aspect limits, not the bars that SHOW_ALL leaves inside the
// content rectangle.
bool View::hasBorder() const {
    return contentRect_.size.width < frameSize_.width ||
           contentRect_.size.height < frameSize_.height;
}

void View::updateContentRect() {
    const float frameW = frameSize_.width;
    const float frameH = frameSize_.height;
    float width = frameW;
    float height = frameH;
    if (frameW > 0.0f && frameH > 0.0f) {
        // Whole pixels, so the border's edge is sharp and the same on every frame.
        if (minAspect_ > 0.0f && frameW < frameH * minAspect_) {
            // Too narrow: the full width stays and the height shrinks. A 400 x 800 frame with a
            // minimum of 0.75 gets floor(533.3) = 533 rows, starting at floor(133.5) = 133.
            height = std::floor(frameW / minAspect_);
        } else if (maxAspect_ > 0.0f && frameW > frameH * maxAspect_) {
            // Too wide: the full height stays. A 2000 x 800 frame with a maximum of 2 gets a width
            // of 1600, starting at x = 200.
            width = std::floor(frameH * maxAspect_);
        }
    }
    contentRect_ = Rect(std::floor((frameW - width) * 0.5f), std::floor((frameH - height) * 0.5f),
                        width, height);
}

void View::updateDesignResolution() {
    updateContentRect();
    const float frameW = contentRect_.size.width;
    const float frameH = contentRect_.size.height;
    // Starts again from the requested size, because the FIXED policies overwrite one side of
    // designSize_; reusing that result would carry an earlier frame's shape into this one.
    designSize_ = requestedDesignSize_;
    if (!(frameW > 0.0f) || !(frameH > 0.0f) || !(designSize_.width > 0.0f) ||
        !(designSize_.height > 0.0f)) {
        // With nothing to fit, scales of 1 keep the divisions in the conversions defined.
        scaleX_ = scaleY_ = 1.0f;
        viewPort_ = Rect(contentRect_.origin.x, contentRect_.origin.y, frameW, frameH);
        return;
    }
    // Example for the cases below: content 1000 x 500 and design 400 x 400 give scales of 2.5 and
    // 1.25. SHOW_ALL takes 1.25, NO_BORDER 2.5. FIXED_HEIGHT takes 1.25 and widens the design to
    // 800; FIXED_WIDTH takes 2.5 and lowers it to 200.
    float scaleX = frameW / designSize_.width;
    float scaleY = frameH / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::EXACT_FIT:
            break;
        case ResolutionPolicy::SHOW_ALL:
            scaleX = scaleY = std::min(scaleX, scaleY);
            break;
        case ResolutionPolicy::NO_BORDER:
            scaleX = scaleY = std::max(scaleX, scaleY);
            break;
        case ResolutionPolicy::FIXED_HEIGHT:
            scaleX = scaleY;
            designSize_.width = frameW / scaleX;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY = scaleX;
            designSize_.height = frameH / scaleY;
            break;
    }
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    const float viewW = designSize_.width * scaleX;
    const float viewH = designSize_.height * scaleY;
    // Centres the scaled design in the content. In the example SHOW_ALL is 500 wide and starts at
    // x = 250, while NO_BORDER is 1000 high and starts at y = -250, so a quarter is cut off at the
    // top and at the bottom.
    viewPort_ = Rect(contentRect_.origin.x + (frameW - viewW) * 0.5f,
                     contentRect_.origin.y + (frameH - viewH) * 0.5f, viewW, viewH);
}

// Differs from the design size just under NO_BORDER: in the 1000 x 500 example, at scale 2.5, 400
// x 200 points can be seen.
Size View::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        return Size(contentRect_.size.width / scaleX_, contentRect_.size.height / scaleY_);
    }
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        // Half of what is cut off on each axis: (0, 100) for that example.
        return Vec2((designSize_.width - visible.width) * 0.5f,
                    (designSize_.height - visible.height) * 0.5f);
    }
    return Vec2::ZERO;
}

bool View::inContentRect(float pixelX, float pixelY) const {
    // Without a border every point passes, even one outside the frame.
    if (!hasBorder()) {
        return true;
    }
    const float fromBottom = frameSize_.height - pixelY;
    return pixelX >= contentRect_.getMinX() && pixelX <= contentRect_.getMaxX() &&
           fromBottom >= contentRect_.getMinY() && fromBottom <= contentRect_.getMaxY();
}

// A point on a bar or border gives coordinates outside the design area; nothing is clamped. In the
// SHOW_ALL example pixel (500, 250) becomes ((500 - 250) / 1.25, 250 / 1.25) = (200, 200), the
// centre.
Vec2 View::convertToDesign(float pixelX, float pixelY) const {
    const float fromBottom = frameSize_.height - pixelY;
    return Vec2((pixelX - viewPort_.origin.x) / scaleX_,
                (fromBottom - viewPort_.origin.y) / scaleY_);
}

// Exact reverse of convertToDesign() up to rounding, including the flip of the y axis.
Vec2 View::convertToPixels(const Vec2& designPoint) const {
    const float x = designPoint.x * scaleX_ + viewPort_.origin.x;
    const float fromBottom = designPoint.y * scaleY_ + viewPort_.origin.y;
    return Vec2(x, frameSize_.height - fromBottom);
}

void View::handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Began, count, ids, xs, ys);
}

void View::handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Moved, count, ids, xs, ys);
}

void View::handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]) {
    handleTouches(TouchPhase::Ended, count, ids, xs, ys);
}

void View::handleTouchesCancel(int count, const intptr_t ids[], const float xs[],
                               const float ys[]) {
    handleTouches(TouchPhase::Cancelled, count, ids, xs, ys);
}

// The three arrays run in parallel and hold count entries each. Platform ids may be any value;
// listeners get the slot index instead, which is below MAX_TOUCHES and can be reused once the
// touch is over.
void View::handleTouches(TouchPhase phase, int count, const intptr_t ids[], const float xs[],
                         const float ys[]) {
    if (count <= 0 || ids == nullptr || xs == nullptr || ys == nullptr) {
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (int i = 0; i < count; ++i) {
        const Vec2 point = convertToDesign(xs[i], ys[i]);
        int slotIndex = -1;
        for (int s = 0; s < MAX_TOUCHES; ++s) {
            if (slots_[s].used && slots_[s].platformId == ids[i]) {
                slotIndex = s;
                break;
            }
        }
        if (phase == TouchPhase::Began) {
            if (slotIndex >= 0) {
                continue;  // already down: a repeated begin from the platform
            }
            if (!inContentRect(xs[i], ys[i])) {
                continue;  // on the border: nothing is there to touch
            }
            // The lowest free slot is taken, so a lone finger gets index 0.
            for (int s = 0; s < MAX_TOUCHES; ++s) {
                if (!slots_[s].used) {
                    slotIndex = s;
                    break;
                }
            }
            if (slotIndex < 0) {
                continue;  // too many fingers
            }
            TouchSlot& slot = slots_[slotIndex];
            // A touch someone kept from an earlier gesture is left to them; take a fresh one.
            if (slot.touch->getReferenceCount() > 1) {
                slot.touch->release();
                slot.touch = Touch::create();
                slot.touch->retain();
            }
            slot.used = true;
            slot.platformId = ids[i];
            slot.touch->setTouchInfo(slotIndex, point.x, point.y);
            dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, slot.touch);
            continue;
        }
        if (slotIndex < 0) {
            continue;  // never began (or began beyond the limit)
        }
        TouchSlot& slot = slots_[slotIndex];
        // No border test here: a touch that began inside is followed wherever it goes, so its end
        // is not lost. The position is updated before an end or cancel too, so listeners see the
        // final point.
        slot.touch->moveTo(point.x, point.y);
        if (phase == TouchPhase::Moved) {
            dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, slot.touch);
        } else {
            // Freed before the dispatch, so a listener that asks for the active touch count no
            // longer finds this one.
            slot.used = false;
            dispatcher->dispatchTouch(phase == TouchPhase::Ended ? EventTouch::EventCode::ENDED
                                                                 : EventTouch::EventCode::CANCELLED,
                                      slot.touch);
        }
    }
}

void View::cancelAllTouches() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (TouchSlot& slot : slots_) {
        if (slot.used) {
            // Cleared before the dispatch, so a listener that calls this again does not cancel the
            // same touch twice. The touch keeps its last position.
            slot.used = false;
            dispatcher->dispatchTouch(EventTouch::EventCode::CANCELLED, slot.touch);
        }
    }
}

int View::getActiveTouchCount() const {
    return static_cast<int>(std::count_if(std::begin(slots_), std::end(slots_),
                                          [](const TouchSlot& s) { return s.used; }));
}

// Just raises a flag; touches and sizes stay as they are.
void View::end() {
    ended_ = true;
}

}  // namespace engine
