/*
 * Builds the pause panel and turns its buttons into calls on the director, the menu and the
 * engine. Resuming is nothing more than dismissing the popup: the director hears of it as a
 * listener and unpauses. The checkpoint and main menu actions are therefore arranged around the
 * moment of that notification.
 */
#include "ui/PausePopup.h"

#include <new>

#include "engine/runtime/Director.h"
#include "ui/GameControls.h"
#include "ui/MorvekMenu.h"

namespace Morvek {

PausePopup* PausePopup::create() {
    PausePopup* popup = new (std::nothrow) PausePopup();
    if (popup == nullptr || !popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool PausePopup::init() {
    // Sound is entry 3 and music entry 4, so the layout fits the pair to the width of entry 5,
    // MAIN MENU. The six buttons below the cross fill five rows.
    const ButtonRow<PausePopup> rows[NUMBER_OF_BUTTONS] = {
        {"popUpCloseX.png", nullptr, {0.5f, 1.0f}, &PausePopup::closeButtonPressed},
        {"buttonHuge.png", "RESUME", {0.5f, 1.0f}, &PausePopup::resumeButtonPressed},
        {"buttonHuge.png",
         "LAST CHECKPOINT",
         {0.5f, 1.0f},
         &PausePopup::lastCheckpointButtonPressed},
        {"buttonMedium.png", "", {1.0f, 1.0f}, &PausePopup::toggleSoundButtonPressed},
        {"buttonMedium.png", "", {0.0f, 1.0f}, &PausePopup::toggleMusicButtonPressed},
        {"buttonHuge.png", "MAIN MENU", {0.5f, 1.0f}, &PausePopup::mainMenuButtonPressed},
        {"buttonHuge.png", "EXIT", {0.5f, 1.0f}, &PausePopup::exitButtonPressed},
    };
    return initPopup("pauseHolder.png", rows);
}

// --- buttons --------------------------------------------------------------------------------

void PausePopup::closeButtonPressed() {
    notifyPopupDismissed();
}

void PausePopup::resumeButtonPressed() {
    notifyPopupDismissed();
}

void PausePopup::lastCheckpointButtonPressed() {
    if (GameControls* director = GameControls::getInstance()) {
        director->reset();
        director->useCheckpoint();
    }
    // The director, as listener, unpauses.
    notifyPopupDismissed();
}

void PausePopup::toggleSoundButtonPressed() {
    toggleSound();
}

void PausePopup::toggleMusicButtonPressed() {
    toggleMusic();
}

void PausePopup::mainMenuButtonPressed() {
    // Dismissal comes first because it makes the director unpause; setPaused(true) below must
    // follow it, or play would run on behind the menu.
    notifyPopupDismissed();
    GameControls* director = GameControls::getInstance();
    if (director == nullptr) {
        return;
    }
    director->reset();
    director->setPaused(true);
    if (MorvekMenu* menu = director->getMenu()) {
        // Chosen before the menu is shown, so that it opens on the menu proper and not on the
        // splash screen.
        menu->setState(MorvekMenuStates::Play);
        menu->setVisible(true);
    }
}

void PausePopup::exitButtonPressed() {
    // Does not go through notifyPopupDismissed(), so no listener is told.
    engine::Director::getInstance()->end();
}

}  // namespace Morvek
