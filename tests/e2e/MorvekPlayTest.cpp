#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// Swipes that rake the whole play field from `start` to `end` seconds: the finger goes down and
// zigzags across the screen row by row (80 points apart, three moves a row, one move a frame),
// bottom to top and back, so every head in flight is soon cut. Bombs are cut too: the seeds the
// tests use meet none in wave 0 without a charge. The play field is 1365 × 768 design points
// at the default 1280 × 720 pixels.
std::string rakingSwipes(double start, double end) {
    const double frame = 1.0 / 60.0;
    std::ostringstream script;
    script << "# raking swipes\n";
    double t = start;
    for (int pass = 0; t < end; ++pass) {
        std::vector<int> rows;
        for (int y = 40; y < 768; y += 80) {
            rows.push_back(y);
        }
        if (pass % 2 == 1) {
            std::reverse(rows.begin(), rows.end());
        }
        double x = 0.0;
        double y = 0.0;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int i = 0; i <= 3; ++i) {
                const int column = r % 2 == 0 ? i : 3 - i;
                x = -20.0 + column * (1365.0 + 40.0) / 3.0;
                y = rows[r];
                if (r == 0 && i == 0) {
                    script << t << " down " << x << " " << y << "\n";
                } else {
                    t += frame;
                    script << t << " move " << x << " " << y << "\n";
                }
            }
        }
        t += frame;
        script << t << " up " << x << " " << y << "\n";
        t += frame;
    }
    return script.str();
}

// A state as two runs of the same play compare it: without what belongs to the process and
// its folder (the memory it took, the settings file's path).
json comparable(json state) {
    state.erase("memory");
    state.erase("settingsFile");
    return state;
}

// One headless, seeded, fixed-step run of the real program with its own data directory.
class MorvekPlayTest : public ::testing::Test {
protected:
    using Run = morvek_e2e::StateRun;

    Run play(int frames, const std::vector<std::string>& extra = {},
             const std::string& data = "data") {
        const std::string stateFile = dir_.pathOf("state.json");
        std::vector<std::string> args = {"--headless", "--assets",        MORVEK_ASSETS_DIR,
                                         "--data-dir", dir_.pathOf(data), "--fixed-dt",
                                         "0.0166667",  "--frames",        std::to_string(frames),
                                         "--state",    stateFile};
        args.insert(args.end(), extra.begin(), extra.end());
        return morvek_e2e::runMorvekForState(args, stateFile);
    }

    morvek_test::TemporaryDirectory dir_;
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
    EXPECT_EQ(run.state["settingsFile"], dir_.pathOf("data") + "/Morvek.txt");
    // The root layer's exit ran at the end of the run: the settings file is there.
    EXPECT_FALSE(dir_.readFile("data/Morvek.txt").empty());
}

TEST_F(MorvekPlayTest, AStateWrittenAtAFrameIsThatOfARunStoppedThere) {
    // The bot in play by frame 400; the dumps of a longer run and the ends of shorter ones.
    const std::vector<std::string> bot = {"--seed", "5", "--autoplay"};
    auto with = [&bot](std::vector<std::string> extra) {
        extra.insert(extra.begin(), bot.begin(), bot.end());
        return extra;
    };
    const Run longer = play(
        500, with({"--state-at", "400,120,900", "--screenshot", dir_.pathOf("long.png")}), "long");
    ASSERT_EQ(longer.status, 0) << longer.err;
    EXPECT_TRUE(longer.err.empty()) << longer.err;
    EXPECT_FALSE(std::filesystem::exists(dir_.pathOf("state-900.json"))) << "never reached";
    for (const int frames : {120, 400}) {
        SCOPED_TRACE(frames);
        std::ifstream file(dir_.pathOf("state-" + std::to_string(frames) + ".json"));
        const json dumped = json::parse(file, nullptr, false);
        ASSERT_TRUE(dumped.is_object());
        const Run stopped = play(frames, with({"--screenshot", dir_.pathOf("stopped.png")}),
                                 "stopped-" + std::to_string(frames));
        ASSERT_EQ(stopped.status, 0) << stopped.err;
        EXPECT_EQ(comparable(dumped), comparable(stopped.state));
        EXPECT_EQ(dir_.readFile("long-" + std::to_string(frames) + ".png"),
                  dir_.readFile("stopped.png"));
    }
    EXPECT_EQ(longer.state["frame"], 500);
}

