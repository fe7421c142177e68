#include "engine/runtime/View.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"

namespace engine {

namespace {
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

View* View::create(const std::string& title, const Size& frameSize) {
    View* view = new (std::nothrow) View(title, frameSize);
    if (view != nullptr) {
        view->autorelease();
    }
    return view;
}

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
    : _title(title),
      _frameSize(frameSize),
      _requestedDesignSize(frameSize),
      _designSize(frameSize) {
    for (TouchSlot& slot : _slots) {
        slot.touch = Touch::create();
        slot.touch->retain();
    }
    updateDesignResolution();
}

View::~View() {
    for (TouchSlot& slot : _slots) {
        safeRelease(slot.touch);
    }
}

void View::setFrameSize(float width, float height) {
    _frameSize = Size(width, height);
    updateDesignResolution();
    tellDirector();
}

void View::tellDirector() {
    Director* director = Director::getInstance();
    if (director->getView() == this) {
        director->windowSizeMayHaveChanged();
    }
}

bool View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.0f) || !(height > 0.0f)) {
        return false;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
    tellDirector();
    return true;
}

bool View::setAspectRatioLimits(float minAspect, float maxAspect) {
    if (!(minAspect >= 0.0f) || !(maxAspect >= 0.0f) ||
        (minAspect > 0.0f && maxAspect > 0.0f && minAspect > maxAspect)) {
        return false;
    }
    _minAspect = minAspect;
    _maxAspect = maxAspect;
    updateDesignResolution();
    tellDirector();
    return true;
}

bool View::hasBorder() const {
    return _contentRect.size.width < _frameSize.width ||
           _contentRect.size.height < _frameSize.height;
}

void View::updateContentRect() {
    const float frameW = _frameSize.width;
    const float frameH = _frameSize.height;
    float width = frameW;
    float height = frameH;
    if (frameW > 0.0f && frameH > 0.0f) {
        // Whole pixels, so the border's edge is sharp and the same on every frame.
        if (_minAspect > 0.0f && frameW < frameH * _minAspect) {
            height = std::floor(frameW / _minAspect);
        } else if (_maxAspect > 0.0f && frameW > frameH * _maxAspect) {
            width = std::floor(frameH * _maxAspect);
        }
    }
    _contentRect = Rect(std::floor((frameW - width) * 0.5f), std::floor((frameH - height) * 0.5f),
                        width, height);
}

void View::updateDesignResolution() {
    updateContentRect();
    const float frameW = _contentRect.size.width;
    const float frameH = _contentRect.size.height;
    _designSize = _requestedDesignSize;
    if (!(frameW > 0.0f) || !(frameH > 0.0f) || !(_designSize.width > 0.0f) ||
        !(_designSize.height > 0.0f)) {
        _scaleX = _scaleY = 1.0f;
        _viewPort = Rect(_contentRect.origin.x, _contentRect.origin.y, frameW, frameH);
        return;
    }
    float scaleX = frameW / _designSize.width;
    float scaleY = frameH / _designSize.height;
    switch (_policy) {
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
            _designSize.width = frameW / scaleX;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            scaleY = scaleX;
            _designSize.height = frameH / scaleY;
            break;
    }
    _scaleX = scaleX;
    _scaleY = scaleY;
    const float viewW = _designSize.width * scaleX;
    const float viewH = _designSize.height * scaleY;
    _viewPort = Rect(_contentRect.origin.x + (frameW - viewW) * 0.5f,
                     _contentRect.origin.y + (frameH - viewH) * 0.5f, viewW, viewH);
}

Size View::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        return Size(_contentRect.size.width / _scaleX, _contentRect.size.height / _scaleY);
    }
    return _designSize;
}

Vec2 View::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        const Size visible = getVisibleSize();
        return Vec2((_designSize.width - visible.width) * 0.5f,
                    (_designSize.height - visible.height) * 0.5f);
    }
    return Vec2::ZERO;
}

bool View::inContentRect(float pixelX, float pixelY) const {
    if (!hasBorder()) {
        return true;
    }
    const float fromBottom = _frameSize.height - pixelY;
    return pixelX >= _contentRect.getMinX() && pixelX <= _contentRect.getMaxX() &&
           fromBottom >= _contentRect.getMinY() && fromBottom <= _contentRect.getMaxY();
}

Vec2 View::convertToDesign(float pixelX, float pixelY) const {
    const float fromBottom = _frameSize.height - pixelY;
    return Vec2((pixelX - _viewPort.origin.x) / _scaleX,
                (fromBottom - _viewPort.origin.y) / _scaleY);
}

Vec2 View::convertToPixels(const Vec2& designPoint) const {
    const float x = designPoint.x * _scaleX + _viewPort.origin.x;
    const float fromBottom = designPoint.y * _scaleY + _viewPort.origin.y;
    return Vec2(x, _frameSize.height - fromBottom);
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
            if (_slots[s].used && _slots[s].platformId == ids[i]) {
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
            for (int s = 0; s < MAX_TOUCHES; ++s) {
                if (!_slots[s].used) {
                    slotIndex = s;
                    break;
                }
            }
            if (slotIndex < 0) {
                continue;  // too many fingers
            }
            TouchSlot& slot = _slots[slotIndex];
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
        TouchSlot& slot = _slots[slotIndex];
        slot.touch->moveTo(point.x, point.y);
        if (phase == TouchPhase::Moved) {
            dispatcher->dispatchTouch(EventTouch::EventCode::MOVED, slot.touch);
        } else {
            slot.used = false;
            dispatcher->dispatchTouch(phase == TouchPhase::Ended ? EventTouch::EventCode::ENDED
                                                                 : EventTouch::EventCode::CANCELLED,
                                      slot.touch);
        }
    }
}

void View::cancelAllTouches() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    for (TouchSlot& slot : _slots) {
        if (slot.used) {
            slot.used = false;
            dispatcher->dispatchTouch(EventTouch::EventCode::CANCELLED, slot.touch);
        }
    }
}

int View::getActiveTouchCount() const {
    return static_cast<int>(std::count_if(std::begin(_slots), std::end(_slots),
                                          [](const TouchSlot& s) { return s.used; }));
}

void View::end() {
    _ended = true;
}

}  // namespace engine
