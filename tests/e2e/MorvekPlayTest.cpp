#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_e2e::runMorvek;
using nlohmann::json;

// Fast swipes sweeping the play field from `start` to `end` seconds: rows and columns in turn,
// each crossed in a few frames (a slow drag does not cut), so every head in flight is soon met.
// The play field is 1365 × 768 design points at the default 1280 × 720 pixels.
std::string sweepingSwipes(double start, double end) {
    const double frame = 1.0 / 60.0;
    const int rows[] = {150, 300, 450, 600, 225, 375, 525};
    const int columns[] = {150, 420, 680, 950, 1220, 285, 815};
    std::ostringstream script;
    script << "# sweeping swipes\n";
    double t = start;
    for (int k = 0; t < end; ++k) {
        const bool horizontal = k % 2 == 0;
        const int line = horizontal ? rows[(k / 2) % 7] : columns[(k / 2) % 7];
        const int length = horizontal ? 1365 : 768;
        std::vector<int> along;
        for (int p = -20; p < length + 300; p += 300) {
            along.push_back(p);
        }
        if ((k / 2) % 2 == 1) {
            std::reverse(along.begin(), along.end());
        }
        for (std::size_t i = 0; i < along.size(); ++i) {
            const char* phase = i == 0 ? "down" : "move";
            const int x = horizontal ? along[i] : line;
            const int y = horizontal ? line : along[i];
            script << t + static_cast<double>(i) * frame << " " << phase << " " << x << " " << y
                   << "\n";
        }
        t += static_cast<double>(along.size()) * frame;
        script << t << " up " << (horizontal ? along.back() : line) << " "
               << (horizontal ? line : along.back()) << "\n";
    }
    return script.str();
}

// One headless, seeded, fixed-step run of the real program with its own data directory.
class MorvekPlayTest : public ::testing::Test {
protected:
    struct Run {
        int status = -1;
        std::string err;
        json state;
    };

    Run play(int frames, const std::vector<std::string>& extra = {},
             const std::string& data = "data") {
        const std::string stateFile = dir.pathOf("state.json");
        std::vector<std::string> args = {"--headless", "--assets",       MORVEK_ASSETS_DIR,
                                         "--data-dir", dir.pathOf(data), "--fixed-dt",
                                         "0.0166667",  "--frames",       std::to_string(frames),
                                         "--state",    stateFile};
        args.insert(args.end(), extra.begin(), extra.end());
        const auto result = runMorvek(args);
        Run run;
        run.status = result.status;
        run.err = result.err;
        std::ifstream file(stateFile);
        if (file) {
            run.state = json::parse(file, nullptr, false);
        }
        std::remove(stateFile.c_str());
        return run;
    }

    morvek_test::TemporaryDirectory dir;
};

