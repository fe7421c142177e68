/*
 * Stands in for a sound device by appending an entry to a call log and updating a small state
 * record for effects and music. Playing and preloading share one failure check; a refused call is
 * logged but changes no state. Effects sit in a vector that only grows, so an id stays resolvable
 * for the engine's life, and the by-id operations, bulk operations and queries all work on that
 * list. The finish methods change state without logging.
 */
#include "engine/backend/headless/RecordingAudioEngine.h"

#include <algorithm>

namespace engine {

namespace {

// Fields not set here keep the defaults of Call, so callers fill in just what their operation
// uses.
RecordingAudioEngine::Call callOf(RecordingAudioEngine::Op op, std::string fileName = {}) {
    RecordingAudioEngine::Call call;
    call.op = op;
    call.fileName = std::move(fileName);
    return call;
}

}  // namespace

const char* RecordingAudioEngine::toString(Op op) {
    switch (op) {
        case Op::PlayEffect:
            return "PlayEffect";
        case Op::PauseEffect:
            return "PauseEffect";
        case Op::ResumeEffect:
            return "ResumeEffect";
        case Op::StopEffect:
            return "StopEffect";
        case Op::PauseAllEffects:
            return "PauseAllEffects";
        case Op::ResumeAllEffects:
            return "ResumeAllEffects";
        case Op::StopAllEffects:
            return "StopAllEffects";
        case Op::PreloadEffect:
            return "PreloadEffect";
        case Op::UnloadEffect:
            return "UnloadEffect";
        case Op::UnloadIdleEffects:
            return "UnloadIdleEffects";
        case Op::PlayMusic:
            return "PlayMusic";
        case Op::PauseMusic:
            return "PauseMusic";
        case Op::ResumeMusic:
            return "ResumeMusic";
        case Op::StopMusic:
            return "StopMusic";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler can warn when a new operation has no name.
    return "Invalid";
}

bool RecordingAudioEngine::fails(const std::string& fileName) const {
    return failAllPlays_ || fileName.empty() || failingFiles_.count(fileName) != 0;
}

// Id 1 is index 0, so with three effects ids 1 to 3 resolve, while 0, negative ids and 4 give
// null. The pointer holds until the next successful playEffect, which may reallocate the vector.
RecordingAudioEngine::Effect* RecordingAudioEngine::find(int effectId) {
    if (effectId < 1 || effectId > static_cast<int>(effects_.size())) {
        return nullptr;
    }
    return &effects_[static_cast<size_t>(effectId - 1)];
}

const RecordingAudioEngine::Effect* RecordingAudioEngine::find(int effectId) const {
    // The cast only selects the non-const overload, which itself changes nothing.
    return const_cast<RecordingAudioEngine*>(this)->find(effectId);
}

int RecordingAudioEngine::playEffect(const std::string& fileName, bool loop, float pitch, float pan,
                                     float gain) {
    Call call = callOf(Op::PlayEffect, fileName);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    if (fails(fileName)) {
        call.succeeded = false;
        log(std::move(call));
        return INVALID_EFFECT_ID;
    }
    // The push comes first, so the new size is the id: the first effect gets 1.
    effects_.push_back(Effect{fileName});
    call.effectId = static_cast<int>(effects_.size());
    const int id = call.effectId;
    log(std::move(call));
    return id;
}

void RecordingAudioEngine::pauseEffect(int effectId) {
    Call call = callOf(Op::PauseEffect);
    call.effectId = effectId;
    log(std::move(call));
    // Only a playing effect can be paused. A stopped one stays stopped, so a later resume cannot
    // revive it; the call is logged either way.
    if (Effect* effect = find(effectId);
        effect != nullptr && effect->state == EffectState::Playing) {
        effect->state = EffectState::Paused;
    }
}

void RecordingAudioEngine::resumeEffect(int effectId) {
    Call call = callOf(Op::ResumeEffect);
    call.effectId = effectId;
    log(std::move(call));
    if (Effect* effect = find(effectId);
        effect != nullptr && effect->state == EffectState::Paused) {
        effect->state = EffectState::Playing;
    }
}

void RecordingAudioEngine::stopEffect(int effectId) {
    Call call = callOf(Op::StopEffect);
    call.effectId = effectId;
    log(std::move(call));
    if (Effect* effect = find(effectId); effect != nullptr) {
        effect->state = EffectState::Stopped;
    }
}

void RecordingAudioEngine::pauseAllEffects() {
    log(callOf(Op::PauseAllEffects));
    for (Effect& effect : effects_) {
        if (effect.state == EffectState::Playing) {
            effect.state = EffectState::Paused;
        }
    }
}

void RecordingAudioEngine::resumeAllEffects() {
    log(callOf(Op::ResumeAllEffects));
    for (Effect& effect : effects_) {
        // This also resumes effects that were paused one by one with pauseEffect.
        if (effect.state == EffectState::Paused) {
            effect.state = EffectState::Playing;
        }
    }
}

void RecordingAudioEngine::stopAllEffects() {
    log(callOf(Op::StopAllEffects));
    for (Effect& effect : effects_) {
        effect.state = EffectState::Stopped;
    }
}

bool RecordingAudioEngine::preloadEffect(const std::string& fileName) {
    Call call = callOf(Op::PreloadEffect, fileName);
    call.succeeded = !fails(fileName);
    const bool ok = call.succeeded;
    log(std::move(call));
    return ok;
}

// Only logs: no loaded data is modelled here, so effect states stay as they are.
void RecordingAudioEngine::unloadIdleEffects() {
    log(callOf(Op::UnloadIdleEffects, std::string()));
}

void RecordingAudioEngine::unloadEffect(const std::string& fileName) {
    log(callOf(Op::UnloadEffect, fileName));
    // Stops playing and paused effects alike. Names are compared as they were passed to
    // playEffect, without resolving them to a path.
    for (Effect& effect : effects_) {
        if (effect.fileName == fileName) {
            effect.state = EffectState::Stopped;
        }
    }
}

bool RecordingAudioEngine::playBackgroundMusic(const std::string& fileName, bool loop) {
    Call call = callOf(Op::PlayMusic, fileName);
    call.loop = loop;
    // A failed play leaves the earlier music, its file name and its loop flag untouched.
    if (fails(fileName)) {
        call.succeeded = false;
        log(std::move(call));
        return false;
    }
    log(std::move(call));
    musicFile_ = fileName;
    musicStarted_ = true;
    musicPaused_ = false;
    musicLoop_ = loop;
    return true;
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    log(callOf(Op::PauseMusic));
    if (musicStarted_) {
        musicPaused_ = true;
    }
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    log(callOf(Op::ResumeMusic));
    musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    Call call = callOf(Op::StopMusic);
    call.releaseData = releaseData;
    log(std::move(call));
    musicStarted_ = false;
    musicPaused_ = false;
    // Without releaseData, musicFile_ still names the stopped music. The loop flag is kept in both
    // cases.
    if (releaseData) {
        musicFile_.clear();
    }
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const {
    return musicStarted_ && !musicPaused_;
}

int RecordingAudioEngine::count(Op op) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
}

const RecordingAudioEngine::Call* RecordingAudioEngine::lastCall(Op op) const {
    // Searches from the newest entry back. The returned pointer holds until the next logged call
    // or clearCalls().
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->op == op) {
            return &*it;
        }
    }
    return nullptr;
}

RecordingAudioEngine::EffectState RecordingAudioEngine::effectState(int effectId) const {
    const Effect* effect = find(effectId);
    return effect != nullptr ? effect->state : EffectState::Unknown;
}

const std::string& RecordingAudioEngine::effectFile(int effectId) const {
    // For an unknown id the returned reference needs a string that outlives the call.
    static const std::string none;
    const Effect* effect = find(effectId);
    return effect != nullptr ? effect->fileName : none;
}

int RecordingAudioEngine::numberOfPlayingEffects() const {
    return static_cast<int>(std::count_if(effects_.begin(), effects_.end(), [](const Effect& e) {
        return e.state == EffectState::Playing;
    }));
}

void RecordingAudioEngine::finishEffect(int effectId) {
    if (Effect* effect = find(effectId); effect != nullptr) {
        effect->state = EffectState::Stopped;
    }
}

void RecordingAudioEngine::finishMusic() {
    musicStarted_ = false;
    musicPaused_ = false;
}

}  // namespace engine
