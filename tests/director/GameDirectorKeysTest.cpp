// Escape and the Back key in every situation of the game, and the layout after a new window size,
// through the engine's real event path.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "director/GameDirector.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/ResolutionPolicy.h"
#include "engine/runtime/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/LifeDisplay.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadManager.h"
#include "platform/LocalLeaderboard.h"
#include "platform/LocalLeaderboardPopup.h"
#include "ui/InfoPopup.h"
#include "ui/KelBlockLayerColor.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"
#include "ui/SpawnCounter.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;
using Morvek::GameDirector;
using Morvek::MorvekMenuStates;

// Runs each test once per key value, starting from the splash screen. A press travels through the
// real dispatcher, and the tests check both what the game did with it and whether it was left over
// for the last listener.
class GameDirectorKeysTest : public morvek_test::DirectorFixture,
                             public ::testing::WithParamInterface<Key> {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        menu_ = director_->getMenu();
        ASSERT_NE(menu_, nullptr);
        // Whatever the game leaves untaken reaches this listener, after everything else.
        auto* after = engine::EventListenerKeyboard::create();
        // Only presses are counted, since no release handler is set; a key that the game swallows
        // leaves the count at 0.
        after->onKeyPressed = [this](Key, engine::Event*) { ++keysNobodyTook_; };
        ASSERT_TRUE(dispatcher()->addEventListenerWithFixedPriority(after, 100));
    }

    engine::EventDispatcher* dispatcher() {
        return engine::Director::getInstance()->getEventDispatcher();
    }

    // The key goes down and comes up, as a keyboard or a phone sends it.
    void press() {
        dispatcher()->dispatchKeyEvent(GetParam(), true);
        dispatcher()->dispatchKeyEvent(GetParam(), false);
    }

    // Works only from the splash, hence the first check. Clearing the heads does not change the
    // menu by itself: the director's update in the next frame finds none left and moves the menu
    // from Main to Play.
    void enterPlayMenu() {
        ASSERT_EQ(menu_->getState(), MorvekMenuStates::Main);
        director_->getZombieHeadManager()->clearActiveZombieHeads();  // the splash head is slashed
        frame();
        ASSERT_EQ(menu_->getState(), MorvekMenuStates::Play);
    }

    // The ASSERTs in these helpers return from the helper alone, so a test goes on after a failure
    // here and may report further ones.
    void startPlaying() {
        enterPlayMenu();
        ASSERT_TRUE(director_->startGame(0));
        frame();
        ASSERT_FALSE(director_->isPaused());
    }

    // Tells that the file exists, not what it holds. The directory belongs to this one test, so a
    // file from an earlier test cannot be mistaken for a save.
    bool settingsFileWritten() const {
        return std::filesystem::exists(dir_.path() + "/" +
                                       Morvek::SettingsManager::defaultSettingsFileName);
    }

    Morvek::MorvekMenu* menu_ = nullptr;
    int keysNobodyTook_ = 0;
};

TEST_P(GameDirectorKeysTest, DuringPlayTheKeyPausesAndWithThePausePopupItResumes) {
    startPlaying();
    // Getting into play may already have made this sound, so the test compares with a count taken
    // just before the press: 2 before must become 3 after.
    const int clicks = timesPlayed(GameDirector::MENU_BUTTON_SOUND_FILE_NAME);
    press();
    EXPECT_TRUE(director_->isPaused());
    EXPECT_TRUE(director_->getPausePopup()->isVisible());
    EXPECT_EQ(timesPlayed(GameDirector::MENU_BUTTON_SOUND_FILE_NAME), clicks + 1)
        << "as the pause button does";
    // Paused play stands still: the heads do not move while the popup is up.
    frames(30);
    // The next spawn time stands for the whole game's progress here. It is read after half a
    // second of paused frames (30 at 1/60) and must be the same after another half second.
    const float nextSpawn = director_->getNextSpawnTime();
    frames(30);
    EXPECT_FLOAT_EQ(director_->getNextSpawnTime(), nextSpawn);

    press();
    EXPECT_FALSE(director_->isPaused());
    EXPECT_FALSE(director_->getPausePopup()->isVisible());
    // The dim is checked apart from the popup, because a dim left on would still cover the game
    // after the popup is hidden.
    EXPECT_FALSE(director_->getPausePopup()->isScreenDimEnabled());
    EXPECT_TRUE(settingsFileWritten()) << "leaving the pause popup keeps the switches";
    EXPECT_FALSE(director_->isMenuVisible());
    EXPECT_EQ(keysNobodyTook_, 0);
}