TEST_F(MorvekPlayTest, ARunStartsOnTheSplashScreenAndLeavingSavesTheSettings) {
    const Run run = play(120, {"--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    ASSERT_TRUE(run.state.is_object());
    EXPECT_EQ(run.state["frame"], 120);
    EXPECT_NEAR(run.state["time"].get<double>(), 2.0, 1e-3);
    // No game until the splash head is slashed and SAVE THE WORLD pressed.
    EXPECT_EQ(run.state["menuVisible"], true);
    EXPECT_EQ(run.state["menuState"], "Main");
    EXPECT_EQ(run.state["popups"], json::array());
    EXPECT_EQ(run.state["currentWave"], 0);
    EXPECT_EQ(run.state["gameMode"], nullptr);
    EXPECT_EQ(run.state["paused"], true);
    EXPECT_EQ(run.state["lives"], run.state["maxLives"]);
    EXPECT_EQ(run.state["settingsFile"], dir.pathOf("data") + "/Morvek.txt");
    // The root layer's exit ran at the end of the run: the settings file is there.
    EXPECT_FALSE(dir.readFile("data/Morvek.txt").empty());
}

TEST_F(MorvekPlayTest, ARunStartsAtTheAskedWave) {
    const Run run = play(10, {"--seed", "5", "--start-wave", "20"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.state["currentWave"], 20);
    EXPECT_EQ(run.state["startingWave"], 20);
    EXPECT_EQ(run.state["checkpointWave"], 20);
}

TEST_F(MorvekPlayTest, TheSameSeedGivesTheSameStateTwice) {
    // Play with swipes: heads, slices, drops and losses all draw from the seeded generator.
    ASSERT_TRUE(dir.writeFile("sweeps.txt", sweepingSwipes(3.0, 15.0)));
    // Started at wave 0 at once: the splash screen waits for a slash otherwise.
    const std::vector<std::string> options = {
        "--seed", "77", "--input", dir.pathOf("sweeps.txt"), "--start-wave", "0"};
    const Run first = play(1200, options, "first");
    const Run second = play(1200, options, "second");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    json a = first.state;
    json b = second.state;
    a.erase("settingsFile");  // each run has its own data directory
    b.erase("settingsFile");
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
    EXPECT_GT(a["score"].get<int>(), 0) << "the runs should have played";
    EXPECT_EQ(dir.readFile("first/Morvek.txt"), dir.readFile("second/Morvek.txt"));
}

TEST_F(MorvekPlayTest, ARecordedSessionReplaysToTheSameState) {
    ASSERT_TRUE(dir.writeFile("swipes.txt",
                              "0.2 down 100 300\n0.25 move 400 320\n0.3 move 700.25 350.5\n"
                              "0.35 up 700.25 350.5\n1.0 down 50 50\n1.1 move 60 60\n"));
    const Run recorded = play(120, {"--seed", "9", "--input", dir.pathOf("swipes.txt"), "--record",
                                    dir.pathOf("session.txt")});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string recording = dir.readFile("session.txt");
    // The header names the options that replay it; the finger still down at the end stays so.
    EXPECT_NE(recording.find("# morvek touch recording"), std::string::npos) << recording;
    EXPECT_NE(recording.find("--seed 9 --fixed-dt 0.0166666992 --size 1280x720"), std::string::npos)
        << recording;
    // Points are where the game saw them: the mouse lands on whole window pixels.
    EXPECT_NE(recording.find("\n0.2"), std::string::npos) << recording;
    EXPECT_NE(recording.find(" down "), std::string::npos) << recording;
    EXPECT_EQ(recording.find(" up 5"), std::string::npos) << recording;

    // Replaying the recording gives the same state and records itself again line for line.
    const Run replayed = play(120, {"--seed", "9", "--input", dir.pathOf("session.txt"), "--record",
                                    dir.pathOf("again.txt")});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    auto events = [](const std::string& text) { return text.substr(text.find("\n0")); };
    EXPECT_EQ(events(dir.readFile("again.txt")), events(recording));
    json a = recorded.state;
    json b = replayed.state;
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
}

TEST_F(MorvekPlayTest, WaveZeroIsPlayedThroughWithSwipesUpToTheCountdownOfWaveOne) {
    ASSERT_TRUE(dir.writeFile("sweeps.txt", sweepingSwipes(3.0, 30.0)));
    const Run run =
        play(1500, {"--seed", "5", "--input", dir.pathOf("sweeps.txt"), "--start-wave", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json& s = run.state;
    EXPECT_EQ(s["currentWave"], 1) << s.dump(2);
    EXPECT_EQ(s["countingDown"], true) << s.dump(2);
    EXPECT_EQ(s["notification"].get<std::string>().rfind("NEXT LEVEL IN ", 0), 0u) << s.dump(2);
    EXPECT_EQ(s["checkpointWave"], 1);
    EXPECT_EQ(s["checkpointScore"], s["score"]);
    // Fifteen launches, most of them slashed, and the five points of the completed wave.
    EXPECT_GE(s["score"].get<int>(), 5 + 10) << s.dump(2);
    EXPECT_GT(s["lives"].get<int>(), 0);
    EXPECT_EQ(s["deaths"], 0);
    EXPECT_EQ(s["highestWaveUnlocked"], 1);
    EXPECT_NE(dir.readFile("data/Morvek.txt").find("Highest Wave Unlocked: 1"), std::string::npos);
}

TEST_F(MorvekPlayTest, ARunThatStopsSwipingLosesOnceAndKeepsItsHighScore) {
    // Eight seconds of swipes score; then every head falls back and the lives run out. The run
    // goes on for a while after the loss: the death must not be counted again.
    ASSERT_TRUE(dir.writeFile("sweeps.txt", sweepingSwipes(3.0, 11.0)));
    const Run run =
        play(2700, {"--seed", "4", "--input", dir.pathOf("sweeps.txt"), "--start-wave", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json& s = run.state;
    const int score = s["score"].get<int>();
    EXPECT_GT(score, 0) << s.dump(2);
    EXPECT_EQ(s["lives"], 0) << s.dump(2);
    EXPECT_EQ(s["deaths"], 1) << s.dump(2);
    EXPECT_EQ(s["paused"], true);
    EXPECT_EQ(s["activeHeads"], 0);
    EXPECT_EQ(s["highScore"], score);
    EXPECT_NE(dir.readFile("data/Morvek.txt").find("High Score: " + std::to_string(score) + "\n"),
              std::string::npos)
        << dir.readFile("data/Morvek.txt");
}

}  // namespace
