#include "ui/PausePopup.h"

#include <new>

#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "game/SettingsManager.h"
#include "ui/GameControls.h"
#include "ui/KelButton.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekStyle.h"
#include "ui/SoundSwitches.h"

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
    if (initialised) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    holder = engine::Sprite::create("pauseHolder.png");
    if (holder != nullptr) {
        holder->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        holder->setPosition(0.0f, 0.0f);
        addChild(holder);
    }

    struct Row {
        const char* image;
        const char* text;  // null: no label; empty: set by updateButtons()
        engine::Vec2 anchor;
        void (PausePopup::*pressed)();
    };
    const Row rows[NUMBER_OF_BUTTONS] = {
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
    for (const Row& row : rows) {
        const auto pressed = row.pressed;
        KelButton* button =
            KelButton::create([this, pressed](engine::Ref*) { (this->*pressed)(); }, row.image);
        if (button != nullptr) {
            if (row.text != nullptr) {
                MorvekStyle::styleButton(button, row.text);
            }
            button->setAnchorPoint(row.anchor);
            addChild(button);
        }
        buttons.push_back(button);
    }
    initialised = true;
    updateElement();
    return true;
}

KelButton* PausePopup::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons[static_cast<std::size_t>(index)]
                                                   : nullptr;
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
    SoundSwitches::toggleSound();
    updateSoundButton();
}

void PausePopup::toggleMusicButtonPressed() {
    SoundSwitches::toggleMusic();
    updateMusicButton();
}

void PausePopup::mainMenuButtonPressed() {
    notifyPopupDismissed();
    GameControls* director = GameControls::getInstance();
    if (director == nullptr) {
        return;
    }
    director->reset();
    director->setPaused(true);
    if (MorvekMenu* menu = director->getMenu()) {
        menu->setState(MorvekMenuStates::Play);
        menu->setVisible(true);
    }
}

void PausePopup::exitButtonPressed() {
    engine::Director::getInstance()->end();
}

void PausePopup::notifyPopupDismissed() {
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->save();
    }
    Popup::notifyPopupDismissed();
}

void PausePopup::updateSoundButton() {
    if (KelButton* button = getButton(SOUND_BUTTON)) {
        button->setText(SoundSwitches::soundText());
    }
}

void PausePopup::updateMusicButton() {
    if (KelButton* button = getButton(MUSIC_BUTTON)) {
        button->setText(SoundSwitches::musicText());
    }
}

void PausePopup::updateButtons() {
    updateSoundButton();
    updateMusicButton();
}

// --- node and layout ------------------------------------------------------------------------

void PausePopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void PausePopup::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool PausePopup::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void PausePopup::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void PausePopup::updateElement() {
    updateState();
    updateLayout();
}

void PausePopup::updateState() {
    Popup::updateState();
    updateButtons();
}

void PausePopup::updateLayout() {
    if (!initialised) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    const engine::Size size =
        holder == nullptr ? engine::Size(0.0f, 0.0f) : holder->getContentSize();
    engine::LayerColor::setContentSize(size);
    setPosition(parent.width * 0.5f, parent.height * 0.5f);
    const engine::Vec2 origin =
        holder == nullptr ? engine::Vec2(0.0f, 0.0f) : holder->getPosition();
    layoutHolderButtons(buttons, SOUND_BUTTON, origin, size);
}

}  // namespace Morvek
