#pragma once

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// An audio engine for tests: plays nothing, logs every call in order and keeps the state a real
// engine would (which effects play or are paused, what the music does), so a test can check both
// what was asked and what it led to.
//
// Effects get ids 1, 2, 3, ... in play order. A play fails (INVALID_EFFECT_ID / false, still
// logged) for a file marked with failFile() or while setFailAllPlays(true) is on. Effects and
// music never end on their own; a test ends one with finishEffect() / finishMusic().
class RecordingAudioEngine : public AudioEngine {
public:
    enum class Op {
        PlayEffect,
        PauseEffect,
        ResumeEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        PreloadEffect,
        UnloadEffect,
        UnloadIdleEffects,
        PlayMusic,
        PauseMusic,
        ResumeMusic,
        StopMusic,
    };
    static const char* toString(Op op);

    struct Call {
        Op op = Op::PlayEffect;
        std::string fileName;              // play, preload, unload; empty otherwise
        int effectId = INVALID_EFFECT_ID;  // by-id calls, and the id a PlayEffect returned
        bool loop = false;                 // PlayEffect, PlayMusic
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool releaseData = false;  // StopMusic
        bool succeeded = true;     // a play or preload that failed is logged with false
    };

    enum class EffectState { Unknown, Playing, Paused, Stopped };

    // Every operation of AudioEngine, each defined in the .cpp file.
    ENGINE_AUDIO_ENGINE_OPERATIONS
    void unloadIdleEffects() override;

    // --- what tests read -------------------------------------------------------------------------

    const std::vector<Call>& calls() const { return calls_; }
    // Number of logged calls of one kind.
    int count(Op op) const;
    // The latest call of one kind, or null when there was none.
    const Call* lastCall(Op op) const;
    // Forgets the log (not the state of effects and music).
    void clearCalls() { calls_.clear(); }

    // Unknown for an id this engine never returned.
    EffectState effectState(int effectId) const;
    const std::string& effectFile(int effectId) const;
    int numberOfPlayingEffects() const;  // playing and not paused

    const std::string& musicFile() const { return musicFile_; }
    bool isMusicPaused() const { return musicStarted_ && musicPaused_; }
    bool isMusicLooping() const { return musicLoop_; }

    // --- what tests control ----------------------------------------------------------------------

    void failFile(const std::string& fileName) { failingFiles_.insert(fileName); }
    void setFailAllPlays(bool fail) { failAllPlays_ = fail; }
    // Ends an effect as if it had played to its end (a looping one too); logs nothing.
    void finishEffect(int effectId);
    void finishMusic();

private:
    struct Effect {
        std::string fileName;
        EffectState state = EffectState::Playing;
    };

    bool fails(const std::string& fileName) const;
    Effect* find(int effectId);
    const Effect* find(int effectId) const;
    void log(Call call) { calls_.push_back(std::move(call)); }

    std::vector<Call> calls_;
    std::vector<Effect> effects_;  // index = id - 1
    std::unordered_set<std::string> failingFiles_;
    bool failAllPlays_ = false;
    std::string musicFile_;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
};

}  // namespace engine
