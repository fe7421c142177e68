#include "ui/SoundSwitchPopup.h"

#include <utility>

#include "engine/scene/Sprite.h"
#include "game/SettingsManager.h"
#include "ui/KelButton.h"
#include "ui/MorvekStyle.h"
#include "ui/SoundSwitches.h"

namespace Morvek {

bool SoundSwitchPopup::initHolder(const char* holderImage) {
    if (!Popup::init()) {
        return false;
    }
    holder = engine::Sprite::create(holderImage);
    if (holder != nullptr) {
        holder->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        holder->setPosition(0.0f, 0.0f);
        addChild(holder);
    }
    return true;
}

void SoundSwitchPopup::addButton(const char* image, const char* text, const engine::Vec2& anchor,
                                 std::function<void()> pressed) {
    KelButton* button =
        KelButton::create([pressed = std::move(pressed)](engine::Ref*) { pressed(); }, image);
    if (button != nullptr) {
        if (text != nullptr) {
            MorvekStyle::styleButton(button, text);
        }
        button->setAnchorPoint(anchor);
        addChild(button);
    }
    buttons.push_back(button);
}

KelButton* SoundSwitchPopup::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons[static_cast<std::size_t>(index)]
                                                   : nullptr;
}

void SoundSwitchPopup::toggleSound() {
    SoundSwitches::toggleSound();
    updateSoundButton();
}

void SoundSwitchPopup::toggleMusic() {
    SoundSwitches::toggleMusic();
    updateMusicButton();
}

void SoundSwitchPopup::notifyPopupDismissed() {
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->save();
    }
    Popup::notifyPopupDismissed();
}

void SoundSwitchPopup::updateSoundButton() {
    if (KelButton* button = getButton(soundButton)) {
        button->setText(SoundSwitches::soundText());
    }
}

void SoundSwitchPopup::updateMusicButton() {
    if (KelButton* button = getButton(musicButton)) {
        button->setText(SoundSwitches::musicText());
    }
}

void SoundSwitchPopup::updateButtons() {
    updateSoundButton();
    updateMusicButton();
}

// --- node and layout ------------------------------------------------------------------------

void SoundSwitchPopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void SoundSwitchPopup::updateState() {
    Popup::updateState();
    updateButtons();
}

void SoundSwitchPopup::updateLayout() {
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
    layoutHolderButtons(buttons, soundButton, origin, size);
}

}  // namespace Morvek
