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
// One run plays the whole evening and writes its state at the end of every phase (--state-at),
// as the same seed and fixed step give the same frames as a run stopped there. The touches go
// where the buttons of a 1024 x 768 screen are; the state before each press must show the
// button there.

namespace {

using morvek_e2e::runMorvek;
using nlohmann::json;

constexpr double FRAME = 1.0 / 60.0;
constexpr double WIDTH = 1024.0;
constexpr double HEIGHT = 768.0;
// By then the swipe-less run of wave 1 has lost (the lose popup then holds play still).
constexpr double LOSE_BY = 45.0;

// Where the script presses, in design points: the middles of the buttons at 1024 x 768.
struct Point {
    double x;
    double y;
};
constexpr Point SPLASH_HEAD{870.4, 115.2};
constexpr Point PLAY{784.0, 68.0};
constexpr Point PAUSE{55.0, 723.0};
constexpr Point PAUSE_RESUME{512.0, 602.0};
constexpr Point PAUSE_MAIN_MENU{512.0, 276.5};
constexpr Point PAUSE_EXIT{512.0, 166.0};
constexpr Point LOSE_LAST_CHECKPOINT{512.0, 342.0};

class MorvekMenuLoopTest : public ::testing::Test {
protected:
    MorvekMenuLoopTest() { script_.precision(10); }

    struct Run {
        int status = -1;
        std::string err;
        json state;  // at the end
    };

    static int framesOf(double seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }

    // The script, run for `seconds` of play from a fresh data directory `data`, writing the
    // state after each of `phases` (seconds) too, with its frame when `screenshot` is named
    // (build/test-output/e2e/`screenshot` with -FRAME before the extension).
    Run runTo(double seconds, const std::vector<double>& phases, const std::string& data,
              const std::string& screenshot = "") {
        const std::string scriptFile = dir_.pathOf(data + "-script.txt");
        const std::string stateFile = dir_.pathOf(data + "-state.json");
        EXPECT_TRUE(dir_.writeFile(data + "-script.txt", "# menu loop\n" + script_.str()));
        std::filesystem::remove_all(dir_.pathOf(data));
        std::vector<std::string> args = {"--headless", "--assets", MORVEK_ASSETS_DIR};
        args.insert(args.end(), {"--size", "1024x768", "--fixed-dt", "0.0166667", "--seed", "7"});
        args.insert(args.end(), {"--data-dir", dir_.pathOf(data), "--input", scriptFile});
        args.insert(args.end(), {"--frames", std::to_string(framesOf(seconds))});
        args.insert(args.end(), {"--state", stateFile});
        if (!phases.empty()) {
            std::string frames;
            for (const double phase : phases) {
                frames += (frames.empty() ? "" : ",") + std::to_string(framesOf(phase));
            }
            args.insert(args.end(), {"--state-at", frames});
        }
        if (!screenshot.empty()) {
            const std::string folder = std::string(MORVEK_TEST_OUTPUT_DIR) + "/e2e";
            std::filesystem::create_directories(folder);
            args.insert(args.end(), {"--screenshot", folder + "/" + screenshot});
        }
        const auto result = runMorvek(args);
        Run run;
        run.status = result.status;
        run.err = result.err;
        run.state = readState(stateFile);
        return run;
    }

    // The state the run into `data` wrote after `seconds` of play.
    json stateAfter(double seconds, const std::string& data = "data") {
        return readState(
            dir_.pathOf(data + "-state-" + std::to_string(framesOf(seconds)) + ".json"));
    }

    static json readState(const std::string& path) {
        std::ifstream file(path);
        json state = file ? json::parse(file, nullptr, false) : json();
        if (!state.is_object()) {
            ADD_FAILURE() << "no state in " << path;
            state = json::object();
        }
        return state;
    }

    // The state shows the button `name` where the script presses it (within a point: the
    // layout is float arithmetic).
    static void expectTargetAt(const json& state, const char* name, const Point& point) {
        const json& targets = state["touchTargets"];
        if (!targets.contains(name)) {
            ADD_FAILURE() << "no " << name << " on screen: " << state.dump(2);
            return;
        }
        const double x = targets[name][0].get<double>();
        const double y = targets[name][1].get<double>();
        EXPECT_TRUE(std::abs(x - point.x) <= 1.0 && std::abs(y - point.y) <= 1.0)
            << name << " is at (" << x << ", " << y << "); the script presses (" << point.x << ", "
            << point.y << ")";
    }

