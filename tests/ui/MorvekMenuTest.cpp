#include <gtest/gtest.h>

#include <string>

#include "alloc/AllocationCounter.h"
#include "director/GameDirector.h"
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

TEST(MorvekMenuStatesTest, NamesParseTrimmedAndIgnoringCase) {
    struct Case {
        const char* text;
        int state;
    };
    const Case cases[] = {{"Main", 0},  {" options ", 2}, {"PLAY", 1}, {"info\n", 3},
                          {"Menu", -1}, {"", -1},         {"  ", -1},  {"Options Info", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MorvekMenuStates::parseFrom(c.text), c.state) << "'" << c.text << "'";
        EXPECT_EQ(MorvekMenuStates::parseFrom(std::string(c.text)), c.state);
    }
    EXPECT_EQ(MorvekMenuStates::parseFrom(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(MorvekMenuStates::toString(-1), "Invalid");
    EXPECT_STREQ(MorvekMenuStates::toString(4), "Invalid");
    EXPECT_STREQ(MorvekMenuStates::toString(MorvekMenuStates::Info), "Info");
    EXPECT_EQ(MorvekMenuStates::initialMenuState, MorvekMenuStates::Main);
}

class MorvekMenuTest : public UiSizedTest {
protected:
    void SetUp() override {
        UiSizedTest::SetUp();
        ASSERT_NE(startDirector(), nullptr);
        menu = director->getMenu();
        ASSERT_NE(menu, nullptr);
    }
    static bool overlap(const engine::Node* a, const engine::Node* b) {
        return a->getBoundingBox().intersectsRect(b->getBoundingBox());
    }
    MorvekMenu* menu = nullptr;
};

TEST_P(MorvekMenuTest, StartsOnTheSplashWithAStillHeadAndNothingElse) {
    settings->highScore = 80;
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Main);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(menu->getSplashBackground()->isVisible());
    EXPECT_TRUE(menu->getSplashLogo()->isVisible());
    EXPECT_TRUE(menu->getSplashSlash()->isVisible());
    for (const engine::Node* hidden :
         {static_cast<const engine::Node*>(menu->getPlayBackground()),
          static_cast<const engine::Node*>(menu->getTitleLabel()),
          static_cast<const engine::Node*>(menu->getWaveSelectionSlider()),
          static_cast<const engine::Node*>(menu->getWeaponRack()),
          static_cast<const engine::Node*>(menu->getPlayButton()),
          static_cast<const engine::Node*>(menu->getOptionsButton()),
          static_cast<const engine::Node*>(menu->getInfoButton()),
          static_cast<const engine::Node*>(menu->getLeaderboardsButton()),
          static_cast<const engine::Node*>(menu->getHighScoreLabel()),
          static_cast<const engine::Node*>(menu->getOptionsPopup()),
          static_cast<const engine::Node*>(menu->getInfoPopup())}) {
        EXPECT_FALSE(hidden->isVisible());
    }
    Morvek::ZombieHeadManager* heads = director->getZombieHeadManager();
    ASSERT_EQ(heads->numberOfActiveZombieHeads(), 1);
    const Morvek::ZombieHead* head = heads->getActiveZombieHead(0);
    EXPECT_EQ(menu->getMenuHead(), head);
    EXPECT_TRUE(head->isStatic());
    EXPECT_GE(head->getRotation(), -10.0f);
    EXPECT_LE(head->getRotation(), 20.0f);
    EXPECT_EQ(head->getPosition(), engine::Vec2(width() * 0.85f, height() * 0.15f));
    // It hangs still over the frames.
    for (int i = 0; i < 30; i++) {
        frame();
    }
    EXPECT_EQ(head->getPosition(), engine::Vec2(width() * 0.85f, height() * 0.15f));
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Main);
}

