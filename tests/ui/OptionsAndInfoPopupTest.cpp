#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "game/GameDirector.h"
#include "game/ItemManager.h"
#include "game/MusicManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/InfoPopup.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"
#include "ui/UiSizes.h"
#include "ui/WaveSelectionSlider.h"
#include "ui/WeaponButton.h"
#include "ui/WeaponInfoPanelCollection.h"
#include "ui/WeaponRack.h"

namespace {

using Morvek::InfoPopup;
using Morvek::MeleeWeaponTypes;
using Morvek::MorvekMenu;
using Morvek::MorvekMenuStates;
using Morvek::OptionsPopup;

const char* const kSettingsFile = Morvek::SettingsManager::defaultSettingsFileName;

class OptionsPopupTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NE(startDirector(), nullptr);
        menu = director->getMenu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->setState(MorvekMenuStates::Play));
        popup = menu->getOptionsPopup();
        ASSERT_NE(popup, nullptr);
    }
    void open() {
        tap(centreOf(menu->getOptionsButton()));
        ASSERT_TRUE(popup->isVisible());
        clearSounds();
    }
    void press(int index) { tap(centreOf(popup->getButton(index))); }
    const std::string& text(int index) const { return *popup->getButton(index)->getText(); }

    MorvekMenu* menu = nullptr;
    OptionsPopup* popup = nullptr;
};

TEST_F(OptionsPopupTest, ShowsTheSwitchesAsThePausePanelLeftThem) {
    director->getMenu()->setVisible(false);
    director->pauseButtonPressed();
    tap(centreOf(director->getPausePopup()->getButton(Morvek::PausePopup::MUSIC_BUTTON)));
    tap(centreOf(director->getPausePopup()->getButton(Morvek::PausePopup::MAIN_MENU_BUTTON)));
    ASSERT_FALSE(settings->musicEnabled);
    open();
    EXPECT_EQ(text(OptionsPopup::MUSIC_BUTTON), "MUSIC: OFF");
    EXPECT_EQ(text(OptionsPopup::SOUND_BUTTON), "SFX: ON");
}

TEST_F(OptionsPopupTest, SoundSwitchClicksOnlyWhileSoundIsOn) {
    open();
    ASSERT_TRUE(audioManager->isSoundEnabled());
    press(OptionsPopup::SOUND_BUTTON);
    EXPECT_EQ(text(OptionsPopup::SOUND_BUTTON), "SFX: OFF");
    EXPECT_FALSE(settings->soundEnabled);
    EXPECT_EQ(clickCount(), 0);
    press(OptionsPopup::SOUND_BUTTON);
    EXPECT_EQ(text(OptionsPopup::SOUND_BUTTON), "SFX: ON");
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(OptionsPopupTest, MusicSwitchPausesTheGameMusic) {
    open();
    ASSERT_FALSE(director->getMusicManager()->isPaused());
    press(OptionsPopup::MUSIC_BUTTON);
    EXPECT_EQ(text(OptionsPopup::MUSIC_BUTTON), "MUSIC: OFF");
    EXPECT_TRUE(director->getMusicManager()->isPaused());
    EXPECT_EQ(clickCount(), 1);
}

TEST_F(OptionsPopupTest, ResetProgressFallsBackToTheDaggerAndLocksTheRack) {
    items->unlockAll();
    menu->getWaveSelectionSlider()->setSelectedWave(12);
    ASSERT_TRUE(menu->getWeaponRack()->weaponSelected(MeleeWeaponTypes::IceBlade));
    ASSERT_EQ(director->getMeleeWeapon()->getType(), MeleeWeaponTypes::IceBlade);
    open();
    press(OptionsPopup::RESET_PROGRESS_BUTTON);
    EXPECT_EQ(settings->equippedWeapon, MeleeWeaponTypes::Dagger);
    EXPECT_EQ(director->getMeleeWeapon()->getType(), MeleeWeaponTypes::Dagger);
    Morvek::WeaponRack* rack = menu->getWeaponRack();
    EXPECT_EQ(rack->getEquippedType(), MeleeWeaponTypes::Dagger);
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        const bool open =
            type == MeleeWeaponTypes::Dagger || type == MeleeWeaponTypes::ScimitarOfLife;
        EXPECT_EQ(rack->getButtonForType(type)->isUnlocked(), open) << type;
        EXPECT_EQ(rack->getButtonForType(type)->getButton()->isVisible(), open) << type;
        EXPECT_EQ(rack->getButtonForType(type)->isEquipped(), type == 0) << type;
    }
    Morvek::WaveSelectionSlider* slider = menu->getWaveSelectionSlider();
    EXPECT_EQ(slider->getSelectedWave(), 0);
    EXPECT_EQ(slider->getLine(1)->getOpacity(), 64);
    EXPECT_EQ(clickCount(), 1);
    EXPECT_TRUE(popup->isVisible());
    // Written when the panel closes.
    EXPECT_EQ(writable.readFile(kSettingsFile), "");
    press(OptionsPopup::CLOSE_BUTTON);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Play);
    const std::string saved = writable.readFile(kSettingsFile);
    EXPECT_NE(saved.find("Ice Blade"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("Ice Blade=true"), std::string::npos) << saved;
}

