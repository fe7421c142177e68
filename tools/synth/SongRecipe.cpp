/*
 * Turns a text score into a stereo song. load() reads settings, instruments, step patterns and a
 * play order; render() walks that order, has renderVoice() synthesise each struck note as mono
 * samples, and adds them at their step time to the dry mix and the echo sends. Echo, normalising
 * and the end fade then run over the whole song. An instrument must be declared before a pattern
 * row names it, and a pattern before the order does; render() relies on these checks when it looks
 * names up.
 */
#include "SongRecipe.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "RecipeText.h"

namespace synth {
namespace {

// Decides how a row is read: one character per step for drums, one word per step for the rest.
bool isDrum(SongRecipe::Kind kind) {
    return kind == SongRecipe::Kind::Kick || kind == SongRecipe::Kind::Snare ||
           kind == SongRecipe::Kind::Hat;
}

// Computes pitch class + 12 * (octave + 1): C4 is 0 + 60 = 60, A4 is 69 and Eb3 is 4 - 1 + 48 =
// 51. The output is written only on success.
bool parseNote(const std::string& word, float& midi) {
    static const int pitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') {
        return false;
    }
    int note = pitchClass[word[0] - 'A'];
    size_t pos = 1;
    // The pitch class may leave 0..11 without wrapping: Cb4 is 60 - 1 = 59, the same key as B3.
    if (word[pos] == '#') {
        ++note;
        ++pos;
    } else if (word[pos] == 'b') {
        --note;
        ++pos;
    }
    float octave = 0.0f;
    // "C#" has no octave left after the accidental and fails on the position test; the floor()
    // comparison refuses fractions such as "C4.5".
    if (pos >= word.size() || !parseNumber(word.substr(pos), octave) || octave < 0.0f ||
        octave > 8.0f || octave != std::floor(octave)) {
        return false;
    }
    midi = float(note + 12 * (int(octave) + 1));
    return true;
}

// Parses one row into steps; false with `message` set on a bad word.
bool parseRow(bool drum, const std::vector<std::string>& words, std::vector<SongRecipe::Hit>& row,
              std::string& message) {
    row.clear();
    if (drum) {
        // Starts at 1 because words[0] is the instrument name. Characters count across word
        // breaks, so "x..x x.X." is eight steps and the blank is only grouping.
        for (size_t w = 1; w < words.size(); ++w) {
            for (char c : words[w]) {
                SongRecipe::Hit hit;
                switch (c) {
                    case '|':
                        // Continues with the next character and so skips the push_back below; a
                        // bar line takes up no step.
                        continue;
                    case '.':
                        break;
                    case 'x':
                        // render() strikes once per entry in `notes`, so a drum needs one even
                        // though the drum voices ignore its pitch.
                        hit.notes = {0.0f};
                        break;
                    case 'X':
                        hit.notes = {0.0f};
                        hit.velocity = 1.0f;
                        break;
                    case 'o':
                        hit.notes = {0.0f};
                        hit.velocity = 0.45f;
                        break;
                    case 'O':
                        hit.notes = {0.0f};
                        hit.open = true;
                        break;
                    default:
                        message = std::string("drum rows take . x X o O, not '") + c + "'";
                        return false;
                }
                row.push_back(hit);
            }
        }
        return true;
    }
    for (size_t w = 1; w < words.size(); ++w) {
        const std::string& word = words[w];
        if (word == "|") {
            continue;
        }
        // "C4 - -" makes C4 two steps longer and still puts three entries in the row, so that the
        // row's size stays equal to its number of steps.
        if (word == "-") {
            if (row.empty()) {
                message = "a row cannot start with '-' (hold)";
                return false;
            }
            // Extend the last struck note; rests stay rests.
            for (auto it = row.rbegin(); it != row.rend(); ++it) {
                if (!it->notes.empty()) {
                    ++it->steps;
                    break;
                }
                // An earlier hold: keep looking further back for the note it extends.
                if (it->steps == 0) {
                    continue;
                }
                break;
            }
            SongRecipe::Hit held;
            held.steps = 0;  // occupies a step, strikes nothing
            row.push_back(held);
            continue;
        }
        SongRecipe::Hit hit;
        if (word != ".") {
            std::string chord = word;
            // The accent applies to the whole chord, so it is taken off before splitting at '+'.
            if (chord.back() == '!') {
                hit.velocity = 1.0f;
                chord.pop_back();
            }
            size_t start = 0;
            // The <= lets an empty remainder through, so "C4+" or a lone "!" yields an empty note
            // that parseNote() refuses.
            while (start <= chord.size()) {
                const size_t plus = chord.find('+', start);
                // For the last note `plus` is npos, and substr() limits the oversized count to the
                // end of the word.
                const std::string one = chord.substr(start, plus - start);
                float midi = 0.0f;
                if (!parseNote(one, midi)) {
                    message = "bad note '" + one + "' (write C4, Eb3, F#2, '.' or '-')";
                    return false;
                }
                hit.notes.push_back(midi);
                if (plus == std::string::npos) {
                    break;
                }
                start = plus + 1;
            }
        }
        row.push_back(hit);
    }
    return true;
}

// Equal-power panning: -1..1 becomes an angle of 0 to a quarter turn, so the squares of the two
// gains add up to 1. Centre gives 0.707 on each side, hard left 1 and 0.
float panLeft(float pan) {
    return std::cos((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * TWO_PI / 8.0f);
}
float panRight(float pan) {
    return std::sin((std::clamp(pan, -1.0f, 1.0f) + 1.0f) * TWO_PI / 8.0f);
}

// Renders one struck note of an instrument as mono samples.
std::vector<float> renderVoice(const SongRecipe::Instrument& inst, float midi, float seconds,
                               float velocity, bool open, Random& random) {
    using Kind = SongRecipe::Kind;
    // The instrument stores its wave as an int; load() writes only values taken from Wave. Just
    // the bass and lead voices read it.
    const Wave wave = static_cast<Wave>(inst.wave);
    const float frequency = midiToFrequency(midi + 12.0f * inst.get("octave", 0.0f));
    const float cutoff = inst.get("cutoff", 2000.0f);
    const float release = inst.get("release", 0.12f);
    // The floor keeps the division in gate() away from zero.
    const float attack = std::max(0.001f, inst.get("attack", 0.005f));
    // Drums and bells ring for their own decay whatever the length of the note; the others last as
    // long as the note plus a release. Five decay times leave about 0.7 % of the level, so a
    // default kick takes 0.35 * 5 = 1.75 s.
    float length = 0.0f;
    switch (inst.kind) {
        case Kind::Kick:
            length = inst.get("decay", 0.35f) * 5.0f;
            break;
        case Kind::Snare:
            length = inst.get("decay", 0.14f) * 5.0f;
            break;
        case Kind::Hat:
            length = (open ? 0.2f : inst.get("decay", 0.035f)) * 6.0f;
            break;
        case Kind::Bell:
            length = inst.get("decay", 1.2f) * 5.0f;
            break;
        default:
            length = seconds + release * 4.0f;
            break;
    }
    std::vector<float> out(static_cast<size_t>(length * SAMPLE_RATE), 0.0f);
    // All kinds take the same four draws, whether they use them or not, so a change of kind alone
    // does not shift the random values of later notes.
    Noise noise(random.next());
    Svf filter, filter2;
    Oscillator a, b, c, d, lfo;
    a.setPhase(random.unit());
    b.setPhase(random.unit());
    c.setPhase(random.unit());
    // In cents, 1200 to the octave: the default of 8 is a ratio of about 1.0046.
    const float detune = std::exp2(inst.get("detune", 8.0f) / 1200.0f);
    // These fallbacks repeat those in the length switch above. Change both together, or the buffer
    // no longer fits the decay.
    const float kickDecay = inst.get("decay", 0.35f);
    const float snareDecay = inst.get("decay", 0.14f);
    const float hatDecay = open ? 0.2f : inst.get("decay", 0.035f);
    const float bellDecay = inst.get("decay", 1.2f);
    const float vibratoDepth = inst.get("vibrato", 0.15f);

    // Sustained voices: attack, hold while the note lasts, exponential release after it.
    auto gate = [&](float t) {
        if (t < attack) {
            return t / attack;
        }
        if (t < seconds) {
            return 1.0f;
        }
        // Falls to 1/e per release time; the four release times added to the buffer bring it to
        // about 2 % before the samples end.
        return std::exp(-(t - seconds) / release);
    };

    float kickPhase = 0.0f, fmCarrier = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / SAMPLE_RATE;
        float s = 0.0f;
        switch (inst.kind) {
            case Kind::Kick: {
                // Drops from 155 Hz towards 45 Hz. The frequency is summed into a phase because
                // sin(2π·f·t) with a changing f would not sound at f.
                const float f = 45.0f + 110.0f * std::exp(-t / 0.035f);
                kickPhase += f / SAMPLE_RATE;
                s = std::sin(TWO_PI * kickPhase) * std::exp(-t / kickDecay);
                // A noise click of about 2 ms that marks the attack.
                s += 0.3f * noise.white() * std::exp(-t / 0.002f);
                s = softClip(s, 1.5f);
                break;
            }
            case Kind::Snare: {
                // The frequency is constant, so the phase can come straight from t. This body dies
                // away within 50 ms or so, and the hiss carries the rest of the decay.
                const float tone = std::sin(TWO_PI * 190.0f * t) * std::exp(-t / 0.05f) * 0.5f;
                const float hiss =
                    filter.process(noise.white(), 2600.0f, 0.8f, Svf::Mode::BandPass);
                s = tone + 1.6f * hiss * std::exp(-t / snareDecay);
                break;
            }
            case Kind::Hat: {
                const float n = filter.process(noise.white(), 7500.0f, 0.7f, Svf::Mode::HighPass);
                // The second filter needs its own state, since it works on the output of the
                // first.
                s = filter2.process(n, 10000.0f, 1.0f, Svf::Mode::BandPass) * 2.0f *
                    std::exp(-t / hatDecay);
                break;
            }
            case Kind::Bass: {
                const float osc =
                    a.next(wave, frequency) + 0.5f * b.next(Wave::Sine, frequency * 0.5f);
                // Opens at four times the cutoff and closes quickly, which gives the note its
                // pluck: the default 2000 starts at 8000 and is nearly back after 0.3 s.
                const float fc = cutoff * (1.0f + 3.0f * std::exp(-t / 0.06f));
                const float decayTo = 0.7f + 0.3f * std::exp(-t / 0.3f);
                s = filter.process(osc, fc, 1.2f, Svf::Mode::LowPass) * decayTo * gate(t);
                break;
            }
            case Kind::Lead: {
                // Vibrato waits 0.15 s, so short notes stay straight. The LFO does not advance
                // before that and so starts from its initial phase.
                const float vib = t > 0.15f ? lfo.next(Wave::Sine, 5.5f) * vibratoDepth : 0.0f;
                const float f = frequency * std::exp2(vib / 12.0f);
                // Two slightly detuned oscillators beat against each other and thicken the tone.
                const float osc =
                    0.6f * a.next(wave, f, 0.3f) + 0.4f * b.next(wave, f * detune, 0.3f);
                s = filter.process(osc, cutoff, 0.9f, Svf::Mode::LowPass) * gate(t);
                break;
            }
            case Kind::Bell: {
                // A modulator at 3.5 times the carrier gives inharmonic partials, as in struck
                // metal. The index falls from 3.3 to 0.3, so the strike is bright and the ring
                // nearly pure.
                const float m = a.next(Wave::Sine, frequency * 3.5f);
                const float index = 3.0f * std::exp(-t / 0.25f) + 0.3f;
                fmCarrier += frequency / SAMPLE_RATE;
                fmCarrier -= std::floor(fmCarrier);
                s = std::sin(TWO_PI * fmCarrier + index * m) * std::exp(-t / bellDecay);
                break;
            }
            case Kind::Pad: {
                // One cycle in 4 s moves the cutoff between 0.6 and 1.4 times its setting, so 1200
                // to 2800 Hz for the default.
                const float sweepLfo = 0.5f + 0.5f * lfo.next(Wave::Sine, 0.25f);
                // Saws below, at and above the pitch, with a sine an octave down; the sum is
                // scaled by 0.35 before the filter.
                const float osc = a.next(Wave::Saw, frequency / detune) +
                                  b.next(Wave::Saw, frequency) +
                                  c.next(Wave::Saw, frequency * detune) +
                                  0.6f * d.next(Wave::Sine, frequency * 0.5f);
                s = filter.process(osc * 0.35f, cutoff * (0.6f + 0.8f * sweepLfo), 0.8f,
                                   Svf::Mode::LowPass) *
                    gate(t);
                break;
            }
            case Kind::Organ: {
                const float f = frequency;
                // The first four harmonics with falling levels; the LFO below then moves the gain
                // between 0.75 and 1.
                float h = a.next(Wave::Sine, f) + 0.5f * b.next(Wave::Sine, 2.0f * f) +
                          0.3f * c.next(Wave::Sine, 3.0f * f) +
                          0.15f * d.next(Wave::Sine, 4.0f * f);
                h *= 1.0f - 0.25f * (0.5f + 0.5f * lfo.next(Wave::Sine, 6.0f));
                s = h * 0.5f * gate(t);
                break;
            }
        }
        // Velocity is applied last, so it changes loudness but not tone or distortion.
        out[i] = s * velocity;
    }
    return out;
}

}  // namespace

