/*
 * Drives a MusicManager by hand, frame by frame, with a recording audio engine in place of real
 * sound, and checks which song it holds and what reached the engine. Each test fills the "Music"
 * group through songs(), creates the manager, then calls frame() to let time pass. Song lengths
 * come from the durations given to the group, so the empty files in the temporary directory only
 * have to exist. The manager reads the group through the audio manager, so both must be alive
 * while a test runs.
 */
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
        // Drops any instance left by an earlier test, so its resource root cannot decide which
        // songs are found here.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        for (const char* name : {"song0.ogg", "song1.ogg", "song2.ogg"}) {
            dir_.writeFile(name, "");
        }
        audioManager_ = new AudioManager();
        audioManager_->updateInstance();
        // A fixed seed makes the random song choices the same on every run.
        KelUtilities::randomSeed(11);
    }
    void TearDown() override {
        // The music manager goes before the audio manager whose group and music it works with;
        // clearing the pool afterwards drops references still waiting there.
        engine::safeRelease(music_);
        audioManager_->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
    }

    // The "Music" group with the given songs, each `duration` seconds long.
    void songs(std::initializer_list<const char*> names, float duration = 1.0f) {
        SoundGroup* group = audioManager_->addSoundGroup("Music");
        for (const char* name : names) {
            group->addSound(name, duration);
        }
    }

    // Takes a reference of its own, so the manager outlives a clearing of the autorelease pool;
    // TearDown gives it back. The pointer is overwritten on each call, so a test that needs a
    // second manager must release the first.
    MusicManager* makeManager() {
        music_ = MusicManager::create();
        if (music_ != nullptr) {
            music_->retain();
        }
        return music_;
    }

    // One frame as the game director runs it: audio first, then music.
    void frame(float dt) {
        // The audio update can finish a song that the music update then replaces in the same
        // frame. Swapped, the replacement would come one frame late and the checks right after a
        // song's end would fail.
        audioManager_->update(dt);
        music_->update(dt);
    }

    morvek_test::TemporaryDirectory dir_;
    RecordingAudioEngine audio_;
    // Declared after audio_, so it is destroyed first and the recorder outlives its installation.
    engine::ScopedAudioEngine installed_{&audio_};
    AudioManager* audioManager_ = nullptr;
    MusicManager* music_ = nullptr;
};