    // A press and release on a point, two frames apart.
    void tap(double time, const Point& point) {
        script_ << time << " down " << point.x << " " << point.y << "\n";
        script_ << time + 2 * FRAME << " up " << point.x << " " << point.y << "\n";
    }

    // A straight swipe in `moves` steps, one a frame; returns when the finger lifts.
    double swipe(double time, double x0, double y0, double x1, double y1, int moves = 6) {
        script_ << time << " down " << x0 << " " << y0 << "\n";
        for (int i = 1; i <= moves; ++i) {
            const double t = static_cast<double>(i) / moves;
            script_ << time + i * FRAME << " move " << x0 + (x1 - x0) * t << " "
                    << y0 + (y1 - y0) * t << "\n";
        }
        script_ << time + (moves + 1) * FRAME << " up " << x1 << " " << y1 << "\n";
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

    std::ostringstream script_;
    morvek_test::TemporaryDirectory dir_;
};

TEST_F(MorvekMenuLoopTest, SplashToPlayPauseLossCheckpointMenuAndExit) {
    // The evening's touches; the state is read at the end of each phase (the times below).
    const double t = LOSE_BY;
    // A tap on the splash head does not cut it; a swipe across it does, and the play menu
    // follows.
    tap(1.0, SPLASH_HEAD);
    swipe(2.0, SPLASH_HEAD.x - 150.0, SPLASH_HEAD.y - 20.0, SPLASH_HEAD.x + 150.0,
          SPLASH_HEAD.y + 20.0);
    tap(4.0, PLAY);   // SAVE THE WORLD
    tap(9.0, PAUSE);  // the pause popup, then a rake under it that must cut nothing
    rake(9.6, 10.4);
    tap(10.5, PAUSE_RESUME);
    // Wave 0 cleared with swipes, then no more: the heads of wave 1 fall back until the lives
    // are gone.
    rake(10.6, 24.0);
    // The popup's dim layer takes every touch: the pause button beneath it does nothing. Then
    // LAST CHECKPOINT.
    tap(t, PAUSE);
    tap(t + 0.5, LOSE_LAST_CHECKPOINT);
    // Pause, then MAIN MENU.
    tap(t + 1.5, PAUSE);
    tap(t + 2.0, PAUSE_MAIN_MENU);
    // Into a game once more and out through the pause popup's EXIT: the program ends there, long
    // before the frames it was given, and saves on its way out.
    tap(t + 3.0, PLAY);
    tap(t + 4.0, PAUSE);
    tap(t + 4.5, PAUSE_EXIT);
    const std::vector<double> phases = {1.0, 1.8, 4.0, 9.0, 9.5, 10.45, 11.0, t, t + 1.4, t + 3.0};

    // Twice, apart and at once: the same seed and the same touches give the same evening, to the
    // last byte of the settings.
    auto other = std::async(std::launch::async, [&] { return runTo(t + 60.0, {}, "again"); });
    Run left = runTo(t + 60.0, phases, "data", "loop.png");
    Run again = other.get();
    ASSERT_EQ(left.status, 0) << left.err;

    // The splash screen waits for its head to be slashed.
    json s1 = stateAfter(1.0);
    EXPECT_EQ(s1["menuVisible"], true);
    EXPECT_EQ(s1["menuState"], "Main");
    EXPECT_EQ(s1["gameMode"], nullptr);
    expectTargetAt(s1, "splashHead", SPLASH_HEAD);
    EXPECT_FALSE(s1["touchTargets"].contains("play")) << "no play button on the splash";
    // At the bottom right, where the splash's slash mark points.
    const json head = s1["touchTargets"].value("splashHead", json::array({0.0, HEIGHT}));
    EXPECT_GT(head[0].get<double>(), WIDTH * 0.5);
    EXPECT_LT(head[1].get<double>(), HEIGHT * 0.5);

    const json tapped = stateAfter(1.8);
    EXPECT_EQ(tapped["menuState"], "Main") << tapped.dump(2);
    json s2 = stateAfter(4.0);
    EXPECT_EQ(s2["menuVisible"], true);
    EXPECT_EQ(s2["menuState"], "Play") << s2.dump(2);
    EXPECT_EQ(s2["gameMode"], nullptr);
    expectTargetAt(s2, "play", PLAY);

    // SAVE THE WORLD: a fresh player starts at wave 0.
    json s3 = stateAfter(9.0);
    EXPECT_EQ(s3["menuVisible"], false) << s3.dump(2);
    EXPECT_EQ(s3["paused"], false);
    EXPECT_EQ(s3["gameMode"], "Regular");
    EXPECT_EQ(s3["currentWave"], 0);
    EXPECT_EQ(s3["startingWave"], 0);
    EXPECT_EQ(s3["checkpointWave"], 0);
    EXPECT_EQ(s3["popups"], json::array());
    expectTargetAt(s3, "pause", PAUSE);

    // The pause button stops the game under its popup: nothing moves while it shows, and a
    // swipe across the field under the popup cuts nothing.
    json s4 = stateAfter(9.5);
    EXPECT_EQ(s4["paused"], true) << s4.dump(2);
    EXPECT_EQ(s4["popups"], json::array({"pause"}));
    EXPECT_EQ(s4["lives"], s4["maxLives"]);
    EXPECT_GT(s4["activeHeads"].get<int>(), 0) << "heads should be in flight";
    expectTargetAt(s4, "pauseResume", PAUSE_RESUME);
    expectTargetAt(s4, "pauseMainMenu", PAUSE_MAIN_MENU);
    expectTargetAt(s4, "pauseExit", PAUSE_EXIT);
    const json stillPaused = stateAfter(10.45);
    EXPECT_EQ(played(stillPaused), played(s4));

    // RESUME: play goes on from where it stood.
    const json resumed = stateAfter(11.0);
    EXPECT_EQ(resumed["paused"], false) << resumed.dump(2);
    EXPECT_EQ(resumed["popups"], json::array());
    EXPECT_GT(resumed["time"].get<double>(), s4["time"].get<double>());

    // The lose popup stops play, so any later moment shows the same loss.
    json s6 = stateAfter(LOSE_BY);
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
    expectTargetAt(s6, "loseLastCheckpoint", LOSE_LAST_CHECKPOINT);
    EXPECT_FALSE(s6["touchTargets"].contains("pauseResume"));

    // LAST CHECKPOINT: wave 1 again, with the score and the lives it had there.
    json s7 = stateAfter(t + 1.4);
    EXPECT_EQ(s7["popups"], json::array()) << s7.dump(2);
    EXPECT_EQ(s7["paused"], false);
    EXPECT_EQ(s7["menuVisible"], false);
    EXPECT_EQ(s7["currentWave"], s6["checkpointWave"]);
    EXPECT_EQ(s7["checkpointWave"], 1);
    EXPECT_EQ(s7["score"], s6["checkpointScore"]);
    EXPECT_EQ(s7["lives"], s7["maxLives"]);
    EXPECT_EQ(s7["deaths"], 1) << "the loss was counted once";
    EXPECT_EQ(s7["highScore"], finalScore);
    expectTargetAt(s7, "pause", PAUSE);

    // Pause, then MAIN MENU: the play menu again, the high score on it.
    json s8 = stateAfter(t + 3.0);
    EXPECT_EQ(s8["menuVisible"], true) << s8.dump(2);
    EXPECT_EQ(s8["menuState"], "Play");
    EXPECT_EQ(s8["popups"], json::array());
    EXPECT_EQ(s8["highScore"], finalScore);
    EXPECT_EQ(s8["touchTargets"]["play"], s2["touchTargets"]["play"]);

    // EXIT ended the program long before the frames it was given.
    EXPECT_LT(left.state["time"].get<double>(), t + 5.0) << left.state.dump(2);
    EXPECT_EQ(left.state["highScore"], finalScore);
    EXPECT_EQ(left.state["highestWaveUnlocked"], 1);
    const std::string settings = dir_.readFile("data/Morvek.txt");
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
    EXPECT_EQ(dir_.readFile("again/Morvek.txt"), settings);

    // The whole evening as one script, for anyone who wants to watch it in a window; the frames
    // of its phases are loop-FRAME.png beside it.
    std::ofstream(std::string(MORVEK_TEST_OUTPUT_DIR) + "/e2e/menu-loop.txt")
        << "# morvek --size 1024x768 --seed 7 --fixed-dt 0.0166667 --input menu-loop.txt\n"
        << script_.str();
}

}  // namespace