// load() stores any key without checking it, so the known settings and their defaults are defined
// by the calls to this method.
float SongRecipe::Instrument::get(const std::string& key, float fallback) const {
    const auto found = settings.find(key);
    return found == settings.end() ? fallback : found->second;
}

// Reads in two modes: with `pattern` null a line is a top-level statement, otherwise it is a row
// of that pattern until 'end'. Errors stop at the first bad line and leave what was read before it
// in place.
bool SongRecipe::load(const std::string& path, std::string& error) {
    std::vector<RecipeLine> lines;
    if (!readRecipeLines(path, lines, error)) {
        return false;
    }
    static const std::map<std::string, Kind> kinds = {
        {"kick", Kind::Kick}, {"snare", Kind::Snare}, {"hat", Kind::Hat}, {"bass", Kind::Bass},
        {"lead", Kind::Lead}, {"bell", Kind::Bell},   {"pad", Kind::Pad}, {"organ", Kind::Organ}};
    static const std::map<std::string, Wave> waves = {{"sine", Wave::Sine},
                                                      {"triangle", Wave::Triangle},
                                                      {"saw", Wave::Saw},
                                                      {"square", Wave::Square},
                                                      {"pulse", Wave::Pulse}};
    // No other pattern can be added while one is open, so the pointer holds until 'end'.
    Pattern* pattern = nullptr;
    for (const RecipeLine& line : lines) {
        const auto& words = line.words;
        const std::string& word = words[0];
        auto fail = [&](const std::string& message) {
            error = recipeError(path, line.number, message);
            return false;
        };
        // Inside a pattern the first word is taken as an instrument name, so even "tempo" would be
        // looked up as one.
        if (pattern != nullptr) {
            if (word == "end") {
                if (pattern->rows.empty()) {
                    return fail("a pattern needs at least one row");
                }
                pattern = nullptr;
                continue;
            }
            const auto inst = instruments_.find(word);
            if (inst == instruments_.end()) {
                return fail("row for unknown instrument '" + word + "'");
            }
            std::vector<Hit> row;
            std::string message;
            if (!parseRow(isDrum(inst->second.kind), words, row, message)) {
                return fail(message);
            }
            // Zero means no row has been read yet. The first row sets the step count and the
            // others must match it, because render() indexes every row up to that count.
            if (pattern->steps != 0 && int(row.size()) != pattern->steps) {
                return fail("row has " + std::to_string(row.size()) + " steps, the pattern " +
                            std::to_string(pattern->steps));
            }
            // Reached by a row with a name but no steps, for example one made only of bar lines.
            if (row.empty()) {
                return fail("empty row");
            }
            pattern->steps = int(row.size());
            // A second row for the same instrument in one pattern replaces the first.
            pattern->rows[word] = std::move(row);
            continue;
        }
        if (word == "tempo" || word == "steps" || word == "peak" || word == "tail" ||
            word == "seed") {
            float value = 0.0f;
            if (words.size() != 2 || !parseNumber(words[1], value) || value < 0.0f) {
                return fail(word + " needs one number of at least 0");
            }
            if (word == "tempo") {
                if (value < 30.0f || value > 300.0f) {
                    return fail("tempo must lie in 30 … 300 beats a minute");
                }
                tempo_ = value;
            } else if (word == "steps") {
                if (value < 1.0f) {
                    return fail("steps must be at least 1");
                }
                // Drops any fraction, so 4.5 steps per beat become 4.
                stepsPerBeat_ = int(value);
            } else if (word == "peak") {
                if (value <= 0.0f || value > 0.98f) {
                    return fail("peak must lie in (0, 0.98]");
                }
                peak_ = value;
            } else if (word == "tail") {
                tail_ = value;
            } else {
                seed_ = int(value);
            }
            continue;
        }
        if (word == "echo") {
            // Feedback has to stay below 1 for the repeats to die away; the limit of 0.95 keeps a
            // margin.
            if (words.size() != 3 || !parseNumber(words[1], echoBeats_) ||
                !parseNumber(words[2], echoFeedback_) || echoBeats_ <= 0.0f ||
                echoFeedback_ < 0.0f || echoFeedback_ >= 0.95f) {
                return fail("echo needs a delay in beats and a feedback below 0.95");
            }
            continue;
        }
        if (word == "instrument") {
            const auto kind = words.size() >= 3 ? kinds.find(words[2]) : kinds.end();
            // The word itself, a name and a kind make three, and pairs add two each, so a valid
            // count is odd.
            if (kind == kinds.end() || words.size() % 2 != 1) {
                return fail("instrument needs a name, a kind and key–value pairs");
            }
            Instrument inst;
            inst.kind = kind->second;
            // The default wave, which a "wave" pair below can override.
            inst.wave = int(inst.kind == Kind::Bass ? Wave::Saw : Wave::Square);
            for (size_t i = 3; i + 1 < words.size(); i += 2) {
                if (words[i] == "wave") {
                    const auto w = waves.find(words[i + 1]);
                    if (w == waves.end()) {
                        return fail("unknown wave '" + words[i + 1] + "'");
                    }
                    inst.wave = int(w->second);
                    continue;
                }
                float value = 0.0f;
                if (!parseNumber(words[i + 1], value)) {
                    return fail("bad number '" + words[i + 1] + "' for " + words[i]);
                }
                inst.settings[words[i]] = value;
            }
            instruments_[words[1]] = inst;
            continue;
        }
        if (word == "pattern") {
            if (words.size() != 2 || patterns_.contains(words[1])) {
                return fail("pattern needs one new name");
            }
            pattern = &patterns_[words[1]];
            continue;
        }
        if (word == "order") {
            // Several order lines append to one another. "verse*2 chorus" adds verse, verse,
            // chorus.
            for (size_t i = 1; i < words.size(); ++i) {
                std::string name = words[i];
                float times = 1.0f;
                if (const size_t star = name.find('*'); star != std::string::npos) {
                    if (!parseNumber(name.substr(star + 1), times) || times < 1.0f) {
                        return fail("bad repeat in '" + name + "'");
                    }
                    name.resize(star);
                }
                // An open pattern swallows lines until its 'end', so a name found here belongs to
                // a finished pattern with at least one row and one step.
                if (!patterns_.contains(name)) {
                    return fail("order names unknown pattern '" + name + "'");
                }
                for (int k = 0; k < int(times); ++k) {
                    order_.push_back(name);
                }
            }
            continue;
        }
        return fail("unknown word '" + word + "'");
    }
    if (pattern != nullptr) {
        error = recipeError(path, lines.back().number, "pattern without 'end'");
        return false;
    }
    if (order_.empty()) {
        error = recipeError(path, lines.empty() ? 1 : lines.back().number, "no 'order' given");
        return false;
    }
    return true;
}

