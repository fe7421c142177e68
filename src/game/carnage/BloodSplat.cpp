/*
 * Ages a blood splat in game time: it stays opaque for its lifespan, then loses opacity in a
 * straight line over its fade duration. Both times are drawn at random on construction and can be
 * drawn again for reuse. update() changes only the age and the opacity, so removal is left to
 * whoever asks isDead().
 */
#include "game/carnage/BloodSplat.h"

#include <cstdint>
#include <new>

#include "framework/core/KelUtilities.h"

namespace Morvek {

BloodSplat* BloodSplat::create(BloodSplatTypes::BloodSplatType type) {
    BloodSplat* splat = new (std::nothrow) BloodSplat();
    if (splat != nullptr && splat->init(type)) {
        splat->autorelease();
        return splat;
    }
    delete splat;
    return nullptr;
}

BloodSplat::BloodSplat()
    : fadeDuration_(
          KelUtilities::randomFloat(DEFAULT_MIN_FADE_DURATION, DEFAULT_MAX_FADE_DURATION)),
      lifespan_(KelUtilities::randomFloat(DEFAULT_MIN_LIFESPAN, DEFAULT_MAX_LIFESPAN)) {}

BloodSplat::~BloodSplat() = default;

bool BloodSplat::init(BloodSplatTypes::BloodSplatType type) {
    if (!GameObject::init()) {
        return false;
    }
    if (!BloodSplatTypes::isValid(type)) {
        type = BloodSplatTypes::getRandomBloodSplatType();
    }
    initTypeSprites(BloodSplatTypes::bloodSplatImageFileNames, type);
    return true;
}

void BloodSplat::update(float dt) {
    GameObject::update(dt);
    // The negated comparison also turns away a not-a-number step, which would otherwise stay in
    // timeAlive_ for good.
    if (!isEnabled() || isPaused() || !(dt > 0.0f)) {
        return;
    }
    timeAlive_ += dt;
    if (timeAlive_ < lifespan_) {
        return;
    }
    // A zero fade ends the splat at once instead of dividing by zero.
    const float remaining =
        fadeDuration_ > 0.0f ? 1.0f - (timeAlive_ - lifespan_) / fadeDuration_ : 0.0f;
    // With a lifespan of 2.0 and a fade of 0.5, an age of 2.25 leaves 0.5, giving 127.5 and an
    // opacity of 127. Past the end the value is negative, and it must be clamped before the cast
    // because an out-of-range conversion is undefined.
    const float opacity = remaining * 255.0f;
    setOpacity(opacity > 0.0f ? static_cast<uint8_t>(opacity > 255.0f ? 255.0f : opacity) : 0);
}

// Type, lifespan and fade duration are kept.
void BloodSplat::reset() {
    timeAlive_ = 0.0f;
    setOpacity(255);
    setPaused(false);
}

bool BloodSplat::setFadeDuration(float seconds) {
    if (!(seconds >= 0.0f)) {
        return false;
    }
    fadeDuration_ = seconds;
    return true;
}

bool BloodSplat::setLifespan(float seconds) {
    if (!(seconds >= 0.0f)) {
        return false;
    }
    lifespan_ = seconds;
    return true;
}

void BloodSplat::randomizeProperties() {
    fadeDuration_ = KelUtilities::randomFloat(DEFAULT_MIN_FADE_DURATION, DEFAULT_MAX_FADE_DURATION);
    lifespan_ = KelUtilities::randomFloat(DEFAULT_MIN_LIFESPAN, DEFAULT_MAX_LIFESPAN);
}

}  // namespace Morvek
