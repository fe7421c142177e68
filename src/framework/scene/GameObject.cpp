/*
 * Implements a scene node that carries enabled and paused flags and two independent circular
 * shapes, one for ordinary collisions and one for spawn checks. Each shape is a radius plus an
 * offset stored as a fraction of the content size, so its centre is worked out from the node's
 * current position, size and scale on every query. Both families of checks reduce to one circle
 * test, with the other object's radius scaled by the caller and this object's scaled inside.
 * Memory for instances comes from GameObjectArena unless the requested alignment exceeds what its
 * slots offer.
 */
#include "framework/scene/GameObject.h"

#include <cmath>

#include "framework/scene/GameObjectArena.h"

namespace {

// The distance is taken in double precision so that a point exactly on the boundary is not lost
// to float rounding.
bool circlesTouch(const engine::Vec2& centre, float x, float y, double reach) {
    // Touching counts as a hit: a centre at (0, 0), a point at (3, 4) and a reach of 5 give a
    // distance of exactly 5, hence true. A NaN coordinate makes the comparison false.
    const double dx = static_cast<double>(x) - static_cast<double>(centre.x);
    const double dy = static_cast<double>(y) - static_cast<double>(centre.y);
    return std::sqrt(dx * dx + dy * dy) <= reach;
}

}  // namespace

void* GameObject::operator new(std::size_t size, std::align_val_t alignment) {
    // Picks the class's own nothrow overload below, so both forms share one choice of allocator
    // and this one only turns null into an exception.
    void* memory = operator new(size, alignment, std::nothrow);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* GameObject::operator new(std::size_t size, std::align_val_t alignment,
                               const std::nothrow_t&) noexcept {
    // This test must stay identical to the one in operator delete; otherwise a block would be
    // returned to an allocator that did not supply it.
    if (static_cast<std::size_t>(alignment) > GameObjectArena::SLOT_ALIGNMENT) {
        return ::operator new(size, alignment, std::nothrow);
    }
    return GameObjectArena::allocate(size);
}

void GameObject::operator delete(void* memory, std::size_t size,
                                 std::align_val_t alignment) noexcept {
    if (static_cast<std::size_t>(alignment) > GameObjectArena::SLOT_ALIGNMENT) {
        ::operator delete(memory, alignment);
        return;
    }
    GameObjectArena::deallocate(memory, size);
}

GameObject::GameObject() = default;

GameObject::~GameObject() = default;

void GameObject::resume() {
    // Only this object's own flag changes; the base class is not called. The effect equals
    // unpause().
    setPaused(false);
}

void GameObject::pause() {
    setPaused(true);
}

bool GameObject::init() {
    return engine::Node::init();
}

bool GameObject::isEnabled() const {
    return enabled_;
}

void GameObject::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void GameObject::enable() {
    setEnabled(true);
}

void GameObject::disable() {
    setEnabled(false);
}

bool GameObject::toggleEnabled() {
    setEnabled(!enabled_);
    // Reports the state through the getter after the setter has run, so the result is the new
    // value.
    return isEnabled();
}

bool GameObject::isPaused() const {
    return paused_;
}

void GameObject::setPaused(bool paused) {
    paused_ = paused;
}

void GameObject::unpause() {
    setPaused(false);
}

bool GameObject::togglePaused() {
    setPaused(!paused_);
    return isPaused();
}

float GameObject::getCollisionRadius() const {
    return collisionRadius_;
}

const engine::Vec2& GameObject::getRelativeCollisionOffset() const {
    return relativeCollisionOffset_;
}

engine::Vec2 GameObject::getLocalCollisionPosition() const {
    // The local variants ignore scale, while the world variants multiply each axis by its own
    // scale. With size 200 x 100, relative offset (0.5, -0.25) and scale 2, the local offset is
    // (100, -25) and the world offset (200, -50).
    return getPosition() + getLocalCollisionOffset();
}

engine::Vec2 GameObject::getWorldCollisionPosition() const {
    // Starts from getPosition() and adds no rotation or parent transform, so two objects are
    // comparable only when their positions share a coordinate space.
    return getPosition() + getWorldCollisionOffset();
}

engine::Vec2 GameObject::getLocalCollisionOffset() const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(relativeCollisionOffset_.x * size.width,
                        relativeCollisionOffset_.y * size.height);
}

engine::Vec2 GameObject::getWorldCollisionOffset() const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(relativeCollisionOffset_.x * size.width * getScaleX(),
                        relativeCollisionOffset_.y * size.height * getScaleY());
}

