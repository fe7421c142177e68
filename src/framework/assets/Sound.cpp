/*
 * Plays one effect by pairing engine calls with a local clock and state flags. play triggers the
 * effect and keeps its id, which pause, resume and stop pass back to the engine. update adds frame
 * time and, at the declared duration, either triggers again or marks the sound finished without
 * calling the engine.
 */
#include "framework/assets/Sound.h"

#include <new>

#include "engine/audio/AudioEngine.h"

Sound* Sound::create(const SoundInfo& info) {
    Sound* sound = new (std::nothrow) Sound(info);
    if (sound != nullptr) {
        sound->autorelease();
    }
    return sound;
}

Sound* Sound::create(const char* fileName, float duration) {
    return create(SoundInfo(fileName, duration));
}

Sound* Sound::create(const std::string& fileName, float duration) {
    return create(SoundInfo(fileName, duration));
}

Sound* Sound::createSpare(std::size_t nameLength) {
    Sound* sound = new (std::nothrow) Sound(SoundInfo());
    if (sound != nullptr) {
        sound->reserveFileName(nameLength);
    }
    return sound;
}

// Clearing finished_ is what lets a retired object pass the check in play again.
void Sound::reuseFor(const SoundInfo& info) {
    SoundInfo::operator=(info);
    soundID_ = 0;
    timeElapsed_ = 0.0f;
    playing_ = false;
    looping_ = false;
    paused_ = false;
    finished_ = false;
}

bool Sound::play(bool loop) {
    if (playing_ || finished_ || getFileName().empty()) {
        return false;
    }
    soundID_ =
        engine::AudioEngine::getInstance()->playEffect(getFileName(), false, 1.0f, 0.0f, 1.0f);
    playing_ = true;
    looping_ = loop;
    return true;
}

bool Sound::pause() {
    if (!playing_ || finished_) {
        return false;
    }
    // A repeated pause still returns true but reaches the engine only once.
    if (!paused_) {
        engine::AudioEngine::getInstance()->pauseEffect(soundID_);
        paused_ = true;
    }
    return true;
}

bool Sound::resume() {
    if (!playing_ || finished_) {
        return false;
    }
    if (paused_) {
        engine::AudioEngine::getInstance()->resumeEffect(soundID_);
        paused_ = false;
    }
    return true;
}

bool Sound::stop() {
    if (!playing_) {
        return false;
    }
    if (finished_) {
        return true;
    }
    engine::AudioEngine::getInstance()->stopEffect(soundID_);
    playing_ = false;
    finishedPlaying();
    return true;
}

void Sound::update(float dt) {
    // Written as a negated comparison so that a NaN dt is rejected too.
    if (!(dt > 0.0f) || !playing_ || paused_ || finished_) {
        return;
    }
    timeElapsed_ += dt;
    if (timeElapsed_ >= getDuration()) {
        if (looping_) {
            // The new id replaces the old one, so a later pause or stop acts on the latest
            // trigger.
            soundID_ = engine::AudioEngine::getInstance()->playEffect(getFileName(), false, 1.0f,
                                                                      0.0f, 1.0f);
            // Subtracting keeps the overshoot: with duration 2.0, 1.9 plus a dt of 0.25 gives
            // 2.15, leaving 0.15.
            timeElapsed_ -= getDuration();
        } else {
            finishedPlaying();
        }
    }
}

void Sound::finishedPlaying() {
    playing_ = false;
    finished_ = true;
}
