/*
 * Moves one flying piece per frame by explicit steps: the position advances with the current
 * velocity, then the velocity changes for the next frame. Hearts take a branch of their own that
 * brakes and fades them, while other types spin and gain downward speed from the director's
 * gravity. A reused piece needs its velocity set again, and its spin too if it is to turn, because
 * a reset stops the spin but leaves the velocity.
 */
#include "game/carnage/Gib.h"

#include <cstdint>
#include <new>

#include "framework/core/KelUtilities.h"
#include "game/GamePlay.h"

namespace Morvek {

namespace {

// The director's gravity, which the heads fall with too. Without a director (tools, tests of the
// pool alone) gibs fall with the director's default.
float gravity() {
    if (const GamePlay* director = GamePlay::getInstance()) {
        return director->getGravity();
    }
    return KelUtilities::scaleValue(GamePlay::DEFAULT_GRAVITY);
}

}  // namespace

Gib* Gib::create(GibTypes::GibType type) {
    Gib* gib = new (std::nothrow) Gib();
    if (gib != nullptr && gib->init(type)) {
        gib->autorelease();
        return gib;
    }
    // Deleting null does nothing, so this one path serves both a failed allocation and a failed
    // init.
    delete gib;
    return nullptr;
}

Gib::Gib() = default;

Gib::~Gib() = default;

bool Gib::init(GibTypes::GibType type) {
    if (!GameObject::init()) {
        return false;
    }
    if (!GibTypes::isValid(type)) {
        type = GibTypes::getRandomGibType();
    }
    initTypeSprites(GibTypes::gibImageFileNames, type);
    return true;
}

void Gib::update(float dt) {
    GameObject::update(dt);
    // The negated test also rejects a not-a-number dt, which would otherwise spoil the position
    // for good.
    if (!isEnabled() || isPaused() || !(dt > 0.0f)) {
        return;
    }
    setPosition(getPosition() + velocity_ * dt);

    if (isHeart()) {
        // A heart rises, slows down and fades out over its last units per second of speed.
        if (!(velocity_.y > 0.0f)) {
            return;
        }
        velocity_.y -= HEART_DECELERATION * dt;
        if (velocity_.y < HEART_FADE_SPEED) {
            // Opacity follows the remaining speed: at 10 units per second it is 10 / 20 * 255 =
            // 127.5, stored as 127. A step that overshoots below zero gives 0, since converting a
            // negative float to uint8_t is undefined.
            const float opacity = velocity_.y / HEART_FADE_SPEED * 255.0f;
            setOpacity(opacity > 0.0f ? static_cast<uint8_t>(opacity) : 0);
        }
        if (velocity_.y < 1.0f) {
            // Exactly zero makes later updates return early, so the heart stays put.
            velocity_.y = 0.0f;
        }
        return;
    }

    // The speed is never negative; the direction alone supplies the sign, and a stationary piece
    // keeps its angle.
    if (rotationDirection_ == RotationDirections::CounterClockwise) {
        setRotation(getRotation() + rotationSpeed_ * dt);
    } else if (rotationDirection_ == RotationDirections::Clockwise) {
        setRotation(getRotation() - rotationSpeed_ * dt);
    }
    velocity_.y -= gravity() * dt;
}

void Gib::reset() {
    resetRotationProperties();
    setOpacity(255);
    setPaused(false);
}

bool Gib::setRotationSpeed(float degreesPerSecond) {
    if (!(degreesPerSecond >= 0.0f)) {
        return false;
    }
    rotationSpeed_ = degreesPerSecond;
    return true;
}

bool Gib::setRotationDirection(RotationDirection direction) {
    if (!RotationDirections::isValid(direction)) {
        return false;
    }
    rotationDirection_ = direction;
    return true;
}

void Gib::randomizeRotationProperties() {
    setRotation(KelUtilities::randomFloat(0.0f, 360.0f));
    rotationSpeed_ = KelUtilities::randomFloat(minRotationSpeed_, maxRotationSpeed_);
    rotationDirection_ = RotationDirections::getRandomNonStationaryRotationDirection();
}

void Gib::resetRotationProperties() {
    setRotation(0.0f);
    rotationSpeed_ = 0.0f;
    rotationDirection_ = RotationDirections::Stationary;
}

}  // namespace Morvek