bool GameObject::setCollisionRadius(float radius, bool alsoSpawn) {
    // Zero is accepted and switches this shape's checks off. A rejected radius leaves both shapes
    // unchanged.
    if (!(radius >= 0.0f)) {  // negative or not a number
        return false;
    }
    collisionRadius_ = radius;
    if (alsoSpawn) {
        // The result can be ignored because the radius has already passed the same test.
        setSpawnCollisionRadius(radius);
    }
    return true;
}

void GameObject::setRelativeCollisionOffset(const engine::Vec2& offset, bool alsoSpawn) {
    relativeCollisionOffset_ = offset;
    if (alsoSpawn) {
        setRelativeSpawnCollisionOffset(offset);
    }
}

void GameObject::setRelativeCollisionOffset(float x, float y, bool alsoSpawn) {
    setRelativeCollisionOffset(engine::Vec2(x, y), alsoSpawn);
}

float GameObject::getSpawnCollisionRadius() const {
    return spawnCollisionRadius_;
}

const engine::Vec2& GameObject::getRelativeSpawnCollisionOffset() const {
    return relativeSpawnCollisionOffset_;
}

engine::Vec2 GameObject::getLocalSpawnCollisionPosition() const {
    return getPosition() + getLocalSpawnCollisionOffset();
}

engine::Vec2 GameObject::getWorldSpawnCollisionPosition() const {
    return getPosition() + getWorldSpawnCollisionOffset();
}

engine::Vec2 GameObject::getLocalSpawnCollisionOffset() const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(relativeSpawnCollisionOffset_.x * size.width,
                        relativeSpawnCollisionOffset_.y * size.height);
}

engine::Vec2 GameObject::getWorldSpawnCollisionOffset() const {
    const engine::Size& size = getContentSize();
    return engine::Vec2(relativeSpawnCollisionOffset_.x * size.width * getScaleX(),
                        relativeSpawnCollisionOffset_.y * size.height * getScaleY());
}

bool GameObject::setSpawnCollisionRadius(float radius) {
    if (!(radius >= 0.0f)) {  // negative or not a number
        return false;
    }
    spawnCollisionRadius_ = radius;
    return true;
}

void GameObject::setRelativeSpawnCollisionOffset(const engine::Vec2& offset) {
    relativeSpawnCollisionOffset_ = offset;
}

void GameObject::setRelativeSpawnCollisionOffset(float x, float y) {
    setRelativeSpawnCollisionOffset(engine::Vec2(x, y));
}

bool GameObject::checkCollision(const GameObject* other) {
    if (other == nullptr || other == this) {
        return false;
    }
    // The other radius is scaled here because the overload receiving it takes it as a final length
    // and scales only this object's own.
    return checkCollision(other->getWorldCollisionPosition(),
                          other->getCollisionRadius() * other->getScale());
}

bool GameObject::checkCollision(const engine::Vec2& point, float radius) {
    return checkCollision(point.x, point.y, radius);
}

bool GameObject::checkCollision(float x, float y, float radius) {
    // Without this guard a zero radius could still hit, since a distance of 0 satisfies a reach of
    // 0.
    if (!(radius > 0.0f) || !(collisionRadius_ > 0.0f)) {
        return false;
    }
    // A stored radius of 10 at scale 2 against a passed radius of 5 gives a reach of 25.
    const double reach = static_cast<double>(radius) + collisionRadius_ * getScale();
    return circlesTouch(getWorldCollisionPosition(), x, y, reach);
}

bool GameObject::checkSpawnCollision(const GameObject* other) const {
    if (other == nullptr || other == this) {
        return false;
    }
    // Compares spawn shape with spawn shape; neither object's ordinary collision radius or offset
    // plays a part.
    return checkSpawnCollision(other->getWorldSpawnCollisionPosition(),
                               other->getSpawnCollisionRadius() * other->getScale());
}

bool GameObject::checkSpawnCollision(const engine::Vec2& point, float radius) const {
    return checkSpawnCollision(point.x, point.y, radius);
}

bool GameObject::checkSpawnCollision(float x, float y, float radius) const {
    if (!(radius > 0.0f) || !(spawnCollisionRadius_ > 0.0f)) {
        return false;
    }
    const double reach = static_cast<double>(radius) + spawnCollisionRadius_ * getScale();
    return circlesTouch(getWorldSpawnCollisionPosition(), x, y, reach);
}
