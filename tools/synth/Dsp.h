#pragma once

// Small signal-processing building blocks shared by the effect and song renderers. Everything
// runs offline at bake time, so clarity wins over speed; nothing here allocates.

#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

constexpr int SAMPLE_RATE = 44100;
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// Deterministic generator (xorshift64*): the same recipe and variant always bake the same bytes,
// whatever the standard library's distributions do.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state_ == 0) {
            state_ = 1;
        }
    }
    uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1 << 24); }
    // Uniform in [-1, 1).
    float bipolar() { return unit() * 2.0f - 1.0f; }
    float range(float low, float high) { return low + (high - low) * unit(); }

private:
    uint64_t state_;
};

// Topology-preserving state-variable filter: stable under fast cutoff sweeps, which the
// squelches and whooshes rely on.
class Svf {
public:
    enum class Mode { LowPass, HighPass, BandPass };

    void reset() { ic1_ = ic2_ = 0.0f; }
    float process(float x, float cutoff, float q, Mode mode) {
        if (cutoff != cutoff_ || q != q_) {
            // Coefficients only change with the settings; most voices hold them still.
            cutoff_ = cutoff;
            q_ = q;
            const float nyquistSafe = std::fmin(std::fmax(cutoff, 10.0f), SAMPLE_RATE * 0.45f);
            g_ = std::tan(std::numbers::pi_v<float> * nyquistSafe / SAMPLE_RATE);
            k_ = 1.0f / std::fmax(q, 0.05f);
            a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
        }
        const float k = k_;
        const float a1 = a1_;
        const float a2 = g_ * a1;
        const float a3 = g_ * a2;
        const float v3 = x - ic2_;
        const float v1 = a1 * ic1_ + a2 * v3;
        const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        switch (mode) {
            case Mode::LowPass:
                return v2;
            case Mode::HighPass:
                return x - k * v1 - v2;
            case Mode::BandPass:
                return v1;
        }
        return v2;
    }

private:
    float ic1_ = 0.0f;
    float ic2_ = 0.0f;
    float cutoff_ = -1.0f;
    float q_ = -1.0f;
    float g_ = 0.0f, k_ = 1.0f, a1_ = 1.0f;
};

// Removes the step discontinuity of naive saw and square waves (fewer aliasing whistles).
inline float polyBlep(float phase, float increment) {
    if (phase < increment) {
        const float t = phase / increment;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - increment) {
        const float t = (phase - 1.0f) / increment;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

enum class Wave { Sine, Triangle, Saw, Square, Pulse };

// One band-limited oscillator; phase in [0, 1).
class Oscillator {
public:
    void setPhase(float phase) { phase_ = phase - std::floor(phase); }
    float next(Wave wave, float frequency, float pulseWidth = 0.5f) {
        const float inc = std::fmin(std::fabs(frequency) / SAMPLE_RATE, 0.45f);
        float out = 0.0f;
        switch (wave) {
            case Wave::Sine:
                out = std::sin(TWO_PI * phase_);
                break;
            case Wave::Triangle:
                out = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
                break;
            case Wave::Saw:
                out = 2.0f * phase_ - 1.0f - polyBlep(phase_, inc);
                break;
            case Wave::Square:
            case Wave::Pulse: {
                const float width = wave == Wave::Square ? 0.5f : pulseWidth;
                out = phase_ < width ? 1.0f : -1.0f;
                out += polyBlep(phase_, inc);
                float shifted = phase_ + 1.0f - width;
                shifted -= std::floor(shifted);
                out -= polyBlep(shifted, inc);
                break;
            }
        }
        phase_ += inc;
        if (phase_ >= 1.0f) {
            phase_ -= 1.0f;
        }
        return out;
    }

private:
    float phase_ = 0.0f;
};

// White, pink (Kellet's economy filter) and brown noise from one generator.
class Noise {
public:
    explicit Noise(uint64_t seed) : random_(seed) {}
    float white() { return random_.bipolar(); }
    float pink() {
        const float w = white();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.2f;
    }
    float brown() {
        brown_ = (brown_ + 0.02f * white()) / 1.02f;
        return brown_ * 3.5f;
    }
    Random& random() { return random_; }

private:
    Random random_;
    float b0_ = 0.0f, b1_ = 0.0f, b2_ = 0.0f, brown_ = 0.0f;
};

// Slowly wandering value in [-1, 1]: smoothed random steps, for wobble that does not sound
// periodic.
class Drift {
public:
    explicit Drift(uint64_t seed) : random_(seed) {}
    float next(float rate) {
        phase_ += rate / SAMPLE_RATE;
        if (phase_ >= 1.0f) {
            phase_ -= std::floor(phase_);
            from_ = to_;
            to_ = random_.bipolar();
        }
        const float s = phase_ * phase_ * (3.0f - 2.0f * phase_);
        return from_ + (to_ - from_) * s;
    }

private:
    Random random_;
    float phase_ = 0.0f;
    float from_ = 0.0f;
    float to_ = 0.0f;
};

inline float midiToFrequency(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

inline float softClip(float x, float drive) {
    if (drive <= 0.0f) {
        return x;
    }
    return std::tanh(x * drive) / std::tanh(drive);
}

// Geometric interpolation for pitch and cutoff sweeps (they are heard on a log scale).
inline float sweep(float from, float to, float u) {
    if (from <= 0.0f || to <= 0.0f) {
        return from + (to - from) * u;
    }
    return from * std::pow(to / from, u);
}

}  // namespace synth
