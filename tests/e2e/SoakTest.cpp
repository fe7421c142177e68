#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using nlohmann::json;

int framesFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text != nullptr ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// A long bot run of the real program (scripts/soak.sh runs it under the ASan + UBSan build; the
// normal test command leaves it out). A leak or undefined behaviour fails the run's exit status;
// the pools must stay bounded and the memory flat between a short run and a long one.
TEST(SoakTest, DISABLED_ALongBotRunStaysBoundedAndFlat) {
    const int shortFrames = framesFromEnvironment("MORVEK_SOAK_WARMUP_FRAMES", 60 * 120);
    const int longFrames = framesFromEnvironment("MORVEK_SOAK_FRAMES", 60 * 600);
    morvek_test::TemporaryDirectory dir;
    json states[2];
    const int frames[2] = {shortFrames, longFrames};
    for (int i = 0; i < 2; ++i) {
        const std::string stateFile = dir.pathOf("state" + std::to_string(i) + ".json");
        const auto result =
            morvek_e2e::runMorvek({"--headless", "--assets", MORVEK_ASSETS_DIR, "--data-dir",
                                   dir.pathOf("data" + std::to_string(i)), "--seed", "2024",
                                   "--autoplay=0.8", "--fixed-dt", "0.0166667", "--frames",
                                   std::to_string(frames[i]), "--state", stateFile},
                                  // A small quarantine: memory the sanitizer holds back after
                                  // it was freed is not growth.
                                  {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:"
                                   "quarantine_size_mb=16"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_TRUE(result.err.empty()) << result.err;
        std::ifstream file(stateFile);
        states[i] = json::parse(file, nullptr, false);
        ASSERT_TRUE(states[i].is_object());
    }
    const json& last = states[1];
    std::cout << "soak: " << longFrames << " frames (" << last["time"].get<double>() << " s), "
              << "wave " << last["currentWave"] << ", score " << last["score"] << ", deaths "
              << last["deaths"] << ", pools " << last["pools"].dump() << ", peak resident "
              << states[0]["memory"]["peakResidentKiB"] << " KiB after " << shortFrames
              << " frames, " << last["memory"]["peakResidentKiB"] << " KiB after " << longFrames
              << "\n";
    // Bounded: far below anything a leaking pool would reach in ten minutes.
    EXPECT_LE(last["pools"]["heads"].get<int>(), 40);
    EXPECT_LE(last["pools"]["gibs"].get<int>(), 400);
    EXPECT_LE(last["pools"]["bloodSplats"].get<int>(), 80);
    EXPECT_LE(last["pools"]["explosions"].get<int>(), 20);
    // Flat: the long run's peak is within 16 MiB of the short run's.
    const long grown = last["memory"]["peakResidentKiB"].get<long>() -
                       states[0]["memory"]["peakResidentKiB"].get<long>();
    EXPECT_LT(grown, 16 * 1024) << "KiB";
}

}  // namespace
