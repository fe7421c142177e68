#pragma once

#include "engine/scene/ParticleFire.h"
#include "framework/scene/KelPausableEmitter.h"

// The engine's fire preset retuned into a short, dense flame for a blade (rate, life, sizes,
// spread and speed in design units scaled to the screen), with emission that pauses and resumes
// without losing its rate (KelPausableEmitter).
class KelParticleFire : public KelPausableEmitter<engine::ParticleFire> {
public:
    static constexpr int DEFAULT_TOTAL_PARTICLES = 250;
    static constexpr float DEFAULT_EMISSION_RATE = 320.0f;

    // Auto-released; null when initialisation fails.
    static KelParticleFire* create();

    // The fire preset with room for DEFAULT_TOTAL_PARTICLES, then the blade's settings.
    bool init() override;

protected:
    KelParticleFire() = default;
};