TEST_P(MorvekMenuTest, SlashingTheSplashHeadEntersThePlayScreen) {
    director->getZombieHeadManager()->clearActiveZombieHeads();
    frame();
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(menu->getMenuHead(), nullptr);
    EXPECT_FALSE(menu->getSplashLogo()->isVisible());
    EXPECT_TRUE(menu->getPlayButton()->isVisible());
    EXPECT_TRUE(menu->getWeaponRack()->isVisible());
    EXPECT_FALSE(menu->setState(7));
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Play);
    // Setting the state it already has changes nothing.
    menu->getTitleLabel()->setVisible(false);
    EXPECT_TRUE(menu->setState(MorvekMenuStates::Play));
    EXPECT_FALSE(menu->getTitleLabel()->isVisible());
}

TEST_P(MorvekMenuTest, ASwipeThroughTheSplashHeadsPictureSlashesIt) {
    Morvek::ZombieHeadManager* heads = director->getZombieHeadManager();
    ASSERT_EQ(heads->numberOfActiveZombieHeads(), 1);
    const Morvek::ZombieHead* head = heads->getActiveZombieHead(0);
    // The blade is tested against a circle around the head's position, so the picture must be
    // drawn around that point too; a head left anchored at its corner is cut off to one side.
    const engine::Rect box = head->getBoundingBox();
    const engine::Vec2 middle(box.getMidX(), box.getMidY());
    EXPECT_NEAR(middle.x, head->getPosition().x, 1.0f);
    EXPECT_NEAR(middle.y, head->getPosition().y, 1.0f);
    // A horizontal swipe through the middle of what the player sees.
    Morvek::MeleeWeapon* weapon = director->getMeleeWeapon();
    const float reach = box.size.width;
    weapon->handleTouchBegan(engine::Vec2(middle.x - reach, middle.y));
    for (int step = 1; step <= 8; step++) {
        weapon->handleTouchMoved(engine::Vec2(middle.x - reach + reach * 0.25f * step, middle.y));
        frame();
    }
    weapon->handleTouchEnded(engine::Vec2(middle.x + reach, middle.y));
    frame();
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(menu->getMenuHead(), nullptr);
}

TEST_P(MorvekMenuTest, HighScoreShowsOnlyOnceThereIsOne) {
    ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
    EXPECT_FALSE(menu->getHighScoreLabel()->isVisible());
    for (int state : {MorvekMenuStates::Options, MorvekMenuStates::Info}) {
        menu->setState(state);
        EXPECT_FALSE(menu->getHighScoreLabel()->isVisible()) << state;
    }
    menu->setState(MorvekMenuStates::Play);
    // A game that sets a high score of 350, then back to the menu.
    ASSERT_TRUE(director->startGame(0));
    EXPECT_FALSE(menu->isVisible());
    settings->highScore = 350;
    menu->setVisible(true);
    EXPECT_TRUE(menu->getHighScoreLabel()->isVisible());
    EXPECT_EQ(menu->getHighScoreLabel()->getString(), "HIGH SCORE: 350");
}

