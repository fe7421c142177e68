/*
 * Turns touches on a node into a pressed look and a click, and keeps up to three child sprites in
 * step with the button's state. Image loads and changes to the state flags end in updateImages(),
 * which alone decides which sprite shows and at what scale. The listener is built once in init(),
 * handed to the dispatcher in onEnter() and taken back in onExit(), so touches arrive only in
 * between. A press runs from onTouchBegan() through moves to an end or a cancel, and each step
 * tests the button's current state again.
 */
#include "engine/scene/ui/Button.h"

#include <cmath>
#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

Button* Button::create() {
    return create("", "", "");
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    auto* button = new (std::nothrow) Button();
    if (button == nullptr) {
        return nullptr;
    }
    // On failure release() drops the reference that came with new; autorelease() is reached only
    // by a fully initialised button.
    if (!button->init(normalImage, pressedImage, disabledImage)) {
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

Button::~Button() {
    if (listener_ != nullptr) {
        // onExit removes it from the dispatcher; this only drops our reference.
        listener_->release();
    }
}

bool Button::init() {
    return init("", "", "");
}

bool Button::init(const std::string& normalImage, const std::string& pressedImage,
                  const std::string& disabledImage) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Only a named normal image that fails to load stops initialisation. The results for the other
    // two are ignored, since updateImages() puts the normal image in their place.
    if (!normalImage.empty() && !loadTextureNormal(normalImage)) {
        return false;
    }
    loadTexturePressed(pressedImage);
    loadTextureDisabled(disabledImage);

    listener_ = EventListenerTouchOneByOne::create();
    if (listener_ == nullptr) {
        return false;
    }
    // The button holds its own reference so the same listener can be registered again each time
    // the node re-enters a scene.
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    return true;
}

void Button::onEnter() {
    Node::onEnter();
    if (listener_ != nullptr) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener_, this);
    }
}

void Button::onExit() {
    if (listener_ != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
    }
    // With the listener gone no end or cancel will arrive to clear the highlight, so it is cleared
    // here; otherwise the button would come back still looking pressed.
    setHighlighted(false);
    Node::onExit();
}

bool Button::replaceImage(Sprite*& slot, const std::string& fileName) {
    if (fileName.empty()) {
        return false;
    }
    // The new sprite is made before the old one is touched, so a failed load leaves the slot and
    // its child as they were.
    Sprite* sprite = Sprite::create(fileName);
    if (sprite == nullptr) {
        return false;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = sprite;
    addChild(sprite);
    return true;
}

bool Button::loadTextureNormal(const std::string& fileName) {
    if (!replaceImage(normal_, fileName)) {
        return false;
    }
    // The size must be set before updateImages(), which centres all the sprites by it. Pressed and
    // disabled images leave it alone and are centred over the same box.
    setContentSize(normal_->getContentSize());
    updateImages();
    return true;
}

bool Button::loadTexturePressed(const std::string& fileName) {
    if (!replaceImage(pressed_, fileName)) {
        return false;
    }
    updateImages();
    return true;
}

bool Button::loadTextureDisabled(const std::string& fileName) {
    if (!replaceImage(disabled_, fileName)) {
        return false;
    }
    updateImages();
    return true;
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage) {
    // The three loads are independent: an empty or unloadable name keeps that state's current
    // image and does not stop the others.
    loadTextureNormal(normalImage);
    loadTexturePressed(pressedImage);
    loadTextureDisabled(disabledImage);
}

void Button::updateImages() {
    // One image shows: the state's own, or the normal one in its place.
    Sprite* shown = normal_;
    if (!enabled_ && disabled_ != nullptr) {
        shown = disabled_;
    } else if (enabled_ && highlighted_ && pressed_ != nullptr) {
        shown = pressed_;
    }
    // With the default zoom scale of 0.1 a pressed button draws its sprites at 1.1. Only the
    // children are scaled, so the content size, and with it the hit area, stays the same during a
    // press.
    const float zoom = enabled_ && highlighted_ && pressedActionEnabled_ ? 1.0f + zoomScale_ : 1.0f;
    const Vec2 centre(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
    for (Sprite* sprite : {normal_, pressed_, disabled_}) {
        if (sprite == nullptr) {
            continue;
        }
        sprite->setVisible(sprite == shown);
        sprite->setPosition(centre);
        sprite->setScale(zoom);
    }
}

void Button::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        // Set directly because updateImages() follows anyway. A touch already down is not dropped,
        // but the move and end handlers check enabled_, so it can no longer highlight or click.
        highlighted_ = false;
    }
    updateImages();
}

void Button::setHighlighted(bool highlighted) {
    if (highlighted_ != highlighted) {
        highlighted_ = highlighted;
        updateImages();
    }
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    updateImages();
}

void Button::setZoomScale(float scale) {
    // NaN and infinity become 0, which means no zoom. Negative values are kept: -0.2 shrinks the
    // pressed images to 0.8.
    zoomScale_ = std::isfinite(scale) ? scale : 0.0f;
    updateImages();
}

bool Button::hitTest(const Vec2& worldPoint) const {
    if (contentSize_.width <= 0.0f || contentSize_.height <= 0.0f) {
        return false;
    }
    // Scaled to nothing on an axis (here or above), the button covers no area; its transform has
    // no inverse to map the point with.
    const float determinant = getNodeToWorldTransform().determinant();
    // Zero fails the first test; NaN passes it, because NaN != 0 is true, and is caught by
    // isfinite().
    if (!(determinant != 0.0f) || !std::isfinite(determinant)) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(worldPoint);
    // All four edges count as inside: for a 100 × 40 button both (0, 0) and (100, 40) hit.
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= contentSize_.width &&
           local.y <= contentSize_.height;
}

bool Button::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

bool Button::onTouchBegan(Touch* touch) {
    // One finger at a time: a second one landing while the first is down would click twice.
    if (listener_->getClaimedTouchCount() > 0) {
        return false;
    }
    if (!enabled_ || !isVisibleInTree() || !hitTest(touch->getLocation())) {
        return false;
    }
    setHighlighted(true);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    // The highlight follows the finger: sliding off clears it and sliding back restores it, while
    // the touch stays claimed.
    setHighlighted(enabled_ && hitTest(touch->getLocation()));
}

void Button::onTouchEnded(Touch* touch) {
    // Cleared before the callback runs, so the callback finds the button already unpressed. The
    // tests are then made afresh, because the button may have been hidden, disabled or moved since
    // the touch began.
    setHighlighted(false);
    if (!enabled_ || !isVisibleInTree() || !hitTest(touch->getLocation()) || !clickCallback_) {
        return;
    }
    // The callback may remove this button from the scene; keep it alive until it
    // returns, and call a copy so replacing the callback from inside it is safe.
    retain();
    const ClickCallback callback = clickCallback_;
    callback(this);
    release();
}

void Button::onTouchCancelled() {
    setHighlighted(false);
}

}  // namespace engine::ui
