/*
 * Turns a text recipe into a mono sound effect. load() parses words into layers of Params that
 * keep jitter and sweeps unresolved. render() draws concrete values for one variant, expands
 * repeats into instances, and runs each through source, filters, tremolo and clipping into one
 * mix, which is then cleared of offset, optionally folded into a loop, and normalised. load() must
 * have succeeded first, since render() looks up vowels without checking them. The order of random
 * draws is part of the result: adding or moving a draw changes the later values for the same seed.
 */
#include "EffectRecipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "Dsp.h"
#include "RecipeText.h"

namespace synth {
namespace {

using Param = EffectRecipe::Param;

// Splits at the first '>' and each side at its first '~': "800~50>200" gives from 800, fromJitter
// 50, to 200, toJitter 0. Parsing goes into a local Param copied out only on success, so a bad
// word leaves the caller's value as it was.
bool parseParam(const std::string& word, Param& param) {
    auto parseJittered = [](const std::string& text, float& value, float& jitter) {
        const size_t tilde = text.find('~');
        jitter = 0.0f;
        if (tilde == std::string::npos) {
            return parseNumber(text, value);
        }
        // Both halves must be complete numbers, so "120~" fails on its empty second half.
        return parseNumber(text.substr(0, tilde), value) &&
               parseNumber(text.substr(tilde + 1), jitter) && jitter >= 0.0f;
    };
    // A second '>' ends up in the right-hand half, where parseNumber() refuses it.
    const size_t arrow = word.find('>');
    Param parsed;
    if (arrow == std::string::npos) {
        if (!parseJittered(word, parsed.from, parsed.fromJitter)) {
            return false;
        }
    } else {
        if (!parseJittered(word.substr(0, arrow), parsed.from, parsed.fromJitter) ||
            !parseJittered(word.substr(arrow + 1), parsed.to, parsed.toJitter)) {
            return false;
        }
        parsed.sweeps = true;
    }
    param = parsed;
    return true;
}

// Makes a default without jitter or sweep. resolve() still takes one random draw for it, so a
// default and a written constant use up the same number of draws.
Param fixed(float value) {
    Param p;
    p.from = value;
    return p;
}

// A parameter resolved for one variant: the values at the start and the end of the layer.
struct Resolved {
    float from = 0.0f;
    float to = 0.0f;
    // Linear, for levels, depths and rates; pitch and filter cutoff go through geometric()
    // instead.
    float at(float u) const { return from + (to - from) * u; }
    float geometric(float u) const { return sweep(from, to, u); }
};

// Takes one draw for the start even when the jitter is 0, and a second only for a sweep, so adding
// a sweep shifts the draws after it. Without a sweep the end copies the jittered start: "120~20"
// with a draw of 0.5 stays at 130 throughout.
Resolved resolve(const Param& p, Random& random) {
    Resolved r;
    r.from = p.from + p.fromJitter * random.bipolar();
    r.to = p.sweeps ? p.to + p.toJitter * random.bipolar() : r.from;
    return r;
}

// Centre frequencies in Hz and linear gains for the three band-pass filters of the voice source.
struct Formant {
    float frequency[3];
    float gain[3];
};

// Formants of a low, rough voice: a groan sits in these.
const std::map<std::string, Formant>& vowels() {
    // Built on first use and shared: load() checks vowel names against it, and render() then
    // fetches them with at().
    static const std::map<std::string, Formant> table = {
        {"a", {{650, 1080, 2650}, {1.0f, 0.50f, 0.25f}}},
        {"e", {{400, 1700, 2600}, {1.0f, 0.40f, 0.25f}}},
        {"i", {{290, 1870, 2800}, {1.0f, 0.30f, 0.20f}}},
        {"o", {{400, 800, 2600}, {1.0f, 0.45f, 0.15f}}},
        {"u", {{350, 600, 2700}, {1.0f, 0.35f, 0.10f}}},
    };
    return table;
}

// A new source needs an entry here as well as a case in the switch in render().
const std::map<std::string, EffectRecipe::Source>& sources() {
    using S = EffectRecipe::Source;
    static const std::map<std::string, S> table = {
        {"sine", S::Sine},     {"triangle", S::Triangle}, {"saw", S::Saw},
        {"square", S::Square}, {"pulse", S::Pulse},       {"noise", S::Noise},
        {"pink", S::Pink},     {"brown", S::Brown},       {"fm", S::Fm},
        {"voice", S::Voice},   {"crackle", S::Crackle},
    };
    return table;
}

}  // namespace

// Reads the whole file before touching the layers, so an unreadable path leaves them alone. A
// later error returns with the layers parsed so far still stored, so a recipe must not be rendered
// after a false result.
bool EffectRecipe::load(const std::string& path, std::string& error) {
    std::vector<RecipeLine> lines;
    if (!readRecipeLines(path, lines, error)) {
        return false;
    }
    layers_.clear();
    // Points into layers_, whose storage can move when it grows, so it is set again after each
    // emplace_back().
    Layer* layer = nullptr;
    for (const RecipeLine& line : lines) {
        // Always present, because readRecipeLines() drops lines without words.
        const std::string& word = line.words[0];
        const size_t argc = line.words.size() - 1;
        auto fail = [&](const std::string& message) {
            error = recipeError(path, line.number, message);
            return false;
        };
        // The bounds test comes first, so a missing argument fails in the same way as a malformed
        // one.
        auto number = [&](size_t i, float& out) {
            return i <= argc && parseNumber(line.words[i], out);
        };
        auto param = [&](size_t i, Param& out) {
            return i <= argc && parseParam(line.words[i], out);
        };

        if (word == "layer") {
            const auto found = argc == 1 ? sources().find(line.words[1]) : sources().end();
            if (found == sources().end()) {
                return fail("layer needs one source word (sine, noise, fm, voice, crackle, ...)");
            }
            layers_.emplace_back();
            layer = &layers_.back();
            layer->source = found->second;
            // Defaults that differ from a Param's zero, with times in seconds and frequency in Hz.
            // Whatever is not set here, such as vibrato, tremolo and wobble depth, stays 0 and
            // therefore off.
            layer->attack = fixed(0.005f);
            layer->hold = fixed(0.0f);
            layer->release = fixed(0.2f);
            layer->curve = fixed(2.0f);
            layer->amp = fixed(1.0f);
            layer->freq = fixed(220.0f);
            layer->ratio = fixed(2.0f);
            layer->index = fixed(1.0f);
            layer->pulseWidth = fixed(0.3f);
            layer->density = fixed(40.0f);
            layer->repeatInterval = fixed(0.0f);
            continue;
        }
        if (word == "seed" || word == "length" || word == "peak" || word == "loop") {
            float value = 0.0f;
            if (argc != 1 || !number(1, value) || value < 0.0f) {
                return fail(word + " needs one number of at least 0");
            }
            if (word == "seed") {
                // Drops any fraction, so "seed 3.7" is the same as "seed 3".
                seed_ = static_cast<int>(value);
            } else if (word == "length") {
                length_ = value;
            } else if (word == "peak") {
                if (value <= 0.0f || value > 0.98f) {
                    return fail("peak must lie in (0, 0.98] to leave headroom");
                }
                peak_ = value;
            } else {
                loop_ = value;
            }
            continue;
        }
        // The words below all write through `layer`. An unknown word ahead of the first layer also
        // ends here, not at the last error of the loop.
        if (layer == nullptr) {
            return fail("'" + word + "' belongs to a layer; start one with 'layer <source>'");
        }
        // Rebuilt for each line because the pointers refer to the current layer. The targets of a
        // word are listed in the order its values are written.
        std::map<std::string, std::vector<Param*>> paramWords = {
            {"start", {&layer->start}},
            {"amp", {&layer->amp}},
            {"freq", {&layer->freq}},
            {"drive", {&layer->drive}},
            {"ratio", {&layer->ratio}},
            {"index", {&layer->index}},
            {"width", {&layer->pulseWidth}},
            {"density", {&layer->density}},
            {"env", {&layer->attack, &layer->hold, &layer->release, &layer->curve}},
            {"vibrato", {&layer->vibratoRate, &layer->vibratoDepth}},
            {"tremolo", {&layer->tremoloRate, &layer->tremoloDepth}},
            {"wobble", {&layer->wobbleRate, &layer->wobbleDepth}},
        };
        if (const auto found = paramWords.find(word); found != paramWords.end()) {
            // "env 0.01 0.1 0.5" fills attack, hold and release and leaves the curve at its
            // default of 2. Other words need exactly as many values as they have targets.
            const auto& targets = found->second;
            // env may leave out its curve.
            const size_t needed = word == "env" ? 3 : targets.size();
            if (argc < needed || argc > targets.size()) {
                return fail(word + " needs " + std::to_string(needed) + " value(s)");
            }
            for (size_t i = 0; i < argc; ++i) {
                if (!param(i + 1, *targets[i])) {
                    return fail("bad value '" + line.words[i + 1] + "' for " + word);
                }
            }
            continue;
        }
        if (word == "filter") {
            static const std::map<std::string, FilterMode> modes = {{"lp", FilterMode::LowPass},
                                                                    {"hp", FilterMode::HighPass},
                                                                    {"bp", FilterMode::BandPass}};
            // Collected locally and appended only once valid. Further filter lines add to the
            // list, and render() applies them in that order.
            Filter filter;
            filter.q = fixed(0.707f);
            // The count is tested before words[1] is read; too few arguments select end() and fail
            // below.
            const auto mode = argc >= 2 ? modes.find(line.words[1]) : modes.end();
            if (mode == modes.end() || argc > 3 || !param(2, filter.cutoff) ||
                (argc == 3 && !param(3, filter.q))) {
                return fail("filter needs lp|hp|bp, a cutoff and an optional q");
            }
            filter.mode = mode->second;
            layer->filters.push_back(filter);
            continue;
        }
        if (word == "vowel") {
            // "a>u" sweeps from a to u, while "o" alone is stored as both ends and so stays still.
            // Any other argument count leaves an empty name, which fails the lookup below.
            const std::string& sweep = argc == 1 ? line.words[1] : std::string();
            const size_t arrow = sweep.find('>');
            layer->vowelFrom = sweep.substr(0, arrow);
            layer->vowelTo =
                arrow == std::string::npos ? layer->vowelFrom : sweep.substr(arrow + 1);
            // Both names must be in the table, since at() in render() would throw for an unknown
            // one.
            if (!vowels().contains(layer->vowelFrom) || !vowels().contains(layer->vowelTo)) {
                return fail("vowel needs a, e, i, o or u, optionally sweeping (a>u)");
            }
            continue;
        }
        if (word == "repeat") {
            float count = 0.0f;
            if (argc != 2 || !number(1, count) || count < 1.0f ||
                !param(2, layer->repeatInterval)) {
                return fail("repeat needs a count of at least 1 and an interval");
            }
            // The count loses its fraction: 2.9 gives 2 repeats. The interval is measured from
            // start to start, not from the end of one repeat to the next.
            layer->repeatCount = static_cast<int>(count);
            continue;
        }
        if (word == "notes") {
            // A later notes line replaces the earlier one, unlike filter lines, which add up.
            layer->notes.clear();
            for (size_t i = 1; i <= argc; ++i) {
                float semitones = 0.0f;
                if (!number(i, semitones)) {
                    return fail("notes takes semitone offsets");
                }
                layer->notes.push_back(semitones);
            }
            continue;
        }
        return fail("unknown word '" + word + "'");
    }
    if (layers_.empty()) {
        error = recipeError(path, 1, "a recipe needs at least one layer");
        return false;
    }
    return true;
}

// Works in two passes. The first fixes the timing of each layer and from it the buffer size; the
// second draws the tone parameters of each instance and adds its samples to the mix.
AudioBuffer EffectRecipe::render(int variant) const {
    // Spaces the seeds 7919 apart: seed 1 variant 1 starts from 7920 and seed 2 variant 1 from
    // 15839, so neighbouring recipe seeds do not share low-numbered variants.
    Random random(static_cast<uint64_t>(seed_) * 7919u + static_cast<uint64_t>(variant));

    // One strike of a layer. Repeats share the layer's start, interval and envelope draws, while
    // pitch, level and the other tone parameters are drawn anew for each.
    struct Instance {
        const Layer* layer;
        float start;
        float semitones;
        float attack, hold, release, curve;
    };
    std::vector<Instance> instances;
    float end = 0.0f;
    for (const Layer& layer : layers_) {
        // Timing uses only the start value of each Param. The floors matter later: attack and
        // release are divisors in the envelope, and a curve of 0 would make pow() return 1 and
        // hold the release at full level.
        const float start = std::max(0.0f, resolve(layer.start, random).from);
        const float interval = resolve(layer.repeatInterval, random).from;
        const float attack = std::max(0.0005f, resolve(layer.attack, random).from);
        const float hold = std::max(0.0f, resolve(layer.hold, random).from);
        const float release = std::max(0.001f, resolve(layer.release, random).from);
        const float curve = std::max(0.1f, resolve(layer.curve, random).from);
        for (int r = 0; r < layer.repeatCount; ++r) {
            // Cycles through the offsets: notes 0 4 7 with five repeats play 0, 4, 7, 0, 4.
            const float semis = layer.notes.empty() ? 0.0f : layer.notes[r % layer.notes.size()];
            instances.push_back(
                {&layer, start + r * interval, semis, attack, hold, release, curve});
            end = std::max(end, start + r * interval + attack + hold + release);
        }
    }
    // Without a given length the file ends 0.02 s after the last instance has finished. A given
    // length may cut instances short.
    const float length = length_ > 0.0f ? length_ : end + 0.02f;
    const size_t frames = static_cast<size_t>(std::lround(length * SAMPLE_RATE));
    const size_t loopFrames = static_cast<size_t>(std::lround(loop_ * SAMPLE_RATE));
    // The loop part is rendered past the end of the file so that it can be folded onto the head
    // below: length 2 with loop 0.5 renders 2.5 s and keeps 2.
    std::vector<float> mix(frames + loopFrames, 0.0f);

    // One draw starts a counter that gives each instance's Noise and Drift a seed of their own.
    uint64_t voiceSeed = random.next();
    for (const Instance& inst : instances) {
        const Layer& layer = *inst.layer;
        const Resolved amp = resolve(layer.amp, random);
        Resolved freq = resolve(layer.freq, random);
        // Scaling both ends keeps the ratio of a sweep: 12 semitones turn 220>110 into 440>220.
        const float transpose = std::exp2(inst.semitones / 12.0f);
        freq.from *= transpose;
        freq.to *= transpose;
        const Resolved vibRate = resolve(layer.vibratoRate, random);
        const Resolved vibDepth = resolve(layer.vibratoDepth, random);
        const Resolved tremRate = resolve(layer.tremoloRate, random);
        const Resolved tremDepth = resolve(layer.tremoloDepth, random);
        const Resolved wobRate = resolve(layer.wobbleRate, random);
        const Resolved wobDepth = resolve(layer.wobbleDepth, random);
        const Resolved drive = resolve(layer.drive, random);
        const Resolved ratio = resolve(layer.ratio, random);
        const Resolved index = resolve(layer.index, random);
        const Resolved width = resolve(layer.pulseWidth, random);
        const Resolved density = resolve(layer.density, random);
        // Filled in step with layer.filters, so index f means the same filter in cutoffs, qs and
        // filters.
        std::vector<Resolved> cutoffs, qs;
        for (const Filter& f : layer.filters) {
            cutoffs.push_back(resolve(f.cutoff, random));
            qs.push_back(resolve(f.q, random));
        }
        std::vector<Svf> filters(layer.filters.size());

        Oscillator osc, modulator, vibrato, tremolo;
        osc.setPhase(random.unit());
        Noise noise(++voiceSeed);
        Drift drift(++voiceSeed);
        // Filter state has to last from sample to sample, so each formant keeps its own filter for
        // the whole instance.
        std::array<Svf, 3> formants;
        const Formant& vowelA = vowels().at(layer.vowelFrom);
        const Formant& vowelB = vowels().at(layer.vowelTo);
        // Current level of the crackle and the factor it shrinks by per sample; 0 is silence until
        // the first burst.
        float burst = 0.0f;
        float burstDecay = 0.0f;
        float carrierPhase = random.unit();

        const float duration = inst.attack + inst.hold + inst.release;
        const size_t first = static_cast<size_t>(std::lround(inst.start * SAMPLE_RATE));
        const size_t count = static_cast<size_t>(std::lround(duration * SAMPLE_RATE));
        // Stops at the end of the instance or of the buffer, whichever comes first.
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const float t = float(i) / SAMPLE_RATE;
            // Position within the instance from 0 to 1, release included; it drives all the
            // sweeps.
            const float u = std::min(1.0f, t / duration);
            float env;
            if (t < inst.attack) {
                env = t / inst.attack;
            } else if (t < inst.attack + inst.hold) {
                env = 1.0f;
            } else {
                // Halfway through the release a curve of 2 gives 0.5 squared, or 0.25, and a curve
                // of 1 gives a straight line.
                const float r = std::min(1.0f, (t - inst.attack - inst.hold) / inst.release);
                env = std::pow(1.0f - r, inst.curve);
            }
            // In semitones, as is the vibrato depth, so the two simply add up before exp2() turns
            // them into a frequency ratio.
            const float wob =
                wobDepth.at(u) != 0.0f ? drift.next(wobRate.at(u)) * wobDepth.at(u) : 0.0f;
            float semitoneShift = wob;
            if (vibDepth.at(u) != 0.0f) {
                semitoneShift += vibrato.next(Wave::Sine, vibRate.at(u)) * vibDepth.at(u);
            }
            const float pitch = freq.geometric(u) * std::exp2(semitoneShift / 12.0f);

            float s = 0.0f;
            // The noise sources and crackle ignore pitch, which is why wobble reaches them through
            // the filter cutoff further down.
            switch (layer.source) {
                case Source::Sine:
                    s = osc.next(Wave::Sine, pitch);
                    break;
                case Source::Triangle:
                    s = osc.next(Wave::Triangle, pitch);
                    break;
                case Source::Saw:
                    s = osc.next(Wave::Saw, pitch);
                    break;
                case Source::Square:
                    s = osc.next(Wave::Square, pitch);
                    break;
                case Source::Pulse:
                    s = osc.next(Wave::Pulse, pitch, width.at(u));
                    break;
                case Source::Noise:
                    s = noise.white();
                    break;
                case Source::Pink:
                    s = noise.pink();
                    break;
                case Source::Brown:
                    s = noise.brown();
                    break;
                case Source::Fm: {
                    // Phase modulation: the modulator bends the carrier's phase.
                    const float m = modulator.next(Wave::Sine, pitch * ratio.at(u));
                    // Phase is counted in cycles and wrapped to 0..1; left to grow, a float would
                    // lose precision in long sounds.
                    carrierPhase += pitch / SAMPLE_RATE;
                    carrierPhase -= std::floor(carrierPhase);
                    s = std::sin(TWO_PI * carrierPhase + index.at(u) * m);
                    break;
                }
                case Source::Voice: {
                    // A buzzy glottal pulse through three vowel formants.
                    const float glottal =
                        osc.next(Wave::Pulse, pitch, 0.12f) + 0.15f * noise.white();
                    float v = 0.0f;
                    for (int f = 0; f < 3; ++f) {
                        // Formants follow the wobble a quarter as far as the pitch does: 4
                        // semitones of wobble move them by 1.
                        const float fc = sweep(vowelA.frequency[f], vowelB.frequency[f], u) *
                                         std::exp2(wob * 0.25f / 12.0f);
                        const float g = vowelA.gain[f] + (vowelB.gain[f] - vowelA.gain[f]) * u;
                        v += g * formants[f].process(glottal, fc, 8.0f, Svf::Mode::BandPass);
                    }
                    s = v;
                    break;
                }
                case Source::Crackle: {
                    // The chance per sample is the density over the sample rate, so a density of
                    // 40 gives about 40 bursts a second at irregular times.
                    if (noise.random().unit() < density.at(u) / SAMPLE_RATE) {
                        const float strength = noise.random().unit();
                        // Squaring favours weak bursts: a draw of 0.5 gives 0.4 on a scale from
                        // 0.2 to 1. The max() keeps a weak burst from cutting down a louder one
                        // that is still fading.
                        burst = std::max(burst, 0.2f + 0.8f * strength * strength);
                        // The per-sample factor that brings a burst down to 1/e in 0.8 to 6 ms.
                        burstDecay =
                            std::exp(-1.0f / (SAMPLE_RATE * noise.random().range(0.0008f, 0.006f)));
                    }
                    s = noise.white() * burst;
                    burst *= burstDecay;
                    break;
                }
            }
            for (size_t f = 0; f < filters.size(); ++f) {
                float cutoff = cutoffs[f].geometric(u);
                // These sources have no pitch to bend, so the full wobble moves their cutoff
                // instead.
                if (layer.source == Source::Noise || layer.source == Source::Pink ||
                    layer.source == Source::Brown || layer.source == Source::Crackle) {
                    cutoff *= std::exp2(wob / 12.0f);
                }
                const auto mode = layer.filters[f].mode == FilterMode::LowPass ? Svf::Mode::LowPass
                                  : layer.filters[f].mode == FilterMode::HighPass
                                      ? Svf::Mode::HighPass
                                      : Svf::Mode::BandPass;
                s = filters[f].process(s, cutoff, qs[f].at(u), mode);
            }
            if (tremDepth.at(u) != 0.0f) {
                // Maps the sine to 0..1 so that tremolo only lowers the level: a depth of 0.4
                // moves the gain between 0.6 and 1. The clamp on the depth keeps the gain from
                // turning negative.
                const float lfo = 0.5f + 0.5f * tremolo.next(Wave::Sine, tremRate.at(u));
                s *= 1.0f - std::clamp(tremDepth.at(u), 0.0f, 1.0f) * lfo;
            }
            // Clipping comes before envelope and amp, so a sound fades out without its distortion
            // changing.
            s = softClip(s, drive.at(u));
            mix[first + i] += s * env * amp.at(u);
        }
    }

