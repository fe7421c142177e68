#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "framework/scene/LayoutLayer.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// One bomb charge of the bomb row: the vest shows while the charge is still there and nothing
// once it is used. Sized to its scaled picture and placed by its anchor point.
class Bomb : public LayoutLayer {
public:
    static const char* const VEST_IMAGE_FILE_NAME;  // "bombVest.png"
    static constexpr float VEST_SCALE = 0.65f;

    // Auto-released; null when the layer cannot be initialised.
    static Bomb* create();
    ~Bomb() override;

    // A second call does nothing and succeeds.
    bool init() override;
    void setParent(engine::Node* parent) override;
    void update(float dt) override;

    // Refuses a negative width or height.
    void updateState() override;
    // Fits the content size to the scaled vest and centres it.
    void updateLayout() override;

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
