#pragma once

#include <vector>

#include "ui/Popup.h"

class KelButton;
namespace engine {
class Sprite;
}

namespace Morvek {

// The panel shown when play is paused: resume, back to the last checkpoint, sound and music
// switches, back to the main menu, or quit. Its buttons play no click sound. Every way out but
// EXIT writes the settings file.
class PausePopup : public Popup {
public:
    enum ButtonIndex : int {
        CLOSE_BUTTON = 0,
        RESUME_BUTTON,
        LAST_CHECKPOINT_BUTTON,
        SOUND_BUTTON,
        MUSIC_BUTTON,
        MAIN_MENU_BUTTON,
        EXIT_BUTTON,
        NUMBER_OF_BUTTONS,
    };

    static PausePopup* create();

    bool init() override;
    void notifyPopupDismissed() override;
    void setParent(engine::Node* parent) override;
    void updateState() override;
    void updateLayout() override;

    void closeButtonPressed();
    void resumeButtonPressed();
    void lastCheckpointButtonPressed();
    void toggleSoundButtonPressed();
    void toggleMusicButtonPressed();
    void mainMenuButtonPressed();
    void exitButtonPressed();

    void updateSoundButton();
    void updateMusicButton();
    void updateButtons();

    engine::Sprite* getHolder() const { return holder; }
    int numberOfButtons() const { return static_cast<int>(buttons.size()); }
    KelButton* getButton(int index) const;

protected:
    PausePopup() = default;

private:
    bool initialised = false;
    engine::Sprite* holder = nullptr;
    std::vector<KelButton*> buttons;  // children, by ButtonIndex
};

}  // namespace Morvek
