/*
 * Checks how the director paces a run: the schedule computed for a wave, the countdown and
 * completion phases, the checkpoint, and the switch into Wave Z after wave 20. Most tests call
 * startGame first, jump ahead with setCurrentWave or finish a wave with incrementCurrentWave, then
 * read the director's state back. Time moves only through the fixture's frame helpers, so a phase
 * ends when enough delta time has been fed in. Score, checkpoint, unlocked progress and
 * leaderboard submissions are checked together because one wave change can touch them all.
 */
#include <gtest/gtest.h>

#include <string>

#include "DirectorFixture.h"
#include "director/GameDirector.h"
#include "engine/scene/Sprite.h"
#include "game/GameModes.h"
#include "game/Item.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadManager.h"

namespace {

using Morvek::GameDirector;
using Morvek::GameModes;

class GameDirectorWavesTest : public morvek_test::DirectorFixture {};

// One row of the schedule table: a wave number followed by the values the director must compute
// for it. The rows are filled by position, so the field order must match the initializers below.
struct WaveCase {
    int wave;
    int spawns;
    float minFrequency;
    float maxFrequency;
    int difficulty;
    int heads;
    int buckets;
    int bombs;
};

TEST_F(GameDirectorWavesTest, ScheduleOfEachWave) {
    // The rows follow straight lines that can be checked by hand. Spawns are 15 + 4 * wave, so
    // wave 10 gives 55; the minimum frequency is 0.425 - 0.015625 * wave, so wave 20 gives 0.1125;
    // the maximum is 1.85 - 0.06125 * wave, so wave 20 gives 0.625. Heads are 10 + 2 * wave,
    // buckets equal the wave number, and bombs start at wave 5 with wave - 4. Wave -1 stands for
    // an invalid wave and yields zero everywhere.
    const WaveCase cases[] = {
        {-1, 0, 0.0f, 0.0f, 0, 0, 0, 0},
        {0, 15, 0.425f, 1.85f, 7, 10, 0, 0},
        {1, 19, 0.409375f, 1.78875f, 7, 12, 1, 0},
        {4, 31, 0.3625f, 1.605f, 9, 18, 4, 0},
        {5, 35, 0.346875f, 1.54375f, 9, 20, 5, 1},
        {10, 55, 0.26875f, 1.2375f, 12, 30, 10, 6},
        {20, 95, 0.1125f, 0.625f, 18, 50, 20, 16},
        // Wave Z launches without a count, at the hardest settings.
        {21, 0, 0.1125f, 0.625f, 18, 52, 21, 17},
    };
    for (const WaveCase& c : cases) {
        // Names the wave in a failure message, since the rows share the same assertion lines.
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        EXPECT_EQ(director_->numberOfSpawnsForWave(c.wave), c.spawns);
        // The frequencies are fractions computed in float, so they are compared within a
        // tolerance; the counts are integers and must match exactly.
        EXPECT_NEAR(director_->minSpawnFrequencyForWave(c.wave), c.minFrequency, 1e-5f);
        EXPECT_NEAR(director_->maxSpawnFrequencyForWave(c.wave), c.maxFrequency, 1e-5f);
        EXPECT_EQ(director_->getDifficultyLevelForWave(c.wave), c.difficulty);
        EXPECT_EQ(GameDirector::numberOfZombieHeadsForWave(c.wave), c.heads);
        EXPECT_EQ(GameDirector::numberOfBucketsForWave(c.wave), c.buckets);
        EXPECT_EQ(GameDirector::numberOfBombsForWave(c.wave), c.bombs);
    }
}

// The director starts paused in mode -1, which stands for no game yet. The frames are run to show
// that passing time alone neither starts a phase nor launches anything.
TEST_F(GameDirectorWavesTest, NothingHappensBeforeTheFirstGame) {
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(director_->getGameMode(), -1);
    frames(120);
    EXPECT_FALSE(director_->isCountingDownUntilNextWave());
    EXPECT_FALSE(director_->isWaveCompletedDisplayed());
    EXPECT_EQ(director_->getCurrentWave(), 0);
    EXPECT_EQ(director_->getRemainingSpawns(), 0);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_GROAN_SOUND_GROUP_NAME), 0);
}

