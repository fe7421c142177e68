// What a phone does to the real program: the application events it sends (pushed on SDL's queue
// by the touch script, as the platform would), several fingers at once, the Back key on the
// first screen, and the progress reset that keeps the previous file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using nlohmann::json;

constexpr double FRAME = 1.0 / 60.0;

class MorvekPhoneTest : public ::testing::Test {
protected:
    using Run = morvek_e2e::StateRun;

    // A headless, seeded, fixed-step run with `script` as its touch script.
    Run play(int frames, const std::string& script, std::vector<std::string> extra = {}) {
        const std::string stateFile = dir_.pathOf("state.json");
        std::vector<std::string> args = {
            "--headless", "--assets", MORVEK_ASSETS_DIR,      "--data-dir", dataDir(), "--fixed-dt",
            "0.0166667",  "--frames", std::to_string(frames), "--state",    stateFile, "--seed",
            "5"};
        if (!script.empty()) {
            EXPECT_TRUE(dir_.writeFile("script.txt", script));
            args.insert(args.end(), {"--input", dir_.pathOf("script.txt")});
        }
        args.insert(args.end(), extra.begin(), extra.end());
        return morvek_e2e::runMorvekForState(args, stateFile);
    }

    std::string dataDir() const { return dir_.pathOf("data"); }

    // Where the splash head hangs, to be slashed (it hangs still until it is).
    json splashHead() { return play(30, "").state["touchTargets"]["splashHead"]; }
    std::string settingsText() const { return dir_.readFile("data/Morvek.txt"); }

    // A swipe straight through a point, one move a frame, from `t` on; returns the time after.
    static double swipeThrough(std::ostringstream& script, const json& at, double t,
                               int finger = 0) {
        const double x = at[0].get<double>();
        const double y = at[1].get<double>();
        const std::string id = finger == 0 ? "" : " " + std::to_string(finger);
        script << t << " down " << x - 150 << " " << y << id << "\n";
        for (int i = 1; i <= 6; ++i) {
            script << t + i * FRAME << " move " << x - 150 + 50 * i << " " << y << id << "\n";
        }
        script << t + 7 * FRAME << " up " << x + 150 << " " << y << id << "\n";
        return t + 8 * FRAME;
    }

    static double tap(std::ostringstream& script, const json& at, double t) {
        script << t << " down " << at[0] << " " << at[1] << "\n";
        script << t + 2 * FRAME << " up " << at[0] << " " << at[1] << "\n";
        return t + 4 * FRAME;
    }

    morvek_test::TemporaryDirectory dir_;
};

// --- the application's lifetime ---------------------------------------------------------------