TEST_P(MorvekMenuTest, PlayScreenPiecesStayOnScreenAndClearOfEachOther) {
    ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
    settings->highScore = 123456;
    menu->updateHighScoreLabel();
    const float m = KelUtilities::scaleValue(20.0f);
    const engine::Rect screen(0, 0, width(), height());
    // Corners.
    EXPECT_EQ(menu->getPlayButton()->getBoundingBox().origin,
              engine::Vec2(width() - m - menu->getPlayButton()->getContentSize().width, m));
    EXPECT_NEAR(menu->getOptionsButton()->getBoundingBox().getMinX(), m, 1e-3f);
    EXPECT_NEAR(menu->getOptionsButton()->getBoundingBox().getMaxY(), height() - m, 1e-3f);
    EXPECT_NEAR(menu->getInfoButton()->getBoundingBox().getMaxX(), width() - m, 1e-3f);
    EXPECT_NEAR(menu->getLeaderboardsButton()->getBoundingBox().getMinX(), m, 1e-3f);
    EXPECT_NEAR(menu->getLeaderboardsButton()->getBoundingBox().getMinY(), m, 1e-3f);
    EXPECT_NEAR(menu->getTitleLabel()->getBoundingBox().getMaxY(), height() - m, 1e-3f);
    EXPECT_FLOAT_EQ(menu->getWaveSelectionSlider()->getPositionY(), height() * 0.725f);
    EXPECT_FLOAT_EQ(menu->getWeaponRack()->getPositionY(), height() * 0.4f);

    const engine::Node* pieces[] = {menu->getTitleLabel(),        menu->getWaveSelectionSlider(),
                                    menu->getWeaponRack(),        menu->getPlayButton(),
                                    menu->getOptionsButton(),     menu->getInfoButton(),
                                    menu->getLeaderboardsButton()};
    for (const engine::Node* piece : pieces) {
        const engine::Rect box = piece->getBoundingBox();
        EXPECT_GE(box.getMinX(), -1e-3f);
        EXPECT_GE(box.getMinY(), -1e-3f);
        EXPECT_LE(box.getMaxX(), width() + 1e-3f);
        EXPECT_LE(box.getMaxY(), height() + 1e-3f);
    }
    for (std::size_t i = 0; i < std::size(pieces); i++) {
        for (std::size_t j = i + 1; j < std::size(pieces); j++) {
            EXPECT_FALSE(overlap(pieces[i], pieces[j])) << "pieces " << i << " and " << j;
        }
    }
    for (const KelButton* button : {menu->getPlayButton(), menu->getOptionsButton(),
                                    menu->getInfoButton(), menu->getLeaderboardsButton()}) {
        EXPECT_LT(button->getLabel()->getContentSize().width, button->getContentSize().width)
            << *button->getText();
    }
    // The high score (six digits here) sits centred above the play button, clear of the
    // button's own text and of the weapons panel, on screen and at a legible size.
    const engine::Rect play = menu->getPlayButton()->getBoundingBox();
    const engine::Rect panel = menu->getWeaponsBackground()->getBoundingBox();
    const engine::Rect score = menu->getHighScoreLabel()->getBoundingBox();
    EXPECT_NEAR(score.getMidX(), play.getMidX(), 1e-3f);
    EXPECT_LT(score.size.width, play.size.width);
    EXPECT_GE(score.getMinY(), play.getMaxY() - 1e-3f);
    EXPECT_LE(score.getMaxY(), panel.getMinY() + 1e-3f);
    EXPECT_LE(score.getMaxX(), width());
    // Shrunk at most to about the 24-point size of the smallest texts elsewhere.
    EXPECT_GE(menu->getHighScoreLabel()->getScaleY(), 0.65f);
    // "GET EQUIPPED" inside the top-left corner of the weapons panel.
    const engine::Rect equip = menu->getEquipLabel()->getBoundingBox();
    EXPECT_GE(equip.getMinX(), 0.0f);
    EXPECT_LE(equip.getMaxY(), panel.getMaxY());
    EXPECT_GE(equip.getMinY(), panel.getMinY());
    EXPECT_GE(panel.size.width, width());
}

TEST_P(MorvekMenuTest, TheSliderTakesTouchesOnItAndTheWeaponGetsTheRest) {
    items->setHighestWaveUnlocked(20);
    ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
    Morvek::WaveSelectionSlider* slider = menu->getWaveSelectionSlider();
    const engine::Rect box = slider->getBoundingBox();
    EXPECT_TRUE(menu->handleTouchBegan(engine::Vec2(box.getMidX(), box.getMidY())));
    EXPECT_TRUE(slider->isTouching());
    menu->handleTouchEnded(engine::Vec2(box.getMidX(), box.getMidY()));
    EXPECT_FALSE(slider->isTouching());
    EXPECT_FALSE(menu->handleTouchBegan(engine::Vec2(box.getMidX(), box.getMinY() - 5)));
    menu->setVisible(false);
    EXPECT_FALSE(menu->handleTouchBegan(engine::Vec2(box.getMidX(), box.getMidY())));

    // Through the real event path: a drag along the bar picks the wave under the finger.
    menu->setVisible(true);
    tap(box.getMinX() + box.size.width * (12.5f / 22.0f), box.getMidY());
    EXPECT_EQ(slider->getSelectedWave(), 12);
}

