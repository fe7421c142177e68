#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One bomb charge of the bomb row: the vest shows while the charge is still there and nothing
// once it is used. Sized to its scaled picture and placed by its anchor point.
class Bomb : public engine::LayerColor {
public:
    static const char* const VEST_IMAGE_FILE_NAME;  // "bombVest.png"
    static constexpr float VEST_SCALE = 0.65f;

    // Auto-released; null when the layer cannot be initialised.
    static Bomb* create();
    ~Bomb() override;

    // A second call does nothing and succeeds.
    bool init() override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setContentSize(const engine::Size& size) override;
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    // Refuses a negative width or height.
    virtual bool setContentSize(float width, float height);
    virtual void setAnchorPoint(float x, float y);
    virtual void updateElement();
    virtual void updateState();
    // Fits the content size to the scaled vest and centres it.
    virtual void updateLayout();

    bool isInitialised() const { return initialised_; }
    bool isFull() const { return full_; }
    bool isEmpty() const { return !full_; }
    void setFull(bool full);
    void setEmpty(bool empty) { setFull(!empty); }
    void fill() { setFull(true); }
    void empty() { setEmpty(true); }
    // Each returns the new value of the flag it names.
    bool toggleFull();
    bool toggleEmpty();

    engine::Sprite* getVestSprite() const { return vestSprite_; }

protected:
    Bomb() = default;

private:
    bool initialised_ = false;
    bool full_ = true;
    engine::Sprite* vestSprite_ = nullptr;  // child
};

}  // namespace Morvek
