/*
 * Plays one piece on the engine's music channel, reusing the playing, paused and finished flags
 * that Sound keeps. Play speaks to the engine directly, while pause, resume and stop prefer the
 * audio manager and fall back to the engine when there is none. Update touches no audio: it only
 * counts time and marks a piece that doesn't loop as finished.
 */
#include "framework/assets/Music.h"

#include <new>

#include "engine/audio/AudioEngine.h"
#include "framework/assets/AudioManager.h"

namespace {

// The manager's music operations, or the engine's when no manager exists.
void pauseMusicChannel() {
    if (AudioManager* manager = AudioManager::getInstance()) {
        manager->pauseMusic();
    } else {
        engine::AudioEngine::getInstance()->pauseBackgroundMusic();
    }
}

void resumeMusicChannel() {
    if (AudioManager* manager = AudioManager::getInstance()) {
        manager->resumeMusic();
    } else {
        engine::AudioEngine::getInstance()->resumeBackgroundMusic();
    }
}

void stopMusicChannel() {
    if (AudioManager* manager = AudioManager::getInstance()) {
        manager->stopMusic();
    } else {
        engine::AudioEngine::getInstance()->stopBackgroundMusic(false);
    }
}

}  // namespace

Music* Music::create(const SoundInfo& info) {
    Music* music = new (std::nothrow) Music(info);
    if (music != nullptr) {
        music->autorelease();
    }
    return music;
}

Music* Music::create(const char* fileName, float duration) {
    return create(SoundInfo(fileName, duration));
}

Music* Music::create(const std::string& fileName, float duration) {
    return create(SoundInfo(fileName, duration));
}

bool Music::play(bool loop) {
    if (isPlaying() || isFinished() || getFileName().empty()) {
        return false;
    }
    engine::AudioEngine::getInstance()->playBackgroundMusic(getFileName(), loop);
    setPlaying(true);
    // The engine has already been told to loop; this copy only keeps update from ending the piece.
    musicLooping_ = loop;
    return true;
}

bool Music::pause() {
    if (!isPlaying() || isFinished()) {
        return false;
    }
    // A repeated pause still returns true, but the channel is paused once.
    if (!isPaused()) {
        pauseMusicChannel();
        setPausedFlag(true);
    }
    return true;
}

bool Music::resume() {
    if (!isPlaying() || isFinished()) {
        return false;
    }
    if (isPaused()) {
        resumeMusicChannel();
        setPausedFlag(false);
    }
    return true;
}

bool Music::stop() {
    if (!isPlaying()) {
        return false;
    }
    if (isFinished()) {
        return true;
    }
    stopMusicChannel();
    setPlaying(false);
    // Marks the piece finished, so a stopped piece can't be started again by play.
    finishedPlaying();
    return true;
}

void Music::update(float dt) {
    // Written as a negated test so that a NaN step is refused too; once added, it would make the
    // elapsed time NaN for good.
    if (!(dt > 0.0f) || !isPlaying() || isPaused() || isFinished()) {
        return;
    }
    setTimeElapsed(getTimeElapsed() + dt);
    // With a duration of 90, a piece that doesn't loop ends on the first update that brings the
    // sum to 90 or more; a looping one just counts on.
    if (getTimeElapsed() >= getDuration() && !musicLooping_) {
        finishedPlaying();
    }
}
