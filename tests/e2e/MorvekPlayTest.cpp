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

TEST_F(MorvekPlayTest, AGameStartsAtWaveZeroByItselfAndLeavingSavesTheSettings) {
    const Run run = play(120, {"--seed", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    ASSERT_TRUE(run.state.is_object());
    EXPECT_EQ(run.state["frame"], 120);
    EXPECT_NEAR(run.state["time"].get<double>(), 2.0, 1e-3);
    EXPECT_EQ(run.state["currentWave"], 0);
    EXPECT_EQ(run.state["startingWave"], 0);
    EXPECT_EQ(run.state["gameMode"], "Regular");
    EXPECT_EQ(run.state["paused"], false);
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

}  // namespace