TEST_F(GameDirectorWavesTest, StartingAGameCountsDownIntoTheWave) {
    ASSERT_TRUE(director_->startGame(3));
    EXPECT_FALSE(director_->isPaused());
    EXPECT_EQ(director_->getGameMode(), GameModes::Regular);
    EXPECT_EQ(director_->getStartingWave(), 3);
    EXPECT_EQ(director_->getCurrentWave(), 3);
    EXPECT_EQ(director_->getCheckpointWave(), 3);
    EXPECT_EQ(director_->getCheckpointScore(), 0);
    // Wave 3 follows the schedule above: 15 + 4 * 3 = 27 spawns, loaded when the game starts and
    // not when the countdown ends.
    EXPECT_EQ(director_->getRemainingSpawns(), 27);
    EXPECT_EQ(director_->getDifficulty(), director_->getDifficultyLevelForWave(3));
    EXPECT_STREQ(director_->getLevelText(), "LEVEL:3");
    EXPECT_EQ(timesPlayed(GameDirector::WAVE_COUNTDOWN_SOUND_FILE_NAME), 1);

    // The countdown reads 3, 2, 1 as its three seconds run out.
    ASSERT_TRUE(director_->isCountingDownUntilNextWave());
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 3.0f);
    // The text shows the whole seconds left plus one: 2.75 reads 3, then 1.75 reads 2 and 0.75
    // reads 1. Stepping by quarters keeps the samples away from whole seconds, where the number
    // changes, and the four steps add up to exactly 3.0.
    frame(0.25f);
    EXPECT_STREQ(director_->getNotificationText(), "NEXT LEVEL IN 3...");
    frame(1.0f);
    EXPECT_STREQ(director_->getNotificationText(), "NEXT LEVEL IN 2...");
    frame(1.0f);
    EXPECT_STREQ(director_->getNotificationText(), "NEXT LEVEL IN 1...");
    EXPECT_EQ(director_->getRemainingSpawns(), 27) << "nothing is launched during the countdown";
    frame(0.75f);
    EXPECT_FALSE(director_->isCountingDownUntilNextWave());
    EXPECT_STREQ(director_->getNotificationText(), "");
}

TEST_F(GameDirectorWavesTest, CompletingAWaveScoresAndShowsTheNotice) {
    ASSERT_TRUE(director_->startGame(0));
    // startGame leaves a countdown running. It is stopped so that the phases observed below come
    // from completing the wave.
    director_->stopWaveCountdown();
    // A score other than zero shows that the completion bonus is added to the score and does not
    // replace it: 7 + 5 = 12.
    ASSERT_TRUE(director_->setScore(7));

    ASSERT_TRUE(director_->incrementCurrentWave());
    EXPECT_EQ(director_->getCurrentWave(), 1);
    EXPECT_EQ(director_->getScore(), 12);
    // The checkpoint takes the wave just reached and the score with the bonus already in it, so a
    // restart from here does not lose the 5 points.
    EXPECT_EQ(director_->getCheckpointWave(), 1);
    EXPECT_EQ(director_->getCheckpointScore(), 12);
    EXPECT_EQ(director_->getRemainingSpawns(), 19);
    EXPECT_EQ(items_->getHighestWaveUnlocked(), 1);
    EXPECT_EQ(timesPlayed(GameDirector::WAVE_COMPLETE_SOUND_FILE_NAME), 1);

    // The completed text for three seconds, then the countdown for three more.
    frame(0.1f);
    EXPECT_TRUE(director_->isWaveCompletedDisplayed());
    EXPECT_STREQ(director_->getNotificationText(), "LEVEL 0 COMPLETED!");
    // The limit is the notice's own length. With 0.1 second already spent, the countdown must
    // begin within 3 more seconds.
    EXPECT_TRUE(runUntil([&] { return director_->isCountingDownUntilNextWave(); }, 3.0f, 0.1f));
    // Exactly 3.0 seconds remain at this point, and whole seconds plus one gives 4. The next frame
    // brings it to about 2.9, which reads 3.
    EXPECT_STREQ(director_->getNotificationText(), "NEXT LEVEL IN 4...") << "the starting instant";
    frame(0.1f);
    EXPECT_STREQ(director_->getNotificationText(), "NEXT LEVEL IN 3...");
    EXPECT_TRUE(runUntil([&] { return !director_->isCountingDownUntilNextWave(); }, 3.1f, 0.1f));
    EXPECT_FALSE(director_->isWaveCompletedDisplayed());
}

