#pragma once

#include <vector>

#include "ui/Popup.h"

class KelButton;
namespace engine {
class Sprite;
}

namespace Morvek {

// The menu's options: sound effects and music on or off, and resetting the player's progress.
// Every button plays the click sound after its action; closing it writes the settings file.
class OptionsPopup : public Popup {
public:
    enum ButtonIndex : int {
        CLOSE_BUTTON = 0,
        SOUND_BUTTON,
        MUSIC_BUTTON,
        RESET_PROGRESS_BUTTON,
        NUMBER_OF_BUTTONS,
    };

    static OptionsPopup* create();

    bool init() override;
    void notifyPopupDismissed() override;
    void setParent(engine::Node* parent) override;
    void updateState() override;
    void updateLayout() override;

    void closeButtonPressed();
    void toggleSoundButtonPressed();
    void toggleMusicButtonPressed();
    // At once, without confirmation: every obtainable item locked, the highest wave back to 0,
    // a locked equipped weapon replaced by the default one and the slider back to wave 0.
    void resetProgressButtonPressed();

    void updateSoundButton();
    void updateMusicButton();
    void updateButtons();

    engine::Sprite* getHolder() const { return holder; }
    int numberOfButtons() const { return static_cast<int>(buttons.size()); }
    KelButton* getButton(int index) const;

protected:
    OptionsPopup() = default;

private:
    bool initialised = false;
    engine::Sprite* holder = nullptr;
    std::vector<KelButton*> buttons;  // children, by ButtonIndex
};

}  // namespace Morvek
