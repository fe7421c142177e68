#include "ui/OptionsPopup.h"

#include <new>

#include "engine/scene/Sprite.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/GameControls.h"
#include "ui/KelButton.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekStyle.h"
#include "ui/SoundSwitches.h"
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
    if (initialised) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    holder = engine::Sprite::create("optionsHolder.png");
    if (holder != nullptr) {
        holder->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        holder->setPosition(0.0f, 0.0f);
        addChild(holder);
    }
    struct Row {
        const char* image;
        const char* text;  // null: no label; empty: set by updateButtons()
        engine::Vec2 anchor;
        void (OptionsPopup::*pressed)();
    };
    const Row rows[NUMBER_OF_BUTTONS] = {
        {"popUpCloseX.png", nullptr, {0.5f, 1.0f}, &OptionsPopup::closeButtonPressed},
        {"buttonMedium.png", "", {1.0f, 1.0f}, &OptionsPopup::toggleSoundButtonPressed},
        {"buttonMedium.png", "", {0.0f, 1.0f}, &OptionsPopup::toggleMusicButtonPressed},
        {"buttonHuge.png",
         "RESET PROGRESS",
         {0.5f, 1.0f},
         &OptionsPopup::resetProgressButtonPressed},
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

KelButton* OptionsPopup::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

// --- buttons --------------------------------------------------------------------------------

void OptionsPopup::closeButtonPressed() {
    notifyPopupDismissed();
    MorvekStyle::playClickSound();
}

void OptionsPopup::toggleSoundButtonPressed() {
    SoundSwitches::toggleSound();
    updateSoundButton();
    // Silent when sound was just switched off.
    MorvekStyle::playClickSound();
}

void OptionsPopup::toggleMusicButtonPressed() {
    SoundSwitches::toggleMusic();
    updateMusicButton();
    MorvekStyle::playClickSound();
}

void OptionsPopup::resetProgressButtonPressed() {
    ItemManager* items = ItemManager::getInstance();
    if (items != nullptr) {
        // The menu hears the locks as item listener and refreshes the slider and the rack.
        items->resetProgress();
    }
    SettingsManager* settings = SettingsManager::getInstance();
    if (settings != nullptr && items != nullptr) {
        const Item* equipped = items->getItem(MeleeWeaponTypes::toString(settings->equippedWeapon));
        if (equipped != nullptr && !equipped->isUnlocked()) {
            UiGameLinks::equipWeapon(MeleeWeaponTypes::defaultMeleeWeaponType);
        }
    }
    GameControls* director = GameControls::getInstance();
    MorvekMenu* menu = director == nullptr ? nullptr : director->getMenu();
    if (menu == nullptr && getParent() != nullptr) {
        menu = dynamic_cast<MorvekMenu*>(getParent());
    }
    if (menu != nullptr) {
        if (WaveSelectionSlider* slider = menu->getWaveSelectionSlider()) {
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

void OptionsPopup::notifyPopupDismissed() {
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->save();
    }
    Popup::notifyPopupDismissed();
}

void OptionsPopup::updateSoundButton() {
    if (KelButton* button = getButton(SOUND_BUTTON)) {
        button->setText(SoundSwitches::soundText());
    }
}

void OptionsPopup::updateMusicButton() {
    if (KelButton* button = getButton(MUSIC_BUTTON)) {
        button->setText(SoundSwitches::musicText());
    }
}

void OptionsPopup::updateButtons() {
    updateSoundButton();
    updateMusicButton();
}

// --- node and layout ------------------------------------------------------------------------

void OptionsPopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void OptionsPopup::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool OptionsPopup::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void OptionsPopup::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void OptionsPopup::updateState() {
    Popup::updateState();
    updateButtons();
}

void OptionsPopup::updateLayout() {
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
