#pragma once

#include <algorithm>
#include <cmath>

// Emission that can be switched off and on again without losing the configured rate, over any of
// the engine's particle systems: while paused the emitter's rate is 0 and the rate to restore is
// kept aside, and live particles live out their lives. The framework's emitters derive from it.
template <typename Emitter>
class KelPausableEmitter : public Emitter {
public:
    // While paused the rate is kept for the resume; otherwise it applies at once.
    void setEmissionRate(float particlesPerSecond) override {
        if (emissionPaused_) {
            // Kept as the engine would store it, so a resume applies exactly what a running
            // emitter would have taken.
            storedEmissionRate_ =
                std::isfinite(particlesPerSecond) ? std::max(0.0f, particlesPerSecond) : 0.0f;
            return;
        }
        Emitter::setEmissionRate(particlesPerSecond);
    }
    // The rate the emitter will get back when emission resumes (0 while running).
    float getStoredEmissionRate() const { return storedEmissionRate_; }

    virtual bool isEmissionPaused() const { return emissionPaused_; }
    // A call that does not change the state does nothing.
    virtual void setEmissionPaused(bool paused) {
        if (paused == emissionPaused_) {
            return;
        }
        if (paused) {
            storedEmissionRate_ = Emitter::getEmissionRate();
            Emitter::setEmissionRate(0.0f);
            emissionPaused_ = true;
        } else {
            emissionPaused_ = false;
            Emitter::setEmissionRate(storedEmissionRate_);
            storedEmissionRate_ = 0.0f;
        }
    }
    virtual void pauseEmission() { setEmissionPaused(true); }
    virtual void resumeEmission() { setEmissionPaused(false); }
    // Returns the new state.
    virtual bool toggleEmissionPaused() {
        setEmissionPaused(!emissionPaused_);
        return emissionPaused_;
    }

protected:
    KelPausableEmitter() = default;

private:
    bool emissionPaused_ = false;
    float storedEmissionRate_ = 0.0f;
};
