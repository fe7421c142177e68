#include "engine/audio/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

PeakLimiter::PeakLimiter(int sampleRate, int channels, float ceiling, float releaseSeconds)
    : _channels(std::max(channels, 1)),
      _ceiling(ceiling > 0.0f && ceiling <= 1.0f ? ceiling : DEFAULT_CEILING),
      _recovery(1.0f) {
    const double frames = static_cast<double>(std::max(sampleRate, 1)) *
                          static_cast<double>(std::max(releaseSeconds, 0.0f));
    if (frames > 1.0) {
        _recovery = static_cast<float>(1.0 - std::exp(-1.0 / frames));
    }
}

void PeakLimiter::process(float* samples, int frames) {
    if (samples == nullptr) {
        return;
    }
    for (int frame = 0; frame < frames; ++frame) {
        float* at = samples + static_cast<long>(frame) * _channels;
        float peak = 0.0f;
        for (int c = 0; c < _channels; ++c) {
            if (!std::isfinite(at[c])) {
                at[c] = 0.0f;
            }
            peak = std::max(peak, std::fabs(at[c]));
        }
        _gain += (1.0f - _gain) * _recovery;
        // Exactly what keeps this frame under the ceiling: the gain never lets a sample through.
        if (peak * _gain > _ceiling) {
            _gain = _ceiling / peak;
        }
        if (_gain < 1.0f) {
            for (int c = 0; c < _channels; ++c) {
                at[c] *= _gain;
            }
        }
    }
}

}  // namespace engine
