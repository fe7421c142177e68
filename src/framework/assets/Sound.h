#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "framework/assets/SoundInfo.h"

// One sound effect started through the audio manager. The audio engine reports neither the end
// nor the length of an effect, so the sound measures its own play time against its declared
// duration (update) and re-triggers itself when it loops.
//
// created → playing (→ paused → playing)* → finished; a finished sound never plays again.
class Sound : public SoundInfo, public engine::Ref {
public:
    // Auto-released; null when allocation fails.
    static Sound* create(const SoundInfo& info);
    static Sound* create(const char* fileName, float duration);
    static Sound* create(const std::string& fileName, float duration);
    // A sound without a file, held only by the caller (not auto-released), with room for a file
    // name of `nameLength` characters: the audio manager's spares, made before play. Null when
    // allocation fails.
    static Sound* createSpare(std::size_t nameLength);

    ~Sound() override = default;

    const std::string& getFileName() const override { return SoundInfo::getFileName(); }
    float getDuration() const override { return SoundInfo::getDuration(); }
    // The engine's effect id of the latest trigger; 0 before the first.
    virtual int getSoundID() const { return soundID_; }
    // Seconds since the latest (re)trigger.
    virtual float getTimeElapsed() const { return timeElapsed_; }
    virtual bool isPlaying() const { return playing_; }
    virtual bool isLooping() const { return looping_; }
    virtual bool isPaused() const { return paused_; }
    virtual bool isFinished() const { return finished_; }

    // Starts the effect once through the engine (the loop is driven by update). False when
    // already playing, finished, or without a file name.
    virtual bool play(bool loop);
    virtual bool pause();
    virtual bool resume();
    virtual bool stop();
    // Advances the play time; ends the sound, or re-triggers a looping one, at its duration.
    virtual void update(float dt);
    virtual void finishedPlaying();

    // For the audio manager's reuse of retired sounds: the fresh state of a new sound.
    void reuseFor(const SoundInfo& info);

protected:
    Sound(const SoundInfo& info) : SoundInfo(info) {}

    void setSoundID(int id) { soundID_ = id; }
    void setTimeElapsed(float seconds) { timeElapsed_ = seconds; }
    void setPlaying(bool playing) { playing_ = playing; }
    void setLooping(bool looping) { looping_ = looping; }
    void setPausedFlag(bool paused) { paused_ = paused; }

private:
    int soundID_ = 0;
    float timeElapsed_ = 0.0f;
    bool playing_ = false;
    bool looping_ = false;
    bool paused_ = false;
    bool finished_ = false;
};
