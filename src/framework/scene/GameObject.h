#pragma once

#include <cstddef>
#include <new>

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

// Base of every entity in play. Adds an enabled flag, a paused flag that replaces the engine's
// node pausing (pausing a game object never suspends its actions or callbacks), and two
// independent collision circles: the collision circle and the spawn-collision circle.
//
// Radii are in the node's unscaled units and scaled by the node's uniform scale in hit tests;
// offsets are fractions of the content size and scaled by the separate x and y scales.
class GameObject : public engine::Node {
public:
    ~GameObject() override;

    // Game objects are kept by size in shared blocks (GameObjectArena), so that a pool's
    // entities lie together in memory.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void* operator new(std::size_t size, std::align_val_t alignment,
                              const std::nothrow_t&) noexcept;
    static void operator delete(void* memory, std::size_t size,
                                std::align_val_t alignment) noexcept;

    // Only set or clear the paused flag; the engine node stays running. The engine calls them
    // once when the node enters or leaves the running scene.
    void resume() override;
    void pause() override;
    bool init() override;

    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual void enable();
    virtual void disable();
    // Returns the new value.
    virtual bool toggleEnabled();

    virtual bool isPaused() const;
    virtual void setPaused(bool paused);
    virtual void unpause();
    // Returns the new value.
    virtual bool togglePaused();

    virtual float getCollisionRadius() const;
    virtual const engine::Vec2& getRelativeCollisionOffset() const;
    virtual engine::Vec2 getLocalCollisionPosition() const;
    virtual engine::Vec2 getWorldCollisionPosition() const;
    virtual engine::Vec2 getLocalCollisionOffset() const;
    virtual engine::Vec2 getWorldCollisionOffset() const;
    // Refuses a negative radius. With alsoSpawn the spawn-collision radius follows.
    virtual bool setCollisionRadius(float radius, bool alsoSpawn = false);
    virtual void setRelativeCollisionOffset(const engine::Vec2& offset, bool alsoSpawn = false);
    virtual void setRelativeCollisionOffset(float x, float y, bool alsoSpawn = false);

    virtual float getSpawnCollisionRadius() const;
    virtual const engine::Vec2& getRelativeSpawnCollisionOffset() const;
    virtual engine::Vec2 getLocalSpawnCollisionPosition() const;
    virtual engine::Vec2 getWorldSpawnCollisionPosition() const;
    virtual engine::Vec2 getLocalSpawnCollisionOffset() const;
    virtual engine::Vec2 getWorldSpawnCollisionOffset() const;
    virtual bool setSpawnCollisionRadius(float radius);
    virtual void setRelativeSpawnCollisionOffset(const engine::Vec2& offset);
    virtual void setRelativeSpawnCollisionOffset(float x, float y);

    // Hit tests against another object's circle or a circle (x, y, radius) in the parent's
    // coordinates. A circle touching at exactly the sum of the radii collides. The object form
    // calls the three-float form, so overriding that one changes all three.
    virtual bool checkCollision(const GameObject* other);
    virtual bool checkCollision(const engine::Vec2& point, float radius);
    virtual bool checkCollision(float x, float y, float radius);
    virtual bool checkSpawnCollision(const GameObject* other) const;
    virtual bool checkSpawnCollision(const engine::Vec2& point, float radius) const;
    virtual bool checkSpawnCollision(float x, float y, float radius) const;

    // Returns the entity to a fresh state for reuse.
    virtual void reset() = 0;

protected:
    GameObject();

private:
    bool enabled_ = true;
    bool paused_ = false;
    float collisionRadius_ = 0.0f;
    engine::Vec2 relativeCollisionOffset_;
    float spawnCollisionRadius_ = 0.0f;
    engine::Vec2 relativeSpawnCollisionOffset_;
};
