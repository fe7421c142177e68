#pragma once

#include <string>
#include <vector>

#include "AudioFile.h"

namespace synth {

// A sound effect described as layers of sources (oscillators, noise, FM, formant voice,
// crackle) shaped by envelopes, pitch and filter sweeps. Numbers may carry a per-variant jitter
// ("120~20" is 120 ± 20) and a sweep over the layer ("800>200"), so one recipe bakes several
// distinct variants of the same sound. See assets/sounds/README.md for the words.
class EffectRecipe {
public:
    // A number as written: start value with jitter, optionally sweeping to an end value.
    struct Param {
        float from = 0.0f;
        float fromJitter = 0.0f;
        float to = 0.0f;
        float toJitter = 0.0f;
        bool sweeps = false;
    };

    enum class Source {
        Sine,
        Triangle,
        Saw,
        Square,
        Pulse,
        Noise,
        Pink,
        Brown,
        Fm,
        Voice,
        Crackle
    };
    enum class FilterMode { LowPass, HighPass, BandPass };

    struct Filter {
        FilterMode mode = FilterMode::LowPass;
        Param cutoff;
        Param q;
    };

    struct Layer {
        Source source = Source::Sine;
        Param start, attack, hold, release, curve, amp, freq;
        Param vibratoRate, vibratoDepth, tremoloRate, tremoloDepth, wobbleRate, wobbleDepth;
        Param drive, ratio, index, pulseWidth, density;
        std::string vowelFrom = "a", vowelTo = "a";
        std::vector<Filter> filters;
        int repeatCount = 1;
        Param repeatInterval;
        std::vector<float> notes;  // semitone offset of each repeat, cycling
    };

    // Parses the recipe; false with `error` ("file:line: …") on any unknown word or bad number.
    bool load(const std::string& path, std::string& error);

    // Renders variant `variant` (1-based) as mono at SAMPLE_RATE, peak-normalised.
    AudioBuffer render(int variant) const;

private:
    std::vector<Layer> layers_;
    float length_ = 0.0f;  // 0: from the layers
    float peak_ = 0.7f;
    float loop_ = 0.0f;  // crossfade seconds that make the file loop seamlessly; 0: not a loop
    int seed_ = 1;
};

}  // namespace synth
