#include "engine/backend/headless/NullAudioEngine.h"

#include <limits>

namespace engine {

int NullAudioEngine::playEffect(const std::string& fileName, bool, float, float, float) {
    if (fileName.empty()) {
        return INVALID_EFFECT_ID;
    }
    // Ids stay positive however long the run: after the largest one they start again at 1.
    lastEffectId_ = lastEffectId_ == std::numeric_limits<int>::max() ? 1 : lastEffectId_ + 1;
    return lastEffectId_;
}

bool NullAudioEngine::playBackgroundMusic(const std::string& fileName, bool) {
    if (fileName.empty()) {
        return false;
    }
    musicStarted_ = true;
    musicPaused_ = false;
    return true;
}

void NullAudioEngine::pauseBackgroundMusic() {
    musicPaused_ = musicStarted_;
}

void NullAudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
}

void NullAudioEngine::stopBackgroundMusic(bool) {
    musicStarted_ = false;
    musicPaused_ = false;
}

}  // namespace engine
