/*
 * Drives the main menu through its four states and checks what each one shows, where the pieces
 * sit and what a touch does. The menu belongs to a started director, so a change travels the real
 * way: a touch or a missing head is seen in a frame, the menu changes state, and the director
 * pauses or starts play. Unlocks come in through items_ and the high score through settings_, and
 * the slider, the rack and the label must follow them. A last test counts allocations over many
 * frames on several screens.
 */
#include <gtest/gtest.h>

#include <string>

#include "alloc/AllocationCounter.h"
#include "director/GameDirector.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/GameModes.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "ui/InfoPopup.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/UiSizes.h"
#include "ui/WaveSelectionSlider.h"
#include "ui/WeaponButton.h"
#include "ui/WeaponRack.h"

namespace {

using Morvek::MorvekMenu;
using Morvek::MorvekMenuStates;

// The name must match as a whole once trimmed: "Options Info" starts with a valid name and still
// gives -1.
TEST(MorvekMenuStatesTest, NamesParseTrimmedAndIgnoringCase) {
    struct Case {
        const char* text;
        int state;
    };
    const Case cases[] = {{"Main", 0},  {" options ", 2}, {"PLAY", 1}, {"info\n", 3},
                          {"Menu", -1}, {"", -1},         {"  ", -1},  {"Options Info", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MorvekMenuStates::parseFrom(c.text), c.state) << "'" << c.text << "'";
        // Both overloads are tried with the same text, so that they cannot drift apart.
        EXPECT_EQ(MorvekMenuStates::parseFrom(std::string(c.text)), c.state);
    }
    // Null gives -1, the same as text that names no state; the cast names the pointer overload.
    EXPECT_EQ(MorvekMenuStates::parseFrom(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(MorvekMenuStates::toString(-1), "Invalid");
    // -1 and 4 lie just outside the valid range of 0 to 3, one at each end.
    EXPECT_STREQ(MorvekMenuStates::toString(4), "Invalid");
    EXPECT_STREQ(MorvekMenuStates::toString(MorvekMenuStates::Info), "Info");
    EXPECT_EQ(MorvekMenuStates::initialMenuState, MorvekMenuStates::Main);
}

// Works on the director's own menu, because the splash head, pausing and starting a game all
// involve the director.
class MorvekMenuTest : public UiSizedTest {
protected:
    void SetUp() override {
        UiSizedTest::SetUp();
        ASSERT_NE(startDirector(), nullptr);
        menu_ = director_->getMenu();
        ASSERT_NE(menu_, nullptr);
    }
    // The boxes are in the same space as the nodes' positions, so the two nodes should share a
    // parent for the answer to mean anything.
    static bool overlap(const engine::Node* a, const engine::Node* b) {
        return a->getBoundingBox().intersectsRect(b->getBoundingBox());
    }
    MorvekMenu* menu_ = nullptr;
};

TEST_P(MorvekMenuTest, StartsOnTheSplashWithAStillHeadAndNothingElse) {
    // There is a high score, and its label is still among the nodes that have to stay hidden on
    // the splash.
    settings_->highScore = 80;
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Main);
    EXPECT_TRUE(menu_->isVisible());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_TRUE(menu_->getSplashBackground()->isVisible());
    EXPECT_TRUE(menu_->getSplashLogo()->isVisible());
    EXPECT_TRUE(menu_->getSplashSlash()->isVisible());
    // The getters return different node types, and a braced list in a range-for needs a single
    // one, hence the casts to the common base.
    for (const engine::Node* hidden :
         {static_cast<const engine::Node*>(menu_->getPlayBackground()),
          static_cast<const engine::Node*>(menu_->getTitleLabel()),
          static_cast<const engine::Node*>(menu_->getWaveSelectionSlider()),
          static_cast<const engine::Node*>(menu_->getWeaponRack()),
          static_cast<const engine::Node*>(menu_->getPlayButton()),
          static_cast<const engine::Node*>(menu_->getOptionsButton()),
          static_cast<const engine::Node*>(menu_->getInfoButton()),
          static_cast<const engine::Node*>(menu_->getLeaderboardsButton()),
          static_cast<const engine::Node*>(menu_->getHighScoreLabel()),
          static_cast<const engine::Node*>(menu_->getOptionsPopup()),
          static_cast<const engine::Node*>(menu_->getInfoPopup())}) {
        EXPECT_FALSE(hidden->isVisible());
    }
    Morvek::ZombieHeadManager* heads = director_->getZombieHeadManager();
    ASSERT_EQ(heads->numberOfActiveZombieHeads(), 1);
    const Morvek::ZombieHead* head = heads->getActiveZombieHead(0);
    // The menu's head is the very one the manager holds, so removing it there is what the menu can
    // notice.
    EXPECT_EQ(menu_->getMenuHead(), head);
    EXPECT_TRUE(head->isStatic());
    // The tilt is checked as a range from -10 to 20, since no single value is promised.
    EXPECT_GE(head->getRotation(), -10.0f);
    EXPECT_LE(head->getRotation(), 20.0f);
    EXPECT_EQ(head->getPosition(), engine::Vec2(width() * 0.85f, height() * 0.15f));
    // It hangs still over the frames.
    for (int i = 0; i < 30; i++) {
        frame();
    }
    EXPECT_EQ(head->getPosition(), engine::Vec2(width() * 0.85f, height() * 0.15f));
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Main);
}

// Emptying the manager stands for the slash here; the swipe test further down goes through the
// blade itself.
TEST_P(MorvekMenuTest, SlashingTheSplashHeadEntersThePlayScreen) {
    director_->getZombieHeadManager()->clearActiveZombieHeads();
    // The menu finds its head gone during a frame, not at the moment the manager is cleared.
    frame();
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    // The menu must give up its pointer too, because the head it pointed to is no longer active.
    EXPECT_EQ(menu_->getMenuHead(), nullptr);
    EXPECT_FALSE(menu_->getSplashLogo()->isVisible());
    EXPECT_TRUE(menu_->getPlayButton()->isVisible());
    EXPECT_TRUE(menu_->getWeaponRack()->isVisible());
    // An unknown state is refused and the present one kept.
    EXPECT_FALSE(menu_->setState(7));
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    // Setting the state it already has changes nothing.
    menu_->getTitleLabel()->setVisible(false);
    // The title hidden by hand is the marker: entering the play screen again would show it. The
    // call still returns true, as the wanted state is in place.
    EXPECT_TRUE(menu_->setState(MorvekMenuStates::Play));
    EXPECT_FALSE(menu_->getTitleLabel()->isVisible());
}

// Puts a counting callback on the splash picture to see that leaving the screen gives its renderer
// handle back exactly once.
TEST_P(MorvekMenuTest, LeavingTheTitleScreenLetsItsPicturesGoFromTheRenderer) {
    // Static, so that the lambda can reach it without a capture. It is set to 0 again on the next
    // line because the test runs once for each screen size in one process.
    static int released = 0;
    released = 0;
    // Any non-null address will do as a handle; the callback ignores its argument.
    int handle = 0;
    engine::Texture2D* background = menu_->getSplashBackground()->getTexture();
    ASSERT_NE(background, nullptr);
    background->setBackendHandle(&handle, background->getVersion(), [](void*) { ++released; });
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    EXPECT_EQ(released, 1);
    EXPECT_EQ(background->getBackendHandle(), nullptr);
    EXPECT_TRUE(background->mayHavePixels()) << "drawn again when the title screen comes back";
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Main));
    EXPECT_TRUE(menu_->getSplashBackground()->isVisible());
}

