/*
 * Builds the blade flame by initialising the engine's fire effect with a fixed particle capacity
 * and then overriding its look.
 */
#include "framework/scene/KelParticleFire.h"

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
    // These settings must follow the base initialisation, which applies the preset's own values.
    // At 320 particles per second living at most 0.5 s, about 160 are alive, within the capacity
    // of 250.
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
