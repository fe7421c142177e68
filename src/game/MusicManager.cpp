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
    AudioManager* audio = AudioManager::getInstance();
    songGroup_ = audio == nullptr ? nullptr : audio->getSoundGroup(SONG_GROUP_NAME);
    reset();
    return true;
}

void MusicManager::reset() {
    playRandomSong();
}

void MusicManager::playRandomSong() {
    if (songGroup_ == nullptr) {
        return;
    }
    int index = songGroup_->getRandomSoundIndex();
    if (currentSongIndex_ > 0) {
        for (int draw = 0; draw < MAXIMUM_REDRAWS && index == currentSongIndex_; ++draw) {
            index = songGroup_->getRandomSoundIndex();
        }
    }
    playSong(index);
}

bool MusicManager::playSong(int index) {
    if (songGroup_ == nullptr || index < 0 || index >= songGroup_->numberOfSounds()) {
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
        audio == nullptr ? nullptr : audio->playMusic(songGroup_->getSoundFileName(index), false);
    if (song == nullptr) {
        currentSongIndex_ = -1;
        return false;
    }
    currentSongIndex_ = index;
    song->retain();
    currentSong_ = song;
    if (isPaused()) {
        song->pause();
    }
    return true;
}

void MusicManager::playNextSong() {
    if (songGroup_ == nullptr) {
        return;
    }
    const int count = songGroup_->numberOfSounds();
    playSong(currentSongIndex_ + 1 >= count ? 0 : currentSongIndex_ + 1);
}

void MusicManager::playPreviousSong() {
    if (songGroup_ == nullptr) {
        return;
    }
    const int count = songGroup_->numberOfSounds();
    playSong(currentSongIndex_ - 1 < 0 ? count - 1 : currentSongIndex_ - 1);
}

void MusicManager::stopSong() {
    engine::safeRelease(currentSong_);
    currentSongIndex_ = -1;
}

void MusicManager::setPaused(bool paused) {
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
