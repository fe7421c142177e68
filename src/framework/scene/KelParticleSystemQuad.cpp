/*
 * Creates the quad emitter in two phases, releasing it again if initialisation fails, and leaves
 * its settings to the engine's defaults.
 */
#include "framework/scene/KelParticleSystemQuad.h"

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
