#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Color4F.h"
#include "engine/base/Vec2.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// A gravity-mode particle emitter. Particles are born at the source position
// (plus a random offset within the position variance), fly at their speed along
// their emission angle under gravity and radial acceleration, and blend their
// size, spin and colour from start to end over their life. Every setting with a
// variance is drawn per particle as value + variance · r, r uniform in [-1, 1].
//
// Once emitted a particle is on its own: its position is kept in world space,
// so moving, scaling or turning the emitter (or its source position) later does
// not drag live particles along.
//
// Storage for all particles is made when the system is initialised (or its
// total changed); updating and drawing allocate nothing. The update is
// scheduled on the node, so pause() and resume() of the node freeze and restart
// the simulation.
//
// Conventions: angles in degrees counter-clockwise from +x (90 = up); spins in
// degrees, clockwise-positive as drawn, like node rotation; sizes are the
// particle's full width in points; times in seconds; emission rate in particles
// per second.
class ParticleSystem : public Node {
public:
    // Duration of a system that emits until stopped.
    static constexpr float DURATION_INFINITY = -1.0f;
    // An end size that keeps each particle at its start size.
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
    static constexpr int DEFAULT_TOTAL_PARTICLES = 150;
    // Four vertices per particle must stay addressable with 16-bit indices.
    static constexpr int MAX_TOTAL_PARTICLES = 65536 / 4;

    ~ParticleSystem() override;

    // Room for DEFAULT_TOTAL_PARTICLES.
    bool init() override;
    // Prepares storage for `numberOfParticles` (1 .. MAX_TOTAL_PARTICLES) and
    // default settings: endless, gravity (0, 0), everything else 0, white, normal
    // blending, no texture.
    virtual bool initWithTotalParticles(int numberOfParticles);

    // --- life of the system
    // ---------------------------------------------------------------------

    // Starts emitting afresh: live particles are removed, elapsed time starts at
    // 0.
    void resetSystem();
    // Stops emitting; live particles live out their lives.
    void stopSystem();
    // Whether the system still emits (its duration has not run out and it was not
    // stopped).
    bool isActive() const { return active_; }
    int getParticleCount() const { return particleCount_; }
    bool isFull() const { return particleCount_ >= totalParticles_; }
    float getElapsed() const { return elapsed_; }

    // --- settings
    // -------------------------------------------------------------------------------

    void setDuration(float seconds) { duration_ = seconds; }  // DURATION_INFINITY for endless
    float getDuration() const { return duration_; }

    int getTotalParticles() const { return totalParticles_; }
    // Refused (false) outside 1 .. MAX_TOTAL_PARTICLES. Live particles beyond the
    // new total are dropped; storage is made anew only when the total grows
    // beyond what was ever made.
    bool setTotalParticles(int numberOfParticles);

    // Virtual so that an emitter that remembers its rate while paused is reached through any
    // pointer to it (a negative or non-finite rate becomes 0).
    virtual void setEmissionRate(float particlesPerSecond);
    float getEmissionRate() const { return emissionRate_; }

    // The point in the node's space where particles are born. While the emitter keeps emitting,
    // a frame's births are spread evenly along the way the source moved since the previous
    // frame, so a fast-moving source leaves a continuous stream instead of one clump per frame;
    // after a frame without emission, births start at the source itself.
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }

    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    float getSpeedVar() const { return speedVar_; }
    // Acceleration away from the particle's birth point (negative pulls it back).
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }
    float getRadialAccelVar() const { return radialAccelVar_; }

    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }

    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }  // or START_SIZE_EQUAL_TO_END_SIZE
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    float getEndSizeVar() const { return endSizeVar_; }

    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }

    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // Retained; null draws untextured squares.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setBlendAdditive(bool additive) { blendAdditive_ = additive; }
    bool isBlendAdditive() const { return blendAdditive_; }
    BlendMode getBlendMode() const {
        return blendAdditive_ ? BlendMode::Additive : BlendMode::Normal;
    }

    // The built-in particle image: a soft white dot, made in code the first time it is asked for
    // and shared by every system (never released). Null only when it cannot be made.
    static Texture2D* getBuiltInTexture();

    // Particles are drawn from a random stream of the system's own; a seed makes
    // a run repeatable.
    void setRandomSeed(uint32_t seed) { randomState_ = seed != 0 ? seed : 1u; }

    // --- what a test or an effect reads
    // ---------------------------------------------------------

    struct Particle {
        Vec2 position;  // world space
        Vec2 origin;    // world birth point (for radial acceleration)
        Vec2 velocity;  // world points per second
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0.0f;   // world points
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float radialAccel = 0.0f;
        float timeToLive = 0.0f;
    };
    // Live particles, index 0 .. getParticleCount() - 1; order is unspecified.
    const Particle& getParticle(int index) const { return particles_[static_cast<size_t>(index)]; }

    // Advances emission and every live particle by dt seconds (scheduled every
    // frame).
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    void onEnter() override;

protected:
    ParticleSystem();

private:
    float random11();  // uniform in [-1, 1]
    void emitParticle(const AffineTransform& nodeToWorld, float worldScale, const Vec2& source);
    void prepareStorage(int numberOfParticles);

    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    int particleCount_ = 0;
    int totalParticles_ = 0;
    int allocatedParticles_ = 0;

    bool active_ = true;
    float duration_ = DURATION_INFINITY;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;  // particles owed, fractional
    float emissionRate_ = 0.0f;

    Vec2 sourcePosition_;
    Vec2 lastEmissionSource_;         // the source at the end of the previous update
    bool emittedLastUpdate_ = false;  // whether that update emitted (the path is worth following)
    Vec2 posVar_;
    Vec2 gravity_;
    float angle_ = 0.0f, angleVar_ = 0.0f;
    float speed_ = 0.0f, speedVar_ = 0.0f;
    float radialAccel_ = 0.0f, radialAccelVar_ = 0.0f;
    float life_ = 0.0f, lifeVar_ = 0.0f;
    float startSize_ = 0.0f, startSizeVar_ = 0.0f;
    float endSize_ = 0.0f, endSizeVar_ = 0.0f;
    float startSpin_ = 0.0f, startSpinVar_ = 0.0f;
    float endSpin_ = 0.0f, endSpinVar_ = 0.0f;
    Color4F startColor_ = Color4F::WHITE;
    Color4F startColorVar_ = Color4F::TRANSPARENT_BLACK;
    Color4F endColor_ = Color4F::WHITE;
    Color4F endColorVar_ = Color4F::TRANSPARENT_BLACK;

    Texture2D* texture_ = nullptr;
    bool blendAdditive_ = false;
    uint32_t randomState_ = 1;
};

}  // namespace engine
