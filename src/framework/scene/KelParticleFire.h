#pragma once

#include "engine/scene/ParticleFire.h"

// The engine's fire preset retuned into a short, dense flame for a blade (rate, life, sizes,
// spread and speed in design units scaled to the screen), with the same emission pausing as
// KelParticleSystemQuad: while paused the emitter's rate is 0 and the rate to restore is kept.
class KelParticleFire : public engine::ParticleFire {
public:
    static constexpr int DEFAULT_TOTAL_PARTICLES = 250;
    static constexpr float DEFAULT_EMISSION_RATE = 320.0f;

    // Auto-released; null when initialisation fails.
    static KelParticleFire* create();

    // The fire preset with room for DEFAULT_TOTAL_PARTICLES, then the blade's settings.
    bool init() override;

    // While paused the rate is kept for the resume; otherwise it applies at once.
    void setEmissionRate(float particlesPerSecond) override;
    // The rate the emitter will get back when emission resumes (0 while running).
    float getStoredEmissionRate() const { return storedEmissionRate_; }

    virtual bool isEmissionPaused() const { return emissionPaused_; }
    // A call that does not change the state does nothing.
    virtual void setEmissionPaused(bool paused);
    virtual void pauseEmission() { setEmissionPaused(true); }
    virtual void resumeEmission() { setEmissionPaused(false); }
    // Returns the new state.
    virtual bool toggleEmissionPaused();

protected:
    KelParticleFire() = default;

private:
    bool emissionPaused_ = false;
    float storedEmissionRate_ = 0.0f;
};
