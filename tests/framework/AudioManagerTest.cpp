/*
 * Checks the audio manager from reading sound group definitions to playing, timing, pausing and
 * retiring sounds. Most tests run against a recording engine that logs calls instead of making
 * noise, so a check can compare the manager's own state with what it asked of the engine. Time
 * passes only through update, and the durations listed in the groups decide when a sound ends or a
 * loop starts again. The fixture must prepare the file lookup before it creates the manager, since
 * playing a sound depends on finding its file. The last two tests swap in an engine that does
 * nothing and count memory allocations.
 */
#include "framework/assets/AudioManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "framework/core/FileReader.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::RecordingAudioEngine;
using Op = RecordingAudioEngine::Op;

// The first line a definition file needs, apart from comments before it. It is matched exactly:
// the cases below refuse it in lower case and with another version number.
const char* const kHeader = "Sound Group Collection Definition File 1\n";

// Groups as one line of text: "Group: file=duration, ... | Group: ...".
std::string describeGroups(const AudioManager& manager) {
    // A group without sounds still shows as its name and a colon, so a test can tell an empty
    // group from a missing one.
    std::string text;
    for (int g = 0; g < manager.numberOfSoundGroups(); ++g) {
        const SoundGroup* group = manager.getSoundGroup(g);
        text += (g == 0 ? "" : " | ") + group->getName() + ":";
        for (int s = 0; s < group->numberOfSounds(); ++s) {
            char duration[32];
            // The %g format gives six significant digits and drops trailing zeros, so a float read
            // from 1.1 prints as 1.1 and a whole second as 1.
            std::snprintf(duration, sizeof duration, "%g", group->getSoundDuration(s));
            text += std::string(s == 0 ? " " : ", ") + group->getSoundFileName(s) + "=" + duration;
        }
    }
    return text;
}

// Gives each test a temporary resource directory, a recording engine and a manager with four
// groups, one of them empty.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a new file lookup, so that the root and search paths of an earlier test are
        // not used here.
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        for (const char* name :
             {"death1.wav", "death2.wav", "loop.wav", "song1.ogg", "song2.ogg", "unlisted.wav"}) {
            // Empty files are enough: nothing decodes them, the manager only has to find them.
            // Durations come from the groups.
            dir_.writeFile(std::string("Sounds/") + name, "");
        }
        // With this search path a test can name a file without its directory, as the groups do.
        engine::FileUtils::getInstance()->setSearchPaths({"Sounds"});
        // Made with new, so the fixture owns one reference and must release it in TearDown.
        manager_ = new AudioManager();
        manager_->updateInstance();
        SoundGroup* deaths = manager_->addSoundGroup("Zombie Death");
        deaths->addSound("death1.wav", 1.0f);
        deaths->addSound("death2.wav", 1.0f);
        manager_->addSoundGroup("Loops")->addSound("loop.wav", 0.5f);
        manager_->addSoundGroup("Music")->addSound("song1.ogg", 2.0f);
        // For the request to play a random sound where there is none to choose.
        manager_->addSoundGroup("Empty");
    }
    void TearDown() override {
        // The manager is released before the pool is emptied and the file lookup destroyed, while
        // the engine it plays through is still installed. The members below outlive this call.
        manager_->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
    }

    bool readDefinitions(const std::string& content) {
        // The groups from SetUp have to go first, or they would show up in the description next to
        // those the file defines.
        manager_->clearSoundGroups();
        dir_.writeFile("Sounds.cfg", content);
        return manager_->readSoundGroupsFrom("Sounds.cfg", true);
    }

    // Declaration order matters here: the recorder has to exist before the scoped installer takes
    // its address, and as members are destroyed in reverse, the installer goes before the recorder
    // does.
    morvek_test::TemporaryDirectory dir_;
    RecordingAudioEngine audio_;
    engine::ScopedAudioEngine installed_{&audio_};
    AudioManager* manager_ = nullptr;
};

struct DefinitionCase {
    const char* name;
    // A std::string and not a C string, because one case contains a NUL byte and gives its length
    // explicitly.
    std::string content;
    bool result;
    // What must be loaded afterwards, also when the result is false: records completed before the
    // reader stopped are kept.
    const char* groups;
};