// Goes through the weapon's touch handlers, so it covers the hit test which clearing the manager
// by hand skips.
TEST_P(MorvekMenuTest, ASwipeThroughTheSplashHeadsPictureSlashesIt) {
    Morvek::ZombieHeadManager* heads = director_->getZombieHeadManager();
    ASSERT_EQ(heads->numberOfActiveZombieHeads(), 1);
    const Morvek::ZombieHead* head = heads->getActiveZombieHead(0);
    // The blade is tested against a circle around the head's position, so the picture must be
    // drawn around that point too; a head left anchored at its corner is cut off to one side.
    const engine::Rect box = head->getBoundingBox();
    const engine::Vec2 middle(box.getMidX(), box.getMidY());
    EXPECT_NEAR(middle.x, head->getPosition().x, 1.0f);
    EXPECT_NEAR(middle.y, head->getPosition().y, 1.0f);
    // A horizontal swipe through the middle of what the player sees.
    Morvek::MeleeWeapon* weapon = director_->getMeleeWeapon();
    // The reach is the full width of the picture, so the swipe begins half a width outside its
    // left edge and ends half a width beyond the right one.
    const float reach = box.size.width;
    weapon->handleTouchBegan(engine::Vec2(middle.x - reach, middle.y));
    // Eight steps of a quarter reach: with a reach of 100 the x offsets run -75, -50, -25, 0 and
    // on to +100, and step 4 is on the middle. A frame after each move lets the game see the blade
    // on its way.
    for (int step = 1; step <= 8; step++) {
        weapon->handleTouchMoved(engine::Vec2(middle.x - reach + reach * 0.25f * step, middle.y));
        frame();
    }
    weapon->handleTouchEnded(engine::Vec2(middle.x + reach, middle.y));
    // One more frame after the finger is lifted, so the menu has had its turn to see the missing
    // head.
    frame();
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(menu_->getMenuHead(), nullptr);
}

