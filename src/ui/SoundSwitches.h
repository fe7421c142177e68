#pragma once

#include <string>

namespace Morvek {

// The sound-effect and music switches offered by the pause and options popups: the audio
// manager's switch, mirrored into the settings (and the game music paused with it).
class SoundSwitches {
public:
    SoundSwitches() = delete;

    static bool toggleSound();
    static bool toggleMusic();
    // "SFX: ON" / "SFX: OFF" and "MUSIC: ON" / "MUSIC: OFF" after the settings.
    static std::string soundText();
    static std::string musicText();
};

}  // namespace Morvek
