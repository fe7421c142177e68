/*
 * Builds a push button from up to three child sprites, of which at most one shows, and turns
 * touches into a click callback. Initialisation loads the images and prepares a touch listener,
 * which is registered on entering the scene and removed on leaving it. A touch is claimed at its
 * beginning, changes the highlight as it moves, and clicks only if the conditions still hold when
 * it ends. The enabled, highlighted and zoom settings all take effect through updateImages, so
 * code that changes one of them must see that it runs.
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
    if (!button->init(normalImage, pressedImage, disabledImage)) {
        // Dropping the only reference also runs the destructor, which lets go of the listener if
        // init got that far.
        button->release();
        return nullptr;
    }
    button->autorelease();
    return button;
}

Button::~Button() {
    if (_listener != nullptr) {
        // onExit removes it from the dispatcher; this only drops our reference.
        _listener->release();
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
    if (!normalImage.empty() && !loadTextureNormal(normalImage)) {
        return false;
    }
    // These results are ignored: a pressed or disabled image that fails to load leaves its slot
    // null, and updateImages then falls back to the normal image.
    loadTexturePressed(pressedImage);
    loadTextureDisabled(disabledImage);

    _listener = EventListenerTouchOneByOne::create();
    if (_listener == nullptr) {
        return false;
    }
    // Our own reference lets the same listener be registered again when the button re-enters a
    // scene after onExit removed it.
    _listener->retain();
    _listener->setSwallowTouches(true);
    // The lambdas capture a bare pointer and take no reference, so button and listener do not keep
    // each other alive.
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
    _listener->onTouchCancelled = [this](Touch*, Event*) { onTouchCancelled(); };
    return true;
}

void Button::onEnter() {
    Node::onEnter();
    if (_listener != nullptr) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            _listener, this);
    }
}

void Button::onExit() {
    if (_listener != nullptr) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener);
    }
    // Nothing in onEnter resets the highlight, so a button removed in mid-touch has to lose its
    // pressed look here.
    setHighlighted(false);
    Node::onExit();
}

// Loads the new sprite before touching the old one, so a failure leaves both the slot and the
// child list as they were.
bool Button::replaceImage(Sprite*& slot, const std::string& fileName) {
    if (fileName.empty()) {
        return false;
    }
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
    if (!replaceImage(_normal, fileName)) {
        return false;
    }
    // The size must be set first, because updateImages centres every sprite on the content size.
    setContentSize(_normal->getContentSize());
    updateImages();
    return true;
}

bool Button::loadTexturePressed(const std::string& fileName) {
    if (!replaceImage(_pressed, fileName)) {
        return false;
    }
    updateImages();
    return true;
}

bool Button::loadTextureDisabled(const std::string& fileName) {
    if (!replaceImage(_disabled, fileName)) {
        return false;
    }
    updateImages();
    return true;
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage) {
    // Each image is tried on its own; one that fails keeps its old sprite and does not stop the
    // others.
    loadTextureNormal(normalImage);
    loadTexturePressed(pressedImage);
    loadTextureDisabled(disabledImage);
}

void Button::updateImages() {
    // One image shows: the state's own, or the normal one in its place.
    Sprite* shown = _normal;
    if (!_enabled && _disabled != nullptr) {
        shown = _disabled;
    } else if (_enabled && _highlighted && _pressed != nullptr) {
        shown = _pressed;
    }
    // With a zoom scale of 0.1 a pressed button draws its images at 1.1. Only the sprites are
    // scaled, not the node, so the hit area stays the same while pressed.
    const float zoom = _enabled && _highlighted && _pressedActionEnabled ? 1.0f + _zoomScale : 1.0f;
    const Vec2 centre(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    for (Sprite* sprite : {_normal, _pressed, _disabled}) {
        if (sprite == nullptr) {
            continue;
        }
        sprite->setVisible(sprite == shown);
        sprite->setPosition(centre);
        sprite->setScale(zoom);
    }
}

void Button::setEnabled(bool enabled) {
    _enabled = enabled;
    // The flag is written directly because updateImages runs below in any case. If the button is
    // enabled again during the same touch, the next move over it restores the highlight.
    if (!enabled) {
        _highlighted = false;
    }
    updateImages();
}

void Button::setHighlighted(bool highlighted) {
    if (_highlighted != highlighted) {
        _highlighted = highlighted;
        updateImages();
    }
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    updateImages();
}

void Button::setZoomScale(float scale) {
    // NaN or infinity becomes 0, which gives a scale of exactly 1. Negative values are kept and
    // shrink the images when pressed.
    _zoomScale = std::isfinite(scale) ? scale : 0.0f;
    updateImages();
}

bool Button::hitTest(const Vec2& worldPoint) const {
    if (_contentSize.width <= 0.0f || _contentSize.height <= 0.0f) {
        return false;
    }
    // Scaled to nothing on an axis (here or above), the button covers no area; its transform has
    // no inverse to map the point with.
    const float determinant = getNodeToWorldTransform().determinant();
    // The first test catches zero and the second catches NaN and infinity.
    if (!(determinant != 0.0f) || !std::isfinite(determinant)) {
        return false;
    }
    const Vec2 local = convertToNodeSpace(worldPoint);
    // Edges count as inside: on a 100 by 40 button, local point (100, 40) hits and (100.5, 40)
    // misses.
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= _contentSize.width &&
           local.y <= _contentSize.height;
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
    if (_listener->getClaimedTouchCount() > 0) {
        return false;
    }
    if (!_enabled || !isVisibleInTree() || !hitTest(touch->getLocation())) {
        return false;
    }
    setHighlighted(true);
    return true;
}

void Button::onTouchMoved(Touch* touch) {
    // Sliding off clears the highlight and sliding back restores it.
    setHighlighted(_enabled && hitTest(touch->getLocation()));
}

void Button::onTouchEnded(Touch* touch) {
    setHighlighted(false);
    // Everything is checked again because the button may have been disabled, hidden or moved since
    // the touch began. The highlight is already cleared, so the callback sees the button at rest.
    if (!_enabled || !isVisibleInTree() || !hitTest(touch->getLocation()) || !_clickCallback) {
        return;
    }
    // The callback may remove this button from the scene; keep it alive until it
    // returns, and call a copy so replacing the callback from inside it is safe.
    retain();
    const ClickCallback callback = _clickCallback;
    callback(this);
    release();
}

void Button::onTouchCancelled() {
    setHighlighted(false);
}

}  // namespace engine::ui