TEST_P(MorvekMenuTest, HighScoreShowsOnlyOnceThereIsOne) {
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    EXPECT_FALSE(menu_->getHighScoreLabel()->isVisible());
    // Passing through the other pages must not bring the label up while the high score is still
    // zero.
    for (int state : {MorvekMenuStates::Options, MorvekMenuStates::Info}) {
        menu_->setState(state);
        EXPECT_FALSE(menu_->getHighScoreLabel()->isVisible()) << state;
    }
    menu_->setState(MorvekMenuStates::Play);
    // A game that sets a high score of 350, then back to the menu.
    ASSERT_TRUE(director_->startGame(0));
    EXPECT_FALSE(menu_->isVisible());
    // The setting is written behind the menu's back, so showing the menu again has to refresh both
    // the text and the visibility of the label.
    settings_->highScore = 350;
    menu_->setVisible(true);
    EXPECT_TRUE(menu_->getHighScoreLabel()->isVisible());
    EXPECT_EQ(menu_->getHighScoreLabel()->getString(), "HIGH SCORE: 350");
}

// Checks the screen in three ways: fixed distances from the corners, each piece within the screen,
// and no two of the pieces overlapping.
TEST_P(MorvekMenuTest, PlayScreenPiecesStayOnScreenAndClearOfEachOther) {
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    // A six-digit score makes the label wide; it is refreshed by hand, as the menu is already
    // showing.
    settings_->highScore = 123456;
    menu_->updateHighScoreLabel();
    const float m = KelUtilities::scaleValue(20.0f);
    const engine::Rect screen(0, 0, width(), height());
    // Corners.
    EXPECT_EQ(menu_->getPlayButton()->getBoundingBox().origin,
              engine::Vec2(width() - m - menu_->getPlayButton()->getContentSize().width, m));
    EXPECT_NEAR(menu_->getOptionsButton()->getBoundingBox().getMinX(), m, 1e-3f);
    EXPECT_NEAR(menu_->getOptionsButton()->getBoundingBox().getMaxY(), height() - m, 1e-3f);
    EXPECT_NEAR(menu_->getInfoButton()->getBoundingBox().getMaxX(), width() - m, 1e-3f);
    EXPECT_NEAR(menu_->getLeaderboardsButton()->getBoundingBox().getMinX(), m, 1e-3f);
    EXPECT_NEAR(menu_->getLeaderboardsButton()->getBoundingBox().getMinY(), m, 1e-3f);
    EXPECT_NEAR(menu_->getTitleLabel()->getBoundingBox().getMaxY(), height() - m, 1e-3f);
    // The slider and the rack are placed by a share of the screen height, not by the margin m, so
    // they move with the size.
    EXPECT_FLOAT_EQ(menu_->getWaveSelectionSlider()->getPositionY(), height() * 0.725f);
    EXPECT_FLOAT_EQ(menu_->getWeaponRack()->getPositionY(), height() * 0.4f);

    // The high score label is left out and checked on its own below, against the play button and
    // the weapons panel.
    const engine::Node* pieces[] = {menu_->getTitleLabel(),        menu_->getWaveSelectionSlider(),
                                    menu_->getWeaponRack(),        menu_->getPlayButton(),
                                    menu_->getOptionsButton(),     menu_->getInfoButton(),
                                    menu_->getLeaderboardsButton()};
    for (const engine::Node* piece : pieces) {
        const engine::Rect box = piece->getBoundingBox();
        // The small slack takes up float rounding in pieces that end exactly at an edge.
        EXPECT_GE(box.getMinX(), -1e-3f);
        EXPECT_GE(box.getMinY(), -1e-3f);
        EXPECT_LE(box.getMaxX(), width() + 1e-3f);
        EXPECT_LE(box.getMaxY(), height() + 1e-3f);
    }
    for (std::size_t i = 0; i < std::size(pieces); i++) {
        // Starting at i + 1 tests each pair once and no piece against itself: 21 pairs for the 7
        // pieces.
        for (std::size_t j = i + 1; j < std::size(pieces); j++) {
            EXPECT_FALSE(overlap(pieces[i], pieces[j])) << "pieces " << i << " and " << j;
        }
    }
    for (const KelButton* button : {menu_->getPlayButton(), menu_->getOptionsButton(),
                                    menu_->getInfoButton(), menu_->getLeaderboardsButton()}) {
        EXPECT_LT(button->getLabel()->getContentSize().width, button->getContentSize().width)
            << *button->getText();
    }
    // The high score (six digits here) sits centred above the play button, clear of the
    // button's own text and of the weapons panel, on screen and at a legible size.
    const engine::Rect play = menu_->getPlayButton()->getBoundingBox();
    const engine::Rect panel = menu_->getWeaponsBackground()->getBoundingBox();
    const engine::Rect score = menu_->getHighScoreLabel()->getBoundingBox();
    EXPECT_NEAR(score.getMidX(), play.getMidX(), 1e-3f);
    EXPECT_LT(score.size.width, play.size.width);
    // The label has to fit in the strip between the top of the button and the bottom of the panel;
    // touching either is allowed.
    EXPECT_GE(score.getMinY(), play.getMaxY() - 1e-3f);
    EXPECT_LE(score.getMaxY(), panel.getMinY() + 1e-3f);
    EXPECT_LE(score.getMaxX(), width());
    // Shrunk at most to about the 24-point size of the smallest texts elsewhere.
    EXPECT_GE(menu_->getHighScoreLabel()->getScaleY(), 0.65f);
    // "GET EQUIPPED" inside the top-left corner of the weapons panel.
    const engine::Rect equip = menu_->getEquipLabel()->getBoundingBox();
    EXPECT_GE(equip.getMinX(), 0.0f);
    EXPECT_LE(equip.getMaxY(), panel.getMaxY());
    EXPECT_GE(equip.getMinY(), panel.getMinY());
    EXPECT_GE(panel.size.width, width());
}

