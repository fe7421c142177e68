#pragma once

#include "engine/audio/AudioEngine.h"

namespace engine {

// The audio engine of headless runs: opens no device and prints nothing, but answers as a device
// that plays would (every play succeeds with a fresh id, the music channel keeps its state), so a
// headless run takes the same paths through the game as one with sound. It keeps no log and
// allocates nothing per call, so a long soak run stays flat.
class NullAudioEngine : public AudioEngine {
public:
    int playEffect(const std::string& fileName, bool loop = false, float pitch = 1.0f,
                   float pan = 0.0f, float gain = 1.0f) override;
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    bool preloadEffect(const std::string& fileName) override { return !fileName.empty(); }
    void unloadEffect(const std::string&) override {}

    bool playBackgroundMusic(const std::string& fileName, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData = false) override;
    bool isBackgroundMusicPlaying() const override { return musicStarted_ && !musicPaused_; }

    // Effects started so far (ids are 1, 2, 3, ...).
    int getEffectsStarted() const { return lastEffectId_; }

private:
    int lastEffectId_ = 0;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
