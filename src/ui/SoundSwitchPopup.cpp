/*
 * Gives the pause and options popups their holder picture, their button list and their sound and
 * music switches. Buttons are kept in the order they are added, and the two switch buttons are
 * found by the indexes the subclass passed in. A toggle changes the shared switch first and then
 * rereads its text, and updateState() rereads both, so a popup also picks up changes made
 * elsewhere.
 */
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
    holder_ = engine::Sprite::create(holderImage);
    if (holder_ != nullptr) {
        holder_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        holder_->setPosition(0.0f, 0.0f);
        addChild(holder_);
    }
    // A missing holder picture is not a failure; the layout then works with a size of 0 × 0.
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
    // A button that could not be made is stored as null, so that later ones keep their indexes.
    // Users of the list must check for null.
    buttons_.push_back(button);
}

KelButton* SoundSwitchPopup::getButton(int index) const {
    return index >= 0 && index < numberOfButtons() ? buttons_[static_cast<std::size_t>(index)]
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
    // Saved before the listeners are told, so the settings are handed over whatever a listener
    // does next.
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->save();
    }
    Popup::notifyPopupDismissed();
}

void SoundSwitchPopup::updateSoundButton() {
    if (KelButton* button = getButton(soundButton_)) {
        button->setText(SoundSwitches::soundText());
    }
}

void SoundSwitchPopup::updateMusicButton() {
    if (KelButton* button = getButton(musicButton_)) {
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
    // The popup sits at the middle of its parent, so a new parent means a new position.
    updateLayout();
}

void SoundSwitchPopup::updateState() {
    Popup::updateState();
    updateButtons();
}

void SoundSwitchPopup::updateLayout() {
    // Layout can be requested before the holder and buttons are ready, for example through
    // setParent().
    if (!initialised_) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    const engine::Size size =
        holder_ == nullptr ? engine::Size(0.0f, 0.0f) : holder_->getContentSize();
    // The size must be set before the position: setPosition() also realigns the dimming layer, and
    // that conversion depends on the panel's final size.
    engine::LayerColor::setContentSize(size);
    setPosition(parent.width * 0.5f, parent.height * 0.5f);
    const engine::Vec2 origin =
        holder_ == nullptr ? engine::Vec2(0.0f, 0.0f) : holder_->getPosition();
    layoutHolderButtons(buttons_, soundButton_, origin, size);
}

}  // namespace Morvek
