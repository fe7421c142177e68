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
    bool isActive() const { return _active; }
    int getParticleCount() const { return _particleCount; }
    bool isFull() const { return _particleCount >= _totalParticles; }
    float getElapsed() const { return _elapsed; }

    // --- settings
    // -------------------------------------------------------------------------------

    void setDuration(float seconds) { _duration = seconds; }  // DURATION_INFINITY for endless
    float getDuration() const { return _duration; }

    int getTotalParticles() const { return _totalParticles; }
    // Refused (false) outside 1 .. MAX_TOTAL_PARTICLES. Live particles beyond the
    // new total are dropped; storage is made anew only when the total grows
    // beyond what was ever made.
    bool setTotalParticles(int numberOfParticles);

    // Virtual so that an emitter that remembers its rate while paused is reached through any
    // pointer to it (a negative or non-finite rate becomes 0).
    virtual void setEmissionRate(float particlesPerSecond);
    float getEmissionRate() const { return _emissionRate; }

    // The point in the node's space where particles are born. While the emitter keeps emitting,
    // a frame's births are spread evenly along the way the source moved since the previous
    // frame, so a fast-moving source leaves a continuous stream instead of one clump per frame;
    // after a frame without emission, births start at the source itself.
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& variance) { _posVar = variance; }
    const Vec2& getPosVar() const { return _posVar; }

    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float variance) { _speedVar = variance; }
    float getSpeedVar() const { return _speedVar; }
    // Acceleration away from the particle's birth point (negative pulls it back).
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float variance) { _radialAccelVar = variance; }
    float getRadialAccelVar() const { return _radialAccelVar; }

    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }

    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float variance) { _startSizeVar = variance; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float size) { _endSize = size; }  // or START_SIZE_EQUAL_TO_END_SIZE
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float variance) { _endSizeVar = variance; }
    float getEndSizeVar() const { return _endSizeVar; }

    void setStartSpin(float degrees) { _startSpin = degrees; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }
    float getEndSpinVar() const { return _endSpinVar; }

    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& variance) { _startColorVar = variance; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& variance) { _endColorVar = variance; }
    const Color4F& getEndColorVar() const { return _endColorVar; }

    // Retained; null draws untextured squares.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    void setBlendAdditive(bool additive) { _blendAdditive = additive; }
    bool isBlendAdditive() const { return _blendAdditive; }
    BlendMode getBlendMode() const {
        return _blendAdditive ? BlendMode::Additive : BlendMode::Normal;
    }

    // The built-in particle image: a soft white dot, made in code the first time it is asked for
    // and shared by every system (never released). Null only when it cannot be made.
    static Texture2D* getBuiltInTexture();

    // Particles are drawn from a random stream of the system's own; a seed makes
    // a run repeatable.
    void setRandomSeed(uint32_t seed) { _randomState = seed != 0 ? seed : 1u; }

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
    const Particle& getParticle(int index) const { return _particles[static_cast<size_t>(index)]; }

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

    std::vector<Particle> _particles;
    std::vector<Vertex> _vertices;
    std::vector<uint16_t> _indices;
    int _particleCount = 0;
    int _totalParticles = 0;
    int _allocatedParticles = 0;

    bool _active = true;
    float _duration = DURATION_INFINITY;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;  // particles owed, fractional
    float _emissionRate = 0.0f;

    Vec2 _sourcePosition;
    Vec2 _lastEmissionSource;         // the source at the end of the previous update
    bool _emittedLastUpdate = false;  // whether that update emitted (the path is worth following)
    Vec2 _posVar;
    Vec2 _gravity;
    float _angle = 0.0f, _angleVar = 0.0f;
    float _speed = 0.0f, _speedVar = 0.0f;
    float _radialAccel = 0.0f, _radialAccelVar = 0.0f;
    float _life = 0.0f, _lifeVar = 0.0f;
    float _startSize = 0.0f, _startSizeVar = 0.0f;
    float _endSize = 0.0f, _endSizeVar = 0.0f;
    float _startSpin = 0.0f, _startSpinVar = 0.0f;
    float _endSpin = 0.0f, _endSpinVar = 0.0f;
    Color4F _startColor = Color4F::WHITE;
    Color4F _startColorVar = Color4F::TRANSPARENT_BLACK;
    Color4F _endColor = Color4F::WHITE;
    Color4F _endColorVar = Color4F::TRANSPARENT_BLACK;

    Texture2D* _texture = nullptr;
    bool _blendAdditive = false;
    uint32_t _randomState = 1;
};

}  // namespace engine
