/*
 * Holds the process-wide pointer to the current audio engine, with a do-nothing engine behind it
 * when none is installed. The pointer is borrowed: installing an engine does not pass ownership,
 * and an engine clears the pointer if it is destroyed while installed. Scoped installations
 * restore what they found, so nested ones must end in reverse order.
 */
#include "engine/audio/AudioEngine.h"

namespace engine {

namespace {

// Stands in until the host installs a real engine, so the game never has to check for one.
class SilentAudioEngine final : public AudioEngine {
public:
    int playEffect(const std::string&, bool, float, float, float) override {
        return INVALID_EFFECT_ID;
    }
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    bool preloadEffect(const std::string&) override { return false; }
    void unloadEffect(const std::string&) override {}
    bool playBackgroundMusic(const std::string&, bool) override { return false; }
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic(bool) override {}
    bool isBackgroundMusicPlaying() const override { return false; }
};

SilentAudioEngine& silentEngine() {
    static SilentAudioEngine silent;
    return silent;
}

AudioEngine* installed = nullptr;

}  // namespace

AudioEngine::~AudioEngine() {
    // Destroying an engine that is not the installed one leaves the current installation alone.
    if (installed == this) {
        installed = nullptr;
    }
}

AudioEngine* AudioEngine::getInstance() {
    return installed != nullptr ? installed : &silentEngine();
}

void AudioEngine::setInstance(AudioEngine* engine) {
    installed = engine;
}

bool AudioEngine::hasInstalledInstance() {
    return installed != nullptr;
}

// Saves null instead of the silent engine, so restoring it makes hasInstalledInstance() false
// again. The initializer runs before the new engine is installed.
ScopedAudioEngine::ScopedAudioEngine(AudioEngine* engine)
    : previous_(AudioEngine::hasInstalledInstance() ? AudioEngine::getInstance() : nullptr) {
    AudioEngine::setInstance(engine);
}

ScopedAudioEngine::~ScopedAudioEngine() {
    AudioEngine::setInstance(previous_);
}

}  // namespace engine
