/*
 * Presets an inherited particle system as a steady flame; simulation and drawing stay in the base
 * classes. Both factories and init() lead to initWithTotalParticles(), which runs the base
 * initialisation first and then applies the flame's settings over it.
 */
#include "engine/scene/ParticleFire.h"

#include <new>

#include "engine/runtime/Director.h"

namespace engine {

ParticleFire* ParticleFire::create() {
    return createWithTotalParticles(DEFAULT_TOTAL_PARTICLES);
}

ParticleFire* ParticleFire::createWithTotalParticles(int numberOfParticles) {
    auto* fire = new (std::nothrow) ParticleFire();
    if (fire == nullptr) {
        return nullptr;
    }
    // On failure the object has not been autoreleased yet, so the creation reference must be
    // dropped here by hand.
    if (!fire->initWithTotalParticles(numberOfParticles)) {
        fire->release();
        return nullptr;
    }
    fire->autorelease();
    return fire;
}

bool ParticleFire::init() {
    return initWithTotalParticles(DEFAULT_TOTAL_PARTICLES);
}

bool ParticleFire::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) {
        return false;
    }
    setDuration(DURATION_INFINITY);

    setGravity(Vec2(0.0f, 0.0f));
    setRadialAccel(0.0f);
    setRadialAccelVar(0.0f);
    setSpeed(60.0f);
    setSpeedVar(20.0f);
    setAngle(90.0f);
    setAngleVar(10.0f);

    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width * 0.5f, 60.0f);
    setPosVar(Vec2(40.0f, 20.0f));

    // Has to precede the emission rate, which divides by this life: 250 particles over 2 seconds
    // give 125 births a second.
    setLife(2.0f);
    setLifeVar(0.5f);
    setStartSize(50.0f);
    setStartSizeVar(10.0f);
    setEndSize(START_SIZE_EQUAL_TO_END_SIZE);
    // Enough to keep the pool about full over a particle's average life.
    setEmissionRate(static_cast<float>(getTotalParticles()) / getLife());

    setStartColor(Color4F(0.76f, 0.25f, 0.12f, 1.0f));
    setStartColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));
    setEndColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    setEndColorVar(Color4F(0.0f, 0.0f, 0.0f, 0.0f));

    setTexture(getBuiltInTexture());
    setBlendAdditive(true);
    return true;
}

}  // namespace engine