TEST_F(MorvekPlayTest, TheFullscreenChoiceIsRememberedAndTheFlagsOverrideIt) {
    // A window (SDL's offscreen driver makes one without a display).
    auto windowed = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--assets",          MORVEK_ASSETS_DIR,    "--data-dir",
                                         dir_.pathOf("data"), "--frames",           "2",
                                         "--state",           dir_.pathOf("w.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        // A window's GL driver keeps a few allocations for the process: leaks are checked by
        // the headless runs, where everything is ours.
        const auto result = morvek_e2e::runMorvek(
            args, {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
        EXPECT_EQ(result.status, 0) << result.err;
        std::ifstream file(dir_.pathOf("w.json"));
        const json state = json::parse(file, nullptr, false);
        return state.is_object() && state["fullscreen"].get<bool>();
    };
    EXPECT_FALSE(windowed({}));
    ASSERT_TRUE(dir_.writeFile("data/Window.txt", "Fullscreen: true\n"));
    EXPECT_TRUE(windowed({}));
    EXPECT_FALSE(windowed({"--windowed"}));
    ASSERT_TRUE(dir_.writeFile("data/Window.txt", "Fullscreen: false\n"));
    EXPECT_TRUE(windowed({"--fullscreen"}));
    EXPECT_FALSE(windowed({}));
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
    ASSERT_TRUE(dir_.writeFile("sweeps.txt", rakingSwipes(3.0, 15.0)));
    const std::vector<std::string> options = {
        "--seed", "5", "--input", dir_.pathOf("sweeps.txt"), "--start-wave", "0"};
    const Run first = play(1200, options, "first");
    const Run second = play(1200, options, "second");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    const json a = comparable(first.state);
    const json b = comparable(second.state);
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
    EXPECT_GT(a["score"].get<int>(), 0) << "the runs should have played";
    EXPECT_EQ(dir_.readFile("first/Morvek.txt"), dir_.readFile("second/Morvek.txt"));
}

TEST_F(MorvekPlayTest, ARecordedSessionReplaysToTheSameState) {
    ASSERT_TRUE(dir_.writeFile("swipes.txt",
                               "0.2 down 100 300\n0.25 move 400 320\n0.3 move 700.25 350.5\n"
                               "0.35 up 700.25 350.5\n1.0 down 50 50\n1.1 move 60 60\n"));
    const Run recorded = play(120, {"--seed", "9", "--input", dir_.pathOf("swipes.txt"), "--record",
                                    dir_.pathOf("session.txt")});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string recording = dir_.readFile("session.txt");
    // The header names the options that replay it; the finger still down at the end stays so.
    EXPECT_NE(recording.find("# morvek touch recording"), std::string::npos) << recording;
    EXPECT_NE(recording.find("--seed 9 --fixed-dt 0.0166666992 --size 1280x720"), std::string::npos)
        << recording;
    // Points are where the game saw them: the mouse lands on whole window pixels.
    EXPECT_NE(recording.find("\n0.2"), std::string::npos) << recording;
    EXPECT_NE(recording.find(" down "), std::string::npos) << recording;
    EXPECT_EQ(recording.find(" up 5"), std::string::npos) << recording;

    // Replaying the recording gives the same state and records itself again line for line.
    const Run replayed = play(120, {"--seed", "9", "--input", dir_.pathOf("session.txt"),
                                    "--record", dir_.pathOf("again.txt")});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    auto events = [](const std::string& text) { return text.substr(text.find("\n0")); };
    EXPECT_EQ(events(dir_.readFile("again.txt")), events(recording));
    const json a = comparable(recorded.state);
    const json b = comparable(replayed.state);
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
}

TEST_F(MorvekPlayTest, WaveZeroIsPlayedThroughWithSwipesUpToTheCountdownOfWaveOne) {
    ASSERT_TRUE(dir_.writeFile("sweeps.txt", rakingSwipes(3.0, 30.0)));
    // The seed decides which heads come; with this one the rake meets no bomb in wave 0.
    const Run run =
        play(1500, {"--seed", "7", "--input", dir_.pathOf("sweeps.txt"), "--start-wave", "0"});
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
    EXPECT_NE(dir_.readFile("data/Morvek.txt").find("Highest Wave Unlocked: 1"), std::string::npos);
}

TEST_F(MorvekPlayTest, ARunThatStopsSwipingLosesOnceAndKeepsItsHighScore) {
    // Eight seconds of swipes score; then every head falls back and the lives run out. The run
    // goes on for a while after the loss: the death must not be counted again.
    ASSERT_TRUE(dir_.writeFile("sweeps.txt", rakingSwipes(3.0, 11.0)));
    const Run run =
        play(2700, {"--seed", "1", "--input", dir_.pathOf("sweeps.txt"), "--start-wave", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json& s = run.state;
    const int score = s["score"].get<int>();
    EXPECT_GT(score, 0) << s.dump(2);
    EXPECT_EQ(s["lives"], 0) << s.dump(2);
    EXPECT_EQ(s["deaths"], 1) << s.dump(2);
    EXPECT_EQ(s["paused"], true);
    EXPECT_EQ(s["popups"], json::array({"lose"})) << s.dump(2);
    EXPECT_EQ(s["activeHeads"], 0);
    EXPECT_EQ(s["highScore"], score);
    EXPECT_NE(dir_.readFile("data/Morvek.txt").find("High Score: " + std::to_string(score) + "\n"),
              std::string::npos)
        << dir_.readFile("data/Morvek.txt");
}

TEST_F(MorvekPlayTest, TheBotClearsTheFirstWavesAndWinsADrop) {
    // From the splash screen: the bot slashes the splash head and presses the play button.
    const Run run = play(3600, {"--seed", "2", "--autoplay"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json& s = run.state;
    EXPECT_GE(s["currentWave"].get<int>(), 2) << s.dump(2);
    EXPECT_GE(s["checkpointWave"].get<int>(), 2);
    EXPECT_EQ(s["deaths"], 0) << s.dump(2);
    ASSERT_FALSE(s["obtainedItems"].empty()) << s.dump(2);
    const std::string item = s["obtainedItems"][0].get<std::string>();
    EXPECT_NE(dir_.readFile("data/Morvek.txt").find(item + ": true"), std::string::npos)
        << dir_.readFile("data/Morvek.txt");
}

TEST_F(MorvekPlayTest, ABotRunRecordedAndReplayedEndsInTheSameState) {
    const Run bot = play(1500, {"--seed", "12", "--autoplay=0.6", "--start-wave", "0", "--record",
                                dir_.pathOf("bot.txt")});
    ASSERT_EQ(bot.status, 0) << bot.err;
    EXPECT_GT(bot.state["score"].get<int>(), 0);
    const Run replay = play(
        1500, {"--seed", "12", "--input", dir_.pathOf("bot.txt"), "--start-wave", "0"}, "replay");
    ASSERT_EQ(replay.status, 0) << replay.err;
    const json a = comparable(bot.state);
    const json b = comparable(replay.state);
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
}

TEST_F(MorvekPlayTest, ARunStartedAtWaveTwentyReachesWaveZ) {
    const Run run = play(3000, {"--seed", "2", "--autoplay=1", "--start-wave", "20"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json& s = run.state;
    EXPECT_EQ(s["gameMode"], "Wave Z") << s.dump(2);
    EXPECT_EQ(s["currentWave"], 21);
    EXPECT_EQ(s["background"], "Wave Z");
    // The score starts again at zero, with no bonus for wave 20: what it holds now was scored
    // in Wave Z (wave 20 alone is worth far more).
    EXPECT_EQ(s["checkpointWave"], 21);
    EXPECT_EQ(s["checkpointScore"], 0);
    EXPECT_LT(s["score"].get<int>(), 40) << s.dump(2);
    EXPECT_NE(std::find(s["obtainedItems"].begin(), s["obtainedItems"].end(), "Wave Z"),
              s["obtainedItems"].end())
        << s.dump(2);
    EXPECT_NE(dir_.readFile("data/Morvek.txt").find("Wave Z: true"), std::string::npos);
}

TEST_F(MorvekPlayTest, ALostRunShowsTheLosePopupKeepsTheHighScoreAndRestartsAtTheCheckpoint) {
    // A bot of no skill cuts bombs and misses heads: it loses, goes back to the checkpoint from
    // the lose popup and loses again.
    const Run run = play(4000, {"--seed", "2", "--autoplay=0"});
    ASSERT_EQ(run.status, 0) << run.err;
    const json& s = run.state;
    EXPECT_GE(s["deaths"].get<int>(), 2) << s.dump(2);
    EXPECT_EQ(s["menuVisible"], false);
    const int high = s["highScore"].get<int>();
    EXPECT_GT(high, 0);
    EXPECT_NE(dir_.readFile("data/Morvek.txt").find("High Score: " + std::to_string(high) + "\n"),
              std::string::npos)
        << dir_.readFile("data/Morvek.txt");
}

}  // namespace