TEST_P(MorvekMenuTest, SaveTheWorldStartsAtTheChosenWaveAndWavezOnlyOnceObtained) {
    ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
    items->setHighestWaveUnlocked(9);
    menu->updateState();
    Morvek::WaveSelectionSlider* slider = menu->getWaveSelectionSlider();
    slider->setSelectedWave(21);
    EXPECT_EQ(slider->getSelectedWave(), 9);  // Wave Z is not obtained yet
    clearSounds();
    tap(centreOf(menu->getPlayButton()));
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(director->isPaused());
    EXPECT_EQ(director->getStartingWave(), 9);
    EXPECT_EQ(director->getGameMode(), Morvek::GameModes::Regular);
    EXPECT_EQ(clickCount(), 1);
    EXPECT_NE(writable.readFile(Morvek::SettingsManager::defaultSettingsFileName), "");

    // Obtained: the last tick is Wave Z.
    items->getItem("Wave Z")->setObtained(true);
    menu->setState(MorvekMenuStates::Play);
    menu->setVisible(true);
    slider->setSelectedWave(21);
    EXPECT_EQ(slider->getSelectedWave(), 21);
    tap(centreOf(menu->getPlayButton()));
    EXPECT_EQ(director->getStartingWave(), 21);
    EXPECT_EQ(director->getGameMode(), Morvek::GameModes::WaveZ);
}

TEST_P(MorvekMenuTest, LeaderboardsWithoutAHostOnlyClick) {
    ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
    clearSounds();
    tap(centreOf(menu->getLeaderboardsButton()));
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Play);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(director->isPaused());
    EXPECT_EQ(clickCount(), 1);
}

TEST_P(MorvekMenuTest, UnlocksReachTheSliderAndTheRackAtOnce) {
    ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
    Morvek::WaveSelectionSlider* slider = menu->getWaveSelectionSlider();
    EXPECT_EQ(slider->getLine(5)->getOpacity(), 64);
    items->setHighestWaveUnlocked(5);
    EXPECT_EQ(slider->getLine(5)->getOpacity(), 255);
    Morvek::WeaponRack* rack = menu->getWeaponRack();
    items->getItem("Battle Axe")->setObtained(true);
    EXPECT_TRUE(rack->getButtonForType(1)->getButton()->isVisible());
    items->getItem("Battle Axe")->setObtained(false);
    EXPECT_FALSE(rack->getButtonForType(1)->getButton()->isVisible());
}

MORVEK_AT_BOTH_SIZES(MorvekMenuTest);

}  // namespace

namespace {

class MorvekMenuFrameTest : public UiFixture {};

TEST_F(MorvekMenuFrameTest, MenuAndPopupFramesAllocateNothing) {
    ASSERT_NE(startDirector(), nullptr);
    Morvek::MorvekMenu* menu = director->getMenu();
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
    director->getZombieHeadManager()->clearActiveZombieHeads();
    frame();
    ASSERT_EQ(menu->getState(), Morvek::MorvekMenuStates::Play);
    EXPECT_EQ(steady(), 0u) << "the play screen";
    menu->setState(Morvek::MorvekMenuStates::Info);
    EXPECT_EQ(steady(), 0u) << "the information page";
    menu->setState(Morvek::MorvekMenuStates::Play);
    ASSERT_TRUE(director->startGame(0));
    director->pauseButtonPressed();
    EXPECT_EQ(steady(), 0u) << "the pause panel";
}

}  // namespace
