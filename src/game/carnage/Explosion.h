#pragma once

#include <array>
#include <memory>

#include "engine/base/Vec2.h"
#include "framework/assets/SpriteAnimation.h"
#include "framework/scene/GameObject.h"
#include "game/carnage/ExplosionTypes.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// A bomb going off (or fizzling): one sprite animation played once while the explosion drifts in
// a straight line at the bomb's last velocity. Every explosion holds one animation of each type,
// taken from the animation registry, and shows the current type's.
class Explosion : public GameObject {
public:
    // An invalid type becomes getRandomExplosionType(). A type whose animation is not in the
    // registry simply has nothing to show. Null when the node cannot be initialised.
    static Explosion* create(ExplosionTypes::ExplosionType type);

    ~Explosion() override;

    // Drifts by the velocity; nothing while disabled or paused, or for dt <= 0.
    void update(float dt) override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    void setContentSize(const engine::Size& size) override;
    // Runs updateState() when the visibility actually changes.
    void setVisible(bool visible) override;
    // Pauses or resumes the animations with the flag, so a paused explosion stands still.
    void setPaused(bool paused) override;
    // A removal with clean-up kills the animations' actions: the animations are stopped with
    // them, so a stopped explosion reads as finished and plays from the start when reused.
    void cleanup() override;

    // Fully opaque, unpaused, both animations stopped. The velocity is kept: every spawn sets it.
    void reset() override;

    // Refuses a negative (or not-a-number) width or height.
    virtual bool setContentSize(float width, float height);
    using GameObject::init;
    virtual bool init(ExplosionTypes::ExplosionType type);

    ExplosionTypes::ExplosionType getType() const { return type_; }
    // Shows the new type's sprite; its animation is not started. An invalid type is refused.
    bool setType(ExplosionTypes::ExplosionType type);
    bool randomizeType() { return setType(ExplosionTypes::getRandomExplosionType()); }

    const engine::Vec2& getVelocity() const { return velocity_; }
    void setVelocity(const engine::Vec2& velocity) { velocity_ = velocity; }
    void setVelocity(float x, float y) { velocity_ = engine::Vec2(x, y); }
    float getSpeed() const { return velocity_.length(); }

    // Plays the current type's animation (from the start unless it is already playing).
    void startAnimation();
    void stopAnimation();
    // Stops, then starts again from the first frame.
    void resetAnimation();
    // The current animation has played through. An explosion without an animation to play is
    // finished too, so it never holds the game up.
    bool isFinished() const;

    // The current type's animation and sprite; null for a type the registry does not define.
    SpriteAnimation* getAnimation() const { return animationOf(type_); }
    engine::Sprite* getSprite() const { return spriteOf(type_); }

    // Sprite i visible exactly when i is the current type.
    void updateState();
    // The content size becomes the current sprite's; the sprite covers it.
    void updateLayout();
    void updateGameObject() {
        updateState();
        updateLayout();
    }

protected:
    Explosion();

private:
    SpriteAnimation* animationOf(int type) const;
    engine::Sprite* spriteOf(int type) const;
    void placeSprite();

    std::array<std::unique_ptr<SpriteAnimation>, ExplosionTypes::numberOfExplosionTypes>
        animations_;
    ExplosionTypes::ExplosionType type_ = ExplosionTypes::Invalid;
    engine::Vec2 velocity_;
};

}  // namespace Morvek