TEST_F(OptionsPopupTest, ResetProgressWithWaveZSelectedGoesBackToWaveZero) {
    items->unlockAll();
    menu->updateState();
    Morvek::WaveSelectionSlider* slider = menu->getWaveSelectionSlider();
    slider->setSelectedWave(21);
    ASSERT_EQ(slider->getSelectedWave(), 21);
    open();
    press(OptionsPopup::RESET_PROGRESS_BUTTON);
    EXPECT_EQ(slider->getSelectedWave(), 0);
    EXPECT_FALSE(slider->isWaveZUnlocked());
}

TEST_F(OptionsPopupTest, TheInformationPageClosesWithoutWritingSettings) {
    tap(centreOf(menu->getInfoButton()));
    InfoPopup* info = menu->getInfoPopup();
    ASSERT_TRUE(info->isVisible());
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Info);
    clearSounds();
    tap(centreOf(info->getCloseButton()));
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(menu->getState(), MorvekMenuStates::Play);
    EXPECT_EQ(clickCount(), 1);
    EXPECT_EQ(writable.readFile(kSettingsFile), "");
}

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
    const float top = holder.height * 0.925f - sound->getPositionY();
    const float middle =
        sound->getPositionY() - sound->getContentSize().height - reset->getPositionY();
    const float bottom =
        reset->getPositionY() - reset->getContentSize().height - holder.height * 0.075f;
    EXPECT_NEAR(top, middle, 1e-3f);
    EXPECT_NEAR(bottom, middle, 1e-3f);
    EXPECT_GT(top, 0.0f);
    EXPECT_NEAR(sound->getBoundingBox().getMinX(), reset->getBoundingBox().getMinX(), 1e-3f);
    EXPECT_NEAR(music->getBoundingBox().getMaxX(), reset->getBoundingBox().getMaxX(), 1e-3f);
    for (const KelButton* button : {sound, music, reset}) {
        EXPECT_LT(button->getLabel()->getContentSize().width * button->getLabel()->getScaleX(),
                  button->getContentSize().width)
            << *button->getText();
    }
    EXPECT_LE(holder.height, height());
}

TEST_P(OptionsLayoutTest, InformationGridTakesEightyPercentBetweenTitleAndFooter) {
    engine::Layer* parent = engine::Layer::create();
    scene()->addChild(parent);
    InfoPopup* info = InfoPopup::create();
    ASSERT_NE(info, nullptr);
    parent->addChild(info);
    info->setVisible(true);
    const Morvek::WeaponInfoPanelCollection* grid = info->getPanelCollection();
    EXPECT_FLOAT_EQ(grid->getContentSize().width, width());
    EXPECT_FLOAT_EQ(grid->getContentSize().height, height());
    // 80 % of the screen at most, less where the title needs the room.
    EXPECT_LE(grid->getScale(), 0.8f);
    EXPECT_GT(grid->getScale(), 0.7f);
    EXPECT_NEAR(grid->getPositionX(), width() * 0.5f, 1e-3f);
    EXPECT_NEAR(grid->getPositionY(), height() * 0.475f, 1e-3f);
    const engine::Rect box = grid->getBoundingBox();
    const KelLabel* title = info->getTitleLabel();
    const KelLabel* footer = info->getFooterLabel();
    EXPECT_EQ(title->getString(), "INFORMATION");
    EXPECT_LE(box.getMaxY(), title->getPositionY() - title->getContentSize().height + 1e-3f);
    EXPECT_GE(box.getMinY(), footer->getPositionY() + footer->getContentSize().height - 1e-3f);
    EXPECT_LE(footer->getContentSize().width, width());
    // The cross stays on screen, also where the backdrop is taller than the window.
    const engine::Rect cross = info->getCloseButton()->getBoundingBox();
    EXPECT_GE(cross.getMinX(), 0.0f);
    EXPECT_LE(cross.getMaxY(), height());
}

MORVEK_AT_BOTH_SIZES(OptionsLayoutTest);

}  // namespace
