#include "framework/scene/KelParticleFire.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/core/KelUtilities.h"

KelParticleFire* KelParticleFire::create() {
    auto* fire = new (std::nothrow) KelParticleFire();
    if (fire == nullptr) {
        return nullptr;
    }
    if (!fire->init()) {
        fire->release();
        return nullptr;
    }
    fire->autorelease();
    return fire;
}

bool KelParticleFire::init() {
    if (!engine::ParticleFire::initWithTotalParticles(DEFAULT_TOTAL_PARTICLES)) {
        return false;
    }
    setEmissionRate(DEFAULT_EMISSION_RATE);
    setLife(0.4f);
    setLifeVar(0.1f);
    setStartSize(KelUtilities::scaleValue(25.0f));
    setStartSizeVar(KelUtilities::scaleValue(5.0f));
    setPosVar(engine::Vec2(KelUtilities::scaleValue(8.0f), KelUtilities::scaleValue(8.0f)));
    setSpeed(KelUtilities::scaleValue(60.0f));
    setSpeedVar(KelUtilities::scaleValue(20.0f));
    return true;
}

void KelParticleFire::setEmissionRate(float particlesPerSecond) {
    if (emissionPaused_) {
        storedEmissionRate_ =
            std::isfinite(particlesPerSecond) ? std::max(0.0f, particlesPerSecond) : 0.0f;
        return;
    }
    engine::ParticleFire::setEmissionRate(particlesPerSecond);
}

void KelParticleFire::setEmissionPaused(bool paused) {
    if (paused == emissionPaused_) {
        return;
    }
    if (paused) {
        storedEmissionRate_ = getEmissionRate();
        engine::ParticleFire::setEmissionRate(0.0f);
        emissionPaused_ = true;
    } else {
        emissionPaused_ = false;
        engine::ParticleFire::setEmissionRate(storedEmissionRate_);
        storedEmissionRate_ = 0.0f;
    }
}

bool KelParticleFire::toggleEmissionPaused() {
    setEmissionPaused(!emissionPaused_);
    return emissionPaused_;
}
