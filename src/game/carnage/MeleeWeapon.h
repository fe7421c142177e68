#pragma once

#include "engine/base/Vec2.h"
#include "framework/scene/GameObject.h"
#include "game/ListenerList.h"
#include "game/carnage/MeleeWeaponListener.h"
#include "game/carnage/MeleeWeaponTrailTypes.h"
#include "game/carnage/MeleeWeaponTypes.h"

namespace engine {
class MotionStreak;
class ParticleSystemQuad;
}  // namespace engine

class KelParticleFire;
class KelParticleSystemQuad;
class Sound;
class SpriteTrail;

namespace Morvek {

class PlasmaDisc;

// The player's blade. It has no picture of its own: while the finger is down it follows the
// finger, and the effects its type calls for (motion streak, particle system, sprite trail,
// plasma disc) draw the swipe. It plays the weapon's sounds and answers whether the current stroke
// segment (the previous to the current touch sample) cuts a head.
//
// The effects are not its children: they are added to the weapon's parent, beside it, so they
// draw in the parent's coordinates; the weapon holds one reference to each.
//
// Touch samples are taken per touch event: while the finger rests, the last segment stays and is
// tested again every frame. A paused or disabled weapon ignores samples, but a touch end always
// ends the stroke. When several samples arrive between two collision passes (a touch screen
// reporting faster than frames come), the hit test runs along each segment between them, not
// only along the last, so a fast curving swipe cuts every head on its path.
class MeleeWeapon : public GameObject {
public:
    // Scale of the plasma disc at the fingertip.
    static constexpr float PLASMA_DISC_SCALE = 0.325f;

    // Auto-released; null only when the node cannot be made. An invalid type leaves a weapon of
    // type Invalid without effects.
    static MeleeWeapon* create(MeleeWeaponTypes::MeleeWeaponType type);
    ~MeleeWeapon() override;

    using GameObject::init;
    virtual bool init(MeleeWeaponTypes::MeleeWeaponType type);

    // --- type and perks -------------------------------------------------------------------------

    MeleeWeaponTypes::MeleeWeaponType getType() const { return type_; }
    MeleeWeaponTrailTypes::MeleeWeaponTrailType getTrailType() const { return trailType_; }
    // Rebuilds the effects and tells the listeners. False for an invalid type; the current type
    // is kept as it is (true, nobody told).
    bool setType(MeleeWeaponTypes::MeleeWeaponType type);
    bool randomizeType();

    int numberOfExtraHearts() const;
    int getDamagePerSlice() const;
    float getScoreMultiplier() const;
    float getSpeedMultiplier() const;
    float getAdditionalDropChance() const;
    int getBombIgnoreCount() const;
    float getZombieHeadScale() const;

    // --- position and parenting -----------------------------------------------------------------

    bool isInitialPositionSet() const { return initialPositionSet_; }
    const engine::Vec2& getInitialPosition() const { return initialPosition_; }
    void setInitialPosition(float x, float y);
    void setInitialPosition(const engine::Vec2& position) {
        setInitialPosition(position.x, position.y);
    }

    // Moves the weapon and its effects; the first position set becomes the initial position.
    void setPosition(const engine::Vec2& position) override;
    void setPosition(float x, float y) override;
    void setContentSize(const engine::Size& size) override;
    // Refuses a negative width or height.
    virtual bool setContentSize(float width, float height);
    // The effects leave the old parent and join the new one.
    void setParent(engine::Node* parent) override;

    int getDepth() const { return depth_; }
    // The effects' drawing order: streak at depth, particles at depth (+1 with a trail beside
    // them), sprite trail at depth, plasma disc at depth + 1.
    void setDepth(int depth);

    // --- touches --------------------------------------------------------------------------------

    bool isTouching() const { return touching_; }
    bool isFirstTouch() const { return firstTouch_; }
    const engine::Vec2& getCurrentTouchPosition() const { return currentTouch_; }
    const engine::Vec2& getPreviousTouchPosition() const { return previousTouch_; }
    // Locations in the parent's coordinates.
    void handleTouchBegan(const engine::Vec2& location);
    void handleTouchMoved(const engine::Vec2& location);
    void handleTouchEnded(const engine::Vec2& location);

    // --- sounds ---------------------------------------------------------------------------------

    void playHitSound();
    void playActivateSound();
    void playLoopSound();
    void pauseLoopSound();
    // Resumes the held loop sound, or starts it when none is held.
    void resumeLoopSound();
    void stopLoopSound();
    Sound* getLoopSound() const { return loopSound_; }

    // --- frame, pausing, hit test ---------------------------------------------------------------