// At tempo 120 with 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 s, so 32 steps take 4 s,
// plus the tail. The order must name known patterns, which load() ensures.
double SongRecipe::length() const {
    const double step = 60.0 / tempo_ / stepsPerBeat_;
    int steps = 0;
    for (const std::string& name : order_) {
        steps += patterns_.at(name).steps;
    }
    return steps * step + tail_;
}

// Mixes note by note into the buffers, then applies echo, level and fade to the result. The
// generator starts from the stored seed, so repeated calls give the same song.
AudioBuffer SongRecipe::render() const {
    const double stepSeconds = 60.0 / tempo_ / stepsPerBeat_;
    const size_t frames = static_cast<size_t>(std::lround(length() * SAMPLE_RATE));
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    // Echo input is kept apart from the dry mix, so each instrument can feed the echo by its own
    // amount.
    std::vector<float> sendLeft(frames, 0.0f), sendRight(frames, 0.0f);
    Random random(static_cast<uint64_t>(seed_));

    // Counts whole steps since the start of the song. Start times are multiplied from this count
    // instead of summed, so rounding does not build up.
    int stepBase = 0;
    for (const std::string& name : order_) {
        const Pattern& pattern = patterns_.at(name);
        for (const auto& [instrumentName, row] : pattern.rows) {
            const Instrument& inst = instruments_.at(instrumentName);
            const float vol = inst.get("vol", 0.5f);
            const float pan = inst.get("pan", 0.0f);
            const float send = inst.get("echo", 0.0f);
            const float gl = panLeft(pan), gr = panRight(pan);
            for (int s = 0; s < pattern.steps; ++s) {
                const Hit& hit = row[s];
                // Rests and held steps have no notes and are passed over here; chord notes each
                // get their own timing and level.
                for (float note : hit.notes) {
                    // Small timing and level humanising keeps the loop from sounding mechanical.
                    const double start = (stepBase + s) * stepSeconds + random.range(0.0f, 0.004f);
                    // Stops at 92 % of the written length, which leaves a gap between repeated
                    // notes: 0.115 s for a step of 0.125 s.
                    const float seconds = float(hit.steps * stepSeconds) * 0.92f;
                    const float velocity = hit.velocity * random.range(0.92f, 1.0f);
                    const std::vector<float> voice =
                        renderVoice(inst, note, seconds, velocity, hit.open, random);
                    const size_t first = static_cast<size_t>(start * SAMPLE_RATE);
                    // Notes that ring past the end of the song are cut there; a longer tail gives
                    // them room.
                    for (size_t i = 0; i < voice.size() && first + i < frames; ++i) {
                        const float v = voice[i] * vol;
                        left[first + i] += v * gl;
                        right[first + i] += v * gr;
                        // The send is taken after panning, so a note on the left is first echoed
                        // on the right.
                        sendLeft[first + i] += v * gl * send;
                        sendRight[first + i] += v * gr * send;
                    }
                }
            }
        }
        stepBase += pattern.steps;
    }

    // Ping-pong echo: each repeat crosses to the other side, darker than the last.
    const size_t delay = static_cast<size_t>(echoBeats_ * 60.0 / tempo_ * SAMPLE_RATE);
    Svf darkLeft, darkRight;
    // Must run forwards, because each echo is written back into the sends and read again one delay
    // later. Starting at `delay` keeps the index from going below 0.
    for (size_t i = delay; i < frames; ++i) {
        const float l = darkLeft.process(sendRight[i - delay], 3000.0f, 0.7f, Svf::Mode::LowPass);
        const float r = darkRight.process(sendLeft[i - delay], 3000.0f, 0.7f, Svf::Mode::LowPass);
        // Feedback applies from the second repeat on: with 0.5 the echoes come at 1, 0.5 and 0.25
        // of the send, before the low-pass takes its share.
        sendLeft[i] += l * echoFeedback_;
        sendRight[i] += r * echoFeedback_;
        left[i] += l;
        right[i] += r;
    }

    float peak = 0.0f;
    for (size_t i = 0; i < frames; ++i) {
        // One peak over both channels gives one scale, which preserves the stereo balance.
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    }
    const float scale = peak > 0.0f ? peak_ / peak : 0.0f;
    // Fades the last 0.8 s, or the whole song if it is shorter.
    const size_t fade = std::min<size_t>(frames, static_cast<size_t>(SAMPLE_RATE * 0.8));
    AudioBuffer buffer;
    buffer.channels = 2;
    buffer.sampleRate = SAMPLE_RATE;
    buffer.samples.resize(frames * 2);
    for (size_t i = 0; i < frames; ++i) {
        // Falls from 1 at the first faded frame to 1 / fade at the last. It only lowers levels, so
        // the peak set above still holds as the upper limit.
        const float end = i + fade >= frames ? float(frames - i) / float(fade) : 1.0f;
        // Samples are interleaved, left before right.
        buffer.samples[2 * i] = left[i] * scale * end;
        buffer.samples[2 * i + 1] = right[i] * scale * end;
    }
    return buffer;
}

}  // namespace synth
