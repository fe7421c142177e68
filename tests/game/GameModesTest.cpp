/*
 * Checks the translation between mode numbers, display names and leaderboard IDs. Lookups by text
 * go through the same lenient name matching as parsing, and whatever matches no mode ends as
 * Invalid, or as a null leaderboard ID.
 */
#include "game/GameModes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Morvek::GameModes;

TEST(GameModesTest, NamesAndParsing) {
    struct Case {
        const char* text;
        int mode;
    };
    // Outer white space and case are ignored, but the rest must match whole: "WaveZ" fails for
    // want of its inner space and "Regulars" for one letter too many.
    const Case cases[] = {
        {"Regular", GameModes::Regular}, {" wave z\n", GameModes::WaveZ},
        {"WAVE Z", GameModes::WaveZ},    {"WaveZ", GameModes::Invalid},
        {"", GameModes::Invalid},        {"Regulars", GameModes::Invalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GameModes::parseFrom(c.text), c.mode);
        EXPECT_EQ(GameModes::parseFrom(std::string(c.text)), c.mode);
    }
    EXPECT_EQ(GameModes::parseFrom(static_cast<const char*>(nullptr)), GameModes::Invalid);
    EXPECT_STREQ(GameModes::toString(GameModes::Regular), "Regular");
    EXPECT_STREQ(GameModes::toString(GameModes::WaveZ), "Wave Z");
    EXPECT_STREQ(GameModes::toString(2), "Invalid");
    EXPECT_STREQ(GameModes::toString(-1), "Invalid");
}

TEST(GameModesTest, EachModeHasItsOwnLeaderboardOfEighteenCharacters) {
    const char* regular = GameModes::getLeaderboardID(GameModes::Regular);
    const char* waveZ = GameModes::getLeaderboardID(GameModes::WaveZ);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(waveZ, nullptr);
    EXPECT_EQ(std::strlen(regular), 18u);
    EXPECT_EQ(std::strlen(waveZ), 18u);
    EXPECT_STRNE(regular, waveZ);
    EXPECT_STREQ(GameModes::getLeaderboardID("wave z"), waveZ);
    EXPECT_STREQ(GameModes::getLeaderboardID(std::string("Regular")), regular);
    // 2 is the first number past the two modes; it has a name, "Invalid", but no leaderboard.
    EXPECT_EQ(GameModes::getLeaderboardID(2), nullptr);
    EXPECT_EQ(GameModes::getLeaderboardID("Endless"), nullptr);
}

}  // namespace
