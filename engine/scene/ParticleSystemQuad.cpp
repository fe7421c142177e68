/*
 * Creates quad particle systems by allocating, then initialising, and returns them autoreleased,
 * or null if either step fails.
 */
#include "engine/scene/ParticleSystemQuad.h"

#include <new>

namespace engine {

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createWithTotalParticles(DEFAULT_TOTAL_PARTICLES);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int numberOfParticles) {
    auto* system = new (std::nothrow) ParticleSystemQuad();
    if (system == nullptr) {
        return nullptr;
    }
    if (!system->initWithTotalParticles(numberOfParticles)) {
        // Gives up the creation reference; autorelease() has not run yet.
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

}  // namespace engine