TEST_P(GameDirectorKeysTest, OnTheLosePopupTheKeyGoesToTheMainMenu) {
    startPlaying();
    ASSERT_TRUE(director_->setLives(0));
    // The popup need not be up at once after the last life, so frames run until it shows, for at
    // most five seconds or about 300 frames.
    ASSERT_TRUE(runUntil([&] { return director_->getLosePopup()->isVisible(); }, 5.0f));
    press();
    EXPECT_FALSE(director_->getLosePopup()->isVisible());
    // Leaving the popup does not resume the lost game: the director stays paused behind the menu.
    EXPECT_TRUE(director_->isPaused());
    EXPECT_TRUE(menu_->isVisible());
    // The menu comes back in its Play state, not at the splash, so no head has to be slashed
    // again.
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(keysNobodyTook_, 0);
}

TEST_P(GameDirectorKeysTest, OnThePlayMenuTheKeyGoesBackToTheSplashWhereItLeavesTheGame) {
    enterPlayMenu();
    press();
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Main);
    EXPECT_TRUE(menu_->getSplashLogo()->isVisible());
    EXPECT_FALSE(menu_->getPlayButton()->isVisible());
    // A fresh head hangs there to be slashed again, and the splash stays until it is.
    ASSERT_NE(menu_->getMenuHead(), nullptr);
    // These frames give the director's update the chance to move on. Without a new head it would
    // find none and switch to Play, as it does in enterPlayMenu.
    frames(10);
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Main);
    EXPECT_EQ(keysNobodyTook_, 0);

    // Checked before the second press, so that the ending seen below can only come from that press
    // and not from the step back to the splash.
    EXPECT_FALSE(engine::Director::getInstance()->isEnding());

    // The first screen: the key leaves the game (the host ends the scene, which saves).
    press();
    // The press only marks the engine as ending. The menu and director are still there to be
    // examined, and the state must not have changed on the way out.
    EXPECT_TRUE(engine::Director::getInstance()->isEnding());
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Main);
    EXPECT_FALSE(director_->getPausePopup()->isVisible());
    EXPECT_EQ(keysNobodyTook_, 0);
}

// Both popups are opened through the menu's state, the way back is the same key, and each time the
// menu must land on Play, not one step further on the splash.
TEST_P(GameDirectorKeysTest, InTheMenuTheKeyClosesTheOptionsAndInformationPopups) {
    enterPlayMenu();
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Options));
    ASSERT_TRUE(menu_->getOptionsPopup()->isVisible());
    press();
    EXPECT_FALSE(menu_->getOptionsPopup()->isVisible());
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    EXPECT_TRUE(settingsFileWritten()) << "as the close button, which saves the settings";

    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Info));
    press();
    EXPECT_FALSE(menu_->getInfoPopup()->isVisible());
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(keysNobodyTook_, 0);
}

// One press may close one layer only: the first removes the page and leaves the menu as it was,
// the second takes the menu back to the splash.
TEST_P(GameDirectorKeysTest, TheLeaderboardPageTakesTheKeyBeforeTheMenu) {
    enterPlayMenu();
    Morvek::LocalLeaderboard boards;
    Morvek::LocalLeaderboardPopup* page = Morvek::LocalLeaderboardPopup::showOver(scene(), boards);
    ASSERT_NE(page, nullptr);
    press();
    // Looked up by name in the scene, because the page pointer may no longer be valid once the
    // page has been removed.
    EXPECT_EQ(scene()->getChildByName(Morvek::LocalLeaderboardPopup::NODE_NAME), nullptr);
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play) << "the page swallowed the key";

    press();  // the page is gone: now the menu hears it
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Main);
}

INSTANTIATE_TEST_SUITE_P(EscapeAndBack, GameDirectorKeysTest,
                         ::testing::Values(Key::KEY_ESCAPE, Key::KEY_BACK),
                         [](const ::testing::TestParamInfo<Key>& info) {
                             // The text becomes part of the test's name, which googletest wants
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param == Key::KEY_ESCAPE ? "Escape" : "Back");
                         });

// Where a node sits in the window, and how it is tied to the window's edges.
enum class Tie { Left, Right, Centre };

// The name is printed when a check fails. The node is borrowed from the director or its menu, so
// an entry is good only while they live.
struct Tracked {
    const char* what;
    const engine::Node* node;
    Tie tie;
};

