/*
 * Builds a flying head out of layered sprites, moves it frame by frame and keeps its hit points.
 * create() runs init(), which settles the kind, adds the sprites and then sets the collision
 * circle. From there update() advances position, spin and velocity under the director's gravity,
 * while setColliding() turns the start of a contact into weapon damage. The bucket flag is shared
 * by several parts: it sets the hit point ceiling, raises the threat and shows two sprites.
 * Changing it does not refill hit points, so resetHitPoints() or reset() must follow when a full
 * count is wanted.
 */
#include "game/ZombieHead.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/GamePlay.h"
#include "game/carnage/MeleeWeapon.h"

namespace Morvek {

namespace {

const char* const bucketBottomImageFileName = "bucketBottom.png";
const char* const bucketTopImageFileName = "bucketTop.png";

// The director owns gravity and the weapon; a head outside a game (no director, no weapon)
// falls with no gravity and takes one hit point per contact.
float directorGravity() {
    const GamePlay* director = GamePlay::getInstance();
    return director != nullptr ? director->getGravity() : 0.0f;
}

// Looked up afresh at each contact, so a change of weapon counts from the next hit on.
int weaponDamagePerSlice() {
    const GamePlay* director = GamePlay::getInstance();
    const MeleeWeapon* weapon = director != nullptr ? director->getMeleeWeapon() : nullptr;
    return weapon != nullptr ? weapon->getDamagePerSlice() : 1;
}

}  // namespace

ZombieHead* ZombieHead::create(ZombieHeadType type) {
    ZombieHead* head = new (std::nothrow) ZombieHead();
    if (head != nullptr && head->init(type)) {
        head->autorelease();
        return head;
    }
    // Reached with a head whose init failed or with null after a failed allocation; deleting null
    // does nothing.
    delete head;
    return nullptr;
}

ZombieHead::ZombieHead() = default;

ZombieHead::~ZombieHead() = default;

bool ZombieHead::init(ZombieHeadType type) {
    if (!GameObject::init()) {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (!ZombieHeadTypes::isValid(type)) {
        // Replaced before the face sprites are set up, since they and the collision circle both
        // depend on the final type.
        type = ZombieHeadTypes::getRandomWeightedZombieHeadType(true, true);
    }
    // Children in drawing order: the bucket's back, the faces, the bucket's front.
    bucketBottom_ = createTypeSprite(bucketBottomImageFileName);
    // A missing bucket image does not fail init: the head goes on without that sprite, and
    // showBucket() checks for it.
    if (bucketBottom_ != nullptr) {
        bucketBottom_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bucketBottom_->setPosition(0.0f, 0.0f);
        bucketBottom_->setVisible(false);
        addChild(bucketBottom_);
    }
    initTypeSprites(ZombieHeadTypes::zombieHeadImageFileNames, type);
    bucketTop_ = createTypeSprite(bucketTopImageFileName);
    if (bucketTop_ != nullptr) {
        bucketTop_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        bucketTop_->setPosition(0.0f, 0.0f);
        bucketTop_->setVisible(false);
        addChild(bucketTop_);
    }
    applyType();
    updateLayout();
    return true;
}

// The offset is handed on as the type table gives it; only the radius is scaled to the screen.
void ZombieHead::applyType() {
    const ZombieHeadType type = getType();
    setRelativeCollisionOffset(ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(type), true);
    setCollisionRadius(
        KelUtilities::scaleValue(ZombieHeadTypes::getZombieHeadCollisionRadius(type)), true);
}

void ZombieHead::placeSprites() {
    TypedSpriteSet::placeSprites();
    placeSprite(bucketBottom_);
    placeSprite(bucketTop_);
}

bool ZombieHead::randomizeType(bool allowRibs, bool allowBombs) {
    return setType(ZombieHeadTypes::getRandomWeightedZombieHeadType(allowRibs, allowBombs));
}

int ZombieHead::getThreat() const {
    return ZombieHeadTypes::getThreat(getType()) + (bucketVisible_ ? 2 : 0);
}

int ZombieHead::setHitPoints(int hitPoints) {
    hitPoints_ = std::clamp(hitPoints, 0, getTotalHitPoints());
    return hitPoints_;
}

bool ZombieHead::addHitPoint() {
    if (hitPoints_ >= getTotalHitPoints()) {
        return false;
    }
    ++hitPoints_;
    return true;
}

bool ZombieHead::addHitPoints(int hitPoints) {
    if (hitPoints_ >= getTotalHitPoints() || hitPoints <= 0) {
        return false;
    }
    // Added in a wider type: a huge n must not overflow before the clamp.
    const long long sum = static_cast<long long>(hitPoints_) + hitPoints;
    // With a bucket on and 1 point left, adding 5 gives a sum of 6, stored as 2.
    hitPoints_ = static_cast<int>(std::min<long long>(sum, getTotalHitPoints()));
    return true;
}

bool ZombieHead::subtractHitPoint() {
    if (hitPoints_ <= 0) {
        return false;
    }
    --hitPoints_;
    return true;
}

bool ZombieHead::subtractHitPoints(int hitPoints) {
    if (hitPoints_ <= 0 || hitPoints <= 0) {
        return false;
    }
    // Comparing before subtracting keeps the count from going below zero: 2 points less 5 gives 0.
    hitPoints_ = hitPoints >= hitPoints_ ? 0 : hitPoints_ - hitPoints;
    return true;
}

void ZombieHead::setColliding(bool colliding) {
    // Must be worked out before the flag is overwritten. A second hit needs a call with false in
    // between.
    const bool newContact = colliding && !colliding_;
    colliding_ = colliding;
    if (newContact) {
        subtractHitPoints(weaponDamagePerSlice());
    }
}

void ZombieHead::setBucketVisible(bool visible) {
    // Asking for a bucket on ribs or a bomb takes off one left over from an earlier type, as
    // setType() does not touch it.
    if (!isZombieHead()) {
        visible = false;
    }
    if (visible == bucketVisible_) {
        return;
    }
    bucketVisible_ = visible;
    showBucket();
}

void ZombieHead::showBucket() {
    if (bucketBottom_ != nullptr) {
        bucketBottom_->setVisible(bucketVisible_);
    }
    if (bucketTop_ != nullptr) {
        bucketTop_->setVisible(bucketVisible_);
    }
}

bool ZombieHead::randomizeBucketVisible(int wave, bool weighted) {
    if (wave < 0) {
        return false;
    }
    if (!isZombieHead()) {
        setBucketVisible(false);
        return false;
    }
    bool visible = false;
    if (weighted) {
        // Wave 10 gives 10 / 20 = 0.5, hence a 15 % chance; the cap at 20 stops later waves from
        // going past 25 %.
        const float chance =
            KelUtilities::lerp(5.0f, 25.0f, static_cast<float>(std::min(wave, 20)) / 20.0f);
        visible = chance > KelUtilities::randomFloat(0.0f, 100.0f);
    } else {
        visible = KelUtilities::randomInteger(0, 1) == 0;
    }
    setBucketVisible(visible);
    return bucketVisible_;
}

bool ZombieHead::randomizeBucketVisible(bool rare) {
    setBucketVisible(isZombieHead() && KelUtilities::randomInteger(0, rare ? 10 : 1) == 0);
    return bucketVisible_;
}

bool ZombieHead::setRotationSpeed(float speed) {
    if (!(speed >= 0.0f)) {  // negative or not a number
        return false;
    }
    rotationSpeed_ = speed;
    return true;
}

bool ZombieHead::setRotationDirection(RotationDirection direction) {
    if (!RotationDirections::isValid(direction)) {
        return false;
    }
    rotationDirection_ = direction;
    return true;
}

void ZombieHead::randomizeRotationProperties() {
    setRotation(KelUtilities::randomFloat(0.0f, 360.0f));
    rotationSpeed_ = KelUtilities::randomFloat(minRotationSpeed_, maxRotationSpeed_);
    rotationDirection_ = RotationDirections::getRandomNonStationaryRotationDirection();
}

void ZombieHead::resetRotationProperties() {
    setRotation(0.0f);
    rotationSpeed_ = 0.0f;
    rotationDirection_ = RotationDirections::Stationary;
}

void ZombieHead::reset() {
    rotationSpeed_ = 0.0f;
    rotationDirection_ = RotationDirections::Stationary;
    enteredScene_ = false;
    static_ = false;
    colliding_ = false;
    // Fills up to the total for the bucket worn now, so a bucket put on after reset() leaves the
    // head at 1 point of 2.
    resetHitPoints();
    setRotation(0.0f);
    setPaused(false);
}

void ZombieHead::update(float dt) {
    engine::Node::update(dt);
    // The negated comparison also stops a time step that is not a number, which would otherwise
    // spoil position and velocity for good.
    if (!isEnabled() || isPaused() || static_ || !(dt > 0.0f)) {
        return;
    }
    // The position step uses the velocity from before this frame's gravity.
    setPosition(getPosition() + velocity_ * dt);
    if (rotationDirection_ != RotationDirections::Stationary) {
        // Clockwise lowers the angle: at 90 degrees per second, a 0.5 s step turns the head by
        // -45.
        const float sign =
            rotationDirection_ == RotationDirections::CounterClockwise ? 1.0f : -1.0f;
        setRotation(getRotation() + rotationSpeed_ * sign * dt);
    }
    // Gravity pulls towards smaller y. With gravity 100, upward speed 50 and a 0.1 s step, the
    // head rises 5 and its speed then drops to 40.
    velocity_.y -= directorGravity() * dt;
}

}  // namespace Morvek
