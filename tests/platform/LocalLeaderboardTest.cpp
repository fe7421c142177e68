/*
 * Tests the score boards kept on the device: ranking, the checks on what is submitted, and the
 * text file they are saved in. submit places a score on the board of its identifier and answers
 * its rank from 0, or -1 when it is not kept; writeTo and readFrom carry the boards to a file and
 * back. Reading is tested hardest, because the file may be damaged or edited, and one bad line
 * must not cost the good ones.
 */
#include "platform/LocalLeaderboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace {

using Morvek::LocalLeaderboard;

constexpr const char* REGULAR = "MRVK-LB-REGULAR-01";
constexpr const char* WAVE_Z = "MRVK-LB-WAVE-Z-001";

// "score@date" for each entry, best first: compact enough to compare whole boards.
std::vector<std::string> describe(const std::vector<LocalLeaderboard::Entry>& entries) {
    std::vector<std::string> described;
    for (const LocalLeaderboard::Entry& entry : entries) {
        described.push_back(std::to_string(entry.score) + "@" + entry.date);
    }
    return described;
}

// The ranks follow from the board as it stands at each step. The second 50 meets 80, 50 and goes
// behind its equal, so its rank is 2. When 70 arrives the board is 90, 80, 50, 50, 50, 40, 30, 20,
// 10, 0: it takes rank 2 and the 0 drops out. The later 10 only equals the last entry and gets -1.
TEST(LocalLeaderboardTest, BestFirstEqualScoresInTheOrderMadeAndOnlyTheTenBest) {
    LocalLeaderboard boards;
    struct Submission {
        std::int64_t score;
        const char* date;
        int rank;
    };
    const Submission submissions[] = {
        {50, "2026-01-01", 0},  {80, "2026-01-02", 0},
        {50, "2026-01-03", 2},  {10, "2026-01-04", 3},
        {90, "2026-01-05", 0},  {50, "2026-01-06", 4},
        {20, "2026-01-07", 5},  {30, "2026-01-08", 5},
        {0, "2026-01-09", 8},   {40, "2026-01-10", 5},  // the board is full now
        {0, "2026-01-11", -1},  // equal to the last: whoever was there first stays
        {-1, "2026-01-12", -1}, {70, "2026-01-13", 2},  // pushes the 0 out
        {10, "2026-01-14", -1}, {5'000'000'000LL, "2026-01-15", 0},
    };
    for (const Submission& submission : submissions) {
        SCOPED_TRACE(std::to_string(submission.score) + " on " + submission.date);
        EXPECT_EQ(boards.submit(REGULAR, submission.score, submission.date), submission.rank);
        EXPECT_LE(boards.entriesFor(REGULAR).size(), 10u);
    }
    EXPECT_EQ(describe(boards.entriesFor(REGULAR)),
              (std::vector<std::string>{"5000000000@2026-01-15", "90@2026-01-05", "80@2026-01-02",
                                        "70@2026-01-13", "50@2026-01-01", "50@2026-01-03",
                                        "50@2026-01-06", "40@2026-01-10", "30@2026-01-08",
                                        "20@2026-01-07"}));
    EXPECT_TRUE(boards.entriesFor(WAVE_Z).empty()) << "each identifier has its own board";
}

// The file is made of lines with words split by blanks, and # starts a comment, so an identifier
// with a blank, a line break or a # in front could not be read back. None of the refusals may
// leave an empty board behind either.
TEST(LocalLeaderboardTest, RefusesWhatItCouldNotWriteBack) {
    const std::string longID(LocalLeaderboard::MAXIMUM_ID_LENGTH + 1, 'A');
    struct Refused {
        const char* id;
        std::int64_t score;
        const char* date;
    };
    const Refused refused[] = {
        {nullptr, 1, "2026-01-01"},
        {"", 1, "2026-01-01"},
        {"TWO WORDS", 1, "2026-01-01"},
        {"LINE\nBREAK", 1, "2026-01-01"},
        {"#COMMENT", 1, "2026-01-01"},
        {longID.c_str(), 1, "2026-01-01"},
        {"\xC3\xA9", 1, "2026-01-01"},
        {REGULAR, -5, "2026-01-01"},
        {REGULAR, 1, ""},
        {REGULAR, 1, "2026-13-01"},
        {REGULAR, 1, "2026-00-10"},
        {REGULAR, 1, "2026-01-32"},
        {REGULAR, 1, "26-01-01"},
        {REGULAR, 1, "2026/01/01"},
        {REGULAR, 1, "2026-01-01 "},
    };
    LocalLeaderboard boards;
    for (const Refused& r : refused) {
        SCOPED_TRACE(std::string(r.id == nullptr ? "null" : r.id) + " " + r.date);
        EXPECT_EQ(boards.submit(r.id, r.score, r.date), -1);
    }
    EXPECT_TRUE(boards.getBoards().empty());
}

// The largest 64-bit score is submitted after 120 but written before it: a board goes to the file
// best first, not in the order of submission.
TEST(LocalLeaderboardTest, WritesOneLineAnEntryAndReadsItBack) {
    morvek_test::TemporaryDirectory dir;
    LocalLeaderboard boards;
    boards.submit(REGULAR, 120, "2026-12-24");
    boards.submit(WAVE_Z, 7, "2026-12-23");
    boards.submit(REGULAR, 9'223'372'036'854'775'807LL, "2026-12-25");
    const std::string path = dir.pathOf(LocalLeaderboard::FILE_NAME);
    ASSERT_TRUE(boards.writeTo(path));
    EXPECT_EQ(dir.readFile(LocalLeaderboard::FILE_NAME),
              "# Morvek local leaderboards: identifier, score, date\n"
              "MRVK-LB-REGULAR-01 9223372036854775807 2026-12-25\n"
              "MRVK-LB-REGULAR-01 120 2026-12-24\n"
              "MRVK-LB-WAVE-Z-001 7 2026-12-23\n");
    EXPECT_EQ(dir.listing(), LocalLeaderboard::FILE_NAME) << "no temporary file left";

    LocalLeaderboard read;
    ASSERT_TRUE(read.readFrom(path));
    EXPECT_EQ(describe(read.entriesFor(REGULAR)), describe(boards.entriesFor(REGULAR)));
    EXPECT_EQ(describe(read.entriesFor(WAVE_Z)), describe(boards.entriesFor(WAVE_Z)));
}

TEST(LocalLeaderboardTest, AMissingFileIsAnEmptyBoardAndAnUnreadableOneIsAFailure) {
    morvek_test::TemporaryDirectory dir;
    LocalLeaderboard boards;
    boards.submit(REGULAR, 1, "2026-01-01");
    // The board holds an entry before each of the two reads, so the empty result shows that
    // readFrom drops the old content, whether it succeeds or fails.
    EXPECT_TRUE(boards.readFrom(dir.pathOf("absent.txt")));
    EXPECT_TRUE(boards.getBoards().empty());
    boards.submit(REGULAR, 1, "2026-01-01");
    EXPECT_FALSE(boards.readFrom(dir.path())) << "a folder is not a board file";
    EXPECT_TRUE(boards.getBoards().empty());
    EXPECT_FALSE(boards.writeTo(dir.pathOf("no/such/folder/board.txt")));
}

// A file that we did not write: every good line is kept, every bad one costs only itself.
TEST(LocalLeaderboardTest, ADamagedOrHostileFileGivesWhatIsLeftOfTheBoards) {
    // Put in front of nearly every case as a witness: these two entries must survive whatever
    // follows them.
    const std::string good =
        "MRVK-LB-WAVE-Z-001 300 2026-02-01\nMRVK-LB-WAVE-Z-001 200 2026-02-02\n";
    std::string binary;
    for (int i = 0; i < 4096; ++i) {
        // 7919 is odd, so 256 steps in a row give each byte value once and the 4096 bytes hold
        // each one 16 times, line breaks and zero bytes included. The sequence is the same in
        // every run.
        binary += static_cast<char>((i * 7919 + 13) % 256);
    }
    std::string manyBoards;
    for (int i = 0; i < 12; ++i) {
        manyBoards += "BOARD-" + std::to_string(i) + " 1 2026-01-01\n";
    }
    std::string elevenEntries;
    for (int score : {5, 9, 1, 7, 3, 11, 2, 8, 4, 10, 6}) {
        elevenEntries += "MRVK-LB-REGULAR-01 " + std::to_string(score) + " 2026-01-01\n";
    }
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> regular;
        std::size_t boards;
    };
    // The last number counts the boards expected after reading, with the Wave Z board from the
    // good lines among them: 1 means the text added nothing, 2 that a regular entry was kept.
    // 9223372036854775808 is one more than a 64-bit score can hold. The text with a zero byte is
    // given its length of 33, as it would otherwise end at that byte.
    const std::vector<Case> cases = {
        {"empty", "", {}, 1},
        {"huge number",
         "MRVK-LB-REGULAR-01 99999999999999999999999 2026-01-01\n"
         "MRVK-LB-REGULAR-01 9223372036854775808 2026-01-01\n"
         "MRVK-LB-REGULAR-01 42 2026-01-03\n",
         {"42@2026-01-03"},
         2},
        {"not a number",
         "MRVK-LB-REGULAR-01 -5 2026-01-01\nMRVK-LB-REGULAR-01 +5 2026-01-01\n"
         "MRVK-LB-REGULAR-01 5x 2026-01-01\nMRVK-LB-REGULAR-01 0x10 2026-01-01\n"
         "MRVK-LB-REGULAR-01 1e9 2026-01-01\nMRVK-LB-REGULAR-01  2026-01-01\n",
         {},
         1},
        {"bad dates and extra words",
         "MRVK-LB-REGULAR-01 5 2026-99-01\nMRVK-LB-REGULAR-01 5\n"
         "MRVK-LB-REGULAR-01 5 2026-01-01 again\nMRVK-LB-REGULAR-01 6 2026-01-02\r\n",
         {"6@2026-01-02"},
         2},
        {"long line", "MRVK-LB-REGULAR-01 5 2026-01-01" + std::string(100000, ' ') + "x\n", {}, 1},
        {"long identifier", std::string(5000, 'A') + " 5 2026-01-01\n", {}, 1},
        {"binary junk", binary + "\nMRVK-LB-REGULAR-01 8 2026-03-03\n", {"8@2026-03-03"}, 2},
        {"zero byte in a line", std::string("MRVK-LB-REGULAR-01 9\0 2026-01-01\n", 33), {}, 1},
        {"unsorted and too many",
         elevenEntries,
         {"11@2026-01-01", "10@2026-01-01", "9@2026-01-01", "8@2026-01-01", "7@2026-01-01",
          "6@2026-01-01", "5@2026-01-01", "4@2026-01-01", "3@2026-01-01", "2@2026-01-01"},
         2},
        {"too many boards", manyBoards, {}, 8},
        {"comments and blank lines", "# hello\n\n   \n#MRVK-LB-REGULAR-01 5 2026-01-01\n", {}, 1},
        {"comment mark inside an identifier", "MRVK-LB-REGU#AR-01 5 2026-01-01\n", {}, 1},
    };
    morvek_test::TemporaryDirectory dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case with twelve boards is the one that expects 8, and that number serves to
        // recognise it. It goes without the good lines, so all eight places are filled from its
        // own text. Another case expecting 8 would lose the good lines too.
        const bool keepsWaveZ = c.boards != 8;
        ASSERT_TRUE(dir.writeFile("board.txt", keepsWaveZ ? good + c.text : c.text));
        LocalLeaderboard boards;
        EXPECT_TRUE(boards.readFrom(dir.pathOf("board.txt")));
        EXPECT_EQ(describe(boards.entriesFor(REGULAR)), c.regular);
        EXPECT_EQ(boards.getBoards().size(), c.boards);
        if (keepsWaveZ) {
            EXPECT_EQ(describe(boards.entriesFor(WAVE_Z)),
                      (std::vector<std::string>{"300@2026-02-01", "200@2026-02-02"}))
                << "the other mode's board is whole";
        }
    }
}

