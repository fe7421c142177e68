/*
 * Turns touch samples into a moving blade: each accepted sample moves the node and its effects,
 * extends a short list of stroke points and wakes the emitters and the plasma disc. The collision
 * pass then calls checkCollision for the heads and strokeTested once afterwards, which trims that
 * list to its last segment. The weapon type selects the effects, sounds, perks and collision
 * circle, so setType tears down what belongs to the old type before the new one is set up. The
 * effects live under the weapon's parent rather than under the weapon, so every change of
 * position, parent, depth or pause state has to be passed on to them by hand.
 */
#include "game/carnage/MeleeWeapon.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/scene/MotionStreak.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/Sound.h"
#include "framework/core/KelUtilities.h"
#include "framework/scene/KelParticleFire.h"
#include "framework/scene/KelParticleSystemQuad.h"
#include "framework/scene/SpriteTrail.h"
#include "game/carnage/PlasmaDisc.h"

namespace Morvek {

MeleeWeapon* MeleeWeapon::create(MeleeWeaponTypes::MeleeWeaponType type) {
    auto* weapon = new (std::nothrow) MeleeWeapon();
    if (weapon == nullptr) {
        return nullptr;
    }
    if (!weapon->init(type)) {
        // The object still holds the reference it was constructed with, so a failed init gives it
        // up here, while success hands it to the autorelease pool.
        weapon->release();
        return nullptr;
    }
    weapon->autorelease();
    return weapon;
}

MeleeWeapon::~MeleeWeapon() {
    // The parent (if any) is gone or going: only the weapon's own references are given up.
    releaseEffects(false);
    stopLoopSound();
}

bool MeleeWeapon::init(MeleeWeaponTypes::MeleeWeaponType type) {
    if (!GameObject::init()) {
        return false;
    }
    // The result is ignored on purpose of the flow: a refused type leaves type_ at Invalid with no
    // effects, and init still succeeds.
    setType(type);
    return true;
}

// --- type and perks ------------------------------------------------------------------------------

bool MeleeWeapon::setType(MeleeWeaponTypes::MeleeWeaponType type) {
    if (!MeleeWeaponTypes::isValid(type)) {
        return false;
    }
    if (type == type_) {
        return true;
    }
    // Effects and loop sound go while the members still point at the old type's objects; after the
    // rebuild those pointers would be overwritten and the references lost. The new type's loop is
    // not started here: resumeLoopSound finds none held at the next touch and starts it.
    releaseEffects(true);
    stopLoopSound();
    type_ = type;
    // Must be set before the effects are built and before any depth is applied, since applyDepth
    // and emitsWhileTouching both read it.
    trailType_ = MeleeWeaponTypes::getMeleeWeaponTrailType(type);
    buildEffects();
    updateState();
    updateLayout();
    notifyMeleeWeaponTypeChanged();
    return true;
}

bool MeleeWeapon::randomizeType() {
    return setType(MeleeWeaponTypes::getRandomMeleeWeaponType());
}

int MeleeWeapon::numberOfExtraHearts() const {
    return MeleeWeaponTypes::numberOfExtraHearts(type_);
}
int MeleeWeapon::getDamagePerSlice() const {
    return MeleeWeaponTypes::damagePerSlice(type_);
}
float MeleeWeapon::getScoreMultiplier() const {
    return MeleeWeaponTypes::scoreMultiplier(type_);
}
float MeleeWeapon::getSpeedMultiplier() const {
    return MeleeWeaponTypes::speedMultiplier(type_);
}
float MeleeWeapon::getAdditionalDropChance() const {
    return MeleeWeaponTypes::additionalDropChance(type_);
}
int MeleeWeapon::getBombIgnoreCount() const {
    return MeleeWeaponTypes::bombIgnoreCount(type_);
}
float MeleeWeapon::getZombieHeadScale() const {
    return MeleeWeaponTypes::zombieHeadScale(type_);
}

void MeleeWeapon::updateState() {
    const engine::Vec2 offset = MeleeWeaponTypes::getRelativeMeleeWeaponCollisionOffset(type_);
    setRelativeCollisionOffset(offset, true);
    setCollisionRadius(
        KelUtilities::scaleValue(MeleeWeaponTypes::getMeleeWeaponCollisionRadius(type_)), true);
}

void MeleeWeapon::notifyMeleeWeaponTypeChanged() {
    // Copied to a local so that every listener in this round gets the same type, even if one of
    // them changes the weapon from inside its callback.
    const MeleeWeaponTypes::MeleeWeaponType type = type_;
    listeners_.forEach(
        [type](MeleeWeaponListener* listener) { listener->meleeWeaponTypeChanged(type); });
}

// --- effects -------------------------------------------------------------------------------------

engine::ParticleSystemQuad* MeleeWeapon::getParticleSystem() const {
    if (particleQuad_ != nullptr) {
        return particleQuad_;
    }
    return particleFire_;
}

void MeleeWeapon::releaseEffects(bool detach) {
    engine::Node* effects[] = {motionStreak_, particleQuad_, particleFire_, spriteTrail_,
                               plasmaDisc_};
    for (engine::Node* effect : effects) {
        if (effect == nullptr) {
            continue;
        }
        // The parent's reference is dropped first and the weapon's own one after it, so the effect
        // is still alive during removeChild. The effect's actual parent is asked, not the
        // weapon's, because the two can differ.
        if (detach && effect->getParent() != nullptr) {
            effect->getParent()->removeChild(effect, true);
        }
        effect->release();
    }
    motionStreak_ = nullptr;
    particleQuad_ = nullptr;
    particleFire_ = nullptr;
    spriteTrail_ = nullptr;
    plasmaDisc_ = nullptr;
}

void MeleeWeapon::attachEffects(engine::Node* parent) {
    engine::Node* effects[] = {motionStreak_, particleQuad_, particleFire_, spriteTrail_,
                               plasmaDisc_};
    for (engine::Node* effect : effects) {
        // Effects that already have a parent are skipped, so calling this again for the same
        // parent adds nothing twice. Passing the effect's own z-order keeps the depth it was given
        // before it was attached.
        if (effect != nullptr && effect->getParent() == nullptr) {
            parent->addChild(effect, effect->getLocalZOrder());
        }
    }
    if (spriteTrail_ != nullptr) {
        spriteTrail_->setTarget(parent);
    }
}

void MeleeWeapon::detachEffects(engine::Node* parent) {
    engine::Node* effects[] = {motionStreak_, particleQuad_, particleFire_, spriteTrail_,
                               plasmaDisc_};
    for (engine::Node* effect : effects) {
        // Only children of the given parent are removed. The weapon's reference keeps them alive,
        // so attachEffects can add the same objects to another parent later.
        if (effect != nullptr && effect->getParent() == parent) {
            parent->removeChild(effect, true);
        }
    }
}

void MeleeWeapon::applyDepth() {
    if (motionStreak_ != nullptr) {
        motionStreak_->setLocalZOrder(depth_);
    }
    engine::ParticleSystemQuad* particles = getParticleSystem();
    if (particles != nullptr) {
        const bool besideAnotherTrail =
            trailType_ == MeleeWeaponTrailTypes::ParticleSystemAndMotionStreak ||
            trailType_ == MeleeWeaponTrailTypes::ParticleSystemAndSpriteTrail;
        // At depth 10, particles that share the swipe with a streak or sprite trail draw at 11,
        // above it; particles on their own draw at 10.
        particles->setLocalZOrder(besideAnotherTrail ? depth_ + 1 : depth_);
    }
    if (spriteTrail_ != nullptr) {
        spriteTrail_->setDepth(depth_);
    }
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->setLocalZOrder(depth_ + 1);
    }
}

