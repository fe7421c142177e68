#include "engine/backend/headless/NullAudioEngine.h"

#include <limits>

namespace engine {

int NullAudioEngine::playEffect(const std::string& fileName, bool, float, float, float) {
    if (fileName.empty()) {
        return INVALID_EFFECT_ID;
    }
    // Ids stay positive however long the run: after the largest one they start again at 1.
    _lastEffectId = _lastEffectId == std::numeric_limits<int>::max() ? 1 : _lastEffectId + 1;
    return _lastEffectId;
}

bool NullAudioEngine::playBackgroundMusic(const std::string& fileName, bool) {
    if (fileName.empty()) {
        return false;
    }
    _musicStarted = true;
    _musicPaused = false;
    return true;
}

void NullAudioEngine::pauseBackgroundMusic() {
    _musicPaused = _musicStarted;
}

void NullAudioEngine::resumeBackgroundMusic() {
    _musicPaused = false;
}

void NullAudioEngine::stopBackgroundMusic(bool) {
    _musicStarted = false;
    _musicPaused = false;
}

}  // namespace engine
