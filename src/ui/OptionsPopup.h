#pragma once

#include "ui/SoundSwitchPopup.h"

namespace Morvek {

// The menu's options: sound effects and music on or off, and resetting the player's progress.
// Every button plays the click sound after its action; closing it writes the settings file.
class OptionsPopup : public SoundSwitchPopup {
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

    void closeButtonPressed();
    void toggleSoundButtonPressed();
    void toggleMusicButtonPressed();
    // At once, without confirmation: every obtainable item locked, the highest wave back to 0,
    // a locked equipped weapon replaced by the default one and the slider back to wave 0.
    void resetProgressButtonPressed();

protected:
    OptionsPopup() : SoundSwitchPopup(SOUND_BUTTON, MUSIC_BUTTON) {}
};

}  // namespace Morvek
