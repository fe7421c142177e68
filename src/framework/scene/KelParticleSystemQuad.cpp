#include "framework/scene/KelParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <new>

KelParticleSystemQuad* KelParticleSystemQuad::create() {
    auto* system = new (std::nothrow) KelParticleSystemQuad();
    if (system == nullptr) {
        return nullptr;
    }
    if (!system->init()) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool KelParticleSystemQuad::init() {
    return engine::ParticleSystemQuad::init();
}

void KelParticleSystemQuad::setEmissionRate(float particlesPerSecond) {
    if (emissionPaused_) {
        // Kept as the engine would store it, so a resume applies exactly what a running emitter
        // would have taken.
        storedEmissionRate_ =
            std::isfinite(particlesPerSecond) ? std::max(0.0f, particlesPerSecond) : 0.0f;
        return;
    }
    engine::ParticleSystemQuad::setEmissionRate(particlesPerSecond);
}

void KelParticleSystemQuad::setEmissionPaused(bool paused) {
    if (paused == emissionPaused_) {
        return;
    }
    if (paused) {
        storedEmissionRate_ = getEmissionRate();
        engine::ParticleSystemQuad::setEmissionRate(0.0f);
        emissionPaused_ = true;
    } else {
        emissionPaused_ = false;
        engine::ParticleSystemQuad::setEmissionRate(storedEmissionRate_);
        storedEmissionRate_ = 0.0f;
    }
}

bool KelParticleSystemQuad::toggleEmissionPaused() {
    setEmissionPaused(!emissionPaused_);
    return emissionPaused_;
}
