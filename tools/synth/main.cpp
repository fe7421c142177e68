// morvek-synth: bakes the game's sound effects and songs from the recipes in assets/, and writes
// the sound-group definition file from the baked files.
//
//   morvek-synth effect <recipe.sfx> <variant> <out.wav>
//   morvek-synth song <recipe.song> <out.ogg|out.wav> [--min-length <seconds>]
//   morvek-synth cfg <out.cfg> <Group Name=path/to/file>...
//   morvek-synth stats <file.wav>...       peak, RMS and length, for checking levels by eye

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "EffectRecipe.h"
#include "SongRecipe.h"
#include "SoundsCfgWriter.h"

namespace {

// Returns 2 for a command line of the wrong shape, while fail() returns 1, also for a bad variant
// or entry, so a script can tell the two apart.
int usage() {
    std::fprintf(stderr,
                 "usage: morvek-synth effect <recipe> <variant> <out.wav>\n"
                 "       morvek-synth song <recipe> <out.ogg|out.wav> [--min-length <s>]\n"
                 "       morvek-synth cfg <out.cfg> <Group=file>...\n"
                 "       morvek-synth stats <file.wav>...\n");
    return 2;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "morvek-synth: %s\n", message.c_str());
    return 1;
}

// The size test must come first: with a suffix longer than the text the unsigned subtraction would
// wrap and compare() would throw. Case counts, so "a.OGG" does not match ".ogg".
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A bare file name has an empty parent and needs no directory. The error_code overload keeps
// create_directories from throwing; its result is dropped, so a missing directory shows up only
// when the output is written.
void makeParent(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(parent, ignored);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    std::string error;

    if (command == "effect" && argc == 5) {
        synth::EffectRecipe recipe;
        if (!recipe.load(argv[2], error)) {
            return fail(error);
        }
        // atoi gives 0 for text that does not start with a number, so the range check below turns
        // that away too.
        const int variant = std::atoi(argv[3]);
        if (variant < 1) {
            return fail("variant must be 1 or more");
        }
        makeParent(argv[4]);
        if (!synth::writeWav(argv[4], recipe.render(variant), error)) {
            return fail(error);
        }
        return 0;
    }

    if (command == "song" && (argc == 4 || argc == 6)) {
        synth::SongRecipe recipe;
        if (!recipe.load(argv[2], error)) {
            return fail(error);
        }
        if (argc == 6) {
            if (std::string(argv[4]) != "--min-length") {
                return usage();
            }
            const double minimum = std::atof(argv[5]);
            // Checked before render(), so a song that is too short costs no rendering and leaves
            // no output.
            if (recipe.length() < minimum) {
                return fail(std::string(argv[2]) + " lasts " + std::to_string(recipe.length()) +
                            " s, less than " + std::to_string(minimum) + " s");
            }
        }
        const std::string out = argv[3];
        makeParent(out);
        const synth::AudioBuffer buffer = recipe.render();
        // A name without the .ogg ending is written as WAV, whatever its extension.
        const bool ok = endsWith(out, ".ogg") ? synth::writeOgg(out, buffer, 0.4f, error)
                                              : synth::writeWav(out, buffer, error);
        return ok ? 0 : fail(error);
    }

    if (command == "cfg" && argc >= 4) {
        std::vector<synth::SoundsCfgWriter::Entry> entries;
        // Each entry is split at its first '=', so "A=b=c" gives group "A" and path "b=c".
        for (int i = 3; i < argc; ++i) {
            synth::SoundsCfgWriter::Entry entry;
            if (!synth::SoundsCfgWriter::parseEntry(argv[i], entry)) {
                return fail(std::string("bad entry '") + argv[i] + "' (want Group=file)");
            }
            entries.push_back(entry);
        }
        std::string text;
        // The baked files must exist by now, since build() measures each one. A failure returns
        // before the output path is touched.
        if (!synth::SoundsCfgWriter::build(entries, text, error)) {
            return fail(error);
        }
        makeParent(argv[2]);
        const std::string temp = std::string(argv[2]) + ".tmp";
        bool written = false;
        {
            // The inner block closes the stream, flushing the text, before moveIntoPlace works on
            // the file. Binary mode keeps line ends as a single byte on Windows as well.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            written = bool(out << text);
        }
        return synth::moveIntoPlace(temp, argv[2], written, error) ? 0 : fail(error);
    }

    if (command == "stats" && argc >= 3) {
        for (int i = 2; i < argc; ++i) {
            synth::AudioBuffer buffer;
            // A file that is unreadable or has no samples is reported and skipped without changing
            // the exit status; the empty test also keeps the RMS division below from dividing by
            // zero.
            if (!synth::readWav(argv[i], buffer, error) || buffer.samples.empty()) {
                std::printf("%s: not a readable 16-bit WAV\n", argv[i]);
                continue;
            }
            double sum = 0.0;
            float peak = 0.0f;
            for (float s : buffer.samples) {
                sum += double(s) * s;
                peak = std::max(peak, std::fabs(s));
            }
            const double rms = std::sqrt(sum / double(buffer.samples.size()));
            // Brightness by ear-free means: zero crossings a second (half of it is roughly the
            // dominant frequency) and the share of energy below 250 Hz (booms, thumps, bass).
            size_t crossings = 0;
            double low = 0.0, lowState = 0.0;
            // One-pole low-pass step for 250 Hz at a sample rate of 44100: 1 - exp(-0.0356) is
            // about 0.035, so lowState moves 3.5% of the way to each new sample.
            const double lowCoefficient = 1.0 - std::exp(-2.0 * 3.14159265 * 250.0 / 44100.0);
            // Steps a whole frame at a time and reads its first channel. The first frame has no
            // predecessor to compare with, and zero counts as positive, so silence yields no
            // crossings.
            for (size_t k = 0; k < buffer.samples.size(); k += buffer.channels) {
                const float v = buffer.samples[k];
                if (k >= size_t(buffer.channels) &&
                    (v >= 0.0f) != (buffer.samples[k - buffer.channels] >= 0.0f)) {
                    ++crossings;
                }
                lowState += lowCoefficient * (v - lowState);
                low += lowState * lowState;
            }
            // The sum covers all channels but low only the first, so the total is averaged per
            // channel: a stereo sum of 8 gives 4, and a low of 1 prints as 25%. The share is exact
            // only when the channels carry equal energy.
            const double mono = sum / buffer.channels;
            // The 1e-9 floors keep log10 away from zero, so silence prints as -180 dBFS; a peak of
            // 0.5 prints as -6.0.
            std::printf("%-32s %7.3f s  peak %6.1f dBFS  rms %6.1f dBFS  zc %6.0f/s  low %3.0f%%\n",
                        std::filesystem::path(argv[i]).filename().c_str(), buffer.seconds(),
                        20.0 * std::log10(std::max(peak, 1e-9f)),
                        20.0 * std::log10(std::max(rms, 1e-9)),
                        double(crossings) / std::max(buffer.seconds(), 1e-9),
                        mono > 0.0 ? 100.0 * low / mono : 0.0);
        }
        return 0;
    }
    // Reached by an unknown command and by a known one with the wrong argument count, because each
    // branch tests both.
    return usage();
}
