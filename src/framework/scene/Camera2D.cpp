/*
 * Keeps a target at a fixed place in the window by shifting a node. Each update turns the target's
 * position into an offset, stores it and moves the node there; the conversion methods add or
 * subtract that stored offset. One file-level pointer holds the registered camera, set by the
 * first one built and cleared when that one is destroyed.
 */
#include "framework/scene/Camera2D.h"

#include <new>

#include "engine/runtime/Director.h"
#include "framework/scene/GameObject.h"

namespace {

Camera2D* registeredCamera = nullptr;

}  // namespace

Camera2D* Camera2D::create(GameObject* target) {
    Camera2D* camera = new (std::nothrow) Camera2D();
    if (camera != nullptr && camera->init(target)) {
        camera->autorelease();
        return camera;
    }
    // Reached with null after a failed allocation, where delete does nothing, or with a camera
    // whose init failed; its destructor then withdraws any registration the constructor made.
    delete camera;
    return nullptr;
}

Camera2D* Camera2D::getInstance() {
    return registeredCamera;
}

void Camera2D::updateInstance() {
    registeredCamera = this;
}

Camera2D::Camera2D() {
    // A later camera leaves the registration alone and takes over only through updateInstance.
    if (registeredCamera == nullptr) {
        registeredCamera = this;
    }
}

Camera2D::~Camera2D() {
    // Never hand out a destroyed camera.
    if (registeredCamera == this) {
        registeredCamera = nullptr;
    }
}

void Camera2D::update(float dt) {
    engine::Node::update(dt);
    // The target is dereferenced below and not owned, so call clearTarget before it is destroyed.
    if (!enabled_ || target_ == nullptr) {
        return;
    }
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    const engine::Vec2& position = target_->getPosition();
    // In an 800 by 600 window a target at (1000, 200) gives the offset (-600, 160), which puts it
    // at (400, 360) on screen.
    setOffset(size.width * 0.5f - position.x, size.height * 0.6f - position.y);
}

bool Camera2D::isEnabled() const {
    return enabled_;
}

void Camera2D::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void Camera2D::enable() {
    setEnabled(true);
}

void Camera2D::disable() {
    setEnabled(false);
}

bool Camera2D::toggleEnabled() {
    setEnabled(!enabled_);
    return isEnabled();
}

void Camera2D::reset() {
    offset_ = engine::Vec2();
}

bool Camera2D::init(GameObject* target) {
    if (!engine::Node::init()) {
        return false;
    }
    setTarget(target);
    return true;
}

const engine::Vec2& Camera2D::getOffset() const {
    return offset_;
}

void Camera2D::setOffset(float x, float y) {
    setOffset(engine::Vec2(x, y));
}

void Camera2D::setOffset(const engine::Vec2& offset) {
    offset_ = offset;
    setPosition(offset);
}

engine::Vec2 Camera2D::getWorldPositionFromScreenPoint(float x, float y) const {
    // Inverse of getScreenPointFromWorldPosition; only the offset counts, not the node's scale or
    // rotation.
    return engine::Vec2(x - offset_.x, y - offset_.y);
}

engine::Vec2 Camera2D::getWorldPositionFromScreenPoint(const engine::Vec2& point) const {
    return getWorldPositionFromScreenPoint(point.x, point.y);
}

engine::Vec2 Camera2D::getScreenPointFromWorldPosition(float x, float y) const {
    return engine::Vec2(x + offset_.x, y + offset_.y);
}

engine::Vec2 Camera2D::getScreenPointFromWorldPosition(const engine::Vec2& position) const {
    return getScreenPointFromWorldPosition(position.x, position.y);
}

GameObject* Camera2D::getTarget() const {
    return target_;
}

void Camera2D::setTarget(GameObject* target) {
    target_ = target;
}

void Camera2D::clearTarget() {
    target_ = nullptr;
}
