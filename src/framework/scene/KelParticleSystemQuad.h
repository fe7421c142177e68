#pragma once

#include "engine/scene/ParticleSystemQuad.h"
#include "framework/scene/KelPausableEmitter.h"

// A quad particle emitter whose emission pauses and resumes without losing its rate
// (KelPausableEmitter). The user configures everything else.
class KelParticleSystemQuad : public KelPausableEmitter<engine::ParticleSystemQuad> {
public:
    // Auto-released; null when initialisation fails.
    static KelParticleSystemQuad* create();

    // The engine's default initialisation (room for DEFAULT_TOTAL_PARTICLES).
    bool init() override;

protected:
    KelParticleSystemQuad() = default;
};
