/*
 * Runs the real program as a child process and checks what a caller sees: exit status, the two
 * output streams and the files left behind. One test feeds it a table of bad arguments, another
 * asks for the help text, and the last does a short headless run with an unusable sound device.
 * Arguments go to runMorvek, which blocks until the program ends, so the folders can be inspected
 * straight after it returns.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_e2e::runMorvek;

// The error_code overload reports a missing or unreadable folder as no entries instead of
// throwing, so a caller's comparison fails with a readable message. Directory order is
// unspecified: sort the names before comparing more than one.
std::vector<std::string> entriesOf(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// The brackets keep empty arguments visible in a failure message: "--screenshot" with an empty
// value prints as "[--screenshot] [] ".
std::string joined(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) {
        text += "[" + a + "] ";
    }
    return text;
}

TEST(MorvekProgramTest, BadArgumentsExitWithStatusTwoAndOneLineTouchingNothing) {
    morvek_test::TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("data/keep.txt", "x"));
    ASSERT_TRUE(dir.writeFile("bad-input.txt", "0 down 10 10\n0.5 swipe 20 20\n"));
    ASSERT_TRUE(dir.writeFile("a-file", "not a folder"));
    ASSERT_EQ(::mkfifo(dir.pathOf("a-pipe").c_str(), 0600), 0);
    const std::string data = dir.pathOf("data");
    const std::string assets = MORVEK_ASSETS_DIR;
    const struct {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"--frames"}, "--frames needs"},
        {{"--size", "0x0"}, "--size"},
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "1000000001"}, "a whole number of frames from 1 to 1000000000"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--seed", "x"}, "--seed"},
        {{"--assets"}, "--assets needs a folder"},
        {{"--assets", dir.pathOf("no-such-folder")}, "no assets folder"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--input", dir.pathOf("missing.txt")}, "cannot read"},
        {{"--input", dir.path()}, "cannot read"},
        {{"--input", dir.pathOf("bad-input.txt")}, "bad-input.txt:2: expected down, move or up"},
        // A pipe is refused at once, not waited on.
        {{"--input", dir.pathOf("a-pipe")}, "a-pipe: not a regular file"},
        // Found out before the run, not at its end.
        {{"--state", dir.path()}, "cannot write the state file " + dir.path() + ": it is a folder"},
        {{"--state", "/proc/self/state.json"}, "the folder /proc/self cannot be written"},
        {{"--screenshot", data}, ": it is a folder"},
        {{"--record", dir.pathOf("a-pipe")},
         "cannot write the recording " + dir.pathOf("a-pipe") + ": it is not a regular file"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--headless", "--data-dir", data};
        // The cases about --assets bring their own use of the option; adding the good folder as
        // well would put two in one command line.
        if (c.args.front() != "--assets") {
            args.insert(args.end(), {"--assets", assets});
        }
        // The case goes last so that an option lacking its value, such as "--frames", really ends
        // the command line and cannot take a following argument as its value.
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto result = runMorvek(args);
        EXPECT_EQ(result.status, 2) << joined(args) << result.err;
        ASSERT_EQ(result.errLines().size(), 1u) << joined(args) << result.err;
        EXPECT_NE(result.err.find(c.mentions), std::string::npos) << joined(args) << result.err;
        // rfind with position 0 can match only at the start, so this is a prefix check.
        EXPECT_EQ(result.err.rfind("morvek: ", 0), 0u) << result.err;
        EXPECT_EQ(dir.listing(), "a-file a-pipe bad-input.txt data") << joined(args);
        // The listing above covers only the outer folder; this one shows that no settings file was
        // written next to keep.txt.
        EXPECT_EQ(entriesOf(data), std::vector<std::string>{"keep.txt"}) << joined(args);
    }

    // A data directory that cannot be created: its parent is a file.
    const auto result = runMorvek({"--headless", "--assets", assets, "--frames", "1", "--data-dir",
                                   dir.pathOf("a-file/sub")});
    EXPECT_EQ(result.status, 2);
    ASSERT_EQ(result.errLines().size(), 1u) << result.err;
    EXPECT_NE(result.err.find("data directory"), std::string::npos) << result.err;
}

TEST(MorvekProgramTest, HelpListsTheOptionsAndExitsZero) {
    const auto result = runMorvek({"--help"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("--input FILE"), std::string::npos);
    EXPECT_NE(result.out.find("1 <= N <= 1000000000"), std::string::npos)
        << "the limit of --frames";
    EXPECT_TRUE(result.err.empty()) << result.err;
}

// The environment given here selects ALSA with a device that does not exist, so a run that tried
// to open sound could fail or complain on stderr. Thirty frames of 0.0166667 s make about half a
// second of game time.
TEST(MorvekProgramTest, AHeadlessRunNeedsNoSoundDeviceAndPrintsNothing) {
    morvek_test::TemporaryDirectory dir;
    const std::string shot = dir.pathOf("last.png");
    const auto result = runMorvek(
        {"--headless", "--assets", MORVEK_ASSETS_DIR, "--data-dir", dir.path(), "--frames", "30",
         "--fixed-dt", "0.0166667", "--seed", "7", "--screenshot", shot},
        {"SDL_AUDIODRIVER=alsa", "AUDIODEV=/dev/no-such-device"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.err.empty()) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace
