#pragma once

#include <string>
#include <vector>

namespace synth {

// Interleaved float samples in [-1, 1] with their layout.
struct AudioBuffer {
    int channels = 1;
    int sampleRate = 44100;
    std::vector<float> samples;  // frames × channels, interleaved

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

// Writes 16-bit PCM WAV. Samples are clamped to full scale. False with `error` set on failure.
bool writeWav(const std::string& path, const AudioBuffer& buffer, std::string& error);

// Writes Ogg Vorbis at the given quality (-0.1 … 1.0). False with `error` set on failure.
bool writeOgg(const std::string& path, const AudioBuffer& buffer, float quality,
              std::string& error);

// Renames a fully written temporary file onto its target, so an interrupted bake never leaves a
// torn file that a later incremental build would take as up to date. The temporary file is
// removed when `written` is false or the rename fails. False with `error` set on failure.
bool moveIntoPlace(const std::string& temp, const std::string& path, bool written,
                   std::string& error);

// Reads a 16-bit PCM WAV file (the format the effects are baked in). False with `error` set
// when the file cannot be read or is in another format.
bool readWav(const std::string& path, AudioBuffer& buffer, std::string& error);

// Play length in seconds of a baked WAV or Ogg Vorbis file, measured from the file itself; a
// negative value (with `error` set) when the file cannot be read or is not one of those.
double measureDuration(const std::string& path, std::string& error);

}  // namespace synth
