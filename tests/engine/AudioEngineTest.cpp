/*
 * Exercises three audio engines behind one interface: the silent default, the recording engine
 * that logs calls, and the SDL_mixer engine that opens a real or dummy device. The first tests
 * cover which engine the process-wide pointer yields, the next ones the recorder's states and log,
 * and the rest share a fixture that writes sound files once for the suite. The SDL tests pass
 * names through a resolver into that directory and then follow effects by id. Several of them also
 * change process-wide state, such as the warning sink, the file search root or SDL's environment
 * variables, and put it back after their engine is gone.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/PeakLimiter.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "support/TemporaryDirectory.h"
#include "support/WavWriter.h"

namespace {

using engine::AudioEngine;
using engine::RecordingAudioEngine;
using engine::SdlAudioEngine;
using Op = RecordingAudioEngine::Op;
using State = RecordingAudioEngine::EffectState;

// --- the process-wide instance -------------------------------------------------------------------

TEST(AudioEngineInstance, DefaultsToASilentEngineThatFailsEveryPlay) {
    // Needs a process in which no engine is installed. `getInstance` still returns an object then,
    // so callers need no null check, and a play reports failure through its return value.
    ASSERT_FALSE(AudioEngine::hasInstalledInstance());
    AudioEngine* silent = AudioEngine::getInstance();
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(silent->playEffect("a.wav"), AudioEngine::INVALID_EFFECT_ID);
    EXPECT_FALSE(silent->playBackgroundMusic("a.ogg", true));
    EXPECT_FALSE(silent->preloadEffect("a.wav"));
    EXPECT_FALSE(silent->isBackgroundMusicPlaying());
    silent->stopEffect(1);  // and nothing else happens
    silent->pauseAllEffects();
}

// Each guard puts back the engine it found, so nesting unwinds from inner to outer and finally to
// none. Each guard is declared after its engine and so is destroyed first, while the engine it
// installed still exists.
TEST(AudioEngineInstance, ScopedInstallNestsAndRestores) {
    RecordingAudioEngine outer;
    {
        engine::ScopedAudioEngine installOuter(&outer);
        EXPECT_EQ(AudioEngine::getInstance(), &outer);
        {
            RecordingAudioEngine inner;
            engine::ScopedAudioEngine installInner(&inner);
            EXPECT_EQ(AudioEngine::getInstance(), &inner);
        }
        EXPECT_EQ(AudioEngine::getInstance(), &outer);
    }
    EXPECT_FALSE(AudioEngine::hasInstalledInstance());
}

// No guard is used here, so it is the engine's own destruction that must clear the installed
// pointer. Otherwise `getInstance` would hand out a dangling one; instead the last play reaches
// the silent default and fails.
TEST(AudioEngineInstance, DestroyedEngineUninstallsItself) {
    {
        RecordingAudioEngine recording;
        AudioEngine::setInstance(&recording);
        EXPECT_TRUE(AudioEngine::hasInstalledInstance());
    }
    EXPECT_FALSE(AudioEngine::hasInstalledInstance());
    EXPECT_EQ(AudioEngine::getInstance()->playEffect("a.wav"), AudioEngine::INVALID_EFFECT_ID);
}

// --- the recording engine ------------------------------------------------------------------------

TEST(RecordingAudioEngine, ByIdCallsReachOnlyThatEffect) {
    RecordingAudioEngine audio;
    // After the name come loop, pitch, pan and gain. The pan of -0.5 and gain of 0.25 are looked
    // up again in the first log entry below.
    const int a = audio.playEffect("a.wav", false, 1.0f, -0.5f, 0.25f);
    const int b = audio.playEffect("b.wav", true);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    ASSERT_NE(a, b);

    audio.pauseEffect(a);
    EXPECT_EQ(audio.effectState(a), State::Paused);
    EXPECT_EQ(audio.effectState(b), State::Playing);
    audio.resumeEffect(a);
    EXPECT_EQ(audio.effectState(a), State::Playing);
    audio.stopEffect(b);
    EXPECT_EQ(audio.effectState(b), State::Stopped);
    EXPECT_EQ(audio.effectState(a), State::Playing);
    audio.resumeEffect(b);  // a stopped effect stays stopped
    EXPECT_EQ(audio.effectState(b), State::Stopped);

    struct Expected {
        Op op;
        int id;
    };
    // The log records requests, not effects: the final resume of the stopped `b` changes no state
    // but still has its entry, which makes six.
    const std::vector<Expected> expected = {{Op::PlayEffect, a},  {Op::PlayEffect, b},
                                            {Op::PauseEffect, a}, {Op::ResumeEffect, a},
                                            {Op::StopEffect, b},  {Op::ResumeEffect, b}};
    // Stops the test on a size mismatch, so the loop cannot index past the end of the log.
    ASSERT_EQ(audio.calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(audio.calls()[i].op, expected[i].op)
            << "call " << i << ": " << RecordingAudioEngine::toString(audio.calls()[i].op);
        EXPECT_EQ(audio.calls()[i].effectId, expected[i].id) << "call " << i;
    }
    const auto& first = audio.calls()[0];
    EXPECT_EQ(first.fileName, "a.wav");
    EXPECT_FALSE(first.loop);
    EXPECT_FLOAT_EQ(first.pan, -0.5f);
    EXPECT_FLOAT_EQ(first.gain, 0.25f);
    EXPECT_TRUE(audio.calls()[1].loop);
}

TEST(RecordingAudioEngine, AllEffectsCallsKeepStoppedEffectsStopped) {
    RecordingAudioEngine audio;
    const int a = audio.playEffect("a.wav");
    const int b = audio.playEffect("b.wav");
    const int c = audio.playEffect("c.wav");
    audio.stopEffect(c);
    // Paused effects do not count as playing, so the number drops to 0 here. Resuming brings it to
    // 2 and not 3, because `c` was stopped before the pause and must not be revived.
    audio.pauseAllEffects();
    EXPECT_EQ(audio.effectState(a), State::Paused);
    EXPECT_EQ(audio.effectState(b), State::Paused);
    EXPECT_EQ(audio.effectState(c), State::Stopped);
    EXPECT_EQ(audio.numberOfPlayingEffects(), 0);
    audio.resumeAllEffects();
    EXPECT_EQ(audio.numberOfPlayingEffects(), 2);
    EXPECT_EQ(audio.effectState(c), State::Stopped);
    audio.stopAllEffects();
    EXPECT_EQ(audio.numberOfPlayingEffects(), 0);
    EXPECT_EQ(audio.count(Op::PauseAllEffects), 1);
    EXPECT_EQ(audio.count(Op::StopAllEffects), 1);
}

TEST(RecordingAudioEngine, FailingPlaysAreLoggedAndReturnFailure) {
    RecordingAudioEngine audio;
    // One registered name fails for effects, music and preloading alike. The empty name fails
    // without being registered.
    audio.failFile("missing.wav");
    EXPECT_EQ(audio.playEffect("missing.wav"), AudioEngine::INVALID_EFFECT_ID);
    EXPECT_EQ(audio.playEffect(""), AudioEngine::INVALID_EFFECT_ID);
    EXPECT_FALSE(audio.playBackgroundMusic("missing.wav", true));
    EXPECT_FALSE(audio.preloadEffect("missing.wav"));
    // Two effect plays, one music play and one preload make four entries: a failed call is logged
    // too, marked as not succeeded.
    ASSERT_EQ(audio.calls().size(), 4u);
    for (const auto& call : audio.calls()) {
        EXPECT_FALSE(call.succeeded) << RecordingAudioEngine::toString(call.op);
    }
    EXPECT_EQ(audio.effectState(AudioEngine::INVALID_EFFECT_ID), State::Unknown);
    audio.setFailAllPlays(true);
    EXPECT_EQ(audio.playEffect("other.wav"), AudioEngine::INVALID_EFFECT_ID);
}

// Pausing and stopping both make the music report as not playing, but only a paused channel comes
// back on resume. A plain stop keeps the file name, and a stop with `true` drops it.
TEST(RecordingAudioEngine, MusicChannelFollowsPlayPauseResumeStop) {
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_TRUE(audio.playBackgroundMusic("song.ogg", false));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isMusicLooping());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.musicFile(), "song.ogg");  // data kept
    // The pointer from `lastCall` can be followed because the stop above has just been logged.
    EXPECT_FALSE(audio.lastCall(Op::StopMusic)->releaseData);
    audio.resumeBackgroundMusic();  // a stopped channel does not resume
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_EQ(audio.musicFile(), "");
}

// --- the SDL_mixer engine ------------------------------------------------------------------------

class SdlAudioEngineTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share these files and should not
    // alter them.
    static void SetUpTestSuite() {
        // The suite needs a device that always opens: SDL's dummy driver, unless the
        // environment picked a driver already.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // A directory of this process's own: CTest runs each test in a process of its own, in
        // parallel, and a file another one is rewriting would not load.
        files_ = new morvek_test::TemporaryDirectory();
        ASSERT_FALSE(files_->path().empty());
        dir_ = files_->path();
        // Long enough that no stall of a loaded machine lets them end while a test looks at them.
        ASSERT_TRUE(morvek_test::writeToneWav(path("long.wav"), 30.0f));
        ASSERT_TRUE(morvek_test::writeToneWav(path("other.wav"), 30.0f, 660.0f));
        ASSERT_TRUE(morvek_test::writeToneWav(path("blip.wav"), 0.05f, 880.0f));
        ASSERT_TRUE(morvek_test::writeToneWav(path("short.wav"), 0.3f, 500.0f));
        // Each close to full scale on its own: together they add up far past it.
        for (const char* name : {"loud-a.wav", "loud-b.wav", "loud-c.wav"}) {
            // The sixth character of the name is its letter, so the files get 440, 550 and 660 Hz.
            const float frequency = 440.0f + 110.0f * static_cast<float>(name[5] - 'a');
            ASSERT_TRUE(morvek_test::writeToneWav(path(name), 0.4f, frequency, 22050, 1, 30000));
        }
        std::filesystem::path corrupt = dir_ / "corrupt.wav";
        FILE* file = std::fopen(corrupt.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        // The file exists and begins like a WAV, so refusing it is up to the decoder and not to a
        // check for a missing file.
        std::fputs("RIFF....WAVEnot really", file);
        std::fclose(file);
    }

    static void TearDownTestSuite() {
        // The object is held by pointer so that it lives only from suite setup to this point.
        // Clearing the pointer leaves nothing dangling if the suite is set up again in a repeated
        // run.
        delete files_;
        files_ = nullptr;
    }

    // Tests also build the expected warning lines with this, so the text matches the path the
    // resolver gives the engine.
    static std::string path(const std::string& name) { return (dir_ / name).string(); }

    // Names resolve inside the test directory, as FileUtils would resolve them in the assets.
    static SdlAudioEngine::PathResolver resolver() {
        // Captures nothing: the directory is read from the static field at each call, so it must
        // be set before an engine resolves a name.
        return [](const std::string& name) { return path(name); };
    }

    // Generous: it returns as soon as the effect ends, and a loaded machine may starve the audio
    // thread for a while.
    static bool waitUntilInactive(const SdlAudioEngine& audio, int id) {
        const Uint32 start = SDL_GetTicks();
        // The unsigned subtraction gives the right elapsed time even if the tick counter wraps.
        // After 30 seconds the loop gives up, and the final query tells an ended effect from a
        // timeout.
        while (audio.isEffectActive(id) && SDL_GetTicks() - start < 30000) {
            SDL_Delay(5);
        }
        return !audio.isEffectActive(id);
    }

    static morvek_test::TemporaryDirectory* files_;
    // A copy of the directory's path, set in suite setup, which the static helpers join names to.
    static std::filesystem::path dir_;
};

morvek_test::TemporaryDirectory* SdlAudioEngineTest::files_ = nullptr;
std::filesystem::path SdlAudioEngineTest::dir_;

TEST_F(SdlAudioEngineTest, PlaysEffectsWithDistinctPositiveIdsAndControlsThemById) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    const int a = audio.playEffect("long.wav");
    const int b = audio.playEffect("other.wav", true, 1.0f, 0.75f, 0.5f);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectActive(a));
    EXPECT_TRUE(audio.isEffectActive(b));

    // From here on `b` is the control: each call by id on `a` must leave it as it was, until the
    // calls for all effects act on it.
    audio.pauseEffect(a);
    EXPECT_TRUE(audio.isEffectPaused(a));
    EXPECT_FALSE(audio.isEffectPaused(b));
    EXPECT_TRUE(audio.isEffectActive(a)) << "a paused effect keeps its channel";
    audio.resumeEffect(a);
    EXPECT_FALSE(audio.isEffectPaused(a));
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectActive(a));
    EXPECT_TRUE(audio.isEffectActive(b));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPaused(b));
    audio.resumeAllEffects();
    EXPECT_FALSE(audio.isEffectPaused(b));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectActive(b));
}

TEST_F(SdlAudioEngineTest, StaleIdNeverReachesANewerSoundOnTheSameChannel) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();

    // Stopped by id, then the channel is reused.
    const int old = audio.playEffect("long.wav");
    ASSERT_GT(old, 0);
    // Frees the channel, so the next play can take it. Had the id been just the channel number,
    // the old and new ids would then be equal.
    audio.stopEffect(old);
    const int fresh = audio.playEffect("other.wav");
    ASSERT_GT(fresh, 0);
    ASSERT_NE(fresh, old);
    // Pointers to members run the same checks for pausing and stopping with the old id. Either one
    // would show on `fresh` if ids were matched by channel alone.
    for (auto call : {&SdlAudioEngine::pauseEffect, &SdlAudioEngine::stopEffect}) {
        (audio.*call)(old);
        EXPECT_TRUE(audio.isEffectActive(fresh));
        EXPECT_FALSE(audio.isEffectPaused(fresh));
    }
    EXPECT_EQ(audio.effectDuration(old), 0.0f) << "the old id sees nothing of the new sound";
    EXPECT_NEAR(audio.effectDuration(fresh), 30.0f, 0.01f);
    audio.stopAllEffects();

    // Ended by itself, then the channel is reused.
    const int blip = audio.playEffect("blip.wav");
    ASSERT_GT(blip, 0);
    // Here no call retires the id: the engine has to notice by itself that the sound ended. That
    // is a different way to a stale id than `stopEffect` above.
    ASSERT_TRUE(waitUntilInactive(audio, blip)) << "a 50 ms effect should end within 30 s";
    const int next = audio.playEffect("long.wav");
    ASSERT_GT(next, 0);
    audio.stopEffect(blip);
    EXPECT_TRUE(audio.isEffectActive(next));
    EXPECT_FALSE(audio.isEffectActive(blip));
}

TEST_F(SdlAudioEngineTest, NamesResolveThroughTheSearchPathsByDefault) {
    // The engine below is built without a resolver, so names go through the `FileUtils` singleton,
    // which must know the directory before the first play.
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.string());
    {
        SdlAudioEngine audio;
        ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
        EXPECT_GT(audio.playEffect("long.wav"), 0);
        EXPECT_TRUE(audio.playBackgroundMusic("other.wav", false));
        EXPECT_EQ(audio.playEffect("absent.wav"), AudioEngine::INVALID_EFFECT_ID);
    }
    // Drops the search root, so later tests in this process do not look in this directory. The
    // engine has already gone out of scope.
    engine::FileUtils::destroyInstance();
}

// A sound that is missing or does not decode is one warning line, however often it is played.
TEST_F(SdlAudioEngineTest, MissingAndDamagedSoundsAreReportedOncePerFile) {
    std::vector<std::string> lines;
    engine::AssetWarnings* warnings = engine::AssetWarnings::getInstance();
    // Forgets files reported by earlier tests in the same process. A name such as corrupt.wav
    // would otherwise stay silent here and the line count would be short.
    warnings->clear();
    warnings->setSink([&lines](const std::string& line) { lines.push_back(line); });
    {
        SdlAudioEngine audio(resolver());
        ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(audio.playEffect("corrupt.wav"), AudioEngine::INVALID_EFFECT_ID);
            EXPECT_EQ(audio.playEffect("absent.wav"), AudioEngine::INVALID_EFFECT_ID);
            EXPECT_FALSE(audio.playBackgroundMusic("absent-song.ogg", true));
        }
    }
    // Removes the sink while `lines`, which it refers to, is still alive.
    engine::AssetWarnings::destroyInstance();
    // Nine failed calls on three files leave three lines, in the order in which the files were
    // first asked for.
    ASSERT_EQ(lines.size(), 3u);
    // `rfind` from position 0 tests for a prefix only, so the reason given after "damaged sound: "
    // is left open.
    EXPECT_EQ(lines[0].rfind("warning: " + path("corrupt.wav") + ": damaged sound: ", 0), 0u)
        << lines[0];
    EXPECT_EQ(lines[1], "warning: " + path("absent.wav") + ": missing sound");
    EXPECT_EQ(lines[2], "warning: " + path("absent-song.ogg") + ": missing music");
}

// Music is streamed, so a song cut short would open and fall silent part-way; it is refused at
// once with one line instead, and a folder in a song's place likewise.
TEST_F(SdlAudioEngineTest, ACutOrMissingOggIsRefusedWithOneLine) {
    std::ifstream whole(std::string(MORVEK_ASSETS_DIR) + "/Music/Brain_Drain.ogg",
                        std::ios::binary);
    const std::string song((std::istreambuf_iterator<char>(whole)),
                           std::istreambuf_iterator<char>());
    // A song that could not be opened reads as an empty string. Stopping here keeps the cut file
    // from being empty as well, which would test something else.
    ASSERT_GT(song.size(), 1000u);
    ASSERT_TRUE(files_->writeFile("whole.ogg", song));
    ASSERT_TRUE(files_->writeFile("cut.ogg", song.substr(0, song.size() / 3)));
    // Writing a file beneath the name turns folder.ogg into a directory.
    ASSERT_TRUE(files_->writeFile("folder.ogg/x", "x"));
    std::vector<std::string> lines;
    engine::AssetWarnings* warnings = engine::AssetWarnings::getInstance();
    warnings->clear();
    warnings->setSink([&lines](const std::string& line) { lines.push_back(line); });
    {
        SdlAudioEngine audio(resolver());
        ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(audio.playBackgroundMusic("cut.ogg", true));
            EXPECT_FALSE(audio.playBackgroundMusic("folder.ogg", true));
            // Played as an effect the cut file fails too, but adds no line, because the music call
            // has already reported that path.
            EXPECT_EQ(audio.playEffect("cut.ogg"), AudioEngine::INVALID_EFFECT_ID);
        }
        // The uncut song plays, so it is the missing part that gets the other one refused, not the
        // format.
        EXPECT_TRUE(audio.playBackgroundMusic("whole.ogg", true));
    }
    engine::AssetWarnings::destroyInstance();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "warning: " + path("cut.ogg") + ": damaged music: truncated Ogg stream");
    EXPECT_EQ(lines[1], "warning: " + path("folder.ogg") + ": damaged music: not a regular file");
}

TEST_F(SdlAudioEngineTest, AddsChannelsWhenAllAreBusy) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    // Five more than the engine starts with. As the files last 30 seconds, no channel frees itself
    // during the loop and the last five plays need new ones.
    const int wanted = SdlAudioEngine::INITIAL_CHANNELS + 5;
    std::vector<int> ids;
    for (int i = 0; i < wanted; ++i) {
        ids.push_back(audio.playEffect("long.wav"));
        ASSERT_GT(ids.back(), 0) << "effect " << i;
    }
    EXPECT_GE(audio.numberOfChannels(), wanted);
    // Checks that no earlier effect was cut off to make room for a later one.
    for (int id : ids) {
        EXPECT_TRUE(audio.isEffectActive(id));
    }
    std::sort(ids.begin(), ids.end());
    // Sorting puts equal ids next to each other, so finding no adjacent pair means there are no
    // duplicates.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids must be unique";
}

TEST_F(SdlAudioEngineTest, PitchChangesHowLongAnEffectPlays) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    // Started quickest first, so each ends before the slower ones started after it, however long
    // a loaded machine holds this thread between the calls.
    struct Case {
        float pitch;
        float seconds;  // of the 0.3 s file
    };
    // The length is the file's 0.3 s divided by the pitch: 0.3 / 4 = 0.075 s, and 0.3 / 0.25 = 1.2
    // s.
    const Case cases[] = {{4.0f, 0.075f}, {1.0f, 0.3f}, {0.25f, 1.2f}};
    constexpr int N = 3;
    int ids[N];
    for (int i = 0; i < N; ++i) {
        ids[i] = audio.playEffect("short.wav", false, cases[i].pitch);
        ASSERT_GT(ids[i], 0) << cases[i].pitch;
        EXPECT_NEAR(audio.effectDuration(ids[i]), cases[i].seconds, 0.002f) << cases[i].pitch;
    }
    // They really play for those lengths: read slowest first, an effect seen ended means every
    // quicker one has ended too.
    bool allEnded = false;
    bool orderKept = true;
    const Uint32 start = SDL_GetTicks();
    while (!allEnded && SDL_GetTicks() - start < 30000) {
        bool slowerEnded = false;
        // Starts as true on each pass and is cleared by any effect still active, so the loop ends
        // only after a pass that saw all three ended.
        allEnded = true;
        // The reading order matters. Read quickest first, an effect could be seen active and then
        // end together with a slower one before that one is read, which would look like a wrong
        // order. Read slowest first, an ended slower effect followed by an active quicker one is a
        // real violation.
        for (int i = N - 1; i >= 0; --i) {
            const bool active = audio.isEffectActive(ids[i]);
            orderKept = orderKept && !(slowerEnded && active);
            slowerEnded = slowerEnded || !active;
            allEnded = allEnded && !active;
        }
        SDL_Delay(5);
    }
    EXPECT_TRUE(allEnded) << "a 1.2 s effect should end within 30 s";
    EXPECT_TRUE(orderKept) << "a quicker effect outlasted a slower one";
}

TEST_F(SdlAudioEngineTest, UnreadableFilesAndBadIdsFailCleanly) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    // The empty name joined to the test directory gives the directory itself, so it is a different
    // case from a file that does not exist.
    for (const char* name : {"absent.wav", "corrupt.wav", ""}) {
        EXPECT_EQ(audio.playEffect(name), AudioEngine::INVALID_EFFECT_ID) << name;
        EXPECT_FALSE(audio.preloadEffect(name)) << name;
        EXPECT_FALSE(audio.playBackgroundMusic(name, false)) << name;
    }
    const int id = audio.playEffect("long.wav");
    ASSERT_GT(id, 0);
    // None of these is the live id: they include zero, a negative number, the next number up, the
    // live id with one bit flipped and the largest int. Stopping or pausing them must do nothing,
    // and the effect started above has to survive it all.
    for (int bad : {0, -1, id + 1, id ^ (1 << 20), 0x7fffffff}) {
        audio.stopEffect(bad);
        audio.pauseEffect(bad);
        EXPECT_FALSE(audio.isEffectActive(bad)) << bad;
    }
    EXPECT_TRUE(audio.isEffectActive(id));
}

TEST_F(SdlAudioEngineTest, UnloadStopsEffectsPlayingThatFile) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    ASSERT_TRUE(audio.preloadEffect("long.wav"));
    const int a = audio.playEffect("long.wav");
    const int b = audio.playEffect("other.wav");
    // Samples may not be freed while a channel still reads them, so `a` has to end with its data.
    // `b` plays another file and is left alone.
    audio.unloadEffect("long.wav");
    EXPECT_FALSE(audio.isEffectActive(a));
    EXPECT_TRUE(audio.isEffectActive(b));
    const int again = audio.playEffect("long.wav");  // loads again
    EXPECT_TRUE(audio.isEffectActive(again));
}

TEST_F(SdlAudioEngineTest, MusicPlaysPausesResumesAndKeepsPlayingOnABadReplacement) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    ASSERT_TRUE(audio.playBackgroundMusic("long.wav", true)) << SDL_GetError();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // The replacement fails to load while a song is playing, so the engine may give up the current
    // music only once the new one is ready.
    EXPECT_FALSE(audio.playBackgroundMusic("absent.wav", true));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a missing file must not stop the music";

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_TRUE(audio.playBackgroundMusic("long.wav", false));
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlAudioEngineTest, ShortOfMemoryItFreesTheDataOfEffectsNotPlaying) {
    SdlAudioEngine audio(resolver());
    ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
    const int playing = audio.playEffect("long.wav");
    const int paused = audio.playEffect("other.wav", false, 1.5f);  // a resampled copy
    ASSERT_GT(playing, 0);
    ASSERT_GT(paused, 0);
    audio.pauseEffect(paused);
    ASSERT_TRUE(audio.preloadEffect("short.wav"));
    // The three are the playing file, the resampled copy behind the paused effect and the
    // preloaded file that no channel uses.
    EXPECT_EQ(audio.numberOfLoadedEffects(), 3);
    // A paused effect counts as in use, since resuming it needs its samples. Only short.wav is
    // idle, which takes the count from 3 to 2.
    audio.unloadIdleEffects();
    EXPECT_EQ(audio.numberOfLoadedEffects(), 2) << "only the idle one goes";
    EXPECT_TRUE(audio.isEffectActive(playing));
    EXPECT_TRUE(audio.isEffectPaused(paused));
    EXPECT_GT(audio.playEffect("short.wav"), 0) << "and it loads again when played";
    EXPECT_EQ(audio.numberOfLoadedEffects(), 3);
}

// SDL's disk driver writes what the device is given: overlapping loud effects stay under full
// scale there, and are not turned down much below it either.
TEST_F(SdlAudioEngineTest, OverlappingLoudEffectsNeverReachFullScale) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because `setenv` may invalidate the pointer that `getenv` returned. Later `previous`
    // is only compared with null, to choose between restoring and unsetting the variable.
    const std::string saved = previous != nullptr ? previous : "";
    const std::string output = path("mix.raw");
    // Both variables must be set before the engine is built, because SDL reads them when it opens
    // the device.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    {
        SdlAudioEngine audio(resolver());
        ASSERT_TRUE(audio.isOpen()) << SDL_GetError();
        // Asked while the engine holds the mixer open, since the format is needed after the engine
        // is gone to make sense of the raw file.
        Mix_QuerySpec(&frequency, &format, &channels);
        const int ids[] = {audio.playEffect("loud-a.wav"), audio.playEffect("loud-b.wav"),
                           audio.playEffect("loud-c.wav", false, 1.0f, 0.0f, 1.0f)};
        for (int id : ids) {
            ASSERT_GT(id, 0);
            EXPECT_TRUE(waitUntilInactive(audio, id));
        }
        // Gives the device a moment to write the end of the mix. The closing scope then destroys
        // the engine before the file is read.
        SDL_Delay(50);
    }
    if (previous != nullptr) {
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
    unsetenv("SDL_DISKAUDIOFILE");
    ASSERT_EQ(format, AUDIO_F32SYS) << "the device mixes in floating point";
    ASSERT_EQ(channels, 2);
    std::FILE* file = std::fopen(output.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    // Room for one second of stereo samples. The file is read in pieces of at most this size, so
    // its length does not matter.
    std::vector<float> samples(static_cast<size_t>(frequency) * 2);
    float peak = 0.0f;
    size_t read = 0;
    size_t got = 0;
    while ((got = std::fread(samples.data(), sizeof(float), samples.size(), file)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            peak = std::max(peak, std::fabs(samples[i]));
        }
        read += got;
    }
    std::fclose(file);
    // The three tones lasted 0.4 s together.
    EXPECT_GT(read, static_cast<size_t>(frequency) * 2 * 3 / 10);
    // The factor allows for floating-point rounding at the ceiling. The next check wants the peak
    // within 2% of it, so a mix that is silent or turned down too far fails as well.
    EXPECT_LE(peak, engine::PeakLimiter::DEFAULT_CEILING * 1.0001f);
    EXPECT_GT(peak, engine::PeakLimiter::DEFAULT_CEILING * 0.98f);
}

TEST_F(SdlAudioEngineTest, WithoutADeviceEveryCallFailsCleanly) {
    struct Case {
        const char* what;
        bool holdMixer;  // another engine has the mixer
        const char* driver;
    };
    // In the first case the device cannot open at all. In the second the driver is left as it was,
    // and only the engine already holding the mixer stands in the way.
    const Case cases[] = {{"no such audio driver", false, "no-such-driver"},
                          {"mixer taken by another engine", true, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const char* previous = std::getenv("SDL_AUDIODRIVER");
        const std::string saved = previous != nullptr ? previous : "";
        // Declared outside the inner scope so that it outlives the engine that fails to open, and
        // can be tried again after that one is destroyed.
        std::optional<SdlAudioEngine> holder;
        if (c.holdMixer) {
            holder.emplace(resolver());
            ASSERT_TRUE(holder->isOpen());
        }
        if (c.driver != nullptr) {
            setenv("SDL_AUDIODRIVER", c.driver, 1);
        }
        {
            SdlAudioEngine audio(resolver());
            EXPECT_FALSE(audio.isOpen());
            // Calls that return something must report failure, and the others must do nothing,
            // though there is no mixer of this engine's own behind them.
            EXPECT_EQ(audio.playEffect("long.wav"), AudioEngine::INVALID_EFFECT_ID);
            EXPECT_FALSE(audio.preloadEffect("long.wav"));
            EXPECT_FALSE(audio.playBackgroundMusic("long.wav", true));
            EXPECT_FALSE(audio.isBackgroundMusicPlaying());
            audio.pauseEffect(1);
            audio.stopAllEffects();
            audio.resumeAllEffects();
            audio.pauseBackgroundMusic();
            audio.stopBackgroundMusic(true);
            audio.unloadEffect("long.wav");
        }
        if (previous != nullptr) {
            setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        // Destroying the engine that never opened must not close the mixer that belongs to the
        // holder.
        if (holder) {
            EXPECT_GT(holder->playEffect("long.wav"), 0) << "the holder keeps working";
        }
    }
    // The driver variable has been restored and the last holder destroyed at the end of its
    // iteration, so a new engine can take the mixer.
    SdlAudioEngine reopened(resolver());
    EXPECT_TRUE(reopened.isOpen()) << "a failed open leaves nothing behind";
}

}  // namespace
