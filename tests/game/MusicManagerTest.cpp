#include "game/MusicManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::RecordingAudioEngine;
using Morvek::MusicManager;

class MusicManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir.path());
        for (const char* name : {"song0.ogg", "song1.ogg", "song2.ogg"}) {
            dir.writeFile(name, "");
        }
        audioManager = new AudioManager();
        audioManager->updateInstance();
        KelUtilities::randomSeed(11);
    }
    void TearDown() override {
        engine::safeRelease(music);
        audioManager->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
    }

    // The "Music" group with the given songs, each `duration` seconds long.
    void songs(std::initializer_list<const char*> names, float duration = 1.0f) {
        SoundGroup* group = audioManager->addSoundGroup("Music");
        for (const char* name : names) {
            group->addSound(name, duration);
        }
    }

    MusicManager* makeManager() {
        music = MusicManager::create();
        if (music != nullptr) {
            music->retain();
        }
        return music;
    }

    // One frame as the game director runs it: audio first, then music.
    void frame(float dt) {
        audioManager->update(dt);
        music->update(dt);
    }

    morvek_test::TemporaryDirectory dir;
    RecordingAudioEngine audio;
    engine::ScopedAudioEngine installed{&audio};
    AudioManager* audioManager = nullptr;
    MusicManager* music = nullptr;
};

TEST_F(MusicManagerTest, OneSongIsPlayedAgainEachTimeItFinishes) {
    songs({"song0.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    ASSERT_NE(music->getCurrentSong(), nullptr);
    EXPECT_EQ(music->getCurrentSongIndex(), 0);
    EXPECT_EQ(audio.musicFile(), "song0.ogg");
    EXPECT_FALSE(audio.isMusicLooping());
    const Music* first = music->getCurrentSong();

    frame(0.5f);
    EXPECT_EQ(music->getCurrentSong(), first);
    frame(0.5f);  // the song reaches its 1 s and a new one starts in the same update
    EXPECT_NE(music->getCurrentSong(), first);
    EXPECT_EQ(audio.count(RecordingAudioEngine::Op::PlayMusic), 2);
    EXPECT_EQ(audio.musicFile(), "song0.ogg");
}

TEST_F(MusicManagerTest, WithMusicOffNothingPlaysUntilItIsSwitchedOn) {
    songs({"song0.ogg", "song1.ogg"});
    audioManager->setMusicEnabled(false);
    ASSERT_NE(makeManager(), nullptr);
    EXPECT_EQ(music->getCurrentSong(), nullptr);
    EXPECT_EQ(music->getCurrentSongIndex(), -1);
    frame(0.1f);
    EXPECT_EQ(music->getCurrentSong(), nullptr);

    audioManager->setMusicEnabled(true);
    frame(0.1f);
    ASSERT_NE(music->getCurrentSong(), nullptr);
    EXPECT_TRUE(music->getCurrentSong()->isPlaying());
    EXPECT_GE(music->getCurrentSongIndex(), 0);
}

TEST_F(MusicManagerTest, PausingPausesTheSongAndUnpausingResumesIt) {
    songs({"song0.ogg", "song1.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    Music* song = music->getCurrentSong();
    ASSERT_NE(song, nullptr);
    frame(0.4f);
    music->setPaused(true);
    EXPECT_TRUE(song->isPaused());
    EXPECT_TRUE(audio.isMusicPaused());
    for (int i = 0; i < 10; ++i) {
        frame(0.5f);  // the paused song does not advance and nothing new starts
    }
    EXPECT_EQ(music->getCurrentSong(), song);
    EXPECT_FLOAT_EQ(song->getTimeElapsed(), 0.4f);

    music->setPaused(false);
    EXPECT_FALSE(song->isPaused());
    EXPECT_FALSE(audio.isMusicPaused());
    frame(0.4f);
    EXPECT_FLOAT_EQ(song->getTimeElapsed(), 0.8f);

    // A song that starts while the manager is paused starts paused.
    music->setPaused(true);
    ASSERT_TRUE(music->playSong(1));
    EXPECT_TRUE(music->getCurrentSong()->isPaused());
}

TEST_F(MusicManagerTest, NextAndPreviousWrapAround) {
    songs({"song0.ogg", "song1.ogg", "song2.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    ASSERT_TRUE(music->playSong(2));
    music->playNextSong();
    EXPECT_EQ(music->getCurrentSongIndex(), 0);
    EXPECT_EQ(audio.musicFile(), "song0.ogg");
    music->playPreviousSong();
    EXPECT_EQ(music->getCurrentSongIndex(), 2);
    EXPECT_EQ(audio.musicFile(), "song2.ogg");
    EXPECT_FALSE(music->playSong(3));
    EXPECT_FALSE(music->playSong(-1));
    EXPECT_EQ(music->getCurrentSongIndex(), 2);

    music->stopSong();
    EXPECT_EQ(music->getCurrentSong(), nullptr);
    EXPECT_EQ(music->getCurrentSongIndex(), -1);
    EXPECT_TRUE(audioManager->hasMusicPlaying());  // the audio manager's music goes on
}

TEST_F(MusicManagerTest, TheNextRandomSongAvoidsRepeatingASongAboveIndexZero) {
    songs({"song0.ogg", "song1.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(music->playSong(1));
        frame(1.0f);  // song 1 ends; with up to 11 redraws the next one is song 0
        ASSERT_NE(music->getCurrentSong(), nullptr);
        EXPECT_EQ(music->getCurrentSongIndex(), 0) << "round " << round;
    }
}

TEST_F(MusicManagerTest, MissingGroupsAndFilesMeanNoMusicAndNoError) {
    ASSERT_NE(makeManager(), nullptr);  // no "Music" group at all
    EXPECT_EQ(music->getSongGroup(), nullptr);
    EXPECT_FALSE(music->playSong(0));
    music->playNextSong();
    frame(0.1f);
    EXPECT_EQ(audio.count(RecordingAudioEngine::Op::PlayMusic), 0);
    engine::safeRelease(music);

    songs({"gone.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    EXPECT_EQ(music->getCurrentSongIndex(), -1);
    EXPECT_FALSE(music->playSong(0));
    frame(0.1f);  // tries again, quietly
    EXPECT_EQ(music->getCurrentSong(), nullptr);
}

TEST_F(MusicManagerTest, RemovedOrClearedGroupsAreNeverReachedAgain) {
    songs({"song0.ogg", "song1.ogg"}, 0.5f);
    ASSERT_NE(makeManager(), nullptr);
    ASSERT_NE(music->getCurrentSong(), nullptr);

    // Under ASan a kept pointer into the removed group is a use after free on the next song.
    ASSERT_TRUE(audioManager->removeSoundGroup("Music"));
    EXPECT_EQ(music->getSongGroup(), nullptr);
    frame(0.5f);  // the song ends; with no group nothing new starts
    music->playNextSong();
    music->playPreviousSong();
    EXPECT_FALSE(music->playSong(0));

    // A group added again (a definition file read later) is found and played.
    songs({"song2.ogg"});
    frame(0.1f);
    ASSERT_NE(music->getSongGroup(), nullptr);
    EXPECT_EQ(music->getCurrentSongIndex(), 0);
    EXPECT_EQ(audio.musicFile(), "song2.ogg");

    audioManager->clearSoundGroups();
    frame(1.0f);
    EXPECT_EQ(music->getSongGroup(), nullptr);
    EXPECT_FALSE(music->playSong(0));
}

}  // namespace