void MeleeWeapon::setDepth(int depth) {
    depth_ = depth;
    applyDepth();
}

void MeleeWeapon::moveEffectsTo(const engine::Vec2& position) {
    if (motionStreak_ != nullptr) {
        motionStreak_->setPosition(position);
    }
    // Sources are in the emitter node's space: the quad systems sit at the parent's origin, the
    // fire keeps the place its preset gave it. Measuring from the node puts the flame's source
    // on the finger at every screen size.
    if (particleQuad_ != nullptr) {
        // With the touch at (300, 200) and the emitter node at (100, 50), the source becomes (200,
        // 150).
        particleQuad_->setSourcePosition(position - particleQuad_->getPosition());
    }
    if (particleFire_ != nullptr) {
        particleFire_->setSourcePosition(position - particleFire_->getPosition());
    }
    if (spriteTrail_ != nullptr) {
        spriteTrail_->setPosition(position);
    }
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->setPosition(position);
    }
}

bool MeleeWeapon::emitsWhileTouching() const {
    // The Flame Blade counts as emitting whatever its trail type is. For a weapon that fails this
    // test, setEmissionPaused leaves the emitters alone.
    return type_ == MeleeWeaponTypes::FlameBlade ||
           trailType_ == MeleeWeaponTrailTypes::ParticleSystem ||
           trailType_ == MeleeWeaponTrailTypes::ParticleSystemAndMotionStreak ||
           trailType_ == MeleeWeaponTrailTypes::ParticleSystemAndSpriteTrail;
}