TEST_F(GameDirectorWavesTest, EnteringWaveZFromARunStartedAtWaveZero) {
    ASSERT_TRUE(director_->startGame(0));
    // Jumps straight to the last regular wave, so the next increment is the step into Wave Z.
    ASSERT_TRUE(director_->setCurrentWave(20, false));
    ASSERT_TRUE(director_->setScore(321));
    // Cleared so that the single submission expected below can only come from entering Wave Z.
    leaderboards_.submissions.clear();

    ASSERT_TRUE(director_->incrementCurrentWave());
    EXPECT_EQ(director_->getCurrentWave(), 21);
    EXPECT_EQ(director_->getGameMode(), GameModes::WaveZ);
    EXPECT_EQ(director_->getScore(), 0) << "Wave Z is scored from zero, without the wave bonus";
    EXPECT_EQ(director_->getCheckpointWave(), 21);
    EXPECT_EQ(director_->getCheckpointScore(), 0);
    EXPECT_STREQ(director_->getLevelText(), "LEVEL:Z");
    ASSERT_EQ(leaderboards_.submissions.size(), 1u);
    // The regular score must be submitted before it is reset: 321 goes to the regular leaderboard,
    // while the director's own score is already 0. Resetting first would submit 0.
    EXPECT_EQ(leaderboards_.submissions[0].first, 321);
    EXPECT_EQ(leaderboards_.submissions[0].second, GameModes::getLeaderboardID(GameModes::Regular));
    ASSERT_NE(items_->getItem("Wave Z"), nullptr);
    EXPECT_TRUE(items_->getItem("Wave Z")->isObtained());
    EXPECT_EQ(items_->getHighestWaveUnlocked(), 20) << "Wave Z is not a starting wave";
    ASSERT_NE(director_->getRegularBackground(), nullptr);
    ASSERT_NE(director_->getWaveZBackground(), nullptr);
    EXPECT_FALSE(director_->getRegularBackground()->isVisible());
    EXPECT_TRUE(director_->getWaveZBackground()->isVisible());

    // Wave Z never completes, and its spawn count stays at zero.
    EXPECT_FALSE(director_->incrementCurrentWave());
    EXPECT_EQ(director_->getRemainingSpawns(), 0);
    EXPECT_EQ(director_->getDifficulty(), 18);
}

TEST_F(GameDirectorWavesTest, ReturningToAWaveZCheckpointStaysInWaveZ) {
    ASSERT_TRUE(director_->startGame(0));
    ASSERT_TRUE(director_->setCurrentWave(20, false));
    ASSERT_TRUE(director_->incrementCurrentWave());
    ASSERT_EQ(director_->getCheckpointWave(), 21);
    // Points earned inside Wave Z, which a restart must drop, as the checkpoint was stored with a
    // score of 0.
    ASSERT_TRUE(director_->setScore(40));
    leaderboards_.submissions.clear();

    // Twice, as a player losing again and again in Wave Z does from the lose popup.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A restart goes through the wave change again with 21 as its target. It must not count as
        // a new entry, which would submit a score again, nor fall back to the regular mode. The
        // second pass shows that the first one left the checkpoint usable.
        director_->restartFromCheckpoint();
        EXPECT_EQ(director_->getCurrentWave(), 21) << attempt;
        EXPECT_EQ(director_->getGameMode(), GameModes::WaveZ) << attempt;
        EXPECT_EQ(director_->getCheckpointWave(), 21) << "the checkpoint is kept, " << attempt;
        EXPECT_EQ(director_->getScore(), 0) << attempt;
        EXPECT_TRUE(director_->isCountingDownUntilNextWave()) << attempt;
    }
    EXPECT_TRUE(leaderboards_.submissions.empty()) << "Wave Z was not entered again";
}

// Same path as the run from wave 0, but started at wave 5. The mode still changes, yet the score
// of 99 is not submitted, so the starting wave decides whether a regular score counts.
TEST_F(GameDirectorWavesTest, EnteringWaveZFromALaterStartSubmitsNothing) {
    ASSERT_TRUE(director_->startGame(5));
    ASSERT_TRUE(director_->setCurrentWave(20, false));
    ASSERT_TRUE(director_->setScore(99));
    ASSERT_TRUE(director_->incrementCurrentWave());
    EXPECT_EQ(director_->getGameMode(), GameModes::WaveZ);
    EXPECT_TRUE(leaderboards_.submissions.empty());
}

TEST_F(GameDirectorWavesTest, AGameStartedAtWaveZIsInWaveZFromTheStart) {
    ASSERT_TRUE(director_->startGame(21));
    EXPECT_EQ(director_->getGameMode(), GameModes::WaveZ);
    EXPECT_EQ(director_->getCheckpointWave(), 21);
    EXPECT_TRUE(director_->isCountingDownUntilNextWave());
    // With 20 regular waves the starting wave may be 0 to 21, where 21 is Wave Z. A refused value
    // leaves the earlier one in place.
    EXPECT_FALSE(director_->setStartingWave(22));
    EXPECT_FALSE(director_->setStartingWave(-1));
    EXPECT_EQ(director_->getStartingWave(), 21);
}