TEST_P(MorvekMenuTest, TheSliderTakesTouchesOnItAndTheWeaponGetsTheRest) {
    // Waves beyond the highest unlocked one cannot be chosen, so wave 12 at the end needs this.
    items_->setHighestWaveUnlocked(20);
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    Morvek::WaveSelectionSlider* slider = menu_->getWaveSelectionSlider();
    const engine::Rect box = slider->getBoundingBox();
    // True means the menu keeps the touch; false leaves it for the weapon.
    EXPECT_TRUE(menu_->handleTouchBegan(engine::Vec2(box.getMidX(), box.getMidY())));
    EXPECT_TRUE(slider->isTouching());
    menu_->handleTouchEnded(engine::Vec2(box.getMidX(), box.getMidY()));
    EXPECT_FALSE(slider->isTouching());
    // Five units below the bar is already outside: the slider has no wider touch area there.
    EXPECT_FALSE(menu_->handleTouchBegan(engine::Vec2(box.getMidX(), box.getMinY() - 5)));
    menu_->setVisible(false);
    EXPECT_FALSE(menu_->handleTouchBegan(engine::Vec2(box.getMidX(), box.getMidY())));

    // Through the real event path: a drag along the bar picks the wave under the finger.
    menu_->setVisible(true);
    // The bar has 22 equal parts, waves 0 to 20 and Wave Z at 21, and 12.5 is the middle of part
    // 12. On a bar 440 wide each part is 20, so the tap lands at 250, and 250 / 20 falls in part
    // 12.
    tap(box.getMinX() + box.size.width * (12.5f / 22.0f), box.getMidY());
    EXPECT_EQ(slider->getSelectedWave(), 12);
}

