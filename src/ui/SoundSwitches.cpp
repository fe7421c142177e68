/*
 * Flips the sound-effect and music switches and words their button texts. A toggle goes to the
 * audio manager first, and the state it returns is copied into the settings when they exist. The
 * texts read the settings, not the audio manager, and show OFF without them.
 */
#include "ui/SoundSwitches.h"

#include "framework/assets/AudioManager.h"
#include "game/MusicManager.h"
#include "game/SettingsManager.h"
#include "ui/GameControls.h"

namespace Morvek {

// False means either switched off or no audio manager, in which case the settings stay untouched.
bool SoundSwitches::toggleSound() {
    AudioManager* audio = AudioManager::getInstance();
    if (audio == nullptr) {
        return false;
    }
    const bool enabled = audio->toggleSoundEnabled();
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->soundEnabled = enabled;
    }
    return enabled;
}

bool SoundSwitches::toggleMusic() {
    AudioManager* audio = AudioManager::getInstance();
    if (audio == nullptr) {
        return false;
    }
    const bool enabled = audio->toggleMusicEnabled();
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->musicEnabled = enabled;
    }
    // The game music follows the switch: once music is disabled, setPaused() receives true.
    GameControls* director = GameControls::getInstance();
    if (director != nullptr && director->getMusicManager() != nullptr) {
        director->getMusicManager()->setPaused(!audio->isMusicEnabled());
    }
    return enabled;
}

std::string SoundSwitches::soundText() {
    const SettingsManager* settings = SettingsManager::getInstance();
    return std::string("SFX: ") + (settings != nullptr && settings->soundEnabled ? "ON" : "OFF");
}

std::string SoundSwitches::musicText() {
    const SettingsManager* settings = SettingsManager::getInstance();
    return std::string("MUSIC: ") + (settings != nullptr && settings->musicEnabled ? "ON" : "OFF");
}

}  // namespace Morvek
