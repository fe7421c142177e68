/*
 * Checks how command line arguments become an options object, and that bad input is refused with a
 * short error. The tests go through a small helper that builds argv from strings and calls
 * CommandLine::parse, which reports success as a bool and fills the options or the error. Tables
 * hold the refused arguments and the file names made for numbered frames. The last test compares
 * the help text with a list of options.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morvek_desktop::CommandLine;
using morvek_desktop::MorvekOptions;

// Builds the argument array as main would receive it, with a program name first because parsing
// starts after argv[0]. The name is inserted before the pointers are collected, since an insertion
// can move the strings and leave earlier c_str() pointers dangling. args is a copy owned by this
// call, so the pointers stay valid until parse returns. The array has no closing null pointer; the
// count alone marks its end.
bool parse(std::vector<std::string> args, MorvekOptions& options, std::string& error) {
    args.insert(args.begin(), "morvek");
    std::vector<const char*> argv;
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    return CommandLine::parse(static_cast<int>(argv.size()), argv.data(), options, error);
}

// Gives the options values that differ from their defaults, so one that is ignored or stored in
// the wrong field shows up. The seed 4294967295 is the largest 32-bit unsigned value, and 21 is
// the highest start wave accepted; the next number up is refused for both in the table further
// down.
TEST(CommandLineTest, EveryOptionIsReadIntoItsPlace) {
    MorvekOptions o;
    std::string error;
    ASSERT_TRUE(parse({"--headless",   "--frames",   "600",          "--fixed-dt",
                       "0.0166667",    "--size",     "800x600",      "--fullscreen",
                       "--screenshot", "shot.png",   "--assets",     "a",
                       "--data-dir",   "d",          "--input",      "in.txt",
                       "--seed",       "4294967295", "--no-vsync",   "--verbose",
                       "--state",      "s.json",     "--start-wave", "21",
                       "--renderer",   "sdl"},
                      o, error))
        << error;
    EXPECT_TRUE(o.host.headless);
    EXPECT_EQ(o.host.frames, 600);
    EXPECT_FLOAT_EQ(o.host.fixedDt, 0.0166667f);
    EXPECT_EQ(o.host.width, 800);
    EXPECT_EQ(o.host.height, 600);
    EXPECT_TRUE(o.host.fullscreen);
    EXPECT_EQ(o.host.screenshot, "shot.png");
    EXPECT_EQ(o.assetsDir, "a");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.inputFile, "in.txt");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 4294967295u);
    EXPECT_FALSE(o.host.vsync);
    EXPECT_TRUE(o.host.verbose);
    EXPECT_EQ(o.stateFile, "s.json");
    ASSERT_TRUE(o.startWave.has_value());
    EXPECT_EQ(*o.startWave, 21);
    EXPECT_EQ(o.host.renderer, engine::SdlHost::RendererChoice::Sdl);
    // Autoplay is left out of the long command line because it cannot be combined with --input, so
    // it is parsed on its own below.
    EXPECT_FALSE(o.autoplay.has_value());
    MorvekOptions bot;
    ASSERT_TRUE(parse({"--autoplay"}, bot, error));
    // Without a value the skill is 0.8. The fallback of -1 lies outside the range 0 to 1, so a
    // missing value fails the comparison and an empty optional is not read.
    EXPECT_FLOAT_EQ(bot.autoplay.value_or(-1.0f), 0.8f);
    ASSERT_TRUE(parse({"--autoplay=0.25"}, bot, error));
    EXPECT_FLOAT_EQ(bot.autoplay.value_or(-1.0f), 0.25f);
    EXPECT_FALSE(o.help);

    MorvekOptions defaults;
    ASSERT_TRUE(parse({}, defaults, error));
    EXPECT_FALSE(defaults.host.headless);
    // The defaults -1 for frames and 0 for the fixed step mean that nothing was set. Neither can
    // be typed as an argument, because parse refuses --frames -1 and --fixed-dt 0, so they cannot
    // be confused with a user's choice.
    EXPECT_EQ(defaults.host.frames, -1);
    EXPECT_EQ(defaults.host.fixedDt, 0.0f);
    EXPECT_FALSE(defaults.seed.has_value());
    EXPECT_FALSE(defaults.startWave.has_value());
    EXPECT_TRUE(defaults.dataDir.empty());
    EXPECT_FLOAT_EQ(defaults.host.maxDeltaTime, CommandLine::MAX_FIXED_DT);
}

TEST(CommandLineTest, MalformedArgumentsAreRefusedWithALineNamingThem) {
    // The rows cover missing values, trailing characters such as 12x, numbers out of range or too
    // large for their type, and options that conflict or depend on each other. An option name is
    // not taken as a file or folder, so --data-dir --headless reports a missing folder. Rows with
    // a quoted fragment expect the error to repeat the rejected text as typed.
    const struct {
        std::vector<std::string> args;
        const char* mentions;  // the error names the argument
    } cases[] = {
        {{"--bogus"}, "unknown argument --bogus"},
        {{"extra"}, "unknown argument extra"},
        {{"--frames"}, "--frames needs"},
        {{"--frames", "-1"}, "\"-1\""},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames", "12x"}, "\"12x\""},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--fixed-dt", "nan"}, "\"nan\""},
        {{"--fixed-dt", "inf"}, "\"inf\""},
        {{"--fixed-dt", "0"}, "\"0\""},
        {{"--fixed-dt", "-0.01"}, "\"-0.01\""},
        {{"--fixed-dt", "0.5"}, "at most 0.1"},
        {{"--size", "0x0"}, "\"0x0\""},
        {{"--size", "640"}, "\"640\""},
        {{"--size", "640x480x2"}, "--size"},
        {{"--size", "x480"}, "--size"},
        {{"--seed", "-3"}, "\"-3\""},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--assets"}, "--assets needs a folder"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--data-dir", "--headless"}, "--data-dir needs a folder"},
        {{"--input"}, "--input needs a file name"},
        {{"--state"}, "--state needs a file name"},
        {{"--record", "--headless"}, "--record needs a file name"},
        {{"--start-wave", "22"}, "\"22\""},
        {{"--start-wave", "-1"}, "\"-1\""},
        {{"--renderer", "vulkan"}, "\"vulkan\""},
        {{"--autoplay=1.5"}, "--autoplay needs a skill from 0 to 1 (got \"1.5\")"},
        {{"--autoplay=nan"}, "\"nan\""},
        {{"--autoplay="}, "--autoplay needs a skill"},
        {{"--autoplay", "--input", "x.txt"}, "cannot be used together"},
        {{"--state", "s.json", "--state-at"}, "--state-at needs frame numbers"},
        {{"--state", "s.json", "--state-at", "0"}, "\"0\""},
        {{"--state", "s.json", "--state-at", "60,"}, "\"60,\""},
        {{"--state", "s.json", "--state-at", "60,,120"}, "\"60,,120\""},
        {{"--state", "s.json", "--state-at", "-5"}, "--state-at needs frame numbers"},
        {{"--state", "s.json", "--state-at", "60;120"}, "\"60;120\""},
        {{"--state-at", "60"}, "--state-at needs --state FILE"},
    };
    for (const auto& c : cases) {
        MorvekOptions o;
        std::string error;
        std::string joined;
        for (const auto& a : c.args) {
            // The brackets keep an empty argument visible in a failure message: --assets with an
            // empty value prints as [--assets][].
            joined += "[" + a + "]";
        }
        EXPECT_FALSE(parse(c.args, o, error)) << joined;
        // Only a fragment has to appear, so the rest of the wording may change without breaking
        // the test.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << joined << " -> " << error;
        // The error must stay on one line, so parse may not end it with a line break of its own.
        EXPECT_EQ(error.find('\n'), std::string::npos) << joined << " -> " << error;
    }
}

TEST(CommandLineTest, StateDumpFramesAreSortedOnceAndNamedBesideTheStateFile) {
    MorvekOptions o;
    std::string error;
    // The list is out of order and names 60 twice; 600,60,240,60 becomes 60, 240, 600.
    ASSERT_TRUE(parse({"--state", "s.json", "--state-at", "600,60,240,60"}, o, error)) << error;
    EXPECT_EQ(o.stateAt, (std::vector<int>{60, 240, 600}));
    MorvekOptions none;
    ASSERT_TRUE(parse({"--state", "s.json"}, none, error)) << error;
    EXPECT_TRUE(none.stateAt.empty());

    // The frame number goes before the last dot of the file name, so a.b.json becomes a.b-60.json.
    // Without an extension it goes at the end. Only the part after the last slash is searched for
    // the dot, or run.v2 would be split.
    const struct {
        const char* file;
        const char* named;
    } names[] = {
        {"out/state.json", "out/state-60.json"},
        {"state", "state-60"},
        {"/tmp/run.v2/shot.png", "/tmp/run.v2/shot-60.png"},  // the folder's dot is no extension
        {"a.b.json", "a.b-60.json"},
    };
    for (const auto& n : names) {
        EXPECT_EQ(CommandLine::atFrame(n.file, 60), n.named) << n.file;
    }
}

TEST(CommandLineTest, HelpListsEveryOptionWithItsDefault) {
    MorvekOptions o;
    std::string error;
    // Asking for help counts as a successful parse that sets a flag. The text itself comes from
    // usage(), which needs no parsed options.
    ASSERT_TRUE(parse({"--help"}, o, error));
    EXPECT_TRUE(o.help);
    const std::string usage = CommandLine::usage();
    for (const char* option :
         {"--headless", "--frames", "--fixed-dt", "--size", "--fullscreen", "--screenshot",
          "--assets", "--data-dir", "--seed", "--input", "--no-vsync", "--verbose", "--help",
          "--state", "--state-at", "--start-wave", "--renderer", "default 1280x720"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