void MeleeWeapon::setEmissionPaused(bool paused) {
    if (!emitsWhileTouching()) {
        return;
    }
    if (particleQuad_ != nullptr) {
        particleQuad_->setEmissionPaused(paused);
    }
    if (particleFire_ != nullptr) {
        particleFire_->setEmissionPaused(paused);
    }
}

// --- position and parenting ----------------------------------------------------------------------

void MeleeWeapon::setInitialPosition(float x, float y) {
    initialPosition_ = engine::Vec2(x, y);
    initialPositionSet_ = true;
}

void MeleeWeapon::setPosition(const engine::Vec2& position) {
    setPosition(position.x, position.y);
}

void MeleeWeapon::setPosition(float x, float y) {
    GameObject::setPosition(engine::Vec2(x, y));
    // Any first move counts, including the one made by a first touch or by reset, so a start
    // position should be set before either can happen.
    if (!initialPositionSet_) {
        setInitialPosition(x, y);
    }
    moveEffectsTo(engine::Vec2(x, y));
}

void MeleeWeapon::setContentSize(const engine::Size& size) {
    GameObject::setContentSize(size);
}

bool MeleeWeapon::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    setContentSize(engine::Size(width, height));
    return true;
}

void MeleeWeapon::setParent(engine::Node* parent) {
    engine::Node* old = getParent();
    // The old parent must be dealt with before the base class replaces it. With a null parent the
    // effects are detached and merely kept, ready for the next parent.
    if (old != nullptr && old != parent) {
        detachEffects(old);
    }
    GameObject::setParent(parent);
    if (parent != nullptr) {
        attachEffects(parent);
    }
}

// --- touches -------------------------------------------------------------------------------------

bool MeleeWeapon::sampleTouch(const engine::Vec2& location) {
    // An ignored sample changes nothing, so the stroke carries on from the last accepted point
    // once the weapon takes samples again.
    if (isPaused() || !isEnabled()) {
        return false;
    }
    if (firstTouch_) {
        // A new stroke starts where the finger is: the effects jump there at once and the
        // streak's ribbon is not joined to the end of the previous stroke.
        if (motionStreak_ != nullptr) {
            motionStreak_->breakRibbon();
        }
        setPosition(location);
    }
    touching_ = true;
    if (firstTouch_) {
        strokePointCount_ = 0;
    } else if (strokeTested_ || strokePointCount_ == 0) {
        strokePoints_[0] = currentTouch_;
        strokePointCount_ = 1;
    }
    strokeTested_ = false;
    // With 16 points stored the index stays at 15 and the count at 16, so a further sample
    // replaces the newest point and the path runs straight from slot 14 to it.
    strokePoints_[std::min(strokePointCount_, MAX_STROKE_POINTS - 1)] = location;
    strokePointCount_ = std::min(strokePointCount_ + 1, MAX_STROKE_POINTS);
    // On a first touch both ends are the same point, a segment of length 0 that cuts nothing, so a
    // tap alone does not slice with the stroke test.
    previousTouch_ = firstTouch_ ? location : currentTouch_;
    currentTouch_ = location;
    firstTouch_ = false;
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->setActive(true);
    }
    setEmissionPaused(false);
    return true;
}

