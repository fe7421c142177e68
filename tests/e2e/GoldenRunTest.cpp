#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/assets/Image.h"
#include "support/TemporaryDirectory.h"

// Seeded headless runs of the real program whose state, settings file and last frame were
// recorded once (tests/golden) and must come out the same to the byte: a change meant to leave
// play and pictures alone (a refactoring, a speed-up) shows here when it does not.
//
// scripts/record-golden-runs.sh records them again, for a change meant to alter what a run
// plays or draws.

namespace {

using morvek_e2e::runMorvek;
using nlohmann::json;

const std::string GOLDEN_DIR = std::string(MORVEK_SOURCE_DIR) + "/tests/golden";

struct GoldenRun {
    const char* name;
    std::vector<std::string> args;
};

const GoldenRun RUNS[] = {
    // The bot from the splash screen into wave 0.
    {"autoplay-seed5", {"--autoplay", "--seed", "5", "--frames", "600"}},
    // A perfect bot from wave 20 into Wave Z, with gore and the weapon's trail on screen.
    {"wave-z-seed3", {"--autoplay=1", "--seed", "3", "--start-wave", "20", "--frames", "2700"}},
    // Scripted touches at 1024 x 768: the splash head slashed, SAVE THE WORLD, a swipe, pause.
    {"menu-touches-seed7",
     {"--size", "1024x768", "--seed", "7", "--input", GOLDEN_DIR + "/menu-touches.txt", "--frames",
      "540"}},
};

// gtest names a run by its name rather than by its bytes.
void PrintTo(const GoldenRun& run, std::ostream* out) {
    *out << run.name;
}

// What belongs to the process and its folders rather than to play: the memory it took and the
// settings file's path.
json comparable(json state) {
    state.erase("memory");
    state.erase("settingsFile");
    return state;
}

// 64-bit FNV-1a over the size and the RGBA rows: the picture, whatever the PNG encoder wrote.
std::string fingerprintOf(const engine::Image& image) {
    uint64_t hash = 14695981039346656037ULL;
    auto mix = [&hash](uint8_t byte) {
        hash ^= byte;
        hash *= 1099511628211ULL;
    };
    for (const int side : {image.getWidth(), image.getHeight()}) {
        for (int shift = 0; shift < 32; shift += 8) {
            mix(static_cast<uint8_t>(static_cast<uint32_t>(side) >> shift));
        }
    }
    for (const uint8_t byte : image.getData()) {
        mix(byte);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d fnv1a64 %016llx\n", image.getWidth(), image.getHeight(),
                  static_cast<unsigned long long>(hash));
    return text;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << bytes;
    return static_cast<bool>(file.flush());
}

// The fields two states disagree on, one a line: "/pools/gibs: recorded 30, now 31".
std::string differingFields(const json& recorded, const json& now) {
    std::string lines;
    for (const json& change : json::diff(recorded, now)) {
        const json::json_pointer path(change["path"].get<std::string>());
        const std::string before = recorded.contains(path) ? recorded[path].dump() : "(absent)";
        const std::string after = now.contains(path) ? now[path].dump() : "(absent)";
        lines += "  " + path.to_string() + ": recorded " + before + ", now " + after + "\n";
    }
    return lines;
}

class GoldenRunTest : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoldenRunTest, StateSettingsAndLastFrameMatchTheRecording) {
    const GoldenRun& run = GetParam();
    morvek_test::TemporaryDirectory dir;
    std::vector<std::string> args = {"--headless",
                                     "--assets",
                                     MORVEK_ASSETS_DIR,
                                     "--data-dir",
                                     dir.pathOf("data"),
                                     "--fixed-dt",
                                     "0.0166667",
                                     "--state",
                                     dir.pathOf("state.json"),
                                     "--screenshot",
                                     dir.pathOf("last.png")};
    args.insert(args.end(), run.args.begin(), run.args.end());
    const auto result = runMorvek(args);
    ASSERT_EQ(result.status, 0) << result.err;

    const json state = json::parse(readFile(dir.pathOf("state.json")), nullptr, false);
    ASSERT_TRUE(state.is_object()) << "no state written";
    const std::string stateText = comparable(state).dump(2) + "\n";
    const std::string settings = readFile(dir.pathOf("data/Morvek.txt"));
    ASSERT_FALSE(settings.empty()) << "no settings file written";
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(dir.pathOf("last.png"))) << shot.getFailureText();
    const std::string fingerprint = fingerprintOf(shot);

    const std::string base = GOLDEN_DIR + "/" + run.name;
    if (std::getenv("MORVEK_RECORD_GOLDEN_RUNS") != nullptr) {
        ASSERT_TRUE(writeFile(base + ".state.json", stateText));
        ASSERT_TRUE(writeFile(base + ".settings.txt", settings));
        ASSERT_TRUE(writeFile(base + ".screenshot", fingerprint));
        std::printf("recorded %s\n", base.c_str());
        return;
    }

    // What this run gave, kept for a look when it differs.
    const std::string kept = std::string(MORVEK_TEST_OUTPUT_DIR) + "/golden/" + run.name;
    std::filesystem::create_directories(std::string(MORVEK_TEST_OUTPUT_DIR) + "/golden");
    writeFile(kept + ".state.json", stateText);
    writeFile(kept + ".settings.txt", settings);
    std::filesystem::copy_file(dir.pathOf("last.png"), kept + ".png",
                               std::filesystem::copy_options::overwrite_existing);

    const std::string recordedState = readFile(base + ".state.json");
    ASSERT_FALSE(recordedState.empty())
        << base << ".state.json is missing: scripts/record-golden-runs.sh records it";
    if (stateText != recordedState) {
        const json recorded = json::parse(recordedState, nullptr, false);
        ADD_FAILURE() << run.name << ": the state differs from " << base << ".state.json\n"
                      << (recorded.is_discarded() ? std::string("  (recording unreadable)\n")
                                                  : differingFields(recorded, comparable(state)))
                      << "this run's state: " << kept << ".state.json";
    }
    EXPECT_EQ(settings, readFile(base + ".settings.txt"))
        << run.name << ": the settings file differs from " << base << ".settings.txt";
    EXPECT_EQ(fingerprint, readFile(base + ".screenshot"))
        << run.name << ": the last frame differs from " << base
        << ".screenshot; this run's: " << kept << ".png";
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRunTest, ::testing::ValuesIn(RUNS),
                         [](const ::testing::TestParamInfo<GoldenRun>& info) {
                             std::string name = info.param.name;
                             for (char& c : name) {
                                 c = c == '-' ? '_' : c;
                             }
                             return name;
                         });

}  // namespace