    // DC blocker: noise through low-passes and asymmetric pulses leave an offset that clicks.
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& s : mix) {
        // A constant input cancels in the difference, and what is left leaks away over about 1 /
        // (1 - 0.9985), or 667 samples. It runs before the crossfade, so the tail past `frames`
        // continues the same filter state.
        const float out = s - previousIn + 0.9985f * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }

    if (loopFrames > 0 && loopFrames < frames) {
        // Equal-power crossfade of the rendered tail onto the head: the last sample then runs
        // straight into the first, so the engine can re-trigger the file without a click.
        for (size_t i = 0; i < loopFrames; ++i) {
            // The half-sample offset keeps the two gains symmetric: four frames give x = 0.125,
            // 0.375, 0.625 and 0.875.
            const float x = (float(i) + 0.5f) / float(loopFrames);
            const float in = std::sin(x * TWO_PI * 0.25f);
            const float out = std::cos(x * TWO_PI * 0.25f);
            // At i = 0 this is almost purely mix[frames], the sample that would have followed the
            // last one of the file.
            mix[i] = mix[i] * in + mix[frames + i] * out;
        }
    }
    // The tail is now part of the head. It is dropped before the peak search so that it cannot
    // affect the level.
    mix.resize(frames);

    float peak = 0.0f;
    for (float s : mix) {
        peak = std::max(peak, std::fabs(s));
    }
    // A silent mix has no peak to divide by and stays silent.
    const float scale = peak > 0.0f ? peak_ / peak : 0.0f;
    for (float& s : mix) {
        s *= scale;
    }
    // The last 10 ms fade to exactly 0 so the file does not end on a step. A loop skips this,
    // because a fade would leave a dip at the seam.
    if (loopFrames == 0) {
        const size_t fade = std::min<size_t>(frames, SAMPLE_RATE / 100);
        for (size_t i = 0; i < fade; ++i) {
            mix[frames - 1 - i] *= float(i) / float(fade);
        }
    }

    AudioBuffer buffer;
    buffer.channels = 1;
    buffer.sampleRate = SAMPLE_RATE;
    buffer.samples = std::move(mix);
    return buffer;
}

}  // namespace synth