TEST_F(MorvekPhoneTest, BackgroundStopsTheFramesKeepsTheGameAndWritesOnlyWhatChanged) {
    // A game in progress, sent to the background for a while and brought back.
    const std::string away =
        "1.0 app background\n"
        "1.0 app foreground\n";
    const Run plain = play(120, "", {"--start-wave", "0"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const Run run = play(120, away, {"--start-wave", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The frame in the background did not advance the game.
    EXPECT_EQ(run.state["frame"], 120);
    EXPECT_NEAR(run.state["time"].get<double>(), plain.state["time"].get<double>() - FRAME, 1e-4);
    EXPECT_EQ(run.state["backgroundCalls"], 1);
    EXPECT_EQ(run.state["inBackground"], false);
    // Play goes on where it stopped: not paused, no pause popup.
    EXPECT_EQ(run.state["paused"], false);
    EXPECT_EQ(run.state["popups"], json::array());
    EXPECT_EQ(run.state["currentWave"], 0);

    // A first run has nothing on disk: the background writes the file, before the run ends.
    std::filesystem::remove(dir_.pathOf("data/Morvek.txt"));
    const Run fresh = play(90, away);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_EQ(fresh.state["settingsWrites"], 1) << "written when the game went away";
    const std::string written = settingsText();
    EXPECT_NE(written.find("Sound Enabled"), std::string::npos) << written;

    // Nothing changed since: going away again writes nothing.
    const Run again = play(90, away);
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.state["settingsWrites"], 0);
}

TEST_F(MorvekPhoneTest, TerminatingWritesTheSettingsAndEndsTheRun) {
    const Run run = play(600, "0.5 app terminating\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_LT(run.state["frame"].get<int>(), 60) << "the run ends at once";
    EXPECT_EQ(run.state["settingsWrites"], 1) << "written before the run's own end";
    EXPECT_NE(settingsText().find("High Score"), std::string::npos);
}

// What is dropped is tested through the host in SdlHostLifetimeTest; here the program takes the
// warning and plays on as if nothing happened (every picture on screen is still in use).
TEST_F(MorvekPhoneTest, LowMemoryIsTakenAndPlayGoesOnUnchanged) {
    const Run plain = play(90, "", {"--start-wave", "0"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    const Run low = play(90, "1.0 app lowmemory\n", {"--start-wave", "0"});
    ASSERT_EQ(low.status, 0) << low.err;
    EXPECT_EQ(low.state["memoryWarnings"], 1);
    EXPECT_EQ(plain.state["memoryWarnings"], 0);
    EXPECT_EQ(low.state["cachedTextures"], plain.state["cachedTextures"]);
    json a = low.state;
    json b = plain.state;
    for (const char* key : {"memory", "settingsFile", "memoryWarnings"}) {
        a.erase(key);
        b.erase(key);
    }
    EXPECT_EQ(a, b) << "the same play, frame for frame";
}

// --- fingers ----------------------------------------------------------------------------------

struct FingerCase {
    const char* what;
    std::string script;  // "H" stands for the head's x, "V" for its y
    bool cut;            // whether the splash head is slashed (the play menu then shows)
};

// One stroke across the head from 150 left of it to 150 right, in `moves` moves of `perFrame`
// a frame, by `finger`, starting at `t`.
std::string stroke(int finger, double t, int moves = 6, int perFrame = 1) {
    std::ostringstream out;
    const std::string id = finger == 0 ? "" : " " + std::to_string(finger);
    out << t << " down H-150 V" << id << "\n";
    for (int i = 1; i <= moves; ++i) {
        const double at = t + ((i + perFrame - 1) / perFrame) * FRAME;
        out << at << " move H" << (-150 + 300 * i / moves) << " V" << id << "\n";
    }
    out << t + ((moves + perFrame - 1) / perFrame + 1) * FRAME << " up H+150 V" << id << "\n";
    return out.str();
}

std::string placed(std::string script, double x, double y) {
    std::string out;
    std::istringstream lines(script);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string word;
        std::string text;
        while (fields >> word) {
            if (word[0] == 'H' || word[0] == 'V') {
                const double base = word[0] == 'H' ? x : y;
                word = std::to_string(base + (word.size() > 1 ? std::stod(word.substr(1)) : 0.0));
            }
            text += (text.empty() ? "" : " ") + word;
        }
        out += text + "\n";
    }
    return out;
}

// Sorted by time, as a script must be.
std::string merged(const std::string& a, const std::string& b) {
    std::vector<std::pair<double, std::string>> lines;
    for (const std::string* text : {&a, &b}) {
        std::istringstream in(*text);
        std::string line;
        while (std::getline(in, line)) {
            lines.emplace_back(std::stod(line), line);
        }
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    std::string out;
    for (const auto& [time, line] : lines) {
        out += line + "\n";
    }
    return out;
}

TEST_F(MorvekPhoneTest, ASecondFingerNeverDrivesTheBladeNorDisturbsTheFirstOnesStroke) {
    const FingerCase cases[] = {
        {"the mouse alone", stroke(0, 0.5), true},
        {"a finger alone", stroke(1, 0.5), true},
        {"another finger alone", stroke(3, 0.5), true},
        {"a finger at 240 moves a second (four a frame)", stroke(1, 0.5, 12, 4), true},
        // Four moves in one frame bending through the head: the line between the frame's ends
        // passes 200 points below it, so only cutting along each move slashes it.
        {"a curve at four moves a frame through the head between two frame ends",
         "0.5 down H-200 V-200 1\n"
         "0.52 move H-100 V-100 1\n0.52 move H V 1\n0.52 move H+100 V-100 1\n"
         "0.52 move H+200 V-200 1\n0.6 up H+200 V-200 1\n",
         true},
        {"a second finger swipes while the first rests away from the head",
         merged("0.4 down 100 600 1\n1.0 up 100 600 1\n", stroke(2, 0.5)), false},
        {"a second finger taps in the middle of the first one's stroke",
         merged(stroke(1, 0.5, 12), "0.55 down 100 600 2\n0.6 move 120 620 2\n0.62 up 120 620 2\n"),
         true},
        {"a second finger goes down before the stroke and lifts in its middle",
         merged(stroke(1, 0.5, 12), "0.45 down 700 600 2\n0.6 up 700 600 2\n"), false},
        {"the mouse rests while a finger swipes",
         merged("0.4 down 100 600\n1.0 up 100 600\n", stroke(1, 0.5)), false},
        {"a finger swipes while the mouse taps away from the head",
         merged(stroke(1, 0.5, 12), "0.55 down 100 600\n0.6 up 100 600\n"), true},
    };
    const json head = splashHead();
    ASSERT_TRUE(head.is_array());
    for (const FingerCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = placed(c.script, head[0], head[1]);
        const Run run = play(90, script);
        ASSERT_EQ(run.status, 0) << run.err << script;
        EXPECT_EQ(run.state["menuState"], c.cut ? "Play" : "Main") << script;
    }
}

TEST_F(MorvekPhoneTest, FingersAreRecordedWithTheirNumberAndReplayToTheSameState) {
    const json head = splashHead();
    ASSERT_TRUE(head.is_array());
    // Finger 2 slashes the splash head while the mouse and finger 5 come and go.
    const std::string script = placed(
        merged(stroke(2, 0.5, 12),
               "0.55 down 100 600 5\n0.58 move 150 620 5\n0.6 down 300 300\n0.62 up 300 300\n"
               "0.7 up 150 620 5\n"),
        head[0], head[1]);
    ASSERT_TRUE(dir_.writeFile("fingers.txt", script));
    const Run recorded = play(
        90, "", {"--input", dir_.pathOf("fingers.txt"), "--record", dir_.pathOf("session.txt")});
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    const std::string recording = dir_.readFile("session.txt");
    EXPECT_NE(recording.find(" down 100.000 600.000 5\n"), std::string::npos) << recording;
    EXPECT_NE(recording.find(" 2\n"), std::string::npos) << recording;
    // The mouse keeps the old form, without a number (it lands on whole window pixels).
    bool mouseLine = false;
    std::istringstream lines(recording);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        std::string word;
        while (fields >> word) {
            words.push_back(word);
        }
        mouseLine =
            mouseLine || (words.size() == 4 && words[0].rfind("0.6", 0) == 0 && words[1] == "down");
    }
    EXPECT_TRUE(mouseLine) << recording;

    const Run replayed =
        play(90, "", {"--input", dir_.pathOf("session.txt"), "--record", dir_.pathOf("again.txt")});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    auto events = [](const std::string& text) { return text.substr(text.find("\n0")); };
    EXPECT_EQ(events(dir_.readFile("again.txt")), events(recording));
    EXPECT_EQ(replayed.state["menuState"], "Play");
    json a = recorded.state;
    json b = replayed.state;
    a.erase("memory");
    b.erase("memory");
    EXPECT_EQ(a, b);
}

// --- Back on the first screen ---------------------------------------------------------------

TEST_F(MorvekPhoneTest, BackOnTheSplashScreenLeavesTheGameAndSaves) {
    for (const char* key : {"escape", "back"}) {
        SCOPED_TRACE(key);
        std::filesystem::remove(dir_.pathOf("data/Morvek.txt"));
        const Run run = play(600, std::string("0.5 key ") + key + "\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_LT(run.state["frame"].get<int>(), 40) << "left at the key";
        EXPECT_NE(settingsText().find("Sound Enabled"), std::string::npos) << "saved on leaving";
    }
    // In play the key pauses instead, and the run goes on.
    const Run inPlay = play(90, "0.5 key back\n", {"--start-wave", "0"});
    ASSERT_EQ(inPlay.status, 0) << inPlay.err;
    EXPECT_EQ(inPlay.state["frame"], 90);
    EXPECT_EQ(inPlay.state["paused"], true);
    EXPECT_EQ(inPlay.state["popups"], json::array({"pause"}));
}

// --- a reset that can be undone by hand ------------------------------------------------------

TEST_F(MorvekPhoneTest, ResetProgressKeepsThePreviousFileBesideTheSettings) {
    ASSERT_TRUE(dir_.writeFile("data/Morvek.txt",
                               "[User Data]\nEquipped Weapon: Ice Blade\nHigh Score: 42\n\n"
                               "[Obtained Items]\nHighest Wave Unlocked: 7\nIce Blade: true\n"));
    // The file as the game writes it (the run saves on leaving).
    ASSERT_EQ(play(10, "").status, 0);
    const std::string before = settingsText();
    ASSERT_NE(before.find("Highest Wave Unlocked: 7"), std::string::npos) << before;

    // Where the buttons are, one screen after the other.
    const json head = splashHead();
    ASSERT_TRUE(head.is_array());
    std::ostringstream script;
    swipeThrough(script, head, 0.5);
    json targets = play(70, script.str()).state["touchTargets"];
    ASSERT_TRUE(targets.contains("options")) << targets;
    tap(script, targets["options"], 1.2);
    targets = play(90, script.str()).state["touchTargets"];
    ASSERT_TRUE(targets.contains("optionsReset")) << targets;
    const json reset = targets["optionsReset"];
    const json close = targets["optionsClose"];
    ASSERT_EQ(settingsText(), before) << "looking around changed nothing";

    // RESET PROGRESS, then the close button, which writes the file.
    tap(script, reset, 1.6);
    tap(script, close, 2.0);
    const Run run = play(150, script.str());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.state["highestWaveUnlocked"], 0);
    EXPECT_EQ(run.state["obtainedItems"], json::array());
    const std::string after = settingsText();
    EXPECT_NE(after.find("Highest Wave Unlocked: 0"), std::string::npos) << after;
    EXPECT_NE(after.find("Equipped Weapon: Dagger"), std::string::npos) << after;
    EXPECT_NE(after.find("High Score: 42"), std::string::npos) << "the score is not progress";
    EXPECT_EQ(dir_.readFile("data/Morvek.txt.before-reset"), before) << "the previous file, whole";

    // A second reset, with nothing left to lose, keeps the copy of the first.
    const Run again = play(150, script.str());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir_.readFile("data/Morvek.txt.before-reset"), before);

    // Put back by hand, the copy restores everything.
    std::filesystem::rename(dir_.pathOf("data/Morvek.txt.before-reset"),
                            dir_.pathOf("data/Morvek.txt"));
    const Run restored = play(10, "");
    EXPECT_EQ(restored.state["highestWaveUnlocked"], 7);
    EXPECT_EQ(restored.state["equippedWeapon"], "Ice Blade");
}

}  // namespace