// A record is complete once a group name, a file name and a duration have been given, in any
// order, and only then is it added. A key repeated before that point stops the reading: after
// group B and b.wav, a second file name c.wav returns false and leaves just the finished "A:
// a.wav=1". Refused values are milder. A 1 followed by 40 zeros is beyond the largest float of
// about 3.4e38, so that sound is left out, yet reading goes on and returns true.
TEST_F(AudioManagerTest, ReadsSoundGroupRecords) {
    const std::string h = kHeader;
    const DefinitionCase cases[] = {
        {"two records of one group",
         "// Sound definitions\n" + h +
             "\nSound Group Name: Zombie Death\nSound File Name: death1.wav\nSound Duration: 0.8\n"
             "\nSound Group Name: Zombie Death\nSound File Name: death2.wav\nSound Duration: 1.1\n",
         true, "Zombie Death: death1.wav=0.8, death2.wav=1.1"},
        {"group names match ignoring case; the first spelling stays",
         h + "Sound Group Name: zombie death\nSound File Name: a.wav\nSound Duration: 1\n"
             "Sound Group Name: Zombie Death\nSound File Name: b.wav\nSound Duration: 2\n",
         true, "zombie death: a.wav=1, b.wav=2"},
        {"keys in any order with other lines between",
         h + "sound duration = 0.5\n// comment\nUnknown Key: x\nno separator\n\n"
             "SOUND FILE NAME: c.wav\nSound Group Name: Hits\n",
         true, "Hits: c.wav=0.5"},
        {"a refused duration still creates the group",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 0\n"
             "Sound Group Name: B\nSound File Name: b.wav\nSound Duration: -1\n"
             "Sound Group Name: C\nSound File Name: c.wav\nSound Duration: long\n",
         true, "A: | B: | C:"},
        {"a duration past the float range is refused like NaN (it would never end)",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1" +
             std::string(40, '0') +
             "\nSound Group Name: A\nSound File Name: b.wav\n"
             "Sound Duration: 2\n",
         true, "A: b.wav=2"},
        {"a negative duration counts as given: a second one in the same record stops with false",
         h + "Sound Duration: -0.5\nSound Duration: 1\nSound Group Name: A\n"
             "Sound File Name: a.wav\n",
         false, ""},
        {"a repeated file name before the record is complete stops with false",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1\n"
             "Sound Group Name: B\nSound File Name: b.wav\nSound File Name: c.wav\n"
             "Sound Duration: 1\n",
         false, "A: a.wav=1"},
        {"a repeated duration stops with false", h + "Sound Duration: 1\nSound Duration: 2\n",
         false, ""},
        {"an empty value stops with false",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1\nSound Group Name:\n"
             "Sound File Name: b.wav\nSound Duration: 1\nSound Group Name: B\n",
         false, "A: a.wav=1"},
        {"an empty value under an unknown key stops with false too",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1\n"
             "Sound Group Name: B\nNotes =\nSound File Name: b.wav\nSound Duration: 1\n",
         false, "A: a.wav=1"},
        {"a duplicate file in a group is dropped",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1\n"
             "Sound Group Name: A\nSound File Name: A.WAV\nSound Duration: 2\n",
         true, "A: a.wav=1"},
        {"an incomplete last record is dropped",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1\n"
             "Sound Group Name: B\nSound File Name: b.wav\n",
         true, "A: a.wav=1"},
        {"the last line counts without a line break",
         h + "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1", true, "A: a.wav=1"},
        {"lower-case header", "sound group collection definition file 1\n", false, ""},
        {"other version",
         "Sound Group Collection Definition File 2\nSound Group Name: A\nSound File Name: a.wav\n"
         "Sound Duration: 1\n",
         false, ""},
        {"no header at all", "Sound Group Name: A\nSound File Name: a.wav\nSound Duration: 1\n",
         false, ""},
        {"empty file", "", false, ""},
        {"binary garbage", std::string("\x7f\x00\x01\xff:=\n\n\x1f", 9), false, ""},
    };
    for (const DefinitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A mismatch does not end the loop, so one run reports all failing cases.
        EXPECT_EQ(readDefinitions(c.content), c.result);
        EXPECT_EQ(describeGroups(*manager_), c.groups);
    }
}