void MeleeWeapon::handleTouchBegan(const engine::Vec2& location) {
    // An ignored touch makes no sound. If a later move is the first accepted sample, it starts the
    // stroke without these sounds.
    if (!sampleTouch(location)) {
        return;
    }
    playActivateSound();
    resumeLoopSound();
}

void MeleeWeapon::handleTouchMoved(const engine::Vec2& location) {
    sampleTouch(location);
}

void MeleeWeapon::handleTouchEnded(const engine::Vec2& /*location*/) {
    touching_ = false;
    // The stored points are left as they are: checkCollision skips the stroke test while this flag
    // is set, and the next sample starts the list over.
    firstTouch_ = true;
    if (spriteTrail_ != nullptr) {
        spriteTrail_->setFirstElement(true);
    }
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->setActive(false);
    }
    setEmissionPaused(true);
    pauseLoopSound();
}

// --- sounds --------------------------------------------------------------------------------------

void MeleeWeapon::playHitSound() {
    AudioManager* audio = AudioManager::getInstance();
    const char* group = MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(type_);
    if (audio != nullptr && group != nullptr) {
        audio->playRandomSound(group);
    }
}

void MeleeWeapon::playActivateSound() {
    AudioManager* audio = AudioManager::getInstance();
    const char* group = MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(type_);
    if (audio != nullptr && group != nullptr) {
        audio->playRandomSound(group);
    }
}

void MeleeWeapon::playLoopSound() {
    // Stopping first keeps at most one loop held, and its reference is given up before the pointer
    // is replaced.
    stopLoopSound();
    AudioManager* audio = AudioManager::getInstance();
    const char* file = MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(type_);
    if (audio == nullptr || file == nullptr) {
        return;
    }
    Sound* sound = audio->playSound(file, true);
    if (sound != nullptr) {
        // Keeps the sound valid for later pause and resume calls; stopLoopSound gives this
        // reference back.
        sound->retain();
        loopSound_ = sound;
    }
}

void MeleeWeapon::pauseLoopSound() {
    if (loopSound_ != nullptr) {
        loopSound_->pause();
    }
}

void MeleeWeapon::resumeLoopSound() {
    // A held sound that something else stopped (all sounds stopped at a game's end) cannot be
    // resumed: it is started afresh instead.
    if (loopSound_ != nullptr && !loopSound_->isFinished()) {
        loopSound_->resume();
        return;
    }
    playLoopSound();
}

void MeleeWeapon::stopLoopSound() {
    if (loopSound_ == nullptr) {
        return;
    }
    loopSound_->stop();
    engine::safeRelease(loopSound_);
}

// --- frame, pausing, hit test --------------------------------------------------------------------

void MeleeWeapon::update(float dt) {
    engine::Node::update(dt);
    // The negated comparison also turns away a frame time that is not a number.
    if (!isEnabled() || isPaused() || !(dt > 0.0f)) {
        return;
    }
    if (touching_) {
        // Applied every frame, so while the finger is down it overrides any other move of the
        // weapon, and a resting finger still feeds its position to the effects.
        setPosition(currentTouch_);
    }
    if (spriteTrail_ != nullptr) {
        spriteTrail_->update(dt);
    }
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->update(dt);
    }
    updateState();
}

void MeleeWeapon::setPaused(bool paused) {
    // Compared before the base class stores the new state. Repeated calls with the same value do
    // not reach the effects.
    const bool changed = paused != isPaused();
    GameObject::setPaused(paused);
    if (!changed) {
        return;
    }
    engine::Node* engineNodes[] = {motionStreak_, getParticleSystem()};
    for (engine::Node* node : engineNodes) {
        if (node == nullptr) {
            continue;
        }
        if (paused) {
            node->pause();
        } else {
            node->resume();
        }
    }
    if (spriteTrail_ != nullptr) {
        spriteTrail_->setPaused(paused);
    }
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->setPaused(paused);
    }
}

