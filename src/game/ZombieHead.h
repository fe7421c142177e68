#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "framework/scene/TypedSpriteSet.h"
#include "game/RotationDirections.h"
#include "game/ZombieHeadTypes.h"

namespace engine {
class Sprite;
}

namespace Morvek {

// A head in flight: one of the zombie faces, the rib cage or the bomb, one child sprite per kind
// with only the current kind's shown, and a bucket (a back and a front sprite around the face)
// that a zombie face may wear to survive its first hit. Launched by the zombie-head manager, it
// flies on its own under the director's gravity and spins until it is sliced or falls out.
class ZombieHead : public TypedSpriteSet<ZombieHeadTypes::numberOfZombieHeadTypes> {
public:
    // Degrees per second.
    static constexpr float DEFAULT_MIN_ROTATION_SPEED = 20.0f;
    static constexpr float DEFAULT_MAX_ROTATION_SPEED = 220.0f;

    // An invalid type gives a random weighted one.
    static ZombieHead* create(ZombieHeadType type);
    ~ZombieHead() override;

    void update(float dt) override;
    // Back to a still, unhit head that has not entered the screen. Type, bucket and velocity
    // stay until the manager sets them.
    void reset() override;
    using TypedSpriteSet<ZombieHeadTypes::numberOfZombieHeadTypes>::init;
    virtual bool init(ZombieHeadType type);

    ZombieHeadType getType() const { return static_cast<ZombieHeadType>(typeValue()); }
    // Refuses an invalid type. The bucket is left as it is.
    bool setType(ZombieHeadType type) { return setTypeValue(type); }
    bool randomizeType(bool allowRibs, bool allowBombs);

    bool isZombieHead() const { return getType() >= 0 && getType() < ZombieHeadTypes::Ribs; }
    bool isZombieRibs() const { return getType() == ZombieHeadTypes::Ribs; }
    bool isBomb() const { return getType() == ZombieHeadTypes::Bomb; }

    // The type's threat, plus 2 while the bucket is on.
    int getThreat() const;

    // ---- hit points ----
    int getHitPoints() const { return hitPoints_; }
    // 2 with a bucket, else 1.
    int getTotalHitPoints() const { return bucketVisible_ ? 2 : 1; }
    void resetHitPoints() { hitPoints_ = getTotalHitPoints(); }
    // Stores n clamped to [0, total]; returns what was stored.
    int setHitPoints(int hitPoints);
    bool addHitPoint();
    bool addHitPoints(int hitPoints);
    bool subtractHitPoint();
    bool subtractHitPoints(int hitPoints);

    // A new contact (false to true) costs the equipped weapon's damage per slice; staying in
    // contact costs nothing more.
    bool isColliding() const { return colliding_; }
    void setColliding(bool colliding);

    // ---- bucket ----
    bool isBucketVisible() const { return bucketVisible_; }
    // Only a zombie face can wear a bucket. Hit points are not adjusted.
    void setBucketVisible(bool visible);
    // Weighted: from 5 % at wave 0 to 25 % from wave 20 on; otherwise one in two. A negative
    // wave changes nothing and gives false. Returns the new state.
    bool randomizeBucketVisible(int wave, bool weighted);
    // One in eleven when rare, else one in two. Returns the new state.
    bool randomizeBucketVisible(bool rare);

    // ---- motion ----
    const engine::Vec2& getVelocity() const { return velocity_; }
    void setVelocity(const engine::Vec2& velocity) { velocity_ = velocity; }
    void setVelocity(float x, float y) { velocity_ = engine::Vec2(x, y); }
    float getSpeed() const { return velocity_.length(); }

    float getRotationSpeed() const { return rotationSpeed_; }
    // Refuses a negative speed.
    bool setRotationSpeed(float speed);
    float getMinRotationSpeed() const { return minRotationSpeed_; }
    float getMaxRotationSpeed() const { return maxRotationSpeed_; }
    RotationDirection getRotationDirection() const { return rotationDirection_; }
    // Refuses an invalid direction.
    bool setRotationDirection(RotationDirection direction);
    // A random start angle, spin speed and (non-still) spin direction.
    void randomizeProperties() { randomizeRotationProperties(); }
    void randomizeRotationProperties();
    void resetRotationProperties();

    bool hasEnteredScene() const { return enteredScene_; }
    void setEnteredScene(bool entered) { enteredScene_ = entered; }
    // A static head neither moves nor turns (the menu's title head).
    bool isStatic() const { return static_; }
    void setStatic(bool isStatic) { static_ = isStatic; }

    engine::Sprite* getBucketBottomSprite() const { return bucketBottom_; }
    engine::Sprite* getBucketTopSprite() const { return bucketTop_; }

protected:
    ZombieHead();

    // The type's collision circle, scaled to the screen, for both circles.
    void applyType() override;
    // The bucket follows the face.
    void placeSprites() override;

private:
    void showBucket();

    bool bucketVisible_ = false;
    engine::Sprite* bucketBottom_ = nullptr;  // child
    engine::Sprite* bucketTop_ = nullptr;     // child
    bool colliding_ = false;
    int hitPoints_ = 1;
    engine::Vec2 velocity_;
    float rotationSpeed_ = 0.0f;
    float minRotationSpeed_ = DEFAULT_MIN_ROTATION_SPEED;
    float maxRotationSpeed_ = DEFAULT_MAX_ROTATION_SPEED;
    RotationDirection rotationDirection_ = RotationDirections::Stationary;
    bool enteredScene_ = false;
    bool static_ = false;
};

}  // namespace Morvek
