#pragma once

#include "framework/scene/TypedSpriteSet.h"
#include "game/carnage/BloodSplatTypes.h"

namespace Morvek {

// A blood splat left where a head died: shown at full opacity for its lifespan, then faded out
// over its fade duration, then dead (collected by its manager). Times are in seconds of game time.
class BloodSplat : public TypedSpriteSet<BloodSplatTypes::numberOfBloodSplatTypes> {
public:
    static constexpr float DEFAULT_MIN_FADE_DURATION = 0.35f;
    static constexpr float DEFAULT_MAX_FADE_DURATION = 0.75f;
    static constexpr float DEFAULT_MIN_LIFESPAN = 1.25f;
    static constexpr float DEFAULT_MAX_LIFESPAN = 2.25f;

    // An invalid type becomes a random one. Null when the node cannot be initialised.
    static BloodSplat* create(BloodSplatTypes::BloodSplatType type);

    ~BloodSplat() override;

    void update(float dt) override;

    // Time alive back to 0, fully opaque, unpaused.
    void reset() override;

    using TypedSpriteSet::setContentSize;
    using TypedSpriteSet<BloodSplatTypes::numberOfBloodSplatTypes>::init;
    virtual bool init(BloodSplatTypes::BloodSplatType type);

    BloodSplatTypes::BloodSplatType getType() const {
        return static_cast<BloodSplatTypes::BloodSplatType>(typeValue());
    }
    // An invalid type is refused.
    bool setType(BloodSplatTypes::BloodSplatType type) { return setTypeValue(type); }
    bool randomizeType() { return setType(BloodSplatTypes::getRandomBloodSplatType()); }

    float getFadeDuration() const { return fadeDuration_; }
    // Negative (or not-a-number) durations are refused.
    bool setFadeDuration(float seconds);
    float getLifespan() const { return lifespan_; }
    bool setLifespan(float seconds);
    float getTimeAlive() const { return timeAlive_; }
    void resetTimeAlive() { timeAlive_ = 0.0f; }

    // Past its lifespan.
    bool isFading() const { return timeAlive_ >= lifespan_; }
    // Past its lifespan and its fade.
    bool isDead() const { return timeAlive_ >= lifespan_ + fadeDuration_; }

    // A new random lifespan and fade duration within the default bounds.
    void randomizeProperties();

protected:
    BloodSplat();

private:
    float fadeDuration_;
    float lifespan_;
    float timeAlive_ = 0.0f;
};

}  // namespace Morvek
