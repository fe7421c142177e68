#include <gtest/gtest.h>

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
    const std::vector<std::string> options = {"--seed", "77"};
    const Run first = play(900, options, "first");
    const Run second = play(900, options, "second");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    json a = first.state;
    json b = second.state;
    a.erase("settingsFile");  // each run has its own data directory
    b.erase("settingsFile");
    EXPECT_EQ(a, b) << a.dump(2) << "\n---\n" << b.dump(2);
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

}  // namespace
