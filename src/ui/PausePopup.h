#pragma once

#include "ui/SoundSwitchPopup.h"

namespace Morvek {

// The panel shown when play is paused: resume, back to the last checkpoint, sound and music
// switches, back to the main menu, or quit. Its buttons play no click sound. Every way out but
// EXIT writes the settings file.
class PausePopup : public SoundSwitchPopup {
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

    void closeButtonPressed();
    void resumeButtonPressed();
    void lastCheckpointButtonPressed();
    void toggleSoundButtonPressed();
    void toggleMusicButtonPressed();
    void mainMenuButtonPressed();
    void exitButtonPressed();

protected:
    PausePopup() : SoundSwitchPopup(SOUND_BUTTON, MUSIC_BUTTON) {}
};

}  // namespace Morvek