TEST(LocalLeaderboardTest, AFileBeyondTheSizeLimitIsReadUpToItsLastWholeLine) {
    // Lines of the Wave Z board, then one regular line cut by the limit.
    const std::string line = "MRVK-LB-WAVE-Z-001 1 2026-01-01\n";
    std::string text;
    // A line has 32 bytes, so the loop stops 10 to 41 bytes short of the limit. The regular line
    // has 40 bytes and normally crosses it; the assertion below catches a limit at which it would
    // still fit.
    while (text.size() + line.size() <= LocalLeaderboard::MAXIMUM_FILE_SIZE - 10) {
        text += line;
    }
    text += "MRVK-LB-REGULAR-01 123456789 2026-01-01\n";
    ASSERT_GT(text.size(), LocalLeaderboard::MAXIMUM_FILE_SIZE);
    morvek_test::TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("board.txt", text));
    LocalLeaderboard boards;
    EXPECT_TRUE(boards.readFrom(dir.pathOf("board.txt")));
    // The Wave Z lines are all alike, so the board fills up with the first ten and refuses the
    // rest.
    EXPECT_EQ(boards.entriesFor(WAVE_Z).size(), 10u);
    EXPECT_TRUE(boards.entriesFor(REGULAR).empty()) << "its score would read as a shorter one";
}

TEST(LocalLeaderboardTest, DatesAreCalendarDays) {
    // Second 0 is still 31 December 1969 in time zones west of Greenwich, so only the form of the
    // date is checked here, not the day.
    EXPECT_TRUE(LocalLeaderboard::isValidDate(LocalLeaderboard::dateOf(0)));
    // Noon of 24 December 2026, UTC: the same calendar day in every time zone within 11 hours.
    EXPECT_EQ(LocalLeaderboard::dateOf(1'798'113'600LL), "2026-12-24");
}

}  // namespace