TEST_F(MusicManagerTest, OneSongIsPlayedAgainEachTimeItFinishes) {
    songs({"song0.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    ASSERT_NE(music_->getCurrentSong(), nullptr);
    EXPECT_EQ(music_->getCurrentSongIndex(), 0);
    EXPECT_EQ(audio_.musicFile(), "song0.ogg");
    // The engine must not loop the file: repeating is the manager's work, and it needs to see the
    // song end.
    EXPECT_FALSE(audio_.isMusicLooping());
    const Music* first = music_->getCurrentSong();

    frame(0.5f);
    EXPECT_EQ(music_->getCurrentSong(), first);
    frame(0.5f);  // the song reaches its 1 s and a new one starts in the same update
    EXPECT_NE(music_->getCurrentSong(), first);
    // One start from creating the manager and one from the replacement at 1 s.
    EXPECT_EQ(audio_.count(RecordingAudioEngine::Op::PlayMusic), 2);
    EXPECT_EQ(audio_.musicFile(), "song0.ogg");
}

TEST_F(MusicManagerTest, WithMusicOffNothingPlaysUntilItIsSwitchedOn) {
    songs({"song0.ogg", "song1.ogg"});
    // Must come before makeManager(), because creating the manager with music on starts a song at
    // once.
    audioManager_->setMusicEnabled(false);
    ASSERT_NE(makeManager(), nullptr);
    EXPECT_EQ(music_->getCurrentSong(), nullptr);
    EXPECT_EQ(music_->getCurrentSongIndex(), -1);
    frame(0.1f);
    EXPECT_EQ(music_->getCurrentSong(), nullptr);

    audioManager_->setMusicEnabled(true);
    frame(0.1f);
    ASSERT_NE(music_->getCurrentSong(), nullptr);
    EXPECT_TRUE(music_->getCurrentSong()->isPlaying());
    // Either of the two songs may be drawn, so only a valid index is checked.
    EXPECT_GE(music_->getCurrentSongIndex(), 0);
}

TEST_F(MusicManagerTest, PausingPausesTheSongAndUnpausingResumesIt) {
    songs({"song0.ogg", "song1.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    Music* song = music_->getCurrentSong();
    ASSERT_NE(song, nullptr);
    frame(0.4f);
    music_->setPaused(true);
    EXPECT_TRUE(song->isPaused());
    EXPECT_TRUE(audio_.isMusicPaused());
    // Ten frames of 0.5 s make 5 s, five times the song's length, so a song that still advanced
    // would have ended.
    for (int i = 0; i < 10; ++i) {
        frame(0.5f);  // the paused song does not advance and nothing new starts
    }
    EXPECT_EQ(music_->getCurrentSong(), song);
    EXPECT_FLOAT_EQ(song->getTimeElapsed(), 0.4f);

    music_->setPaused(false);
    EXPECT_FALSE(song->isPaused());
    EXPECT_FALSE(audio_.isMusicPaused());
    // 0.4 s before the pause plus 0.4 s now gives 0.8 s, still short of 1 s, so the same song is
    // current.
    frame(0.4f);
    EXPECT_FLOAT_EQ(song->getTimeElapsed(), 0.8f);

    // A song that starts while the manager is paused starts paused.
    music_->setPaused(true);
    ASSERT_TRUE(music_->playSong(1));
    EXPECT_TRUE(music_->getCurrentSong()->isPaused());
}

TEST_F(MusicManagerTest, NextAndPreviousWrapAround) {
    songs({"song0.ogg", "song1.ogg", "song2.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    // The first song is random, so the test picks the last one itself: next goes from 2 to 0, and
    // previous from 0 back to 2.
    ASSERT_TRUE(music_->playSong(2));
    music_->playNextSong();
    EXPECT_EQ(music_->getCurrentSongIndex(), 0);
    EXPECT_EQ(audio_.musicFile(), "song0.ogg");
    music_->playPreviousSong();
    EXPECT_EQ(music_->getCurrentSongIndex(), 2);
    EXPECT_EQ(audio_.musicFile(), "song2.ogg");
    // With three songs the valid indices are 0 to 2. A refused index returns false and leaves the
    // current song as it was.
    EXPECT_FALSE(music_->playSong(3));
    EXPECT_FALSE(music_->playSong(-1));
    EXPECT_EQ(music_->getCurrentSongIndex(), 2);

    // Stopping makes the manager forget its song, hence null and -1, without silencing the audio.
    music_->stopSong();
    EXPECT_EQ(music_->getCurrentSong(), nullptr);
    EXPECT_EQ(music_->getCurrentSongIndex(), -1);
    EXPECT_TRUE(audioManager_->hasMusicPlaying());  // the audio manager's music goes on
}

TEST_F(MusicManagerTest, TheNextRandomSongAvoidsRepeatingASongAboveIndexZero) {
    songs({"song0.ogg", "song1.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    // If both songs are equally likely, twelve draws in a row give song 1 once in 4096 rounds; the
    // fixed seed keeps the result the same on each run.
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(music_->playSong(1));
        frame(1.0f);  // song 1 ends; with up to 11 redraws the next one is song 0
        ASSERT_NE(music_->getCurrentSong(), nullptr);
        EXPECT_EQ(music_->getCurrentSongIndex(), 0) << "round " << round;
    }
}

TEST_F(MusicManagerTest, MissingGroupsAndFilesMeanNoMusicAndNoError) {
    ASSERT_NE(makeManager(), nullptr);  // no "Music" group at all
    EXPECT_EQ(music_->getSongGroup(), nullptr);
    EXPECT_FALSE(music_->playSong(0));
    music_->playNextSong();
    frame(0.1f);
    EXPECT_EQ(audio_.count(RecordingAudioEngine::Op::PlayMusic), 0);
    // Released here because the next makeManager() overwrites the pointer.
    engine::safeRelease(music_);

    // SetUp does not write this file, so the group has an entry that cannot be played.
    songs({"gone.ogg"});
    ASSERT_NE(makeManager(), nullptr);
    EXPECT_EQ(music_->getCurrentSongIndex(), -1);
    EXPECT_FALSE(music_->playSong(0));
    frame(0.1f);  // tries again, quietly
    EXPECT_EQ(music_->getCurrentSong(), nullptr);
}

TEST_F(MusicManagerTest, RemovedOrClearedGroupsAreNeverReachedAgain) {
    songs({"song0.ogg", "song1.ogg"}, 0.5f);
    ASSERT_NE(makeManager(), nullptr);
    ASSERT_NE(music_->getCurrentSong(), nullptr);

    // Under ASan a kept pointer into the removed group is a use after free on the next song.
    ASSERT_TRUE(audioManager_->removeSoundGroup("Music"));
    EXPECT_EQ(music_->getSongGroup(), nullptr);
    frame(0.5f);  // the song ends; with no group nothing new starts
    // Neither call reports a result; the point is that both return normally without a group.
    music_->playNextSong();
    music_->playPreviousSong();
    EXPECT_FALSE(music_->playSong(0));

    // A group added again (a definition file read later) is found and played.
    songs({"song2.ogg"});
    frame(0.1f);
    ASSERT_NE(music_->getSongGroup(), nullptr);
    EXPECT_EQ(music_->getCurrentSongIndex(), 0);
    EXPECT_EQ(audio_.musicFile(), "song2.ogg");

    audioManager_->clearSoundGroups();
    // song2 started after the audio update of the previous frame, so this full second is what ends
    // it.
    frame(1.0f);
    EXPECT_EQ(music_->getSongGroup(), nullptr);
    EXPECT_FALSE(music_->playSong(0));
}

}  // namespace
