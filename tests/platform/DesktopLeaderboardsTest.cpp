/*
 * Submits scores through the static Leaderboards calls with neither a Java VM nor a host present,
 * so that they land in a board file in the fixture's writable directory. The results are checked
 * from two sides: the file is parsed again into a separate LocalLeaderboard, and the page is
 * looked up in the running scene. Between them the tests cover ordering and limits, damaged or
 * unreadable files, a failed save that is retried, and the page's labels, touches and closing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../ui/UiFixture.h"
#include "director/GameDirector.h"
#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "game/GameModes.h"
#include "platform/KelActivity.h"
#include "platform/Leaderboards.h"
#include "platform/LocalLeaderboard.h"
#include "platform/LocalLeaderboardPopup.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekMenuStates.h"

namespace {

using Morvek::GameModes;
using Morvek::Leaderboards;
using Morvek::LocalLeaderboard;
using Morvek::LocalLeaderboardPopup;

// These ids also open each score line of the board file, which reads as id, score, date, for
// example "MRVK-LB-REGULAR-01 70 2026-01-01".
const char* const REGULAR = GameModes::getLeaderboardID(GameModes::Regular);
const char* const WAVE_Z = GameModes::getLeaderboardID(GameModes::WaveZ);

// The desktop: no Java VM, no stand-in host, the boards in the writable directory.
class DesktopLeaderboardsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Preconditions for every test here: a fatal failure in SetUp keeps gtest from running the
        // test body, so no test goes on with Java or a host present.
        ASSERT_FALSE(Morvek::KelActivity::isJavaAvailable());
        ASSERT_EQ(Leaderboards::getHost(), nullptr);
    }

    // Looks only for a child of the running scene with the page's node name. Null means no scene,
    // no such node, or a node of another type, so tests use it both to reach the page and to prove
    // it is gone.
    static LocalLeaderboardPopup* shownPage() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene == nullptr ? nullptr
                                : dynamic_cast<LocalLeaderboardPopup*>(
                                      scene->getChildByName(LocalLeaderboardPopup::NODE_NAME));
    }

    // Sends the press and its release, then drains the autorelease pool, because no frame runs in
    // here that could do it before the caller looks at the scene.
    static void pressEscape() {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchKeyEvent(engine::EventKeyboard::KeyCode::KEY_ESCAPE, true);
        dispatcher->dispatchKeyEvent(engine::EventKeyboard::KeyCode::KEY_ESCAPE, false);
        engine::AutoreleasePool::getInstance()->clear();
    }

    static std::string today() {
        return LocalLeaderboard::dateOf(static_cast<long long>(std::time(nullptr)));
    }

    // Parses the file into a new object, so the tests see what was really saved and not what
    // Leaderboards holds in memory. The check is an EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    LocalLeaderboard savedBoards() const {
        LocalLeaderboard boards;
        EXPECT_TRUE(boards.readFrom(writable_.pathOf(LocalLeaderboard::FILE_NAME)));
        return boards;
    }
};

TEST_F(DesktopLeaderboardsTest, SubmittedScoresAreKeptPerModeWithTheirDate) {
    EXPECT_TRUE(Leaderboards::areLeaderboardsAvailable());
    EXPECT_TRUE(Leaderboards::submitScore(120, REGULAR));
    // Larger than 32 bits can hold (at most 4,294,967,295), so a narrowing anywhere between the
    // call and the file would change the value read back below.
    EXPECT_TRUE(Leaderboards::submitScore(5'000'000'000L, WAVE_Z));
    EXPECT_TRUE(Leaderboards::submitScore(80, REGULAR));
    EXPECT_FALSE(Leaderboards::submitScore(10, ""));
    EXPECT_FALSE(Leaderboards::submitScore(10, nullptr));
    // The size of 2 checked below also shows that this negative score left no entry behind.
    EXPECT_FALSE(Leaderboards::submitScore(-3, REGULAR));

    const LocalLeaderboard boards = savedBoards();
    ASSERT_EQ(boards.entriesFor(REGULAR).size(), 2u);
    EXPECT_EQ(boards.entriesFor(REGULAR)[0].score, 120);
    EXPECT_EQ(boards.entriesFor(REGULAR)[1].score, 80);
    EXPECT_EQ(boards.entriesFor(REGULAR)[0].date, today());
    ASSERT_EQ(boards.entriesFor(WAVE_Z).size(), 1u);
    EXPECT_EQ(boards.entriesFor(WAVE_Z)[0].score, 5'000'000'000LL);

    // A full board takes no score below its ten best.
    for (int score = 200; score < 210; ++score) {
        // The board starts with 120 and 80. Scores 200 to 207 fill it to ten, 208 pushes out 80
        // and 209 pushes out 120, which leaves 200 to 209.
        EXPECT_TRUE(Leaderboards::submitScore(score, REGULAR));
    }
    EXPECT_FALSE(Leaderboards::submitScore(150, REGULAR));
    EXPECT_EQ(savedBoards().entriesFor(REGULAR).back().score, 200);
}

TEST_F(DesktopLeaderboardsTest, ADamagedFileCostsOnlyItsBadLinesWhenAScoreIsAdded) {
    // The length of 14 is given because the first line holds a zero byte, at which a plain literal
    // would end. The second line has a known id but a score too large for 64 bits, and the last is
    // one long run without fields.
    ASSERT_TRUE(writable_.writeFile(LocalLeaderboard::FILE_NAME,
                                    std::string("\x01\xff\xfe junk\0junk\n", 14) +
                                        "MRVK-LB-REGULAR-01 999999999999999999999999 2026-01-01\n" +
                                        WAVE_Z + " 300 2026-02-01\n" + WAVE_Z +
                                        " 200 2026-02-02\n" + std::string(10000, 'x') + "\n"));
    EXPECT_TRUE(Leaderboards::submitScore(50, REGULAR));
    const LocalLeaderboard boards = savedBoards();
    // Only the new 50 is there: the oversized score was dropped, not cut down to some largest
    // value.
    ASSERT_EQ(boards.entriesFor(REGULAR).size(), 1u);
    EXPECT_EQ(boards.entriesFor(REGULAR)[0].score, 50);
    ASSERT_EQ(boards.entriesFor(WAVE_Z).size(), 2u) << "the other mode's board is kept";
    EXPECT_EQ(boards.entriesFor(WAVE_Z)[0].score, 300);
    EXPECT_EQ(boards.entriesFor(WAVE_Z)[1].date, "2026-02-02");
}

TEST_F(DesktopLeaderboardsTest, ABoardFileThatCannotBeReadIsNotReplaced) {
    // In the way: a folder where the file belongs (as good as unreadable).
    const std::filesystem::path inTheWay = writable_.pathOf(LocalLeaderboard::FILE_NAME);
    // A folder cannot be read as a file even by root, whom missing read permission would not stop.
    ASSERT_TRUE(std::filesystem::create_directory(inTheWay));
    ASSERT_TRUE(writable_.writeFile(std::string(LocalLeaderboard::FILE_NAME) + "/kept.txt", "x"));
    EXPECT_FALSE(Leaderboards::submitScore(50, REGULAR));
    EXPECT_TRUE(std::filesystem::is_directory(inTheWay));
    EXPECT_TRUE(std::filesystem::exists(inTheWay / "kept.txt"));
    // Shown all the same, as the empty boards they are.
    EXPECT_TRUE(Leaderboards::showLeaderboards());
    ASSERT_NE(shownPage(), nullptr);
    // A null label means the row has no entry, so the refused 50 does not appear on the page
    // either.
    EXPECT_EQ(shownPage()->getScoreLabel(0, 0), nullptr);
}

// Whatever is in the way is said once on stderr: a pipe is not waited on and not replaced, a
// file with lines that are no scores is replaced by what could be read from it, and a score
// whose save failed stays in memory until the next save of the boards writes it.
TEST_F(DesktopLeaderboardsTest, ProblemsWithTheBoardFileAreSaidOnceAndAFailedSaveIsRetried) {
    std::vector<std::string> said;
    engine::AssetWarnings::getInstance()->setSink(
        [&said](const std::string& line) { said.push_back(line); });
    const std::string path = writable_.pathOf(LocalLeaderboard::FILE_NAME);

    // Opening a pipe for reading normally blocks until a writer comes, so code that simply opened
    // the path would hang here.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(Leaderboards::submitScore(50, REGULAR));
    EXPECT_FALSE(Leaderboards::submitScore(60, REGULAR));
    EXPECT_TRUE(Leaderboards::showLeaderboards());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "warning: " + path +
                           ": the leaderboard file cannot be read (not a regular file); it is "
                           "left as it is and no score is saved to it");
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));

    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_TRUE(writable_.writeFile(LocalLeaderboard::FILE_NAME,
                                    std::string(REGULAR) + " 70 2026-01-01\nnot a score\n"));
    engine::AssetWarnings::getInstance()->clear();
    said.clear();
    // This save drops the bad line and writes 70 and 80, so the next submit finds nothing to warn
    // about.
    EXPECT_TRUE(Leaderboards::submitScore(80, REGULAR));
    EXPECT_TRUE(Leaderboards::submitScore(90, REGULAR));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("held lines that are no scores of this game; it was replaced"),
              std::string::npos)
        << said[0];
    // These are 70, 80 and 90. The 50 and 60 refused while the pipe was in the way were not kept
    // for later.
    EXPECT_EQ(savedBoards().entriesFor(REGULAR).size(), 3u);

    // The data folder is a file for a moment: the save fails, the score is kept.
    ASSERT_TRUE(writable_.writeFile("blocked", "a file, not a folder"));
    engine::FileUtils::getInstance()->setWritablePath(writable_.pathOf("blocked") + "/");
    engine::AssetWarnings::getInstance()->clear();
    said.clear();
    EXPECT_FALSE(Leaderboards::submitScore(100, REGULAR));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot save the leaderboard (Not a directory)"), std::string::npos)
        << said[0];
    std::filesystem::remove(writable_.pathOf("blocked"));
    ASSERT_TRUE(std::filesystem::create_directory(writable_.pathOf("blocked")));
    EXPECT_TRUE(Leaderboards::submitScore(10, REGULAR));
    // savedBoards() would read the file in the fixture's own directory, while the writable path
    // now points to the folder below it.
    LocalLeaderboard boards;
    ASSERT_TRUE(boards.readFrom(writable_.pathOf("blocked/") + LocalLeaderboard::FILE_NAME));
    // The 70, 80 and 90 saved under the earlier path do not follow to the new one.
    ASSERT_EQ(boards.entriesFor(REGULAR).size(), 2u);
    EXPECT_EQ(boards.entriesFor(REGULAR)[0].score, 100) << "the kept score went in";
    EXPECT_EQ(boards.entriesFor(REGULAR)[1].score, 10);
    engine::AssetWarnings::destroyInstance();
}

TEST_F(DesktopLeaderboardsTest, TheMenusButtonShowsTheBoardsOverTheMenuAndEscapeClosesThem) {
    ASSERT_TRUE(Leaderboards::submitScore(120, REGULAR));
    ASSERT_TRUE(Leaderboards::submitScore(80, REGULAR));
    ASSERT_NE(startDirector(), nullptr);
    Morvek::MorvekMenu* menu = director_->getMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->setState(Morvek::MorvekMenuStates::Play));
    frame();
    clearSounds();

    tap(centreOf(menu->getLeaderboardsButton()));
    LocalLeaderboardPopup* page = shownPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(clickCount(), 1) << "the menu's own click";
    EXPECT_EQ(page->getLocalZOrder(), LocalLeaderboardPopup::DEPTH);
    ASSERT_EQ(page->numberOfColumns(), GameModes::numberOfGameModes);
    EXPECT_EQ(page->getHeading(0)->getString(), "REGULAR");
    EXPECT_EQ(page->getHeading(1)->getString(), "WAVE Z");
    ASSERT_NE(page->getScoreLabel(0, 1), nullptr);
    EXPECT_EQ(page->getScoreLabel(0, 0)->getString(), "1.  120");
    EXPECT_EQ(page->getScoreLabel(0, 1)->getString(), "2.  80");
    EXPECT_EQ(page->getDateLabel(0, 0)->getString(), today());
    // Two scores fill rows 0 and 1, so row 2 has no label.
    EXPECT_EQ(page->getScoreLabel(0, 2), nullptr);
    EXPECT_EQ(page->getScoreLabel(1, 0), nullptr) << "no Wave Z score yet";
    // Rows below their heading, best on top, inside the window.
    EXPECT_LT(page->getScoreLabel(0, 0)->getPositionY(), page->getHeading(0)->getPositionY());
    // Y grows upwards, so the second-best score has the smaller value.
    EXPECT_LT(page->getScoreLabel(0, 1)->getPositionY(), page->getScoreLabel(0, 0)->getPositionY());
    EXPECT_GT(page->getScoreLabel(0, 1)->getBoundingBox().getMinY(), 0.0f);

    // While it is shown the menu below takes no touch.
    tap(centreOf(menu->getPlayButton()));
    // A tap that reached the play button would have shown here or in the menu's state.
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(menu->getState(), Morvek::MorvekMenuStates::Play);

    // Showing again reuses the page.
    EXPECT_TRUE(Leaderboards::showLeaderboards());
    EXPECT_EQ(shownPage(), page);

    pressEscape();
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getState(), Morvek::MorvekMenuStates::Play);
    pressEscape();  // nothing left to close
    frame();

    // And the close cross closes it too, with the click.
    ASSERT_TRUE(Leaderboards::showLeaderboard(WAVE_Z));
    ASSERT_NE(shownPage(), nullptr);
    clearSounds();
    tap(centreOf(shownPage()->getCloseButton()));
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(shownPage(), nullptr);
    EXPECT_EQ(clickCount(), 1);
}

}  // namespace