TEST_F(GameDirectorWavesTest, TheHighestWaveUnlockedIsSavedAndNeverPassesTheLastRegularWave) {
    ASSERT_TRUE(director_->startGame(0));
    ASSERT_TRUE(director_->setCurrentWave(19, false));
    EXPECT_EQ(items_->getHighestWaveUnlocked(), 19);
    // The settings file is read while the game is still running, which shows that progress is
    // written when the wave is reached and not at shutdown.
    const std::string saved = dir_.readFile(Morvek::SettingsManager::defaultSettingsFileName);
    EXPECT_NE(saved.find("19"), std::string::npos) << saved;
    // Wave 21 lies past the 20 regular waves, so it is Wave Z and leaves the progress at 19.
    ASSERT_TRUE(director_->setCurrentWave(21, false));
    EXPECT_EQ(items_->getHighestWaveUnlocked(), 19);
    // With 30 waves, 25 becomes a regular wave and does raise the progress, but only up to the cap
    // of 20.
    ASSERT_TRUE(director_->setNumberOfWaves(30));
    ASSERT_TRUE(director_->setCurrentWave(25, false));
    EXPECT_EQ(items_->getHighestWaveUnlocked(), 20) << "the stored progress ends at wave 20";
}

TEST_F(GameDirectorWavesTest, CheckpointsAreKeptAcrossAResetAndUsedAgain) {
    ASSERT_TRUE(director_->startGame(2));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->incrementCurrentWave());  // wave 3 reached with 5 points
    // The checkpoint from the line above holds wave 3 and 5 points, so the restart returns there
    // and not to the starting wave 2. It goes straight to the countdown, without the completed
    // notice.
    director_->restartFromCheckpoint();
    EXPECT_EQ(director_->getCurrentWave(), 3);
    EXPECT_EQ(director_->getScore(), 5);
    EXPECT_TRUE(director_->isCountingDownUntilNextWave());
    EXPECT_FALSE(director_->isWaveCompletedDisplayed());
    EXPECT_FALSE(director_->isPaused());

    // A checkpoint below the starting wave sets only the score.
    director_->clearCheckpoint();
    EXPECT_FALSE(director_->useCheckpoint());
    EXPECT_EQ(director_->getCurrentWave(), 3);
    EXPECT_EQ(director_->getScore(), 0);
}

TEST_F(GameDirectorWavesTest, SettersRefuseOutOfRangeValues) {
    EXPECT_FALSE(director_->setNumberOfWaves(0));
    EXPECT_FALSE(director_->setDifficulty(0));
    EXPECT_FALSE(director_->setMinSpawnFrequency(-0.1f));
    EXPECT_FALSE(director_->setMaxSpawnFrequency(-0.1f));
    EXPECT_FALSE(director_->setWaveCompletedDisplayTime(-1.0f));
    EXPECT_FALSE(director_->setWaveCountdownTime(-1.0f));
    EXPECT_FALSE(director_->setRemainingSpawns(-1));
    EXPECT_FALSE(director_->setGameMode(2));
    EXPECT_FALSE(director_->setGameMode(-1));
    // The getters show that the refused calls changed nothing. The mode stays at -1, a value the
    // director reports before a game but does not accept from a caller.
    EXPECT_EQ(director_->numberOfWaves(), 20);
    EXPECT_EQ(director_->getDifficulty(), GameDirector::DEFAULT_DIFFICULTY);
    EXPECT_FLOAT_EQ(director_->getWaveCountdownTime(), 3.0f);
    EXPECT_EQ(director_->getGameMode(), -1);

    // A longer countdown applies to the next one started.
    ASSERT_TRUE(director_->setWaveCountdownTime(5.0f));
    ASSERT_TRUE(director_->startGame(0));
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 5.0f);
    // startGame has already begun a countdown, so a second start is refused and the running one is
    // not restarted.
    EXPECT_FALSE(director_->startWaveCountdown()) << "one countdown at a time";
}

TEST_F(GameDirectorWavesTest, PausingStopsThePhases) {
    ASSERT_TRUE(director_->startGame(0));
    director_->setPaused(true);
    // Ten frames of half a second make 5 seconds, more than the 3 second countdown, so it would
    // have run out if pausing did not hold it.
    frames(10, 0.5f);
    EXPECT_TRUE(director_->isCountingDownUntilNextWave());
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 3.0f);
    EXPECT_EQ(director_->getRemainingSpawns(), 15);
}

}  // namespace
