/*
 * Holds one retained song at a time, chosen by index from the sound group. The random, next and
 * previous choices differ only in the index they work out; playSong then drops the old song and
 * starts the new one. init starts the first song through reset, and from then on update checks the
 * held song and draws another once it has finished.
 */
#include "game/MusicManager.h"

#include <new>

#include "framework/assets/AudioManager.h"
#include "framework/assets/Music.h"
#include "framework/assets/SoundGroup.h"

namespace Morvek {

MusicManager* MusicManager::create() {
    MusicManager* manager = new (std::nothrow) MusicManager();
    if (manager == nullptr) {
        return nullptr;
    }
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

MusicManager::~MusicManager() {
    engine::safeRelease(currentSong_);
}

bool MusicManager::init() {
    if (!GameSystem::init()) {
        return false;
    }
    reset();
    return true;
}

SoundGroup* MusicManager::getSongGroup() const {
    const AudioManager* audio = AudioManager::getInstance();
    return audio == nullptr ? nullptr : audio->getSoundGroup(SONG_GROUP_NAME);
}

void MusicManager::reset() {
    playRandomSong();
}

void MusicManager::playRandomSong() {
    const SoundGroup* group = getSongGroup();
    if (group == nullptr) {
        return;
    }
    int index = group->getRandomSoundIndex();
    if (currentSongIndex_ > 0) {
        for (int draw = 0; draw < MAXIMUM_REDRAWS && index == currentSongIndex_; ++draw) {
            index = group->getRandomSoundIndex();
        }
    }
    playSong(index);
}

bool MusicManager::playSong(int index) {
    const SoundGroup* group = getSongGroup();
    // The index is checked before the current song is touched, so a refused call leaves the music
    // as it was. Past this point the old song is given up even if the new one fails to start.
    if (group == nullptr || index < 0 || index >= group->numberOfSounds()) {
        return false;
    }
    if (currentSong_ != nullptr) {
        if (currentSong_->isPlaying()) {
            currentSong_->stop();
        }
        engine::safeRelease(currentSong_);
    }
    AudioManager* audio = AudioManager::getInstance();
    Music* song =
        audio == nullptr ? nullptr : audio->playMusic(group->getSoundFileName(index), false);
    if (song == nullptr) {
        currentSongIndex_ = -1;
        return false;
    }
    currentSongIndex_ = index;
    song->retain();
    currentSong_ = song;
    // A song started during a pause is held at once, and setPaused(false) later resumes it.
    if (isPaused()) {
        song->pause();
    }
    return true;
}

void MusicManager::playNextSong() {
    const SoundGroup* group = getSongGroup();
    if (group == nullptr) {
        return;
    }
    const int count = group->numberOfSounds();
    // With 3 songs, index 2 gives 3 >= 3 and wraps to 0; from -1, no song, the result is also 0.
    // An empty group gives 0 too, which playSong refuses.
    playSong(currentSongIndex_ + 1 >= count ? 0 : currentSongIndex_ + 1);
}

void MusicManager::playPreviousSong() {
    const SoundGroup* group = getSongGroup();
    if (group == nullptr) {
        return;
    }
    const int count = group->numberOfSounds();
    playSong(currentSongIndex_ - 1 < 0 ? count - 1 : currentSongIndex_ - 1);
}

void MusicManager::stopSong() {
    engine::safeRelease(currentSong_);
    currentSongIndex_ = -1;
}

void MusicManager::setPaused(bool paused) {
    // The state is compared across the base call, so setting the same state again leaves the song
    // alone.
    const bool wasPaused = isPaused();
    GameSystem::setPaused(paused);
    if (wasPaused != isPaused() && currentSong_ != nullptr) {
        if (isPaused()) {
            currentSong_->pause();
        } else {
            currentSong_->resume();
        }
    }
}

void MusicManager::update(float dt) {
    GameSystem::update(dt);
    if (!isEnabled() || isPaused()) {
        return;
    }
    if (currentSong_ != nullptr && !currentSong_->isFinished()) {
        return;
    }
    playRandomSong();
}

}  // namespace Morvek
