#pragma once

#include <string>

namespace engine {

// The sound back end the game talks to: fire-and-forget effects addressed by id, and one
// background-music channel. Every operation is safe to call when no audio device could be opened;
// it then fails through its return value (an invalid id, false) and does nothing else.
//
// Effect ids are positive; `INVALID_EFFECT_ID` (-1) means the effect did not start. An id is never
// reused for a later sound in any way that matters to callers: operations on the id of an effect
// that has ended (or was stopped) do nothing, even when its channel now plays something else.
//
// File names are resolved through FileUtils (search paths, then the resource root) by the
// implementations that read files; absolute paths are used as given.
class AudioEngine {
public:
    static constexpr int INVALID_EFFECT_ID = -1;

    // An engine destroyed while installed uninstalls itself, so the instance never dangles.
    virtual ~AudioEngine();

    // --- effects --------------------------------------------------------------------------------

    // Starts an effect. pitch: playback rate factor, 1 = unchanged (may be approximated by a
    // back end, see its header). pan: -1 = left, 0 = centre, 1 = right. gain: 0 = silent, 1 = full.
    // Returns the effect id, or INVALID_EFFECT_ID when the file cannot be loaded or played.
    virtual int playEffect(const std::string& fileName, bool loop = false, float pitch = 1.0f,
                           float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void pauseEffect(int effectId) = 0;
    virtual void resumeEffect(int effectId) = 0;
    virtual void stopEffect(int effectId) = 0;
    virtual void pauseAllEffects() = 0;
    // Resumes every paused effect, including those paused one by one.
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;

    // Loads an effect's data ahead of its first play; false when it cannot be loaded.
    virtual bool preloadEffect(const std::string& fileName) = 0;
    // Stops every effect that plays this file and frees its data.
    virtual void unloadEffect(const std::string& fileName) = 0;
    // Frees the data of every effect that is not on a channel now (playing or paused); it is
    // loaded again at its next play. For a platform short of memory. Default: nothing.
    virtual void unloadIdleEffects() {}
    // Effects whose data is held now (0 for back ends that hold none).
    virtual int numberOfLoadedEffects() const { return 0; }

    // --- background music (one channel) ---------------------------------------------------------

    // Starts the file as background music in place of any current music; the back end loops it
    // itself when `loop` is true. False when the file cannot be loaded or played.
    virtual bool playBackgroundMusic(const std::string& fileName, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Stops the music; its loaded data is kept for a replay unless `releaseData` is true.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    // True while music is started and neither paused, stopped nor at its end.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // --- the process-wide engine ----------------------------------------------------------------

    // The installed engine, or a silent one (every play fails, everything else does nothing) when
    // none is installed. Never null.
    static AudioEngine* getInstance();
    // Installs an engine without taking ownership; null restores the silent one. The caller keeps
    // the engine alive while it is installed (see ScopedAudioEngine).
    static void setInstance(AudioEngine* engine);
    // Whether an engine other than the silent default is installed.
    static bool hasInstalledInstance();
};

// The declarations of every operation above, for a back end that defines them all in its own
// source file: its class says ENGINE_AUDIO_ENGINE_OPERATIONS in its public part instead of
// repeating the list, so a change to the operations is written here and in the class above only.
#define ENGINE_AUDIO_ENGINE_OPERATIONS                                                 \
    int playEffect(const std::string& fileName, bool loop = false, float pitch = 1.0f, \
                   float pan = 0.0f, float gain = 1.0f) override;                      \
    void pauseEffect(int effectId) override;                                           \
    void resumeEffect(int effectId) override;                                          \
    void stopEffect(int effectId) override;                                            \
    void pauseAllEffects() override;                                                   \
    void resumeAllEffects() override;                                                  \
    void stopAllEffects() override;                                                    \
    bool preloadEffect(const std::string& fileName) override;                          \
    void unloadEffect(const std::string& fileName) override;                           \
    bool playBackgroundMusic(const std::string& fileName, bool loop) override;         \
    void pauseBackgroundMusic() override;                                              \
    void resumeBackgroundMusic() override;                                             \
    void stopBackgroundMusic(bool releaseData = false) override;                       \
    bool isBackgroundMusicPlaying() const override;

// Installs an engine for the lifetime of this object and restores the previous one afterwards.
class ScopedAudioEngine {
public:
    explicit ScopedAudioEngine(AudioEngine* engine);
    ~ScopedAudioEngine();
    ScopedAudioEngine(const ScopedAudioEngine&) = delete;
    ScopedAudioEngine& operator=(const ScopedAudioEngine&) = delete;

private:
    AudioEngine* previous_;
};

}  // namespace engine
