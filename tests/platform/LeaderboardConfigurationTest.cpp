/*
 * Checks that a text file can replace the leaderboard identifiers GameModes hands out, and which
 * contents leave the defaults in place. Each test writes its text into a temporary directory, has
 * LeaderboardConfiguration read it and then asks GameModes for the result. The identifiers outlive
 * a single test, so the fixture resets them after each one.
 */
#include "platform/LeaderboardConfiguration.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/FileUtils.h"
#include "game/GameModes.h"
#include "support/TemporaryDirectory.h"

namespace {

using Morvek::GameModes;
using Morvek::LeaderboardConfiguration;

class LeaderboardConfigurationTest : public ::testing::Test {
protected:
    void TearDown() override { LeaderboardConfiguration::reset(); }

    bool readText(const std::string& text) {
        // A failed write is reported here by itself, so it is not mistaken for a file the reader
        // refused.
        EXPECT_TRUE(dir_.writeFile(LeaderboardConfiguration::FILE_NAME, text));
        return LeaderboardConfiguration::readFrom(dir_.pathOf(LeaderboardConfiguration::FILE_NAME));
    }

    morvek_test::TemporaryDirectory dir_;
};

TEST_F(LeaderboardConfigurationTest, OurOwnIdentifiersWithoutAFile) {
    EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::Regular), "MRVK-LB-REGULAR-01");
    EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::WaveZ), "MRVK-LB-WAVE-Z-001");
    EXPECT_STREQ(GameModes::getLeaderboardID("wave z"), "MRVK-LB-WAVE-Z-001");
    // An index that belongs to no mode gives null rather than some default identifier.
    EXPECT_EQ(GameModes::getLeaderboardID(2), nullptr);
    EXPECT_FALSE(LeaderboardConfiguration::readFrom(dir_.pathOf("absent.cfg")));
    EXPECT_FALSE(LeaderboardConfiguration::readFrom(static_cast<const char*>(nullptr)));
    EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::Regular), "MRVK-LB-REGULAR-01");
}

TEST_F(LeaderboardConfigurationTest, TheFileNamesEachModesIdentifier) {
    // The modes stand in another order than they are asked for, so each identifier must follow the
    // mode named above it. The blanks around the second identifier are dropped, and the comment
    // before the header is skipped.
    ASSERT_TRUE(
        readText("// the service's identifiers\n"
                 "Leaderboard Definition File 1\n"
                 "Game Mode: wave z\n"
                 "Leaderboard ID:  CgkIzZ-service-0002 \n"
                 "Game Mode: Regular\n"
                 "Leaderboard ID: CgkIzZ-service-0001\n"));
    EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::Regular), "CgkIzZ-service-0001");
    EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::WaveZ), "CgkIzZ-service-0002");
    LeaderboardConfiguration::reset();
    EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::WaveZ), "MRVK-LB-WAVE-Z-001");
}

TEST_F(LeaderboardConfigurationTest, WhatCannotBeUsedKeepsTheDefault) {
    // read is what readFrom() should answer. The wrong header alone makes it false; a file with an
    // unusable entry still counts as read and leaves the identifier alone.
    struct Case {
        const char* name;
        std::string text;
        bool read;
        const char* regular;
    };
    const Case cases[] = {
        {"another header",
         "Sound Group Collection Definition File 1\nGame Mode: Regular\n"
         "Leaderboard ID: OTHER\n",
         false, "MRVK-LB-REGULAR-01"},
        {"unknown mode", "Leaderboard Definition File 1\nGame Mode: Hard\nLeaderboard ID: X1\n",
         true, "MRVK-LB-REGULAR-01"},
        {"no mode", "Leaderboard Definition File 1\nLeaderboard ID: X1\n", true,
         "MRVK-LB-REGULAR-01"},
        {"blank in the identifier",
         "Leaderboard Definition File 1\nGame Mode: Regular\nLeaderboard ID: two words\n", true,
         "MRVK-LB-REGULAR-01"},
        {"empty identifier", "Leaderboard Definition File 1\nGame Mode: Regular\nLeaderboard ID:\n",
         true, "MRVK-LB-REGULAR-01"},
        {"identifier too long",
         "Leaderboard Definition File 1\nGame Mode: Regular\nLeaderboard ID: " +
             std::string(65, 'A') + "\n",
         true, "MRVK-LB-REGULAR-01"},
        {"second identifier without its mode",
         "Leaderboard Definition File 1\nGame Mode: Regular\nLeaderboard ID: FIRST\n"
         "Leaderboard ID: SECOND\n",
         true, "FIRST"},
    };
    // The rows run without a reset between them, so the one that changes an identifier stands
    // last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readText(c.text), c.read);
        // In the last row the first identifier uses up its mode line, so the second has no mode to
        // belong to and FIRST stays.
        EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::Regular), c.regular);
        EXPECT_STREQ(GameModes::getLeaderboardID(GameModes::WaveZ), "MRVK-LB-WAVE-Z-001");
    }
}

}  // namespace