// Covers the ways to name the source: a path as a C string or a std::string, and a reader that is
// either open or closed. A reader is left in the state in which it was handed over.
TEST_F(AudioManagerTest, ReadingFailsForMissingFilesAndHonoursTheReadersState) {
    EXPECT_FALSE(manager_->readSoundGroupsFrom("missing.cfg"));
    EXPECT_FALSE(manager_->readSoundGroupsFrom(""));
    // The cast picks the C string overload, which must answer false for null.
    EXPECT_FALSE(manager_->readSoundGroupsFrom(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(manager_->readSoundGroupsFrom("Sounds"));  // a directory

    dir_.writeFile("Sounds.cfg", std::string(kHeader) +
                                     "Sound Group Name: A\nSound File Name: a.wav\n"
                                     "Sound Duration: 1\n");
    manager_->clearSoundGroups();
    FileReader closedReader("Sounds.cfg");
    EXPECT_TRUE(manager_->readSoundGroupsFrom(closedReader));
    EXPECT_FALSE(closedReader.isOpen());  // opened here, so closed here

    FileReader openReader("Sounds.cfg");
    ASSERT_TRUE(openReader.open());
    // Without this the check on the groups would prove nothing, since the group loaded just before
    // has the same content.
    manager_->clearSoundGroups();
    EXPECT_TRUE(manager_->readSoundGroupsFrom(openReader));
    EXPECT_TRUE(openReader.isOpen());
    EXPECT_EQ(describeGroups(*manager_), "A: a.wav=1");

    // A gzip-compressed definition file is read from memory with the same result.
    const std::string plain = dir_.readFile("Sounds.cfg");
    // Packs the bytes of the plain file, so both reads must give the same groups and no second
    // definition text has to be kept in step.
    const auto packed =
        engine::FileUtils::gzip(reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
    dir_.writeFile("Packed.cfg", std::string(packed.begin(), packed.end()));
    manager_->clearSoundGroups();
    EXPECT_TRUE(manager_->readSoundGroupsFrom(std::string("Packed.cfg")));
    EXPECT_EQ(describeGroups(*manager_), "A: a.wav=1");
}

// Ending and removal are two steps. Two updates of 0.5 s reach the listed 1.0 s and mark the sound
// finished, but it still counts as active until the following update takes it out.
TEST_F(AudioManagerTest, AnEffectIsRetiredOnTheFrameAfterItsDurationRunsOut) {
    Sound* sound = manager_->playSound("death1.wav", false);  // listed with 1.0 s
    ASSERT_NE(sound, nullptr);
    // Keeps the sound alive after the manager lets go of it, as it is still asked to play at the
    // end.
    sound->retain();
    EXPECT_EQ(audio_.count(Op::PlayEffect), 1);
    EXPECT_EQ(audio_.lastCall(Op::PlayEffect)->fileName, "death1.wav");
    EXPECT_FALSE(audio_.lastCall(Op::PlayEffect)->loop);  // the manager drives loops itself
    EXPECT_EQ(sound->getSoundID(), audio_.lastCall(Op::PlayEffect)->effectId);

    manager_->update(0.5f);
    EXPECT_FALSE(sound->isFinished());
    manager_->update(0.5f);
    EXPECT_TRUE(sound->isFinished());
    // Finished but not yet removed, so code that looks at active sounds must expect finished ones
    // among them.
    EXPECT_EQ(manager_->numberOfActiveSounds(), 1);
    manager_->update(0.5f);
    EXPECT_EQ(manager_->numberOfActiveSounds(), 0);
    EXPECT_FALSE(sound->play(false));  // a finished sound never plays again
    sound->release();
}

// A loop is played again by the manager when its duration has run out, and the time left over is
// carried on: 0.2 + 0.2 + 0.2 = 0.6 s against 0.5 s leaves 0.1 s. Dropping the rest would make the
// loop drift a little on each round.
TEST_F(AudioManagerTest, ALoopingEffectIsRetriggeredByTheClockAndKeepsItsPlace) {
    Sound* first = manager_->playSound("death1.wav");
    Sound* loop = manager_->playSound(std::string("loop.wav"), true);  // 0.5 s
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->isLooping());
    // Remembered because playing again gives the same Sound object a new id from the engine. An id
    // stored by a caller is therefore out of date after the first round.
    const int firstId = loop->getSoundID();
    manager_->update(0.2f);
    manager_->update(0.2f);
    EXPECT_EQ(audio_.count(Op::PlayEffect), 2);
    manager_->update(0.2f);
    // Two plays started the sounds, and the third is the loop's second round.
    EXPECT_EQ(audio_.count(Op::PlayEffect), 3);
    EXPECT_NE(loop->getSoundID(), firstId);
    EXPECT_NEAR(loop->getTimeElapsed(), 0.1f, 1e-5f);
    // The loop keeps its index and does not move behind other sounds when it is played again.
    EXPECT_EQ(manager_->getActiveSound(0), first);
    EXPECT_EQ(manager_->getActiveSound(1), loop);
    EXPECT_EQ(manager_->getActiveSoundWithID(loop->getSoundID()), loop);
    EXPECT_FALSE(manager_->hasActiveSoundWithID(firstId));
}

// A zero or negative step must not finish a sound or turn its clock back.
TEST_F(AudioManagerTest, NonPositiveFrameTimesChangeNothing) {
    Sound* sound = manager_->playSound("death1.wav");
    Music* music = manager_->playMusic("song1.ogg");
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    for (float dt : {0.0f, -1.0f}) {
        manager_->update(dt);
        EXPECT_FLOAT_EQ(sound->getTimeElapsed(), 0.0f);
        EXPECT_FLOAT_EQ(music->getTimeElapsed(), 0.0f);
    }
}

// Switching off pauses what plays and refuses what is new. The refused requests return null and
// add nothing to the active list.
TEST_F(AudioManagerTest, SwitchingSoundOffRefusesEffectsAndPausesThoseThatPlay) {
    Sound* playing = manager_->playSound("death1.wav");
    ASSERT_NE(playing, nullptr);
    Music* music = manager_->playMusic("song1.ogg");
    ASSERT_NE(music, nullptr);

    manager_->setSoundEnabled(false);
    EXPECT_TRUE(playing->isPaused());
    EXPECT_EQ(audio_.effectState(playing->getSoundID()), RecordingAudioEngine::EffectState::Paused);
    EXPECT_EQ(manager_->playSound("death2.wav"), nullptr);
    EXPECT_EQ(manager_->playRandomSound("Zombie Death"), nullptr);
    EXPECT_EQ(manager_->numberOfActiveSounds(), 1);

    // While effects are off, neither effects nor music advance.
    manager_->update(5.0f);
    EXPECT_FLOAT_EQ(playing->getTimeElapsed(), 0.0f);
    EXPECT_FLOAT_EQ(music->getTimeElapsed(), 0.0f);

    // The toggle returns the new state, here on, and resumes the effect that the switch had
    // paused.
    EXPECT_TRUE(manager_->toggleSoundEnabled());
    EXPECT_FALSE(playing->isPaused());
    EXPECT_EQ(audio_.effectState(playing->getSoundID()),
              RecordingAudioEngine::EffectState::Playing);
    manager_->update(0.25f);
    EXPECT_FLOAT_EQ(music->getTimeElapsed(), 0.25f);
}

// Each refusal returns null before the engine is asked, so no play call is recorded: a missing
// file, an empty or null name, an empty group, an unknown group name and an index past the last
// group.
TEST_F(AudioManagerTest, RefusesWhatCannotBePlayed) {
    EXPECT_EQ(manager_->playSound("missing.wav"), nullptr);
    EXPECT_EQ(manager_->playSound(""), nullptr);
    EXPECT_EQ(manager_->playSound(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(manager_->playRandomSound("Empty"), nullptr);
    EXPECT_EQ(manager_->playRandomSound("No Such Group"), nullptr);
    EXPECT_EQ(manager_->playRandomSound(99), nullptr);
    EXPECT_EQ(manager_->numberOfActiveSounds(), 0);
    EXPECT_EQ(audio_.count(Op::PlayEffect), 0);

    // A file that no group lists plays with duration 0 and is finished at the next update.
    Sound* unlisted = manager_->playSound("unlisted.wav");
    ASSERT_NE(unlisted, nullptr);
    EXPECT_FLOAT_EQ(unlisted->getDuration(), 0.0f);
    manager_->update(0.01f);
    EXPECT_TRUE(unlisted->isFinished());

    Sound* random = manager_->playRandomSound(std::string("zombie death"));
    ASSERT_NE(random, nullptr);
    // The choice is random, so either file of the group is a correct answer. The group was found
    // although its name was given in lower case.
    EXPECT_TRUE(random->getFileName() == "death1.wav" || random->getFileName() == "death2.wav");
}

// An id that belongs to an active sound goes through that sound, which keeps its paused and
// finished state in step with the engine. Any other id is passed straight on to the engine.
TEST_F(AudioManagerTest, ByIdOperationsReachActiveSoundsOrElseTheEngine) {
    Sound* sound = manager_->playSound("death1.wav");
    ASSERT_NE(sound, nullptr);
    manager_->pauseSoundWithID(sound->getSoundID());
    EXPECT_TRUE(sound->isPaused());
    EXPECT_EQ(audio_.lastCall(Op::PauseEffect)->effectId, sound->getSoundID());
    manager_->resumeSoundWithID(sound->getSoundID());
    EXPECT_FALSE(sound->isPaused());
    manager_->stopSoundWithID(sound->getSoundID());
    EXPECT_TRUE(sound->isFinished());
    EXPECT_EQ(audio_.effectState(sound->getSoundID()), RecordingAudioEngine::EffectState::Stopped);

    // Forgets the calls made so far, so the count of one below can only come from the unknown id.
    audio_.clearCalls();
    manager_->stopSoundWithID(4242);
    ASSERT_EQ(audio_.count(Op::StopEffect), 1);
    EXPECT_EQ(audio_.lastCall(Op::StopEffect)->effectId, 4242);
    manager_->pauseSoundWithID(4243);
    EXPECT_EQ(audio_.lastCall(Op::PauseEffect)->effectId, 4243);
}

// The new file is looked up before the current music is touched. A missing one therefore returns
// null and leaves the old music playing, with no stop sent to the engine.
TEST_F(AudioManagerTest, MusicIsReplacedOnlyByAFileThatExists) {
    Music* first = manager_->playMusic("song1.ogg", true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(manager_->hasMusicPlaying());
    EXPECT_EQ(audio_.musicFile(), "song1.ogg");
    EXPECT_TRUE(audio_.isMusicLooping());

    EXPECT_EQ(manager_->playMusic("missing.ogg"), nullptr);
    EXPECT_EQ(manager_->getMusic(), first);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_EQ(audio_.count(Op::StopMusic), 0);

    Music* second = manager_->playMusic(std::string("song2.ogg"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(manager_->getMusic(), second);
    // The old music is stopped exactly once when its successor takes over.
    EXPECT_EQ(audio_.count(Op::StopMusic), 1);
    EXPECT_EQ(audio_.musicFile(), "song2.ogg");

    // Works like the switch for effects: the current music is paused and kept, a new request is
    // refused, and switching on again resumes the music that was there.
    manager_->setMusicEnabled(false);
    EXPECT_TRUE(audio_.isMusicPaused());
    EXPECT_EQ(manager_->playMusic("song1.ogg"), nullptr);
    EXPECT_TRUE(manager_->toggleMusicEnabled());
    EXPECT_FALSE(audio_.isMusicPaused());
}

TEST_F(AudioManagerTest, MusicWithoutLoopFinishesAtItsListedDuration) {
    Music* music = manager_->playMusic("song1.ogg");  // listed with 2.0 s
    ASSERT_NE(music, nullptr);
    manager_->update(1.5f);
    EXPECT_FALSE(music->isFinished());
    EXPECT_TRUE(music->pause());
    EXPECT_TRUE(audio_.isMusicPaused());
    // If this second were counted, the music would be at 2.5 s and past its end. Instead it stays
    // at 1.5 s, and the 0.5 s after resuming brings it to exactly 2.0 s.
    manager_->update(1.0f);
    EXPECT_FALSE(music->isFinished());  // paused music does not advance
    EXPECT_TRUE(music->resume());
    manager_->update(0.5f);
    EXPECT_TRUE(music->isFinished());
    EXPECT_FALSE(manager_->hasMusicPlaying());
}

// The pair a game calls when it leaves and regains the foreground. Effects are paused by a single
// call for all of them, not one call per sound.
TEST_F(AudioManagerTest, BackgroundAndForegroundPauseAndResumeEverything) {
    Sound* sound = manager_->playSound("death1.wav");
    manager_->playMusic("song1.ogg");
    manager_->pauseAllSoundsAndMusic();
    EXPECT_TRUE(manager_->areSoundsPaused());
    EXPECT_TRUE(sound->isPaused());
    EXPECT_TRUE(audio_.isMusicPaused());
    EXPECT_EQ(audio_.count(Op::PauseAllEffects), 1);
    // Ten times the effect's duration, to show that its clock stands still while paused.
    manager_->update(10.0f);
    EXPECT_FALSE(sound->isFinished());
    manager_->resumeAllSoundsAndMusic();
    EXPECT_FALSE(manager_->areSoundsPaused());
    EXPECT_FALSE(sound->isPaused());
    EXPECT_FALSE(audio_.isMusicPaused());
    manager_->stopAllSoundsAndMusic();
    // Reading the sound after the stop works because a stopped sound is only marked finished and
    // stays with the manager until the next update.
    EXPECT_TRUE(sound->isFinished());
    EXPECT_EQ(audio_.count(Op::StopAllEffects), 1);
    EXPECT_EQ(audio_.count(Op::StopMusic), 1);
}

// Runs through all four settings of the two switches. Returning to the foreground resumes only the
// side that is switched on; a plain resume of everything would override the player's choice.
TEST_F(AudioManagerTest, ComingBackToTheForegroundKeepsWhatThePlayerSwitchedOff) {
    struct SwitchCase {
        bool sound;
        bool music;
    };
    for (const SwitchCase c : {SwitchCase{false, false}, SwitchCase{false, true},
                               SwitchCase{true, false}, SwitchCase{true, true}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", music " << c.music);
        // Both have to be on here, because a sound or music that is switched off is refused and
        // there would be nothing to pause.
        manager_->setSoundEnabled(true);
        manager_->setMusicEnabled(true);
        Sound* sound = manager_->playSound("death1.wav");
        ASSERT_NE(sound, nullptr);
        // Balanced by the release at the end of the round, so the pointer stays valid across the
        // stop.
        sound->retain();
        ASSERT_NE(manager_->playMusic("song1.ogg"), nullptr);
        manager_->setSoundEnabled(c.sound);
        manager_->setMusicEnabled(c.music);
        // The switches may already have paused something. Clearing the log here limits the counts
        // below to the trip to the background and back.
        audio_.clearCalls();

        manager_->pauseAllSoundsAndMusic();
        manager_->resumeAllSoundsAndMusic();
        EXPECT_EQ(sound->isPaused(), !c.sound);
        EXPECT_EQ(manager_->areSoundsPaused(), !c.sound);
        EXPECT_EQ(audio_.count(Op::ResumeAllEffects), c.sound ? 1 : 0);
        EXPECT_EQ(audio_.isMusicPaused(), !c.music);
        EXPECT_EQ(audio_.count(Op::ResumeMusic), c.music ? 1 : 0);

        // Switching on again brings back what the switch had paused.
        manager_->setSoundEnabled(true);
        manager_->setMusicEnabled(true);
        EXPECT_FALSE(sound->isPaused());
        EXPECT_FALSE(audio_.isMusicPaused());
        manager_->stopAllSoundsAndMusic();
        sound->release();
    }
}

// The newest manager does not take over by itself: a second one leaves the instance alone until
// updateInstance is called on it. When the registered manager is destroyed the instance becomes
// null and does not fall back to the older one.
TEST_F(AudioManagerTest, TheFirstManagerIsTheInstanceUntilReplacedOrDestroyed) {
    AudioManager* other = AudioManager::create();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(AudioManager::getInstance(), manager_);
    other->retain();
    other->updateInstance();
    EXPECT_EQ(AudioManager::getInstance(), other);
    // Drops the reference taken above. The one held by the pool goes with the next line, which
    // destroys the manager.
    other->release();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(AudioManager::getInstance(), nullptr);  // never dangles

    AudioManager copy(*manager_);
    EXPECT_EQ(AudioManager::getInstance(), &copy);  // registered since none was
    EXPECT_EQ(describeGroups(copy), describeGroups(*manager_));
    // The copy has group objects of its own, which is why removing one from it further down leaves
    // the original's group in place.
    EXPECT_NE(copy.getSoundGroup(0), manager_->getSoundGroup(0));
    // Refused because a group of that name exists in different case. Lookups by name ignore case
    // too, and also spaces around the name.
    EXPECT_EQ(copy.addSoundGroup("zombie death"), nullptr);
    EXPECT_FALSE(copy.addSoundGroup(static_cast<SoundGroup*>(nullptr)));
    EXPECT_TRUE(copy.removeSoundGroup("ZOMBIE DEATH"));
    EXPECT_FALSE(copy.hasSoundGroup("Zombie Death"));
    EXPECT_TRUE(manager_->hasSoundGroup(" Zombie Death "));
    // The copy lives on the stack and is destroyed when the test returns, so the instance is
    // handed back to the fixture's manager before that.
    manager_->updateInstance();
}

// An engine that does nothing and allocates nothing, so that only the manager's own work is
// counted.
class QuietEngine : public engine::AudioEngine {
public:
    // Gives a new id for each effect, as the manager finds its active sounds by id.
    int playEffect(const std::string&, bool, float, float, float) override { return ++lastId; }
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    void stopEffect(int) override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void stopAllEffects() override {}
    bool preloadEffect(const std::string&) override { return true; }
    void unloadEffect(const std::string&) override {}
    bool playBackgroundMusic(const std::string&, bool) override { return true; }
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    void stopBackgroundMusic(bool) override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    // The last id given out, and so also the number of effects played, which the test below relies
    // on.
    int lastId = 0;
};

TEST_F(AudioManagerTest, PlayingAndRetiringEffectsAllocatesNothingOnceWarm) {
    QuietEngine quiet;
    // Takes over from the fixture's recorder, whose growing log of calls could allocate and spoil
    // the count.
    engine::ScopedAudioEngine useQuiet(&quiet);
    const auto frames = [&] {
        for (int frame = 0; frame < 50; ++frame) {
            manager_->playRandomSound("Zombie Death");
            manager_->playSound("death2.wav");
            manager_->update(0.25f);
            // Stands for the end of a frame, where the pool drops its references. Without it the
            // sounds would stay held and could not be used again.
            engine::AutoreleasePool::getInstance()->clear();
        }
    };
    frames();  // warm-up: the spare sounds are made here
    EXPECT_EQ(morvek_test::countAllocations(frames), 0u);
    // Guards against a count of zero that came about because nothing was played.
    EXPECT_GT(manager_->numberOfActiveSounds(), 0);
    // One run of 50 frames plays two effects each, which makes 100. More than that means the
    // counted run reached the engine as well.
    EXPECT_GT(quiet.lastId, 100);
}

// The test before warms the manager up with the same load that it measures. Here only three sounds
// have been played when 60 are asked for at once, so the spares have to be there from the start
// and not come from retired sounds.
TEST_F(AudioManagerTest, ABurstOfEffectsOnAFreshManagerTakesSparesNotMemory) {
    QuietEngine quiet;
    engine::ScopedAudioEngine useQuiet(&quiet);
    // Names past the string's in-place storage, as the game's are.
    SoundGroup* blades = manager_->addSoundGroup("Blades");
    for (int i = 0; i < 3; ++i) {
        // With 38 characters the name does not fit the in-place storage of common std::string
        // implementations, so a copy made into a string without enough room of its own would show
        // up as an allocation.
        const std::string name = "a_long_effect_name_of_the_blades_" + std::to_string(i) + ".wav";
        dir_.writeFile("Sounds/" + name, "");
        blades->addSound(name, 1.0f);
        manager_->playSound(name);  // each file is looked up once, here
    }
    manager_->stopAllSounds();
    engine::AutoreleasePool::getInstance()->clear();  // the frame ends
    manager_->update(0.25f);                          // and the next retires them
    // More at once than have ever played or been retired on this manager.
    const size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 60; ++i) {
            manager_->playRandomSound(*blades, false);
        }
        // Inside the counted part on purpose, since emptying the pool after a burst belongs to the
        // cost of the frame.
        engine::AutoreleasePool::getInstance()->clear();
    });
    EXPECT_EQ(allocations, 0u);
    // Exactly the burst: the three sounds from the preparation were stopped and removed, and none
    // of the 60 requests was refused for lack of a spare.
    EXPECT_EQ(manager_->numberOfActiveSounds(), 60);
}

}  // namespace
