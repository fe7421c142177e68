#pragma once

#include <string>

namespace morvek_test {

// Writes a 16-bit PCM WAV file holding a sine tone, for audio tests that need a real file to
// load. Returns false when the file cannot be written.
bool writeToneWav(const std::string& path, float seconds, float frequency = 440.0f,
                  int sampleRate = 22050, int channels = 1);

}  // namespace morvek_test
