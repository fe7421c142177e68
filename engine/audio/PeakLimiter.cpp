/*
 * Holds interleaved audio under a ceiling with one gain per frame, shared by the channels so that
 * their balance is kept.
 */
#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceiling, float releaseSeconds)
    : channels_(std::max(channels, 1)),
      ceiling_(ceiling > 0.0f && ceiling <= 1.0f ? ceiling : DEFAULT_CEILING),
      recovery_(1.0f) {
    const double frames = static_cast<double>(std::max(sampleRate, 1)) *
                          static_cast<double>(std::max(releaseSeconds, 0.0f));
    if (frames > 1.0) {
        // At 48000 Hz and 0.15 s, frames is about 7200 and the share about 0.00014 per frame. At
        // one frame or fewer it stays 1, an immediate recovery.
        recovery_ = static_cast<float>(1.0 - std::exp(-1.0 / frames));
    }
}

void PeakLimiter::process(float* samples, int frames) {
    if (samples == nullptr) {
        return;
    }
    for (int frame = 0; frame < frames; ++frame) {
        float* at = samples + static_cast<long>(frame) * channels_;
        float peak = 0.0f;
        for (int c = 0; c < channels_; ++c) {
            if (!std::isfinite(at[c])) {
                at[c] = 0.0f;
            }
            peak = std::max(peak, std::fabs(at[c]));
        }
        gain_ += (1.0f - gain_) * recovery_;
        // Exactly what keeps this frame under the ceiling: the gain never lets a sample through.
        if (peak * gain_ > ceiling_) {
            // With a ceiling of 0.891 and a peak of 1.782 the gain becomes 0.5. Recovery ran
            // first, so the check sees the raised gain.
            gain_ = ceiling_ / peak;
        }
        if (gain_ < 1.0f) {
            for (int c = 0; c < channels_; ++c) {
                at[c] *= gain_;
            }
        }
    }
}

}  // namespace engine
