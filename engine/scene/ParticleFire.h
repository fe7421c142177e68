#pragma once

#include "engine/scene/ParticleSystemQuad.h"

namespace engine {

// A ready-made flame: an endless upward stream of additive orange particles
// that fade to black, drawn with the built-in soft round particle image. The
// node is placed at the bottom centre of the window (half the window width,
// 60).
class ParticleFire : public ParticleSystemQuad {
public:
    static constexpr int DEFAULT_TOTAL_PARTICLES = 250;

    // Room for DEFAULT_TOTAL_PARTICLES; autoreleased, or null when initialisation
    // fails.
    static ParticleFire* create();
    static ParticleFire* createWithTotalParticles(int numberOfParticles);

    bool init() override;
    bool initWithTotalParticles(int numberOfParticles) override;

protected:
    ParticleFire() = default;
};

}  // namespace engine