bool MeleeWeapon::segmentCutsCircle(const engine::Vec2& from, const engine::Vec2& to, float x,
                                    float y, float radius) {
    if (!(radius > 0.0f)) {
        return false;
    }
    const engine::Vec2 along = to - from;
    const float lengthSquared = along.lengthSquared();
    if (!(lengthSquared > 0.0f)) {
        return false;
    }
    const engine::Vec2 direction = along * KelUtilities::inverseSquareRoot(lengthSquared);
    // Distance along the segment to the point nearest the circle's centre. From (0, 0) to (10, 0)
    // with the centre at (13, 4), t is about 13, the clamp brings the point back to (10, 0) and
    // the distance is 5: a radius of 5 misses, 5.1 cuts.
    const float t = direction.x * (x - from.x) + direction.y * (y - from.y);
    engine::Vec2 closest = from + direction * t;
    // On the segment's line a point past either end lies past it on both axes, so clamping each
    // axis to the segment's extent gives the nearer end.
    closest.x = std::clamp(closest.x, std::min(from.x, to.x), std::max(from.x, to.x));
    closest.y = std::clamp(closest.y, std::min(from.y, to.y), std::max(from.y, to.y));
    const double dx = static_cast<double>(x) - static_cast<double>(closest.x);
    const double dy = static_cast<double>(y) - static_cast<double>(closest.y);
    return std::sqrt(dx * dx + dy * dy) < static_cast<double>(radius);
}

bool MeleeWeapon::checkCollision(float x, float y, float radius) {
    // A weapon without a collision radius cuts nothing, although the stroke test itself uses only
    // the head's radius.
    if (!(radius > 0.0f) || !(getCollisionRadius() > 0.0f)) {
        return false;
    }
    // The claws' circle cuts around the finger, so only while it is down: a lifted finger
    // leaves no blade behind at its last place.
    if (type_ == MeleeWeaponTypes::DragonClaws && touching_ &&
        GameObject::checkCollision(x, y, radius)) {
        return true;
    }
    if (firstTouch_) {
        return false;
    }
    if (strokePointCount_ > 2) {
        // More than two points means several samples came since the last pass, so each segment is
        // tried until one cuts. Otherwise the previous and current touch already describe the
        // whole stroke.
        for (int i = 1; i < strokePointCount_; ++i) {
            if (segmentCutsCircle(strokePoints_[i - 1], strokePoints_[i], x, y, radius)) {
                return true;
            }
        }
        return false;
    }
    return segmentCutsCircle(previousTouch_, currentTouch_, x, y, radius);
}

void MeleeWeapon::strokeTested() {
    // Call this after all heads have been checked, not between them, or the later heads would miss
    // the earlier segments. The last segment stays so that a resting finger keeps being tested.
    strokeTested_ = true;
    if (strokePointCount_ > 2) {
        strokePoints_[0] = previousTouch_;
        strokePoints_[1] = currentTouch_;
        strokePointCount_ = 2;
    }
}

void MeleeWeapon::reset() {
    setPaused(false);
    stopAllActions();
    stopLoopSound();
    if (motionStreak_ != nullptr) {
        motionStreak_->reset();
    }
    if (engine::ParticleSystemQuad* particles = getParticleSystem()) {
        particles->resetSystem();
    }
    // Emission is held after the particle system is reset and stays held until the next accepted
    // sample releases it.
    setEmissionPaused(true);
    if (spriteTrail_ != nullptr) {
        spriteTrail_->reset();
    }
    if (plasmaDisc_ != nullptr) {
        plasmaDisc_->reset();
    }
    setPosition(initialPosition_);
    setScale(1.0f);
    touching_ = false;
    firstTouch_ = true;
    strokePointCount_ = 0;
    strokeTested_ = false;
    // Both touches return to the start too, so nothing reads the end of the last stroke. Type,
    // depth and listeners survive a reset.
    currentTouch_ = initialPosition_;
    previousTouch_ = initialPosition_;
    updateState();
}

}  // namespace Morvek
