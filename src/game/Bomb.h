#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One bomb charge of the bomb row: a vest while the charge is left, nothing once it is used.
class Bomb : public engine::LayerColor {
public:
    // The vest is drawn at this fraction of its picture.
    static constexpr float VEST_SCALE = 0.65f;

    static Bomb* create();
    ~Bomb() override;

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
    // Sized to the scaled vest, the vest centred.
    virtual void updateLayout();

    engine::Sprite* getVestSprite() const { return vestSprite_; }

protected:
    Bomb();

private:
    bool initialised_ = false;
    bool full_ = true;
    engine::Sprite* vestSprite_ = nullptr;  // child
};

}  // namespace Morvek
