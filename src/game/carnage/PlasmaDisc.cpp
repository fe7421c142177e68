/*
 * Shows an animated sprite that fades in while the disc is active and out while it is not.
 * create() runs init(), which takes the animation, adopts its sprite as a child and sizes the disc
 * to it. After that update() advances both the animation and the fade, and the setters keep the
 * sprite lined up with the disc. The animation methods use animation_ unchecked, so init() must
 * have succeeded first.
 */
#include "game/carnage/PlasmaDisc.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteAnimationCollection.h"

namespace Morvek {

PlasmaDisc* PlasmaDisc::create() {
    auto* disc = new (std::nothrow) PlasmaDisc();
    if (disc == nullptr) {
        return nullptr;
    }
    if (!disc->init()) {
        disc->release();
        return nullptr;
    }
    disc->autorelease();
    return disc;
}

PlasmaDisc::~PlasmaDisc() {
    if (animation_ != nullptr) {
        animation_->stop();
    }
}

bool PlasmaDisc::init() {
    if (!GameObject::init()) {
        return false;
    }
    SpriteAnimationCollection* animations = SpriteAnimationCollection::getInstance();
    if (animations == nullptr) {
        return false;
    }
    animation_ = animations->getNewInstanceOfAnimation(ANIMATION_NAME);
    if (animation_ == nullptr || animation_->getSprite() == nullptr) {
        animation_.reset();
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // Matches opacity_, which starts at 0, so the first fade step begins from what the node shows.
    setOpacity(0);
    sprite_ = animation_->getSprite();
    sprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    animation_->play();
    addChild(sprite_);
    updateLayout();
    return true;
}

void PlasmaDisc::update(float dt) {
    engine::Node::update(dt);
    if (!isEnabled() || isPaused() || !(dt > 0.0f)) {
        return;
    }
    animation_->update(dt);
    // At the default rate of 425, a frame of 0.02 s moves the opacity by 8.5, and a full fade over
    // 255 takes 0.6 s.
    setPlasmaDiscOpacity(opacity_ + (active_ ? 1.0f : -1.0f) * fadeRate_ * dt);
}

void PlasmaDisc::setAnchorPoint(const engine::Vec2& anchor) {
    engine::Node::setAnchorPoint(anchor);
    if (sprite_ != nullptr) {
        sprite_->setAnchorPoint(anchor);
        // With a size of 100 by 80 and an anchor of (0.5, 0.5) the sprite sits at (50, 40).
        sprite_->setPosition(
            engine::Vec2(getContentSize().width * anchor.x, getContentSize().height * anchor.y));
    }
}

void PlasmaDisc::setContentSize(const engine::Size& size) {
    engine::Node::setContentSize(size);
    if (sprite_ != nullptr) {
        const engine::Vec2& anchor = getAnchorPoint();
        sprite_->setPosition(engine::Vec2(size.width * anchor.x, size.height * anchor.y));
    }
}

bool PlasmaDisc::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    setContentSize(engine::Size(width, height));
    return true;
}

void PlasmaDisc::setPaused(bool paused) {
    GameObject::setPaused(paused);
    if (animation_ != nullptr) {
        animation_->setPaused(paused);
    }
}

void PlasmaDisc::reset() {
    setPaused(false);
    resetAnimation();
}

bool PlasmaDisc::toggleActive() {
    active_ = !active_;
    return active_;
}

void PlasmaDisc::setPlasmaDiscOpacity(float opacity) {
    // The fraction has to be kept between frames: a step of 0.4 would vanish each time if only the
    // integer were stored.
    opacity_ = std::clamp(opacity, 0.0f, 255.0f);
    setOpacity(static_cast<uint8_t>(opacity_));
}

bool PlasmaDisc::setFadeRate(float rate) {
    if (!(rate > 0.0f)) {
        return false;
    }
    fadeRate_ = rate;
    return true;
}

void PlasmaDisc::startAnimation() {
    animation_->play();
}

void PlasmaDisc::stopAnimation() {
    animation_->stop();
}

void PlasmaDisc::resetAnimation() {
    animation_->stop();
    animation_->play();
}

void PlasmaDisc::updateLayout() {
    if (sprite_ == nullptr) {
        return;
    }
    setContentSize(sprite_->getContentSize());
}

}  // namespace Morvek
