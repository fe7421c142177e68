#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

// A player's whole evening through the real program, driven only by scripted touches at
// 1024 x 768 (design points equal pixels there): the splash head slashed, a game from wave 0,
// a pause and a resume, play until every life is gone, the last checkpoint from the lose popup,
// back to the menu and out through the pause popup's EXIT.
//
// The game keeps no play state between runs, so each phase replays the script so far from the
// start (same seed, fixed step: the same frames) and reads the state at its end. The touch of
// the next phase goes where that state says the button is now.

namespace {

using morvek_e2e::runMorvek;
using nlohmann::json;

constexpr double FRAME = 1.0 / 60.0;
constexpr double WIDTH = 1024.0;
constexpr double HEIGHT = 768.0;
// By then the swipe-less run of wave 1 has lost (the lose popup then holds play still).
constexpr double LOSE_BY = 45.0;

class MorvekMenuLoopTest : public ::testing::Test {
protected:
    MorvekMenuLoopTest() { script.precision(10); }

    struct Run {
        int status = -1;
        std::string err;
        json state;
    };

    // The script so far, run for `seconds` of play from a fresh data directory `data`.
    // A screenshot of the last frame goes to build/test-output/e2e/`screenshot` when named.
    Run runTo(double seconds, const std::string& screenshot = "",
              const std::string& data = "data") {
        const std::string scriptFile = dir.pathOf(data + "-script.txt");
        const std::string stateFile = dir.pathOf(data + "-state.json");
        EXPECT_TRUE(dir.writeFile(data + "-script.txt", "# menu loop\n" + script.str()));
        std::filesystem::remove_all(dir.pathOf(data));
        const std::string frames = std::to_string(std::lround(seconds / FRAME));
        std::vector<std::string> args = {"--headless", "--assets", MORVEK_ASSETS_DIR};
        args.insert(args.end(), {"--size", "1024x768", "--fixed-dt", "0.0166667", "--seed", "7"});
        args.insert(args.end(), {"--data-dir", dir.pathOf(data), "--input", scriptFile});
        args.insert(args.end(), {"--frames", frames, "--state", stateFile});
        if (!screenshot.empty()) {
            const std::string folder = std::string(MORVEK_TEST_OUTPUT_DIR) + "/e2e";
            std::filesystem::create_directories(folder);
            args.push_back("--screenshot");
            args.push_back(folder + "/" + screenshot);
        }
        const auto result = runMorvek(args);
        Run run;
        run.status = result.status;
        run.err = result.err;
        std::ifstream file(stateFile);
        if (file) {
            run.state = json::parse(file, nullptr, false);
        }
        std::remove(stateFile.c_str());
        if (!run.state.is_object()) {
            ADD_FAILURE() << "no state after " << seconds << " s: status " << run.status << ", "
                          << run.err;
            run.state = json::object();
        }
        return run;
    }

    // A press and release on a point, two frames apart.
    void tap(double time, const json& point) {
        ASSERT_TRUE(point.is_array()) << "nothing to press";
        const double x = point[0].get<double>();
        const double y = point[1].get<double>();
        script << time << " down " << x << " " << y << "\n";
        script << time + 2 * FRAME << " up " << x << " " << y << "\n";
    }

    // A straight swipe in `moves` steps, one a frame; returns when the finger lifts.
    double swipe(double time, double x0, double y0, double x1, double y1, int moves = 6) {
        script << time << " down " << x0 << " " << y0 << "\n";
        for (int i = 1; i <= moves; ++i) {
            const double t = static_cast<double>(i) / moves;
            script << time + i * FRAME << " move " << x0 + (x1 - x0) * t << " "
                   << y0 + (y1 - y0) * t << "\n";
        }
        script << time + (moves + 1) * FRAME << " up " << x1 << " " << y1 << "\n";
        return time + (moves + 2) * FRAME;
    }

    // Rakes the play field, row by row, below the top bar, from `start` to `end` seconds.
    void rake(double start, double end) {
        const double stroke = 6 * FRAME;
        double t = start;
        for (int pass = 0; t + stroke <= end; ++pass) {
            for (double y = 60.0; y < HEIGHT - 100.0 && t + stroke <= end; y += 80.0) {
                const double row = pass % 2 == 0 ? y : HEIGHT - 100.0 - y + 60.0;
                t = swipe(t, -20.0, row, WIDTH + 20.0, row, 4);
            }
        }
    }

    // What a state holds that play changes; two states of a stopped game agree on all of it.
    static json played(json state) {
        state.erase("frame");
        state.erase("time");
        state.erase("memory");  // the process's, not the game's
        return state;
    }

