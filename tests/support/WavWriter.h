#pragma once

#include <string>

namespace morvek_test {

// Writes a 16-bit PCM WAV file holding a sine tone of `amplitude` (of 32767), for audio tests
// that need a real file to load. Returns false when the file cannot be written.
bool writeToneWav(const std::string& path, float seconds, float frequency = 440.0f,
                  int sampleRate = 22050, int channels = 1, int amplitude = 8000);

}  // namespace morvek_test