    // The plain frame time: follows the finger and advances the sprite trail and plasma disc.
    void update(float dt) override;
    // The streak and particles pause through the engine node's pause; trail and disc their own.
    void setPaused(bool paused) override;
    using GameObject::checkCollision;
    // Whether the last stroke segment passes strictly closer than `radius` to (x, y); the Dragon
    // Claws also cut with their own circle around the finger while it is down.
    bool checkCollision(float x, float y, float radius) override;
    // Back to the initial position, idle, effects cleared.
    void reset() override;

    // The hit test of a stroke segment from `from` to `to` against a circle: true exactly when the
    // segment passes strictly closer than `radius` to (x, y). A segment of length 0 cuts nothing.
    // Uses the fast inverse square root, as play does.
    static bool segmentCutsCircle(const engine::Vec2& from, const engine::Vec2& to, float x,
                                  float y, float radius);

    // The collision system's pass over the heads is done: the samples taken since the previous
    // pass are tested, and only the last segment stays for the next one.
    void strokeTested();
    // The samples the next hit test runs along (1 at a stroke's start; at least the last
    // segment's two ends otherwise).
    int numberOfStrokePoints() const { return strokePointCount_; }
    static constexpr int MAX_STROKE_POINTS = 16;

    // Collision radius and offset from the weapon table (radius scaled to the screen).
    void updateState();
    void updateLayout() {}
    void updateGameObject() {
        updateState();
        updateLayout();
    }

    // --- effects (null when the type has none) --------------------------------------------------

    engine::MotionStreak* getMotionStreak() const { return motionStreak_; }
    // The quad system or the fire emitter.
    engine::ParticleSystemQuad* getParticleSystem() const;
    KelParticleSystemQuad* getParticleSystemQuad() const { return particleQuad_; }
    KelParticleFire* getParticleFire() const { return particleFire_; }
    SpriteTrail* getSpriteTrail() const { return spriteTrail_; }
    PlasmaDisc* getPlasmaDisc() const { return plasmaDisc_; }

    // --- listeners ------------------------------------------------------------------------------

    int numberOfMeleeWeaponListeners() const { return listeners_.size(); }
    bool hasMeleeWeaponListener(const MeleeWeaponListener* listener) const {
        return listeners_.contains(listener);
    }
    int indexOfMeleeWeaponListener(const MeleeWeaponListener* listener) const {
        return listeners_.indexOf(listener);
    }
    MeleeWeaponListener* getMeleeWeaponListener(int index) const { return listeners_.get(index); }
    bool addMeleeWeaponListener(MeleeWeaponListener* listener) { return listeners_.add(listener); }
    bool removeMeleeWeaponListener(int index) { return listeners_.removeAt(index); }
    bool removeMeleeWeaponListener(const MeleeWeaponListener* listener) {
        return listeners_.remove(listener);
    }
    void clearMeleeWeaponListeners() { listeners_.clear(); }
    void notifyMeleeWeaponTypeChanged();

protected:
    MeleeWeapon() = default;

private:
    // Touch sampling shared by began and moved; false when the sample was ignored.
    bool sampleTouch(const engine::Vec2& location);
    bool emitsWhileTouching() const;
    void setEmissionPaused(bool paused);
    void moveEffectsTo(const engine::Vec2& position);
    void applyDepth();
    void buildEffects();
    void releaseEffects(bool detach);
    void attachEffects(engine::Node* parent);
    void detachEffects(engine::Node* parent);

    bool initialPositionSet_ = false;
    engine::Vec2 initialPosition_;
    MeleeWeaponTypes::MeleeWeaponType type_ = MeleeWeaponTypes::Invalid;
    MeleeWeaponTrailTypes::MeleeWeaponTrailType trailType_ =
        MeleeWeaponTrailTypes::defaultMeleeWeaponTrailType;
    int depth_ = 0;

    // Each retained while set.
    engine::MotionStreak* motionStreak_ = nullptr;
    KelParticleSystemQuad* particleQuad_ = nullptr;
    KelParticleFire* particleFire_ = nullptr;
    SpriteTrail* spriteTrail_ = nullptr;
    PlasmaDisc* plasmaDisc_ = nullptr;
    Sound* loopSound_ = nullptr;

    bool touching_ = false;
    bool firstTouch_ = true;
    engine::Vec2 currentTouch_;
    engine::Vec2 previousTouch_;
    // The samples since the last collision pass (the first is where the last pass ended);
    // fixed storage, so a stroke allocates nothing. Past the last slot the newest sample takes
    // the last place.
    engine::Vec2 strokePoints_[MAX_STROKE_POINTS];
    int strokePointCount_ = 0;
    bool strokeTested_ = false;
    ListenerList<MeleeWeaponListener> listeners_;
};

}  // namespace Morvek
