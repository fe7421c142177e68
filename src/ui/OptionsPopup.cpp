/*
 * Builds the menu's options panel from a table of button rows and carries out each press. The
 * sound and music switches, the layout and the saving on dismissal come from SoundSwitchPopup.
 * Resetting progress is the one long action: it locks the items first, then checks the equipped
 * weapon and the menu's slider, because those later steps read the locks the first one leaves.
 */
#include "ui/OptionsPopup.h"

#include <new>

#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/GameControls.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekStyle.h"
#include "ui/UiGameLinks.h"
#include "ui/WaveSelectionSlider.h"

namespace Morvek {

OptionsPopup* OptionsPopup::create() {
    OptionsPopup* popup = new (std::nothrow) OptionsPopup();
    if (popup == nullptr || !popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool OptionsPopup::init() {
    // The order must match ButtonIndex, because the base class finds the sound and music buttons
    // by index, and the layout fits that pair to the width of the button after them. Sound hangs
    // from its top right corner and music from its top left, so they extend away from the middle.
    const ButtonRow<OptionsPopup> rows[NUMBER_OF_BUTTONS] = {
        {"popUpCloseX.png", nullptr, {0.5f, 1.0f}, &OptionsPopup::closeButtonPressed},
        {"buttonMedium.png", "", {1.0f, 1.0f}, &OptionsPopup::toggleSoundButtonPressed},
        {"buttonMedium.png", "", {0.0f, 1.0f}, &OptionsPopup::toggleMusicButtonPressed},
        {"buttonHuge.png",
         "RESET PROGRESS",
         {0.5f, 1.0f},
         &OptionsPopup::resetProgressButtonPressed},
    };
    return initPopup("optionsHolder.png", rows);
}

// --- buttons --------------------------------------------------------------------------------

void OptionsPopup::closeButtonPressed() {
    notifyPopupDismissed();
    MorvekStyle::playClickSound();
}

void OptionsPopup::toggleSoundButtonPressed() {
    toggleSound();
    // Silent when sound was just switched off.
    MorvekStyle::playClickSound();
}

void OptionsPopup::toggleMusicButtonPressed() {
    toggleMusic();
    MorvekStyle::playClickSound();
}

void OptionsPopup::resetProgressButtonPressed() {
    ItemManager* items = ItemManager::getInstance();
    SettingsManager* settings = SettingsManager::getInstance();
    if (items != nullptr) {
        // The progress about to go is kept beside the settings file, to be restored by hand; a
        // second reset with nothing left to lose keeps the copy of the first.
        if (settings != nullptr && items->hasProgress()) {
            settings->keepBeforeReset();
        }
        // The menu hears the locks as item listener and refreshes the slider and the rack.
        items->resetProgress();
    }
    if (settings != nullptr && items != nullptr) {
        // Looked up after the reset, so that isUnlocked() gives the new state. A weapon without an
        // item of its name stays equipped.
        const Item* equipped = items->getItem(MeleeWeaponTypes::toString(settings->equippedWeapon));
        if (equipped != nullptr && !equipped->isUnlocked()) {
            UiGameLinks::equipWeapon(MeleeWeaponTypes::defaultMeleeWeaponType);
        }
    }
    GameControls* director = GameControls::getInstance();
    MorvekMenu* menu = director == nullptr ? nullptr : director->getMenu();
    // Without a director or its menu, the parent serves if it is a MorvekMenu; otherwise the
    // slider step is skipped.
    if (menu == nullptr && getParent() != nullptr) {
        menu = dynamic_cast<MorvekMenu*>(getParent());
    }
    if (menu != nullptr) {
        if (WaveSelectionSlider* slider = menu->getWaveSelectionSlider()) {
            // A selection above numberOfWaves() survives only while the WAVE_Z_ITEM_NAME item is
            // unlocked. With numberOfWaves() at 10, wave 7 goes back to 0, while 11 depends on
            // that item.
            if (slider->getSelectedWave() <= slider->numberOfWaves()) {
                slider->setSelectedWave(0);
            } else {
                const Item* waveZ = items == nullptr
                                        ? nullptr
                                        : items->getItem(WaveSelectionSlider::WAVE_Z_ITEM_NAME);
                if (waveZ == nullptr || !waveZ->isUnlocked()) {
                    slider->setSelectedWave(0);
                }
            }
        }
        menu->updateState();
    }
    MorvekStyle::playClickSound();
}

}  // namespace Morvek
