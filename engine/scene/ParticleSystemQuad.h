#pragma once

#include "engine/scene/ParticleSystem.h"

namespace engine {

// The particle system to create and configure: each particle is drawn as a
// textured square.
class ParticleSystemQuad : public ParticleSystem {
public:
    // Room for DEFAULT_TOTAL_PARTICLES; autoreleased, or null when initialisation
    // fails.
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* createWithTotalParticles(int numberOfParticles);

protected:
    ParticleSystemQuad() = default;
};

}  // namespace engine
