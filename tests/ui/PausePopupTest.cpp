/*
 * Checks the popup base class and the pause panel built on it, from the dim behind the panel to
 * what its buttons do to the game. The base tests place popups straight into the fixture's scene,
 * the layout test measures the panel on a size-parameterised fixture, and the last tests start a
 * whole director and use the popup it owns. Buttons are pressed by dispatching touches at window
 * positions, so layout, visibility and touch order all take part. Results are read back from the
 * popup, the director, the settings and the recorded sounds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "director/GameDirector.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "game/MusicManager.h"
#include "game/SettingsManager.h"
#include "ui/KelBlockLayerColor.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/MorvekMenu.h"
#include "ui/PausePopup.h"
#include "ui/UiSizes.h"

namespace {

using Morvek::PausePopup;
using Morvek::Popup;
using Morvek::PopupListener;

// Records the order of dismissals and whether the popup was already hidden when told.
struct Witness : PopupListener {
    // The log is borrowed, not owned. Several witnesses can share one, so their entries land in a
    // single list in the order they were told.
    Witness(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    void popupDismissed(engine::Node* popup) override {
        // Visibility is read at the moment of the call, so the entry shows whether the popup hid
        // itself before or after telling its listeners.
        log->push_back(name + (popup->isVisible() ? " saw it shown" : " saw it hidden"));
    }
    std::vector<std::string>* log;
    std::string name;
};

// A popup that counts how often it rebuilds itself.
class CountingPopup : public Popup {
public:
    static CountingPopup* create() {
        CountingPopup* popup = new CountingPopup();
        popup->init();
        // The popup is left to the autorelease pool: a caller that needs it past the next drain
        // must add it to a parent or retain it.
        popup->autorelease();
        return popup;
    }
    void updateElement() override {
        // Counted before the base class does its work, so every call is seen, whoever triggers it.
        updates++;
        Popup::updateElement();
    }
    int updates = 0;
};

// Bounds of a node in window coordinates.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // Two opposite corners give the full box as long as the node is not rotated. The min and abs
    // keep the size positive when a negative scale swaps the corners.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

class PopupBaseTest : public UiFixture {};

TEST_F(PopupBaseTest, ShowingAndHidingRebuildOnlyOnChange) {
    CountingPopup* popup = CountingPopup::create();
    scene()->addChild(popup);
    // Rebuilds made during creation or attachment are left out of the count.
    popup->updates = 0;
    // A fresh popup is visible, so the first hide is a change and rebuilds once. The second hide
    // changes nothing and the count stays at 1.
    popup->setVisible(false);
    EXPECT_EQ(popup->updates, 1);
    EXPECT_FALSE(popup->isScreenDimEnabled());
    popup->setVisible(false);
    EXPECT_EQ(popup->updates, 1);
    popup->setVisible(true);
    // The second of the two shows must be ignored: one hide and one show give 2 rebuilds, not 3.
    popup->setVisible(true);
    EXPECT_EQ(popup->updates, 2);
    EXPECT_TRUE(popup->isScreenDimEnabled());
    EXPECT_EQ(popup->getScreenDimColour(), engine::Color4B(0, 0, 0, 128));
}

TEST_F(PopupBaseTest, ListenersAreHeldOnceAndToldInOrderAfterTheyHide) {
    CountingPopup* popup = CountingPopup::create();
    std::vector<std::string> log;
    Witness first(&log, "first");
    Witness second(&log, "second");
    EXPECT_FALSE(popup->addPopupListener(nullptr));
    EXPECT_TRUE(popup->addPopupListener(&first));
    EXPECT_FALSE(popup->addPopupListener(&first));
    EXPECT_TRUE(popup->addPopupListener(&second));
    EXPECT_EQ(popup->numberOfPopupListeners(), 2);
    EXPECT_EQ(popup->indexOfPopupListener(&second), 1);
    // An unknown listener gives index -1. With two listeners the valid indices are 0 and 1, so 2
    // yields null and removing index 5 is refused.
    EXPECT_EQ(popup->indexOfPopupListener(nullptr), -1);
    EXPECT_EQ(popup->getPopupListener(2), nullptr);
    EXPECT_FALSE(popup->removePopupListener(5));
    // Nothing in this test hides the popup beforehand, so the "hidden" entries prove that the
    // notification itself hides it first and then walks the listeners in the order they were
    // added.
    popup->notifyPopupDismissed();
    EXPECT_EQ(log, (std::vector<std::string>{"first saw it hidden", "second saw it hidden"}));
    EXPECT_TRUE(popup->removePopupListener(&first));
    EXPECT_FALSE(popup->removePopupListener(&first));
    // The second witness is still registered here. Both witnesses live on this stack frame while
    // the popup waits in the autorelease pool, so the list is emptied before they go.
    popup->clearPopupListeners();
    EXPECT_EQ(popup->numberOfPopupListeners(), 0);
}

TEST_F(PopupBaseTest, TheDimCoversTheWholeWindowWhereverThePopupStands) {
    engine::Layer* parent = engine::Layer::create();
    // The offset gives the dim something to cancel: a dim placed relative to the popup's parent
    // would start at (100, 50) instead of the window corner.
    parent->setPosition(100, 50);
    scene()->addChild(parent);
    PausePopup* popup = PausePopup::create();
    ASSERT_NE(popup, nullptr);
    parent->addChild(popup);
    // The popup centres itself in its parent's space, half of 1024 x 768, which puts it at (612,
    // 434) in the window. The dim must still run from (0, 0) to (1024, 768).
    EXPECT_EQ(popup->getPosition(), engine::Vec2(512, 384));
    popup->setVisible(true);
    const engine::Rect dim = worldBox(popup->getDimLayer());
    EXPECT_NEAR(dim.getMinX(), 0.0f, 1e-3f);
    EXPECT_NEAR(dim.getMinY(), 0.0f, 1e-3f);
    EXPECT_NEAR(dim.getMaxX(), 1024.0f, 1e-3f);
    EXPECT_NEAR(dim.getMaxY(), 768.0f, 1e-3f);
}

TEST_F(PopupBaseTest, AVisiblePopupsDimSwallowsTouchesMeantForWhatLiesBeneath) {
    int clicks = 0;
    KelButton* below = KelButton::create([&clicks](engine::Ref*) { clicks++; }, "");
    // Anchored at the lower left and as large as the window, this button would receive each of the
    // taps below if nothing lay over it.
    below->setOverrideButtonSize(1024, 768);
    below->setAnchorPoint(0, 0);
    scene()->addChild(below);
    PausePopup* popup = PausePopup::create();
    ASSERT_NE(popup, nullptr);
    scene()->addChild(popup);
    popup->setVisible(true);
    tap(10, 10);     // outside the panel
    tap(512, 384);   // on the panel between its buttons
    tap(1020, 760);  // a corner
    EXPECT_EQ(clicks, 0);
    // The same tap at (10, 10) now gets through, which shows that the button was reachable all
    // along and that the earlier zero came from the dim.
    popup->setVisible(false);
    tap(10, 10);
    EXPECT_EQ(clicks, 1);
}

class PausePopupLayoutTest : public UiSizedTest {};

TEST_P(PausePopupLayoutTest, FiveRowsHangWithEqualGapsAndThePairSpansTheWideButton) {
    engine::Layer* parent = engine::Layer::create();
    scene()->addChild(parent);
    PausePopup* popup = PausePopup::create();
    ASSERT_NE(popup, nullptr);
    parent->addChild(popup);
    popup->setVisible(true);
    ASSERT_EQ(popup->numberOfButtons(), PausePopup::NUMBER_OF_BUTTONS);
    const engine::Size holder = popup->getHolder()->getContentSize();
    EXPECT_EQ(popup->getContentSize(), holder);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(width() * 0.5f, height() * 0.5f));

    const KelButton* close = popup->getButton(PausePopup::CLOSE_BUTTON);
    // The cross hangs at the upper left corner of the holder: y grows upwards, so 0.985 of the
    // height is just under the top edge.
    EXPECT_NEAR(close->getPositionX(), holder.width * 0.065f, 1e-3f);
    EXPECT_NEAR(close->getPositionY(), holder.height * 0.985f, 1e-3f);

    // Rows top to bottom: RESUME, LAST CHECKPOINT, SFX + MUSIC, MAIN MENU, EXIT.
    const int rows[] = {PausePopup::RESUME_BUTTON, PausePopup::LAST_CHECKPOINT_BUTTON,
                        PausePopup::SOUND_BUTTON, PausePopup::MAIN_MENU_BUTTON,
                        PausePopup::EXIT_BUTTON};
    std::vector<float> gaps;
    float above = holder.height * 0.925f;  // the top of the middle 85 %
    // A row's y is its top edge, so subtracting the height gives its bottom, from which the next
    // gap is measured. With a holder 1000 high the rows share the band from 925 to 75. If their
    // heights add up to 600, the remaining 250 splits into six gaps of about 41.67.
    for (int index : rows) {
        const KelButton* row = popup->getButton(index);
        gaps.push_back(above - row->getPositionY());
        above = row->getPositionY() - row->getContentSize().height;
    }
    // The sixth gap, between the EXIT row and the bottom of the middle band.
    gaps.push_back(above - holder.height * 0.075f);
    for (std::size_t i = 1; i < gaps.size(); i++) {
        EXPECT_NEAR(gaps[i], gaps[0], 1e-3f) << "gap " << i;
    }
    // Equal gaps alone would also hold for rows that overlap evenly, so the gap must be positive
    // as well.
    EXPECT_GT(gaps[0], 0.0f);
    const KelButton* sound = popup->getButton(PausePopup::SOUND_BUTTON);
    const KelButton* music = popup->getButton(PausePopup::MUSIC_BUTTON);
    const KelButton* mainMenu = popup->getButton(PausePopup::MAIN_MENU_BUTTON);
    EXPECT_FLOAT_EQ(sound->getPositionY(), music->getPositionY());
    // Outer edges are compared rather than positions, so the check holds whatever anchor points
    // the buttons use.
    EXPECT_NEAR(sound->getBoundingBox().getMinX(), mainMenu->getBoundingBox().getMinX(), 1e-3f);
    EXPECT_NEAR(music->getBoundingBox().getMaxX(), mainMenu->getBoundingBox().getMaxX(), 1e-3f);

    // The longer "OFF" texts fit their buttons as well as the "ON" ones.
    for (int index : {PausePopup::SOUND_BUTTON, PausePopup::MUSIC_BUTTON}) {
        KelButton* button = popup->getButton(index);
        button->setText(index == PausePopup::SOUND_BUTTON ? "SFX: OFF" : "MUSIC: OFF");
        // A label's content size ignores its own scale, so the width as drawn is the product of
        // the two. It may fill at most 90 % of the button.
        EXPECT_LE(button->getLabel()->getContentSize().width * button->getLabel()->getScaleX(),
                  button->getContentSize().width * 0.9f)
            << *button->getText();
    }
    // On screen, and every text inside its button.
    const engine::Rect panel = worldBox(popup);
    EXPECT_GE(panel.getMinY(), 0.0f);
    EXPECT_LE(panel.getMaxY(), height());
    // Index 0 is skipped; each button after it must carry a label.
    for (int i = 1; i < popup->numberOfButtons(); i++) {
        const KelButton* button = popup->getButton(i);
        ASSERT_NE(button->getLabel(), nullptr);
        EXPECT_LT(button->getLabel()->getContentSize().width * button->getLabel()->getScaleX(),
                  button->getContentSize().width)
            << *button->getText();
    }
}

MORVEK_AT_BOTH_SIZES(PausePopupLayoutTest);

class PausePopupTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because startDirector() uses the managers and file paths it
        // prepares.
        UiFixture::SetUp();
        // A fatal failure here keeps the test body from running, so the tests can use director_
        // and popup_ without checking them.
        ASSERT_NE(startDirector(), nullptr);
        popup_ = director_->getPausePopup();
        ASSERT_NE(popup_, nullptr);
    }
    // The touch goes to the button's centre in the window, so it takes the same route through the
    // dispatcher as any other tap.
    void tapButton(int index) { tap(centreOf(popup_->getButton(index))); }
    PausePopup* popup_ = nullptr;
};

TEST_F(PausePopupTest, SwitchTextsFollowTheSettingsAndTheMusicButtonDrivesTheGameMusic) {
    settings_->soundEnabled = true;
    settings_->musicEnabled = false;
    // Settings and audio manager are brought to the same state, and the music is paused to match,
    // so a later change can only come from the buttons.
    audioManager_->setSoundEnabled(true);
    audioManager_->setMusicEnabled(false);
    director_->getMusicManager()->setPaused(true);
    director_->getMenu()->setVisible(false);
    director_->pauseButtonPressed();
    ASSERT_TRUE(popup_->isVisible());
    EXPECT_EQ(*popup_->getButton(PausePopup::SOUND_BUTTON)->getText(), "SFX: ON");
    EXPECT_EQ(*popup_->getButton(PausePopup::MUSIC_BUTTON)->getText(), "MUSIC: OFF");
    clearSounds();
    // Sound effects are still on for this tap, so a click, if the button had one, would not be
    // silenced by the switch.
    tapButton(PausePopup::MUSIC_BUTTON);
    EXPECT_EQ(*popup_->getButton(PausePopup::MUSIC_BUTTON)->getText(), "MUSIC: ON");
    EXPECT_TRUE(settings_->musicEnabled);
    EXPECT_FALSE(director_->getMusicManager()->isPaused());
    tapButton(PausePopup::SOUND_BUTTON);
    EXPECT_EQ(*popup_->getButton(PausePopup::SOUND_BUTTON)->getText(), "SFX: OFF");
    EXPECT_FALSE(settings_->soundEnabled);
    EXPECT_FALSE(audioManager_->isSoundEnabled());
    tapButton(PausePopup::SOUND_BUTTON);
    // The pause panel's own buttons never click.
    EXPECT_EQ(clickCount(), 0);
    EXPECT_TRUE(popup_->isVisible());
}

TEST_F(PausePopupTest, ResumeAndTheCrossUnpauseAndWriteTheSettings) {
    for (int index : {PausePopup::RESUME_BUTTON, PausePopup::CLOSE_BUTTON}) {
        ASSERT_TRUE(director_->startGame(3));
        director_->pauseButtonPressed();
        ASSERT_TRUE(director_->isPaused());
        // The file is overwritten before the tap, so the check further down sees only what the tap
        // saved.
        writable_.writeFile(Morvek::SettingsManager::defaultSettingsFileName, "");
        tapButton(index);
        EXPECT_FALSE(popup_->isVisible()) << index;
        EXPECT_FALSE(popup_->isScreenDimEnabled());
        EXPECT_FALSE(director_->isPaused()) << index;
        EXPECT_NE(writable_.readFile(Morvek::SettingsManager::defaultSettingsFileName), "");
    }
}

TEST_F(PausePopupTest, LastCheckpointGoesBackToTheCheckpointWithFullLives) {
    // Wave 5 completed with 35 points: the checkpoint is wave 6 with 40.
    ASSERT_TRUE(director_->startGame(5));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setScore(35));
    // Leaving wave 5 stores the checkpoint: the next wave, and a score 5 above the 35 set before.
    ASSERT_TRUE(director_->incrementCurrentWave());
    ASSERT_EQ(director_->getCheckpointWave(), 6);
    ASSERT_EQ(director_->getCheckpointScore(), 40);
    director_->stopWaveCompletedDisplay();
    director_->hideItemDrop();
    // Wave 7, 61 points and one life all differ from the checkpoint, so the values expected after
    // the tap cannot simply be left over.
    ASSERT_TRUE(director_->setCurrentWave(7, false));
    ASSERT_TRUE(director_->setScore(61));
    ASSERT_TRUE(director_->setLives(1));

    director_->pauseButtonPressed();
    tapButton(PausePopup::LAST_CHECKPOINT_BUTTON);
    EXPECT_FALSE(popup_->isVisible());
    EXPECT_FALSE(director_->isPaused());
    EXPECT_EQ(director_->getCurrentWave(), 6);
    EXPECT_EQ(director_->getScore(), 40);
    // Lives are filled to the maximum, while wave and score return to their checkpoint values.
    EXPECT_EQ(director_->numberOfLives(), director_->maxNumberOfLives());
    EXPECT_TRUE(director_->isCountingDownUntilNextWave());
}

TEST_F(PausePopupTest, MainMenuLeavesTheDirectorResetAndPausedUnderTheMenu) {
    ASSERT_TRUE(director_->startGame(2));
    ASSERT_TRUE(director_->setScore(25));
    director_->pauseButtonPressed();
    clearSounds();  // the in-game pause button's own click
    tapButton(PausePopup::MAIN_MENU_BUTTON);
    EXPECT_FALSE(popup_->isVisible());
    // Unlike resuming, going to the menu keeps the director paused, although the popup is gone and
    // the score is back from 25 to 0.
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(director_->getScore(), 0);
    Morvek::MorvekMenu* menu = director_->getMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->getState(), Morvek::MorvekMenuStates::Play);
    EXPECT_NE(writable_.readFile(Morvek::SettingsManager::defaultSettingsFileName), "");
    EXPECT_EQ(clickCount(), 0);
}

}  // namespace

namespace {

// Other tests call pauseButtonPressed() directly; this one covers the way from a touch to that
// panel. Exactly one click is expected, as the in-game button sounds where the panel's buttons
// stay silent.
TEST_F(PausePopupTest, TheInGamePauseButtonOpensThePanelByARealTap) {
    ASSERT_TRUE(director_->startGame(0));
    frame();
    KelButton* pause = director_->getPauseButton();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->isVisible());
    clearSounds();
    tap(centreOf(pause));
    EXPECT_TRUE(popup_->isVisible());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(clickCount(), 1);
}

}  // namespace
