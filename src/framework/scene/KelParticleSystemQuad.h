#pragma once

#include "engine/scene/ParticleSystemQuad.h"

// A quad particle emitter whose emission can be switched off and on again without losing its
// configured rate: while paused the emitter's rate is 0 and the rate to restore is kept aside,
// and live particles live out their lives. The user configures everything else.
class KelParticleSystemQuad : public engine::ParticleSystemQuad {
public:
    // Auto-released; null when initialisation fails.
    static KelParticleSystemQuad* create();

    // The engine's default initialisation (room for DEFAULT_TOTAL_PARTICLES).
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
    KelParticleSystemQuad() = default;

private:
    bool emissionPaused_ = false;
    float storedEmissionRate_ = 0.0f;
};
