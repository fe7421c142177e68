/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the sine samples, and writes it
 * to disk in one go. The helpers append to one growing buffer, so the order of the calls is the
 * file layout.
 */
#include "support/WavWriter.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace morvek_test {

namespace {

// Low byte first, as RIFF needs on any host: 0x1234 becomes 34 12.
void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// Copies exactly four characters, so the tag must have at least that many.
void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeToneWav(const std::string& path, float seconds, float frequency, int sampleRate,
                  int channels, int amplitude) {
    if (seconds < 0.0f || sampleRate <= 0 || channels <= 0 || amplitude < 0 || amplitude > 32767) {
        return false;
    }
    // The fraction is cut: 0.5 s at 22050 Hz gives 11025 frames.
    const auto frames = static_cast<uint32_t>(seconds * static_cast<float>(sampleRate));
    const uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, static_cast<uint16_t>(channels));
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (uint32_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // Fits 16 bits because the amplitude was limited to 32767 above.
        const auto sample = static_cast<int16_t>(
            std::lround(amplitude * std::sin(2.0 * std::numbers::pi * frequency * t)));
        for (int c = 0; c < channels; ++c) {
            put16(out, static_cast<uint16_t>(sample));
        }
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        return false;
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace morvek_test
