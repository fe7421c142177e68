#pragma once

namespace engine {

// Keeps a mix of many sounds below full scale. The device mixes in floating point, where
// overlapping effects add up past 1.0 instead of clipping; the limiter then scales each frame
// down just enough to stay under the ceiling (at once, so no sample ever passes it) and lets the
// gain recover smoothly afterwards. A mix that stays under the ceiling passes unchanged, so
// loudness is kept and only the moments when several sounds pile up are touched.
//
// Works in place on interleaved float frames; keeps only its gain between calls and allocates
// nothing, so it can run on the audio thread.
class PeakLimiter {
public:
    // -1 dBFS: room for the conversion to 16-bit output and a resampling device.
    static constexpr float DEFAULT_CEILING = 0.891f;
    // Seconds for the gain to come back most of the way (1 - 1/e) after a peak.
    static constexpr float DEFAULT_RELEASE_SECONDS = 0.15f;

    PeakLimiter(int sampleRate, int channels, float ceiling = DEFAULT_CEILING,
                float releaseSeconds = DEFAULT_RELEASE_SECONDS);

    // Limits `frames` frames of `channels` samples each. Samples that are not finite numbers
    // become silence rather than reaching the device.
    void process(float* samples, int frames);

    float getGain() const { return gain_; }
    float getCeiling() const { return ceiling_; }
    int getChannels() const { return channels_; }

private:
    int channels_;
    float ceiling_;
    float recovery_;  // the share of the gap to 1 the gain closes each frame
    float gain_ = 1.0f;
};

}  // namespace engine