// The parameter is the new size of the window's frame. Each test starts at 1024 x 768 with a game
// begun and paused, so that nothing but the resize should move the nodes.
class GameDirectorResizeTest : public morvek_test::DirectorFixture,
                               public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // As the game sets the view up: the height is fixed, the width follows the window.
        ASSERT_TRUE(view()->setDesignResolutionSize(1024.0f, 768.0f,
                                                    engine::ResolutionPolicy::FIXED_HEIGHT));
        director_->getZombieHeadManager()->clearActiveZombieHeads();
        frame();
        ASSERT_TRUE(director_->startGame(0));
        director_->pauseButtonPressed();  // the pause popup up, with its dim
        frame();
    }

    // Gives the node's position point, not its corner, in world coordinates. A position is
    // relative to the parent, so the parent converts it; a node without a parent already has its
    // position in the outermost space.
    static engine::Vec2 world(const engine::Node* node) {
        return node->getParent() != nullptr
                   ? node->getParent()->convertToWorldSpace(node->getPosition())
                   : node->getPosition();
    }

    // Called before and after the resize, so that the pointers are fetched anew. The order must
    // stay fixed, since the old and new positions are matched by index.
    std::vector<Tracked> tracked() const {
        Morvek::MorvekMenu* menu = director_->getMenu();
        return {
            {"pause button", director_->getPauseButton(), Tie::Left},
            {"score label", director_->getScoreLabel(), Tie::Left},
            {"life display", director_->getLifeDisplay(), Tie::Right},
            {"spawn counter", director_->getSpawnCounter(), Tie::Right},
            {"notification", director_->getNotificationLabel(), Tie::Centre},
            {"regular background", director_->getRegularBackground(), Tie::Centre},
            {"pause popup", director_->getPausePopup(), Tie::Centre},
            {"lose popup", director_->getLosePopup(), Tie::Centre},
            {"menu", menu, Tie::Centre},
            {"menu title", menu->getTitleLabel(), Tie::Centre},
            {"play button", menu->getPlayButton(), Tie::Right},
            {"info button", menu->getInfoButton(), Tie::Right},
            {"options button", menu->getOptionsButton(), Tie::Left},
            {"leaderboards button", menu->getLeaderboardsButton(), Tie::Left},
            {"options popup", menu->getOptionsPopup(), Tie::Centre},
            {"info popup", menu->getInfoPopup(), Tie::Centre},
        };
    }
};

TEST_P(GameDirectorResizeTest, EverythingShownIsLaidOutAgainForTheNewWindow) {
    const float oldWidth = engine::Director::getInstance()->getWinSize().width;
    ASSERT_FLOAT_EQ(oldWidth, 1024.0f);
    std::vector<engine::Vec2> before;
    for (const Tracked& t : tracked()) {
        ASSERT_NE(t.node, nullptr) << t.what;
        before.push_back(world(t.node));
    }

    // No frame is run after this call, so the layout has to be finished by the time it returns.
    view()->setFrameSize(GetParam().width, GetParam().height);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    ASSERT_FLOAT_EQ(window.height, 768.0f);
    // With the height fixed at 768 the width follows the frame's shape: 1366 x 768 gives 1366, 800
    // x 768 gives 800, and 2560 x 1080 gives roughly 768 * 2560 / 1080, about 1820.
    const float width = window.width;

    EXPECT_FLOAT_EQ(layer_->getContentSize().width, width);
    EXPECT_FLOAT_EQ(director_->getMenu()->getContentSize().width, width);
    const std::vector<Tracked> nodes = tracked();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const engine::Vec2 now = world(nodes[i].node);
        EXPECT_FLOAT_EQ(now.y, before[i].y) << nodes[i].what << ": the height did not change";
        switch (nodes[i].tie) {
            case Tie::Left:
                EXPECT_FLOAT_EQ(now.x, before[i].x) << nodes[i].what;
                break;
            case Tie::Right:
                // The distance to the right edge is kept: a node at 924 of 1024 is 100 from the
                // edge, so at a width of 1366 it belongs at 1266.
                EXPECT_FLOAT_EQ(width - now.x, oldWidth - before[i].x) << nodes[i].what;
                break;
            case Tie::Centre:
                // The share of the width is kept, not the distance from the middle: 512 of 1024
                // becomes 683 of 1366, and a node at 256 would move to 341.5.
                EXPECT_FLOAT_EQ(now.x / width, before[i].x / oldWidth) << nodes[i].what;
                break;
        }
    }
    // The screen dim of the popup shown covers the whole new window.
    const KelBlockLayerColor* dim = director_->getPausePopup()->getDimLayer();
    EXPECT_FLOAT_EQ(dim->getContentSize().width, width);
    // The corner is taken in world space because the dim's own position is relative to its parent
    // and would not show whether it starts at the window's edge.
    const engine::Vec2 dimOrigin = dim->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    EXPECT_NEAR(dimOrigin.x, 0.0f, 0.01f);
    EXPECT_NEAR(dimOrigin.y, 0.0f, 0.01f);
    // A background narrower than the new window is stretched to it.
    const engine::Sprite* background = director_->getRegularBackground();
    // The content size leaves out the node's scale, so the two are multiplied to get the width on
    // screen. Half a unit is allowed for rounding, and a background wider than the window passes
    // too.
    EXPECT_GE(background->getContentSize().width * background->getScaleX(), width - 0.5f);
}

// The second size also changes the frame's height, so it tests that the design height stays 768
// when the window is scaled.
INSTANTIATE_TEST_SUITE_P(Frames, GameDirectorResizeTest,
                         ::testing::Values(engine::Size(1366.0f, 768.0f),   // wider
                                           engine::Size(2560.0f, 1080.0f),  // much wider
                                           engine::Size(800.0f, 768.0f)));  // narrower

}  // namespace