    std::ostringstream script;
    morvek_test::TemporaryDirectory dir;
};

TEST_F(MorvekMenuLoopTest, SplashToPlayPauseLossCheckpointMenuAndExit) {
    // The splash screen waits for its head to be slashed.
    Run splash = runTo(1.0, "loop-1-splash.png");
    ASSERT_EQ(splash.status, 0) << splash.err;
    ASSERT_TRUE(splash.state.is_object()) << splash.err;
    json& s1 = splash.state;
    EXPECT_EQ(s1["menuVisible"], true);
    EXPECT_EQ(s1["menuState"], "Main");
    EXPECT_EQ(s1["gameMode"], nullptr);
    ASSERT_TRUE(s1["touchTargets"].contains("splashHead")) << s1.dump(2);
    EXPECT_FALSE(s1["touchTargets"].contains("play")) << "no play button on the splash";
    // At the bottom right, where the splash's slash mark points.
    const double headX = s1["touchTargets"]["splashHead"][0].get<double>();
    const double headY = s1["touchTargets"]["splashHead"][1].get<double>();
    EXPECT_GT(headX, WIDTH * 0.5);
    EXPECT_LT(headY, HEIGHT * 0.5);

    // A tap on the head does not cut it; a swipe across it does, and the play menu follows.
    tap(1.0, s1["touchTargets"]["splashHead"]);
    Run tapped = runTo(1.8);
    EXPECT_EQ(tapped.state["menuState"], "Main") << tapped.state.dump(2);
    swipe(2.0, headX - 150.0, headY - 20.0, headX + 150.0, headY + 20.0);
    Run menu = runTo(4.0, "loop-2-play-menu.png");
    ASSERT_EQ(menu.status, 0) << menu.err;
    json& s2 = menu.state;
    EXPECT_EQ(s2["menuVisible"], true);
    EXPECT_EQ(s2["menuState"], "Play") << s2.dump(2);
    EXPECT_EQ(s2["gameMode"], nullptr);
    ASSERT_TRUE(s2["touchTargets"].contains("play")) << s2.dump(2);

    // SAVE THE WORLD: a fresh player starts at wave 0.
    const json playButton = s2["touchTargets"]["play"];
    tap(4.0, playButton);
    Run started = runTo(9.0);
    json& s3 = started.state;
    EXPECT_EQ(s3["menuVisible"], false) << s3.dump(2);
    EXPECT_EQ(s3["paused"], false);
    EXPECT_EQ(s3["gameMode"], "Regular");
    EXPECT_EQ(s3["currentWave"], 0);
    EXPECT_EQ(s3["startingWave"], 0);
    EXPECT_EQ(s3["checkpointWave"], 0);
    EXPECT_EQ(s3["popups"], json::array());
    ASSERT_TRUE(s3["touchTargets"].contains("pause")) << s3.dump(2);
    const json pauseButton = s3["touchTargets"]["pause"];

    // The pause button stops the game under its popup: nothing moves while it shows, and a
    // swipe across the field under the popup cuts nothing.
    tap(9.0, pauseButton);
    Run paused = runTo(9.5, "loop-3-pause.png");
    json& s4 = paused.state;
    EXPECT_EQ(s4["paused"], true) << s4.dump(2);
    EXPECT_EQ(s4["popups"], json::array({"pause"}));
    EXPECT_EQ(s4["lives"], s4["maxLives"]);
    EXPECT_GT(s4["activeHeads"].get<int>(), 0) << "heads should be in flight";
    ASSERT_TRUE(s4["touchTargets"].contains("pauseResume")) << s4.dump(2);
    const json pauseTargets = s4["touchTargets"];
    rake(9.6, 10.4);
    Run stillPaused = runTo(10.45);
    EXPECT_EQ(played(stillPaused.state), played(s4));

    // RESUME: play goes on from where it stood.
    tap(10.5, pauseTargets["pauseResume"]);
    Run resumed = runTo(11.0);
    EXPECT_EQ(resumed.state["paused"], false) << resumed.state.dump(2);
    EXPECT_EQ(resumed.state["popups"], json::array());
    EXPECT_GT(resumed.state["time"].get<double>(), s4["time"].get<double>());

    rake(10.6, 24.0);
    // Wave 0 cleared with swipes, then no more: the heads of wave 1 fall back until the lives
    // are gone. The lose popup stops play, so any later moment shows the same loss.
    Run lost = runTo(LOSE_BY, "loop-4-lose.png");
    ASSERT_EQ(lost.status, 0) << lost.err;
    json& s6 = lost.state;
    EXPECT_EQ(s6["lives"], 0) << s6.dump(2);
    EXPECT_EQ(s6["deaths"], 1) << "one loss, counted once";
    EXPECT_EQ(s6["paused"], true);
    EXPECT_EQ(s6["popups"], json::array({"lose"})) << s6.dump(2);
    EXPECT_EQ(s6["checkpointWave"], 1) << "wave 0 should have been cleared: " << s6.dump(2);
    EXPECT_GE(s6["currentWave"].get<int>(), 1);
    const int finalScore = s6["score"].get<int>();
    EXPECT_GT(finalScore, 0);
    EXPECT_EQ(s6["highScore"], finalScore) << "a first loss sets the high score";
    EXPECT_EQ(s6["highestWaveUnlocked"], 1);
    ASSERT_TRUE(s6["touchTargets"].contains("loseLastCheckpoint")) << s6.dump(2);
    EXPECT_FALSE(s6["touchTargets"].contains("pauseResume"));

    // The popup's dim layer takes every touch: the pause button beneath it does nothing.
    const double t = LOSE_BY;
    tap(t, pauseButton);
    // LAST CHECKPOINT: wave 1 again, with the score and the lives it had there.
    tap(t + 0.5, s6["touchTargets"]["loseLastCheckpoint"]);
    Run restored = runTo(t + 1.4);
    json& s7 = restored.state;
    EXPECT_EQ(s7["popups"], json::array()) << s7.dump(2);
    EXPECT_EQ(s7["paused"], false);
    EXPECT_EQ(s7["menuVisible"], false);
    EXPECT_EQ(s7["currentWave"], s6["checkpointWave"]);
    EXPECT_EQ(s7["checkpointWave"], 1);
    EXPECT_EQ(s7["score"], s6["checkpointScore"]);
    EXPECT_EQ(s7["lives"], s7["maxLives"]);
    EXPECT_EQ(s7["deaths"], 1) << "the loss was counted once";
    EXPECT_EQ(s7["highScore"], finalScore);

    // Pause, then MAIN MENU: the play menu again, the high score on it.
    tap(t + 1.5, pauseButton);
    tap(t + 2.0, pauseTargets["pauseMainMenu"]);
    Run backInMenu = runTo(t + 3.0, "loop-5-menu-again.png");
    json& s8 = backInMenu.state;
    EXPECT_EQ(s8["menuVisible"], true) << s8.dump(2);
    EXPECT_EQ(s8["menuState"], "Play");
    EXPECT_EQ(s8["popups"], json::array());
    EXPECT_EQ(s8["highScore"], finalScore);
    EXPECT_EQ(s8["touchTargets"]["play"], playButton);

    // Into a game once more and out through the pause popup's EXIT: the program ends there, long
    // before the frames it was given, and saves on its way out. Twice, apart: the same seed and
    // the same touches give the same evening, to the last byte of the settings.
    tap(t + 3.0, playButton);
    tap(t + 4.0, pauseButton);
    tap(t + 4.5, pauseTargets["pauseExit"]);
    auto other = std::async(std::launch::async, [&] { return runTo(t + 60.0, "", "again"); });
    Run left = runTo(t + 60.0);
    Run again = other.get();
    ASSERT_EQ(left.status, 0) << left.err;
    EXPECT_LT(left.state["time"].get<double>(), t + 5.0) << left.state.dump(2);
    EXPECT_EQ(left.state["highScore"], finalScore);
    EXPECT_EQ(left.state["highestWaveUnlocked"], 1);
    const std::string settings = dir.readFile("data/Morvek.txt");
    EXPECT_NE(settings.find("High Score: " + std::to_string(finalScore) + "\n"), std::string::npos)
        << settings;
    EXPECT_NE(settings.find("Highest Wave Unlocked: 1\n"), std::string::npos) << settings;

    ASSERT_EQ(again.status, 0) << again.err;
    json a = left.state;
    json b = again.state;
    a.erase("settingsFile");
    b.erase("settingsFile");
    a.erase("memory");  // the process's, not the game's
    b.erase("memory");
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
    EXPECT_EQ(dir.readFile("again/Morvek.txt"), settings);

    // The whole evening as one script, for anyone who wants to watch it in a window.
    std::ofstream(std::string(MORVEK_TEST_OUTPUT_DIR) + "/e2e/menu-loop.txt")
        << "# morvek --size 1024x768 --seed 7 --fixed-dt 0.0166667 --input menu-loop.txt\n"
        << script.str();
}

}  // namespace
