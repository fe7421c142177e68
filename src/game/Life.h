#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One heart of the lives row: full while the life is still there, an empty container once lost.
class Life : public engine::LayerColor {
public:
    static Life* create();
    ~Life() override;

    // A second call does nothing and succeeds.
    bool init() override;

    bool isFull() const { return full_; }
    bool isEmpty() const { return !full_; }
    void setFull(bool full);
    void setEmpty(bool empty) { setFull(!empty); }
    void fill() { setFull(true); }
    void empty() { setEmpty(true); }
    // Each returns its own new flag.
    bool toggleFull();
    bool toggleEmpty();

    void setAnchorPoint(const engine::Vec2& anchor) override;
    virtual void setAnchorPoint(float x, float y) { setAnchorPoint(engine::Vec2(x, y)); }
    void setContentSize(const engine::Size& size) override;
    // Refuses a negative width or height.
    virtual bool setContentSize(float width, float height);
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    virtual void updateElement();
    virtual void updateState();
    // Sized to the larger picture, both pictures centred.
    virtual void updateLayout();

    engine::Sprite* getFullSprite() const { return fullSprite_; }
    engine::Sprite* getEmptySprite() const { return emptySprite_; }

protected:
    Life();

private:
    bool initialised_ = false;
    bool full_ = true;
    engine::Sprite* emptySprite_ = nullptr;  // child
    engine::Sprite* fullSprite_ = nullptr;   // child
};

}  // namespace Morvek
