/*
 * Checks the panel shown after a lost game, first alone and then inside a running director. The
 * layout tests hang a fresh popup under a plain layer and compare its nodes with positions worked
 * out from the nodes' own sizes. The label tests call setScore() and write settings_->highScore
 * themselves, because the wording depends on which of the two comes first. The play tests start a
 * game, take the lives away, step frames until the panel shows, and then use its buttons and look
 * at the director, the settings and the click count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "director/GameDirector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/SettingsManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/UiSizes.h"

namespace {

using Morvek::LosePopup;
using Morvek::MeleeWeaponTypes;

// Builds the popup without starting a director, so the layout is tested with nothing but a parent
// layer around it. The cases run as TEST_P, once for each screen size.
class LosePopupLayoutTest : public UiSizedTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: scene() is used on the lines right after it.
        UiSizedTest::SetUp();
        parent_ = engine::Layer::create();
        scene()->addChild(parent_);
        popup_ = LosePopup::create();
        ASSERT_NE(popup_, nullptr);
        parent_->addChild(popup_);
        popup_->setVisible(true);
    }
    // The column of the main panel from the top: the labels touch, a gap m above each button.
    void expectColumnCentredIn(float left, float panelWidth) const {
        // The margin is scaled in the same way as the layout it is compared with; a bare 20 would
        // not follow the screen size.
        const float m = KelUtilities::scaleValue(20.0f);
        const engine::LayerColor* panel = popup_->getMainPanel();
        EXPECT_NEAR(panel->getContentSize().width, panelWidth, 1e-3f);
        EXPECT_FLOAT_EQ(panel->getContentSize().height, height());
        EXPECT_NEAR(panel->getBoundingBox().getMinX(), left, 1e-3f);
        // The order matters: rows 0 to 2 are the labels and rows 3 to 5 the buttons, and the loop
        // below adds the gap from index 3 on.
        const engine::Node* column[] = {popup_->getTitleLabel(),
                                        popup_->getScoreLabel(),
                                        popup_->getHighScoreLabel(),
                                        popup_->getButton(LosePopup::LAST_CHECKPOINT_BUTTON),
                                        popup_->getButton(LosePopup::MAIN_MENU_BUTTON),
                                        popup_->getButton(LosePopup::EXIT_BUTTON)};
        // A row's position is its top edge, so y always holds where the next row should begin.
        // With m = 20, a label at 700 that is 50 high puts the following label at 650; a button in
        // that place would sit at 630.
        const float top = column[0]->getPositionY();
        float y = top;
        for (int i = 0; i < 6; i++) {
            const engine::Node* node = column[i];
            EXPECT_FLOAT_EQ(node->getPositionX(), panelWidth * 0.5f) << "row " << i;
            if (i >= 3) {
                y -= m;
            }
            EXPECT_NEAR(node->getPositionY(), y, 1e-3f) << "row " << i;
            y -= node->getContentSize().height;
        }
        // As much room above the column as below it, and all of it on screen.
        EXPECT_NEAR(height() - top, y, 1e-3f);
        // After the loop y is the bottom edge of the last button. Equal margins alone would also
        // hold for a column too tall for the screen, with both margins negative, so the sign is
        // checked too.
        EXPECT_GT(y, 0.0f);
    }
    engine::Layer* parent_ = nullptr;
    LosePopup* popup_ = nullptr;
};

// With no unlocked weapon the main panel starts at the left edge and takes the full width.
TEST_P(LosePopupLayoutTest, WithoutAWeaponTheColumnIsCentredOnTheWholeScreen) {
    EXPECT_EQ(popup_->getContentSize(), engine::Size(width(), height()));
    EXPECT_EQ(popup_->getPosition(), engine::Vec2(width() * 0.5f, height() * 0.5f));
    EXPECT_FALSE(popup_->getUnlockedPanel()->isVisible());
    expectColumnCentredIn(0.0f, width());
    // The overlay is wider than both screens: shown unscaled, centred.
    EXPECT_FLOAT_EQ(popup_->getBackground()->getScaleX(), 1.0f);
    EXPECT_EQ(popup_->getBackground()->getPosition(),
              engine::Vec2(width() * 0.5f, height() * 0.5f));
    for (int i = 0; i < LosePopup::NUMBER_OF_BUTTONS; i++) {
        const KelButton* button = popup_->getButton(i);
        // Strictly less, so a text as wide as its button already fails; the message names the
        // button.
        EXPECT_LT(button->getLabel()->getContentSize().width, button->getContentSize().width)
            << *button->getText();
    }
}

// Takes one popup through both layouts, to the side panel and back again, since the same object
// has to serve games with and without an unlock.
TEST_P(LosePopupLayoutTest, AnUnlockedWeaponOpensTheSidePanelAndShiftsTheColumnRight) {
    popup_->setUnlockedWeaponType(MeleeWeaponTypes::IceBlade);
    ASSERT_TRUE(popup_->getUnlockedPanel()->isVisible());
    ASSERT_NE(popup_->getCard(), nullptr);
    const float m = KelUtilities::scaleValue(20.0f);
    const engine::LayerColor* side = popup_->getUnlockedPanel();
    const engine::Size label = popup_->getUnlockedLabel()->getContentSize();
    const engine::Size button = popup_->getEquipButton()->getContentSize();
    const engine::Size card = popup_->getCard()->getContentSize();
    // The heading and the button get a margin on both sides, while the card may reach the edges.
    // With a label of 200, a button of 180, a card of 230 and m = 20 the width is max(200 + 40,
    // 230) = 240.
    const float sideWidth = std::max(std::max(label.width, button.width) + 2 * m, card.width);
    EXPECT_FLOAT_EQ(side->getContentSize().width, sideWidth);
    EXPECT_FLOAT_EQ(side->getContentSize().height,
                    label.height + button.height + card.height + 2 * m);
    EXPECT_NEAR(side->getBoundingBox().getMinX(), 0.0f, 1e-3f);
    EXPECT_NEAR(side->getBoundingBox().getMidY(), height() * 0.5f, 1e-3f);
    // Bottom up: button, a gap m, the card, the heading.
    EXPECT_FLOAT_EQ(popup_->getCard()->getPositionY(), button.height + m);
    EXPECT_FLOAT_EQ(popup_->getUnlockedLabel()->getPositionY(), button.height + m + card.height);
    // The main panel gets what the side panel leaves. On a screen 1000 wide with a side panel of
    // 240 it starts at 240, is 760 wide, and its rows are centred at 380 within it.
    expectColumnCentredIn(sideWidth, width() - sideWidth);

    // 42 is no weapon type. It is stored as -1, which also drops the card, hides the side panel
    // and gives the main panel the whole width back.
    popup_->setUnlockedWeaponType(42);
    EXPECT_EQ(popup_->getUnlockedWeaponType(), -1);
    EXPECT_FALSE(popup_->getUnlockedPanel()->isVisible());
    EXPECT_EQ(popup_->getCard(), nullptr);
    expectColumnCentredIn(0.0f, width());
}

// TEST_P bodies run only when their suite is instantiated, so a new parameterised fixture needs a
// line like this one.
MORVEK_AT_BOTH_SIZES(LosePopupLayoutTest);

class LosePopupTest : public UiFixture {};

// Only a score strictly above the stored one is new: 1200 against 1000 is, 1200 against 1200 is
// not, and neither is 0 against 0.
TEST_F(LosePopupTest, ScoreLabelsTellANewHighScoreFromAStandingOne) {
    LosePopup* popup = LosePopup::create();
    ASSERT_NE(popup, nullptr);
    struct Case {
        long stored;
        long score;
        const char* high;
    };
    const Case cases[] = {
        {1000, 1200, "NEW HIGH SCORE!"},
        {1200, 1200, "HIGH SCORE: 1200"},
        {1300, 1200, "HIGH SCORE: 1300"},
        {0, 0, "HIGH SCORE: 0"},
    };
    for (const Case& c : cases) {
        // Each case a game of its own: the popup was shown and left in between.
        popup->setVisible(true);
        // Hiding ends the game as far as the popup is concerned. Without it the second case, again
        // 1200, could keep the "NEW HIGH SCORE!" of the first.
        popup->setVisible(false);
        settings_->highScore = c.stored;
        ASSERT_TRUE(popup->setScore(c.score));
        EXPECT_EQ(popup->getScoreLabel()->getString(), "SCORE: " + std::to_string(c.score));
        EXPECT_EQ(popup->getHighScoreLabel()->getString(), c.high) << c.stored;
    }
    // A negative score is refused, and the popup falls back to 0 instead of keeping the 1200 of
    // the last case.
    EXPECT_FALSE(popup->setScore(-1));
    EXPECT_EQ(popup->getScore(), 0);
    EXPECT_EQ(popup->getScoreLabel()->getString(), "SCORE: 0");
}

// The popup has to remember that a score was new, because comparing it again after the store would
// say otherwise.
TEST_F(LosePopupTest, ANewHighScoreStaysNewWhileTheGameEndsOverSeveralFrames) {
    // The director gives the score every frame until the last explosion has played, and stores
    // the high score after the first.
    LosePopup* popup = LosePopup::create();
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup);
    // 27 beats 10 and is new. Once 27 is stored the same score no longer beats it, yet the text
    // must stay until the popup has been shown and hidden.
    settings_->highScore = 10;
    ASSERT_TRUE(popup->setScore(27));
    settings_->highScore = 27;
    ASSERT_TRUE(popup->setScore(27));
    EXPECT_EQ(popup->getHighScoreLabel()->getString(), "NEW HIGH SCORE!");
    // A point scored while the bomb still burns is new again.
    ASSERT_TRUE(popup->setScore(28));
    settings_->highScore = 28;
    ASSERT_TRUE(popup->setScore(28));
    EXPECT_EQ(popup->getHighScoreLabel()->getString(), "NEW HIGH SCORE!");
    popup->setVisible(true);
    popup->setVisible(false);
    // The next game that only equals it is no new high score.
    ASSERT_TRUE(popup->setScore(28));
    EXPECT_EQ(popup->getHighScoreLabel()->getString(), "HIGH SCORE: 28");
}

// Uses the director's own popup, so that the order in which the score is shown and stored is the
// real one.
class LosePopupPlayTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NE(startDirector(), nullptr);
        popup_ = director_->getLosePopup();
        ASSERT_NE(popup_, nullptr);
    }
    // Plays a game at the wave and loses it with the score.
    void lose(int wave, int score) {
        // The ASSERT macros return from the function they stand in, which is why this helper must
        // return void.
        ASSERT_TRUE(director_->startGame(wave));
        director_->stopWaveCountdown();
        ASSERT_TRUE(director_->setScore(score));
        ASSERT_TRUE(director_->setLives(0));
        // One frame is enough to end a game with no explosion playing; the bomb test needs many
        // more.
        frame();
        ASSERT_TRUE(popup_->isVisible());
        // Drops the sounds of the game itself, so clickCount() in the tests starts at 0.
        clearSounds();
    }
    LosePopup* popup_ = nullptr;
};

// When the panel is seen the setting already holds 12, the score itself, so the label can only say
// "new" if it was compared before the store.
TEST_F(LosePopupPlayTest, ALostGameShowsTheScoreBeforeItBecomesTheHighScore) {
    settings_->highScore = 10;
    lose(0, 12);
    EXPECT_EQ(popup_->getScoreLabel()->getString(), "SCORE: 12");
    EXPECT_EQ(popup_->getHighScoreLabel()->getString(), "NEW HIGH SCORE!");
    EXPECT_EQ(settings_->highScore, 12);
    EXPECT_TRUE(director_->isPaused());
    EXPECT_TRUE(director_->isPopupVisible());
}

TEST_F(LosePopupPlayTest, AGameLostToABombStillReadsAsANewHighScore) {
    settings_->highScore = 5;
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setScore(12));
    // The explosion is started before the lives go to zero, because it is what delays the end of
    // the game.
    ASSERT_NE(director_->getExplosionManager()->spawnExplosion(
                  static_cast<Morvek::ExplosionTypes::ExplosionType>(0), engine::Vec2(500, 400),
                  engine::Vec2(0, 0)),
              nullptr);
    ASSERT_TRUE(director_->setLives(0));
    // The game ends once the explosion has played, frames after the high score was stored.
    int frames = 0;
    // The limit of 600 makes a popup that never shows fail the test below instead of looping for
    // ever.
    for (; frames < 600 && !popup_->isVisible(); frames++) {
        frame();
    }
    ASSERT_TRUE(popup_->isVisible());
    // Guards the test itself: if the game ended at once, the score would not be given again after
    // the high score was stored.
    EXPECT_GT(frames, 2);
    EXPECT_EQ(settings_->highScore, 12);
    EXPECT_EQ(popup_->getHighScoreLabel()->getString(), "NEW HIGH SCORE!");
}

// Losing at wave 4 with 9 points gives a new game at wave 4 with full lives, but the points are
// gone.
TEST_F(LosePopupPlayTest, LastCheckpointPlaysOnFromTheCheckpointWithAClick) {
    lose(4, 9);
    tap(centreOf(popup_->getButton(LosePopup::LAST_CHECKPOINT_BUTTON)));
    EXPECT_FALSE(popup_->isVisible());
    EXPECT_FALSE(director_->isPaused());
    EXPECT_EQ(director_->getCurrentWave(), 4);
    EXPECT_EQ(director_->getScore(), 0);
    EXPECT_EQ(director_->numberOfLives(), director_->maxNumberOfLives());
    EXPECT_EQ(clickCount(), 1);
}

// Leaving for the menu must not let the lost game run on behind it, and it leads to the play
// screen, not to the splash.
TEST_F(LosePopupPlayTest, MainMenuShowsTheMenuAndKeepsPlayPaused) {
    lose(0, 3);
    tap(centreOf(popup_->getButton(LosePopup::MAIN_MENU_BUTTON)));
    EXPECT_FALSE(popup_->isVisible());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_TRUE(director_->getMenu()->isVisible());
    EXPECT_EQ(director_->getMenu()->getState(), Morvek::MorvekMenuStates::Play);
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(LosePopupPlayTest, EquipItEquipsTheUnlockedWeaponAndDoesNothingWithoutOne) {
    lose(0, 3);
    // Called directly, because without an unlocked weapon the side panel is not shown for a tap.
    popup_->equipWeaponButtonPressed();
    EXPECT_EQ(clickCount(), 0);
    EXPECT_EQ(settings_->equippedWeapon, 0);
    popup_->setUnlockedWeaponType(MeleeWeaponTypes::BattleAxe);
    tap(centreOf(popup_->getEquipButton()));
    // Both places must change: the setting that is kept and the weapon already in the player's
    // hand.
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::BattleAxe);
    EXPECT_EQ(director_->getMeleeWeapon()->getType(), MeleeWeaponTypes::BattleAxe);
    EXPECT_EQ(clickCount(), 1);
}

}  // namespace
