#pragma once

#include <memory>

#include "framework/assets/SpriteAnimation.h"
#include "framework/scene/GameObject.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// The Lightning Blade's animated disc of plasma at the fingertip. It fades in while active (the
// finger is down) and out while inactive, at the fade rate in opacity units per second; its
// animation ("Plasma Disc" of the animation registry) runs from creation on, also while the disc
// is invisible. The weapon that owns it updates it every frame with the plain frame time.
class PlasmaDisc : public GameObject {
public:
    static constexpr float DEFAULT_FADE_RATE = 425.0f;
    static constexpr const char* ANIMATION_NAME = "Plasma Disc";

    // Auto-released; null when the animation cannot be had.
    static PlasmaDisc* create();
    ~PlasmaDisc() override;

    bool init() override;
    void update(float dt) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setContentSize(const engine::Size& size) override;
    // Passes the flag on to the animation.
    void setPaused(bool paused) override;
    // Unpaused with its animation started over; opacity and the active flag stay.
    void reset() override;
    // Refuses a negative width or height.
    virtual bool setContentSize(float width, float height);

    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    void activate() { setActive(true); }
    void deactivate() { setActive(false); }
    // Returns the new value.
    bool toggleActive();

    float getPlasmaDiscOpacity() const { return opacity_; }
    // Stored with its fraction; the node shows the integer part (clamped to 0..255).
    void setPlasmaDiscOpacity(float opacity);
    float getFadeRate() const { return fadeRate_; }
    // A rate of 0 or less is refused.
    bool setFadeRate(float rate);
    void resetFadeRate() { fadeRate_ = DEFAULT_FADE_RATE; }

    engine::Sprite* getSprite() const { return sprite_; }
    SpriteAnimation* getSpriteAnimation() const { return animation_.get(); }
    void startAnimation();
    void stopAnimation();
    void resetAnimation();

    void updateState() {}
    // Content size from the sprite, and the sprite placed on the anchor.
    void updateLayout();
    void updateGameObject() {
        updateState();
        updateLayout();
    }

protected:
    PlasmaDisc() = default;

private:
    bool active_ = false;
    float opacity_ = 0.0f;
    float fadeRate_ = DEFAULT_FADE_RATE;
    engine::Sprite* sprite_ = nullptr;  // the animation's sprite, a child of the disc
    std::unique_ptr<SpriteAnimation> animation_;
};

}  // namespace Morvek
