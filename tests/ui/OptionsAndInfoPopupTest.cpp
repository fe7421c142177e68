/*
 * Covers two pages opened from the play screen: the options with their switches and progress
 * reset, and the weapon information. The behaviour tests tap real buttons and then compare the
 * button texts, the settings, the rack, the slider and the saved file, which should agree. The
 * layout tests create the popups alone at both screen sizes and measure them. For the dense
 * information grid they turn each text and picture into a screen rectangle and test these against
 * the frame and against each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "director/GameDirector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/MusicManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/InfoPopup.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekStyle.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"
#include "ui/UiSizes.h"
#include "ui/WaveSelectionSlider.h"
#include "ui/WeaponButton.h"
#include "ui/WeaponInfo.h"
#include "ui/WeaponInfoPanel.h"
#include "ui/WeaponInfoPanelCollection.h"
#include "ui/WeaponRack.h"

namespace {

using Morvek::InfoPopup;
using Morvek::MeleeWeaponTypes;
using Morvek::MorvekMenu;
using Morvek::MorvekMenuStates;
using Morvek::OptionsPopup;

const char* const kSettingsFile = Morvek::SettingsManager::defaultSettingsFileName;

// The options open from the play screen, so the set-up leaves the splash first.
class OptionsPopupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NE(startDirector(), nullptr);
        menu_ = director_->getMenu();
        ASSERT_NE(menu_, nullptr);
        ASSERT_TRUE(menu_->setState(MorvekMenuStates::Play));
        popup_ = menu_->getOptionsPopup();
        ASSERT_NE(popup_, nullptr);
    }
    // Opens the panel by its real button. That makes a click of its own, so the sounds are cleared
    // for the tests to count from 0.
    void open() {
        tap(centreOf(menu_->getOptionsButton()));
        ASSERT_TRUE(popup_->isVisible());
        clearSounds();
    }
    // Needs the panel to be open, since the tap goes to a place on the screen and not to the
    // button object.
    void press(int index) { tap(centreOf(popup_->getButton(index))); }
    // Reads the text afresh at each call, because the switches change it. The button must have a
    // text, as the pointer is dereferenced unchecked.
    const std::string& text(int index) const { return *popup_->getButton(index)->getText(); }

    MorvekMenu* menu_ = nullptr;
    OptionsPopup* popup_ = nullptr;
};

// The music is switched off in one panel and read in the other, so the options must take their
// texts from the settings when they open, not when they are built.
TEST_F(OptionsPopupTest, ShowsTheSwitchesAsThePausePanelLeftThem) {
    director_->getMenu()->setVisible(false);
    director_->pauseButtonPressed();
    tap(centreOf(director_->getPausePopup()->getButton(Morvek::PausePopup::MUSIC_BUTTON)));
    tap(centreOf(director_->getPausePopup()->getButton(Morvek::PausePopup::MAIN_MENU_BUTTON)));
    // If the pause panel had not changed the setting, the check of the text below would mean
    // nothing.
    ASSERT_FALSE(settings_->musicEnabled);
    open();
    EXPECT_EQ(text(OptionsPopup::MUSIC_BUTTON), "MUSIC: OFF");
    EXPECT_EQ(text(OptionsPopup::SOUND_BUTTON), "SFX: ON");
}

// The switch takes effect before the click is played. Turning the sound off is therefore silent,
// and turning it on is heard.
TEST_F(OptionsPopupTest, SoundSwitchClicksOnlyWhileSoundIsOn) {
    open();
    ASSERT_TRUE(audioManager_->isSoundEnabled());
    press(OptionsPopup::SOUND_BUTTON);
    EXPECT_EQ(text(OptionsPopup::SOUND_BUTTON), "SFX: OFF");
    EXPECT_FALSE(settings_->soundEnabled);
    EXPECT_EQ(clickCount(), 0);
    press(OptionsPopup::SOUND_BUTTON);
    EXPECT_EQ(text(OptionsPopup::SOUND_BUTTON), "SFX: ON");
    // One click after two presses: the count still holds the silent first press.
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(OptionsPopupTest, MusicSwitchPausesTheGameMusic) {
    open();
    // Makes sure the music was running, so that the pause seen below comes from the button.
    ASSERT_FALSE(director_->getMusicManager()->isPaused());
    press(OptionsPopup::MUSIC_BUTTON);
    EXPECT_EQ(text(OptionsPopup::MUSIC_BUTTON), "MUSIC: OFF");
    EXPECT_TRUE(director_->getMusicManager()->isPaused());
    EXPECT_EQ(clickCount(), 1);
}

// Begins from the opposite extreme, with the items unlocked, a late wave chosen and another weapon
// in hand, so that each part has something to lose.
TEST_F(OptionsPopupTest, ResetProgressFallsBackToTheDaggerAndLocksTheRack) {
    items_->unlockAll();
    menu_->getWaveSelectionSlider()->setSelectedWave(12);
    ASSERT_TRUE(menu_->getWeaponRack()->weaponSelected(MeleeWeaponTypes::IceBlade));
    ASSERT_EQ(director_->getMeleeWeapon()->getType(), MeleeWeaponTypes::IceBlade);
    open();
    press(OptionsPopup::RESET_PROGRESS_BUTTON);
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::Dagger);
    EXPECT_EQ(director_->getMeleeWeapon()->getType(), MeleeWeaponTypes::Dagger);
    Morvek::WeaponRack* rack = menu_->getWeaponRack();
    EXPECT_EQ(rack->getEquippedType(), MeleeWeaponTypes::Dagger);
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        // These two types stay unlocked after a reset, and the others must be locked and hidden.
        // The local name hides the fixture's open() inside the loop.
        const bool open =
            type == MeleeWeaponTypes::Dagger || type == MeleeWeaponTypes::ScimitarOfLife;
        EXPECT_EQ(rack->getButtonForType(type)->isUnlocked(), open) << type;
        EXPECT_EQ(rack->getButtonForType(type)->getButton()->isVisible(), open) << type;
        // Type 0 is the Dagger, so exactly one button may be marked as equipped.
        EXPECT_EQ(rack->getButtonForType(type)->isEquipped(), type == 0) << type;
    }
    Morvek::WaveSelectionSlider* slider = menu_->getWaveSelectionSlider();
    EXPECT_EQ(slider->getSelectedWave(), 0);
    // Wave 1 is faint again, so the reset has locked the waves as well and the slider could not
    // stay at 12.
    EXPECT_EQ(slider->getLine(1)->getOpacity(), 64);
    // The reset click is the only one since open() cleared the sounds.
    EXPECT_EQ(clickCount(), 1);
    EXPECT_TRUE(popup_->isVisible());
    // Written when the panel closes.
    EXPECT_EQ(writable_.readFile(kSettingsFile), "");
    press(OptionsPopup::CLOSE_BUTTON);
    EXPECT_FALSE(popup_->isVisible());
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    const std::string saved = writable_.readFile(kSettingsFile);
    // The entry must be there, just not as true. Without this check the next one would also pass
    // on an empty file.
    EXPECT_NE(saved.find("Ice Blade"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Ice Blade=true"), std::string::npos) << saved;
}

// 21 lies past the ordinary waves, so a reset that only lowered the highest wave could leave the
// slider on a tick that is no longer allowed.
TEST_F(OptionsPopupTest, ResetProgressWithWaveZSelectedGoesBackToWaveZero) {
    items_->unlockAll();
    menu_->updateState();
    Morvek::WaveSelectionSlider* slider = menu_->getWaveSelectionSlider();
    slider->setSelectedWave(21);
    // Shows that Wave Z could really be chosen before the reset.
    ASSERT_EQ(slider->getSelectedWave(), 21);
    open();
    press(OptionsPopup::RESET_PROGRESS_BUTTON);
    EXPECT_EQ(slider->getSelectedWave(), 0);
    EXPECT_FALSE(slider->isWaveZUnlocked());
}

// Unlike the options, this page has nothing to save, so closing it must leave the settings file
// unwritten.
TEST_F(OptionsPopupTest, TheInformationPageClosesWithoutWritingSettings) {
    tap(centreOf(menu_->getInfoButton()));
    InfoPopup* info = menu_->getInfoPopup();
    ASSERT_TRUE(info->isVisible());
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Info);
    clearSounds();
    tap(centreOf(info->getCloseButton()));
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(menu_->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(clickCount(), 1);
    EXPECT_EQ(writable_.readFile(kSettingsFile), "");
}

// Starts no director: the popups are created directly and given a plain layer as parent.
class OptionsLayoutTest : public UiSizedTest {};

TEST_P(OptionsLayoutTest, TwoRowsWithEqualGapsAndTheirTextsInside) {
    engine::Layer* parent = engine::Layer::create();
    scene()->addChild(parent);
    OptionsPopup* popup = OptionsPopup::create();
    ASSERT_NE(popup, nullptr);
    parent->addChild(popup);
    popup->setVisible(true);
    const engine::Size holder = popup->getHolder()->getContentSize();
    EXPECT_EQ(popup->getContentSize(), holder);
    const KelButton* sound = popup->getButton(OptionsPopup::SOUND_BUTTON);
    const KelButton* music = popup->getButton(OptionsPopup::MUSIC_BUTTON);
    const KelButton* reset = popup->getButton(OptionsPopup::RESET_PROGRESS_BUTTON);
    // Positions are top edges, and the rows share the room from 7.5 % to 92.5 % of the holder. In
    // a holder 400 high that is 30 to 370. With buttons 80 high the three gaps are (340 - 160) / 3
    // = 60, so the tops lie at 310 and 170.
    const float top = holder.height * 0.925f - sound->getPositionY();
    const float middle =
        sound->getPositionY() - sound->getContentSize().height - reset->getPositionY();
    const float bottom =
        reset->getPositionY() - reset->getContentSize().height - holder.height * 0.075f;
    EXPECT_NEAR(top, middle, 1e-3f);
    EXPECT_NEAR(bottom, middle, 1e-3f);
    EXPECT_GT(top, 0.0f);
    // The reset button spans the row above it: its left edge lines up with the sound button and
    // its right edge with the music button.
    EXPECT_NEAR(sound->getBoundingBox().getMinX(), reset->getBoundingBox().getMinX(), 1e-3f);
    EXPECT_NEAR(music->getBoundingBox().getMaxX(), reset->getBoundingBox().getMaxX(), 1e-3f);
    for (const KelButton* button : {sound, music, reset}) {
        // The scale is counted in because a label may be narrowed to fit, and its content size
        // does not show that.
        EXPECT_LT(button->getLabel()->getContentSize().width * button->getLabel()->getScaleX(),
                  button->getContentSize().width)
            << *button->getText();
    }
    EXPECT_LE(holder.height, height());
}

TEST_P(OptionsLayoutTest, InformationGridFillsTheRoomBetweenTitleAndFooterAtAReadableScale) {
    engine::Layer* parent = engine::Layer::create();
    scene()->addChild(parent);
    InfoPopup* info = InfoPopup::create();
    ASSERT_NE(info, nullptr);
    parent->addChild(info);
    info->setVisible(true);
    const Morvek::WeaponInfoPanelCollection* grid = info->getPanelCollection();
    // Shrunk to the room the page's own proportions leave, the panels' texts would be too small
    // to read: the grid is drawn at the readable scale and laid out lower than the page instead,
    // across its whole width between the margins.
    const float textSize =
        static_cast<float>(grid->getPanel(0)->getChanceLabel()->getTTFConfig().fontSize);
    // A text on screen measures its font size times the grid's scale. A font of 40 that should
    // show at 24 asks for a scale of 0.6.
    EXPECT_NEAR(grid->getScale() * textSize, KelUtilities::scaleValue(InfoPopup::MIN_TEXT_SIZE),
                1e-3f);
    // This is the height before scaling, which shows that the grid was laid out lower than the
    // page.
    EXPECT_LT(grid->getContentSize().height, height());
    const engine::Rect box = grid->getBoundingBox();
    EXPECT_NEAR(box.size.width, width() - 2.0f * KelUtilities::scaleValue(20.0f), 1e-2f);
    // 80 % of the screen at most, less where the title needs the room.
    EXPECT_LE(box.size.height, height() * 0.8f + 1e-3f);
    EXPECT_NEAR(grid->getPositionX(), width() * 0.5f, 1e-3f);
    EXPECT_NEAR(grid->getPositionY(), height() * 0.475f, 1e-3f);
    const KelLabel* title = info->getTitleLabel();
    const KelLabel* footer = info->getFooterLabel();
    EXPECT_EQ(title->getString(), "INFORMATION");
    // The title hangs down from its position and the footer stands up from it, so these two lines
    // are the free room between them.
    EXPECT_LE(box.getMaxY(), title->getPositionY() - title->getContentSize().height + 1e-3f);
    EXPECT_GE(box.getMinY(), footer->getPositionY() + footer->getContentSize().height - 1e-3f);
    EXPECT_LE(footer->getContentSize().width, width());
    // The cross stays on screen, also where the backdrop is taller than the window.
    const engine::Rect cross = info->getCloseButton()->getBoundingBox();
    EXPECT_GE(cross.getMinX(), 0.0f);
    EXPECT_LE(cross.getMaxY(), height());
}

// A node's content rectangle on screen, through every scale of its parents and its own.
engine::Rect onScreen(const engine::Node* node) {
    // Two opposite corners are enough for nodes that are scaled and moved; a turned node would
    // need all four.
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    // Taking the minimum and the absolute difference keeps the size positive even if a negative
    // scale swaps the corners.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

// An inner edge may stick out by up to 0.01, which covers the rounding from several nested scales.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    const float e = 0.01f;
    return inner.getMinX() >= outer.getMinX() - e && inner.getMaxX() <= outer.getMaxX() + e &&
           inner.getMinY() >= outer.getMinY() - e && inner.getMaxY() <= outer.getMaxY() + e;
}

// Overlap by more than a hair: boxes that merely touch are apart.
bool cross(const engine::Rect& a, const engine::Rect& b) {
    // Each edge is drawn in by the slack. If one box ends at 100.005 and the next starts at 100,
    // then 100 < 99.995 is false and they count as apart.
    const float e = 0.01f;
    return a.getMinX() < b.getMaxX() - e && b.getMinX() < a.getMaxX() - e &&
           a.getMinY() < b.getMaxY() - e && b.getMinY() < a.getMaxY() - e;
}

// Gathers the rectangles of one panel at a time and tests them against the parchment and in pairs,
// so a failure names the two texts involved.
TEST_P(OptionsLayoutTest, InformationTextsStayInsideTheirFramesAndClearOfEachOther) {
    engine::Layer* parent = engine::Layer::create();
    scene()->addChild(parent);
    InfoPopup* info = InfoPopup::create();
    ASSERT_NE(info, nullptr);
    parent->addChild(info);
    info->setVisible(true);
    const Morvek::WeaponInfoPanelCollection* grid = info->getPanelCollection();
    // A fixed count, so that a grid with missing panels cannot pass by giving the loop less to
    // check.
    ASSERT_EQ(grid->numberOfPanels(), 6);
    for (int i = 0; i < grid->numberOfPanels(); i++) {
        const Morvek::WeaponInfoPanel* panel = grid->getPanel(i);
        const std::string rarity = panel->getRarityLabel()->getString();
        // The parchment: the frame less its wooden border as "unlocksPanel.png" draws it, 24
        // points on every side of its 300 x 420.
        const engine::Rect frame = onScreen(panel);
        // The border shrinks with the frame. A frame drawn at 150 x 210, half size, has a border
        // of 150 * 24 / 300 = 12 at the sides and 210 * 24 / 420 = 12 above and below.
        const float sx = frame.size.width * 24.0f / 300.0f;
        const float sy = frame.size.height * 24.0f / 420.0f;
        const engine::Rect parchment(frame.getMinX() + sx, frame.getMinY() + sy,
                                     frame.size.width - 2.0f * sx, frame.size.height - 2.0f * sy);
        // The name serves only the failure messages; the box is what gets compared.
        struct Piece {
            std::string what;
            engine::Rect box;
        };
        std::vector<Piece> pieces;
        for (const KelLabel* label : {panel->getLevelLabel(), panel->getRangeLabel(),
                                      panel->getRarityLabel(), panel->getChanceLabel()}) {
            // A hidden or empty label draws nothing, so its rectangle must not count as an
            // overlap.
            if (label->isVisible() && !label->getString().empty()) {
                pieces.push_back({label->getString(), onScreen(label)});
            }
        }
        // Each card adds its name, its picture and its effect lines, so texts of neighbouring
        // cards are tested against each other too.
        for (int c = 0; c < panel->numberOfWeaponInfos(); c++) {
            const Morvek::WeaponInfo* card = panel->getWeaponInfo(c);
            const std::string name = card->getNameLabel()->getString();
            pieces.push_back({name, onScreen(card->getNameLabel())});
            pieces.push_back({name + " picture", onScreen(card->getPicture())});
            for (int e = 0; e < card->numberOfEffectLabels(); e++) {
                pieces.push_back({name + ": " + card->getEffectLabel(e)->getString(),
                                  onScreen(card->getEffectLabel(e))});
            }
        }
        for (std::size_t a = 0; a < pieces.size(); a++) {
            EXPECT_TRUE(inside(pieces[a].box, parchment))
                << rarity << ": \"" << pieces[a].what << "\" reaches the frame";
            // Starting at a + 1 tests each pair once. EXPECT lets the loop go on, so one run
            // reports each clash it finds.
            for (std::size_t b = a + 1; b < pieces.size(); b++) {
                EXPECT_FALSE(cross(pieces[a].box, pieces[b].box))
                    << rarity << ": \"" << pieces[a].what << "\" over \"" << pieces[b].what << "\"";
            }
        }
        // Narrowed to fit, a heading still reads: squeezed by a fifth at most.
        for (const KelLabel* label : {panel->getLevelLabel(), panel->getRarityLabel(),
                                      panel->getRangeLabel(), panel->getChanceLabel()}) {
            // Only the horizontal scale matters here, since narrowing a heading to its frame is
            // what makes it hard to read.
            EXPECT_GE(label->getScaleX(), 0.8f) << rarity << ": " << label->getString();
        }
    }
    // The footer keeps its letters apart: its kerning takes at most 15 % off the width the
    // font's own spacing gives it (a kerning of -5.5 took 30 % and ran the outlines together),
    // and it fits the screen.
    const KelLabel* footer = info->getFooterLabel();
    // The yardstick is the same text without any kerning. It is only measured and never added to
    // the scene.
    const KelLabel* plain = Morvek::MorvekStyle::createLabel(
        footer->getString(), KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeLarge)),
        KelText::alternateTextColour, KelUtilities::scaleValue(3.0f), 0.0f);
    ASSERT_NE(plain, nullptr);
    // If the plain text is 1000 wide, the footer may not be narrower than 850.
    EXPECT_GE(footer->getContentSize().width, plain->getContentSize().width * 0.85f);
    // Measured on screen like the panels, because it is compared with both the screen and the
    // scaled grid.
    const engine::Rect foot = onScreen(footer);
    EXPECT_TRUE(inside(foot, engine::Rect(0.0f, 0.0f, width(), height())));
    EXPECT_FALSE(cross(foot, onScreen(grid)));
}

// Runs the layout tests at both sizes; the behaviour tests above use TEST_F and are not repeated.
MORVEK_AT_BOTH_SIZES(OptionsLayoutTest);

}  // namespace
