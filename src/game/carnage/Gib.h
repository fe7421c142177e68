#pragma once

#include "engine/base/Vec2.h"
#include "framework/scene/TypedSpriteSet.h"
#include "game/RotationDirections.h"
#include "game/carnage/GibTypes.h"

namespace Morvek {

// A flying piece of a slashed head: a body part or a bucket that spins and falls under the
// director's gravity, or a heart that rises, slows and fades out. Speeds are in units per second,
// rotation speeds in degrees per second.
class Gib : public TypedSpriteSet<GibTypes::numberOfGibTypes> {
public:
    static constexpr float DEFAULT_MIN_ROTATION_SPEED = 35.0f;
    static constexpr float DEFAULT_MAX_ROTATION_SPEED = 340.0f;
    // How fast a rising heart slows (units per second, per second) and the speed below which it
    // fades out.
    static constexpr float HEART_DECELERATION = 50.0f;
    static constexpr float HEART_FADE_SPEED = 20.0f;

    // An invalid type becomes a random body part. Null when the node cannot be initialised.
    static Gib* create(GibTypes::GibType type);

    ~Gib() override;

    // Moves, spins and falls (a heart rises and fades instead); nothing while disabled or paused,
    // or for dt <= 0.
    void update(float dt) override;

    // Still, unrotated, fully opaque and unpaused. The velocity is kept: every spawn sets it.
    void reset() override;

    using TypedSpriteSet::setContentSize;
    using TypedSpriteSet<GibTypes::numberOfGibTypes>::init;
    virtual bool init(GibTypes::GibType type);

    GibTypes::GibType getType() const { return static_cast<GibTypes::GibType>(typeValue()); }
    // An invalid type is refused.
    bool setType(GibTypes::GibType type) { return setTypeValue(type); }
    bool randomizeType() { return setType(GibTypes::getRandomGibType()); }
    // A body part (not the heart or the bucket).
    bool isGib() const { return getType() >= 0 && getType() <= GibTypes::lastBodyPartGibType; }
    bool isHeart() const { return getType() == GibTypes::Heart; }

    const engine::Vec2& getVelocity() const { return velocity_; }
    void setVelocity(const engine::Vec2& velocity) { velocity_ = velocity; }
    void setVelocity(float x, float y) { velocity_ = engine::Vec2(x, y); }
    float getSpeed() const { return velocity_.length(); }

    float getRotationSpeed() const { return rotationSpeed_; }
    // A negative (or not-a-number) speed is refused.
    bool setRotationSpeed(float degreesPerSecond);
    float getMinRotationSpeed() const { return minRotationSpeed_; }
    float getMaxRotationSpeed() const { return maxRotationSpeed_; }
    RotationDirection getRotationDirection() const { return rotationDirection_; }
    // An invalid direction is refused.
    bool setRotationDirection(RotationDirection direction);

    // A random angle, a random speed between the bounds and a random spin that is not
    // stationary.
    void randomizeRotationProperties();
    void randomizeProperties() { randomizeRotationProperties(); }
    // Angle 0, speed 0, stationary.
    void resetRotationProperties();

protected:
    Gib();

private:
    // What update() reads every frame comes first: with the object's flags and its type, right
    // behind the node, it shares one cache line.
    engine::Vec2 velocity_;
    float rotationSpeed_ = 0.0f;
    RotationDirection rotationDirection_ = RotationDirections::Stationary;
    float minRotationSpeed_ = DEFAULT_MIN_ROTATION_SPEED;
    float maxRotationSpeed_ = DEFAULT_MAX_ROTATION_SPEED;
};

}  // namespace Morvek
