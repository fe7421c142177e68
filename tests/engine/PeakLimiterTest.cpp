/*
 * Feeds synthetic stereo signals through the peak limiter and checks the samples it rewrites in
 * place. The helper tones builds the signals and peakOf measures the largest absolute sample
 * before or after processing. The tests cover the ceiling, the recovery of the gain and samples
 * that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/audio/PeakLimiter.h"

namespace {

using engine::PeakLimiter;

constexpr int RATE = 44100;

// Stereo frames of a sum of sines, each of `level`, at the given frequencies.
std::vector<float> tones(std::initializer_list<double> frequencies, float level, double seconds) {
    const auto frames = static_cast<size_t>(seconds * RATE);
    std::vector<float> samples(frames * 2, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (double f : frequencies) {
            sum += level * std::sin(2.0 * std::numbers::pi * f * static_cast<double>(i) / RATE);
        }
        samples[2 * i] = static_cast<float>(sum);
        // The right channel mirrors the left, so both have the same peak with opposite signs and a
        // limiter that looked only at positive samples would be caught.
        samples[2 * i + 1] = static_cast<float>(-sum);
    }
    return samples;
}

// Here from counts single samples, not stereo frames.
float peakOf(const std::vector<float>& samples, size_t from = 0) {
    float peak = 0.0f;
    for (size_t i = from; i < samples.size(); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

struct LimitCase {
    const char* what;
    std::initializer_list<double> frequencies;
    float level;
    bool touched;  // whether the limiter has to act
};

TEST(PeakLimiterTest, KeepsEveryMixUnderTheCeilingAndLeavesAQuietOneAlone) {
    const LimitCase cases[] = {
        {"one quiet sound", {440.0}, 0.5f, false},
        {"two quiet sounds that stay under the ceiling", {440.0, 660.0}, 0.4f, false},
        {"one sound at full scale", {440.0}, 1.0f, true},
        {"four loud sounds piled up", {440.0, 554.0, 659.0, 880.0}, 0.7f, true},
        {"far past full scale", {220.0, 330.0}, 8.0f, true},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> input = tones(c.frequencies, c.level, 0.5);
        std::vector<float> output = input;
        PeakLimiter limiter(RATE, 2);
        // The limiter takes a count of frames, which is half the number of interleaved samples.
        limiter.process(output.data(), static_cast<int>(output.size() / 2));
        const float peak = peakOf(output);
        EXPECT_LE(peak, PeakLimiter::DEFAULT_CEILING * 1.0001f);
        if (c.touched) {
            // Held at the ceiling, not pushed far below it: loudness is kept.
            EXPECT_GT(peak, PeakLimiter::DEFAULT_CEILING * 0.98f);
        } else {
            // A quiet mix must come back bit for bit, so even a gain slightly off 1 would fail.
            EXPECT_EQ(output, input);
        }
    }
}

TEST(PeakLimiterTest, TheGainComesBackAfterAPeak) {
    PeakLimiter limiter(RATE, 2);
    std::vector<float> loud = tones({440.0}, 3.0f, 0.05);
    limiter.process(loud.data(), static_cast<int>(loud.size() / 2));
    // Bringing a level of 3 down to full scale takes a gain of about 0.333, so 0.35 shows that the
    // limiter has really clamped down.
    EXPECT_LT(limiter.getGain(), 0.35f);
    // Then a quiet passage: after about a second it plays as it came in.
    std::vector<float> quiet = tones({440.0}, 0.3f, 1.2);
    const std::vector<float> original = quiet;
    limiter.process(quiet.data(), static_cast<int>(quiet.size() / 2));
    EXPECT_GT(limiter.getGain(), 0.999f);
    // A twelfth of the 1.2 s passage is its last 0.1 s, by which time the gain should have
    // recovered.
    const size_t lastTenth = quiet.size() - quiet.size() / 12;
    EXPECT_NEAR(peakOf(quiet, lastTenth), peakOf(original, lastTenth), 0.001f);
    // Right after the peak the quiet sound is turned down, never up.
    EXPECT_LT(std::fabs(quiet[200]), std::fabs(original[200]) + 1e-6f);
}

TEST(PeakLimiterTest, ANumberThatIsNotFiniteBecomesSilence) {
    PeakLimiter limiter(RATE, 2);
    std::vector<float> samples = {0.5f, std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(), -0.25f};
    limiter.process(samples.data(), 2);
    EXPECT_EQ(samples, (std::vector<float>{0.5f, 0.0f, 0.0f, -0.25f}));
    // The infinite sample must not count as a peak, or the gain would drop and drag down the sound
    // that follows.
    EXPECT_EQ(limiter.getGain(), 1.0f);
}

}  // namespace
