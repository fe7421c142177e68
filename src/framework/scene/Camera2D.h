#pragma once

#include "engine/base/Vec2.h"
#include "engine/scene/Node.h"

class GameObject;

// A follow camera: it moves itself so that its target appears at half the window's width and
// 60 % of its height; whatever is added as a child of the camera scrolls with it. The target is
// not owned.
class Camera2D : public engine::Node {
public:
    static Camera2D* create(GameObject* target = nullptr);

    // The registered camera; none before the first camera is built or after it is destroyed.
    static Camera2D* getInstance();
    // Registers this camera in place of the current one.
    void updateInstance();

    ~Camera2D() override;

    void update(float dt) override;

    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual void enable();
    virtual void disable();
    // Returns the new value.
    virtual bool toggleEnabled();
    // Forgets the stored offset without moving the node.
    virtual void reset();
    virtual bool init(GameObject* target);

    const engine::Vec2& getOffset() const;
    // Stores the offset and moves the camera node there.
    void setOffset(float x, float y);
    void setOffset(const engine::Vec2& offset);

    engine::Vec2 getWorldPositionFromScreenPoint(float x, float y) const;
    engine::Vec2 getWorldPositionFromScreenPoint(const engine::Vec2& point) const;
    engine::Vec2 getScreenPointFromWorldPosition(float x, float y) const;
    engine::Vec2 getScreenPointFromWorldPosition(const engine::Vec2& position) const;

    GameObject* getTarget() const;
    void setTarget(GameObject* target);
    void clearTarget();

protected:
    Camera2D();

private:
    using engine::Node::init;

    bool enabled_ = true;
    engine::Vec2 offset_;
    GameObject* target_ = nullptr;
};