// Plays twice from one menu, first with Wave Z locked and then with it obtained, so the game mode
// has to be worked out anew at each start.
TEST_P(MorvekMenuTest, SaveTheWorldStartsAtTheChosenWaveAndWavezOnlyOnceObtained) {
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    items_->setHighestWaveUnlocked(9);
    menu_->updateState();
    Morvek::WaveSelectionSlider* slider = menu_->getWaveSelectionSlider();
    slider->setSelectedWave(21);
    // Asking for 21 is cut down to the highest wave unlocked, here 9.
    EXPECT_EQ(slider->getSelectedWave(), 9);  // Wave Z is not obtained yet
    clearSounds();
    tap(centreOf(menu_->getPlayButton()));
    EXPECT_FALSE(menu_->isVisible());
    EXPECT_FALSE(director_->isPaused());
    EXPECT_EQ(director_->getStartingWave(), 9);
    EXPECT_EQ(director_->getGameMode(), Morvek::GameModes::Regular);
    EXPECT_EQ(clickCount(), 1);
    // Starting a game from the menu also writes the settings file.
    EXPECT_NE(writable_.readFile(Morvek::SettingsManager::defaultSettingsFileName), "");

    // Obtained: the last tick is Wave Z.
    items_->getItem("Wave Z")->setObtained(true);
    menu_->setState(MorvekMenuStates::Play);
    // Starting the first game hid the menu, so it has to be shown again before its button can be
    // tapped.
    menu_->setVisible(true);
    slider->setSelectedWave(21);
    EXPECT_EQ(slider->getSelectedWave(), 21);
    tap(centreOf(menu_->getPlayButton()));
    EXPECT_EQ(director_->getStartingWave(), 21);
    // The mode follows from the wave chosen: 9 gave a regular game, 21 gives Wave Z.
    EXPECT_EQ(director_->getGameMode(), Morvek::GameModes::WaveZ);
}

// The test sets up no host, so the button may make its click but must neither leave the screen nor
// let play go on.
TEST_P(MorvekMenuTest, LeaderboardsWithoutAHostOnlyClick) {
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    clearSounds();
    tap(centreOf(menu_->getLeaderboardsButton()));
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    EXPECT_TRUE(menu_->isVisible());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(clickCount(), 1);
}

// No updateState() or change of state stands between an unlock and its check, so the pieces have
// to hear of it by themselves.
TEST_P(MorvekMenuTest, UnlocksReachTheSliderAndTheRackAtOnce) {
    ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
    Morvek::WaveSelectionSlider* slider = menu_->getWaveSelectionSlider();
    // A locked wave's line is drawn faint at 64, an unlocked one at the full 255.
    EXPECT_EQ(slider->getLine(5)->getOpacity(), 64);
    items_->setHighestWaveUnlocked(5);
    EXPECT_EQ(slider->getLine(5)->getOpacity(), 255);
    Morvek::WeaponRack* rack = menu_->getWeaponRack();
    items_->getItem("Battle Axe")->setObtained(true);
    EXPECT_TRUE(rack->getButtonForType(1)->getButton()->isVisible());
    // Taking the item away again must hide the button, so the rack has to follow changes in both
    // directions.
    items_->getItem("Battle Axe")->setObtained(false);
    EXPECT_FALSE(rack->getButtonForType(1)->getButton()->isVisible());
}

MORVEK_AT_BOTH_SIZES(MorvekMenuTest);

}  // namespace

namespace {

// Allocations do not need checking at both sizes, so this fixture has no size parameter.
class MorvekMenuFrameTest : public UiFixture {};

TEST_F(MorvekMenuFrameTest, MenuAndPopupFramesAllocateNothing) {
    ASSERT_NE(startDirector(), nullptr);
    Morvek::MorvekMenu* menu = director_->getMenu();
    // The first 30 frames are not counted, which leaves room for one-time work after a change of
    // screen. The 120 frames that follow must then allocate nothing at all.
    const auto steady = [&] {
        for (int i = 0; i < 30; i++) {
            frame();
        }
        return morvek_test::countAllocations([&] {
            for (int i = 0; i < 120; i++) {
                frame();
            }
        });
    };
    EXPECT_EQ(steady(), 0u) << "the splash screen";
    director_->getZombieHeadManager()->clearActiveZombieHeads();
    // The change to the play screen comes with this frame, so it has to happen before that screen
    // is measured.
    frame();
    ASSERT_EQ(menu->getState(), Morvek::MorvekMenuStates::Play);
    EXPECT_EQ(steady(), 0u) << "the play screen";
    menu->setState(Morvek::MorvekMenuStates::Info);
    EXPECT_EQ(steady(), 0u) << "the information page";
    menu->setState(Morvek::MorvekMenuStates::Play);
    // Starting a game takes the menu away, so the last count is about the pause panel over a game.
    ASSERT_TRUE(director_->startGame(0));
    director_->pauseButtonPressed();
    EXPECT_EQ(steady(), 0u) << "the pause panel";
}

}  // namespace
