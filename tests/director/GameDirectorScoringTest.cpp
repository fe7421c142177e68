/*
 * Pins the rules for the score, lives, bomb charges and deaths by calling the director's own
 * setters and reading the values straight back, without running a frame. Negative values are
 * refused: the call returns false and the old value stays. Lives and bomb charges above their
 * maximum are instead cut down to it, and the call still returns true. The maxima and the counts
 * are separate: lowering a maximum pulls its count down, while raising it leaves the count until a
 * reset refills it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "DirectorFixture.h"
#include "director/GameDirector.h"

namespace {

using Morvek::GameDirector;

class GameDirectorScoringTest : public morvek_test::DirectorFixture {};

TEST_F(GameDirectorScoringTest, ScoreIsNeverNegativeAndShownOnItsLabel) {
    EXPECT_TRUE(director_->addScore(3));
    EXPECT_EQ(director_->getScore(), 3);
    EXPECT_STREQ(director_->getScoreText(), "SCORE:3");
    EXPECT_FALSE(director_->addScore(0));
    EXPECT_FALSE(director_->setScore(-1));
    // Taking away more than there is gets refused whole and does not stop at zero: 3 - 10 leaves
    // 3.
    EXPECT_FALSE(director_->removeScore(10));
    EXPECT_EQ(director_->getScore(), 3);
    EXPECT_TRUE(director_->removeScore(3));
    EXPECT_EQ(director_->getScore(), 0);
    EXPECT_STREQ(director_->getScoreText(), "SCORE:0");
}

TEST_F(GameDirectorScoringTest, ScoreStopsAtTheLargestThirtyTwoBitValue) {
    const long top = std::numeric_limits<int32_t>::max();
    // A direct set above the limit is refused, but an award that would pass it is cut to fit: (top
    // - 1) + 1000 becomes top.
    EXPECT_FALSE(director_->setScore(top + 1));
    ASSERT_TRUE(director_->setScore(top - 1));
    EXPECT_TRUE(director_->addScore(1000));
    EXPECT_EQ(director_->getScore(), top);
    // A sum that wrapped round in 32 bits would come out negative here.
    EXPECT_GT(director_->getScore(), 0);
}

TEST_F(GameDirectorScoringTest, LivesStayBetweenZeroAndTheMaximum) {
    EXPECT_EQ(director_->numberOfLives(), 3);
    EXPECT_EQ(director_->maxNumberOfLives(), 3);
    // A full row of hearts is no failure: the call returns true although the count stays at 3.
    EXPECT_TRUE(director_->addLife());
    EXPECT_EQ(director_->numberOfLives(), 3) << "no life above the maximum";
    EXPECT_TRUE(director_->setMaxLives(2));
    EXPECT_EQ(director_->numberOfLives(), 2);
    EXPECT_TRUE(director_->setMaxLives(5));
    EXPECT_EQ(director_->numberOfLives(), 2) << "raising the maximum adds no life";
    EXPECT_TRUE(director_->setLives(9));
    EXPECT_EQ(director_->numberOfLives(), 5);
    EXPECT_FALSE(director_->setLives(-1));
    EXPECT_FALSE(director_->setMaxLives(-1));
    EXPECT_TRUE(director_->setLives(0));
    EXPECT_FALSE(director_->removeLife());
    EXPECT_EQ(director_->numberOfLives(), 0);
    director_->resetLives();
    EXPECT_EQ(director_->numberOfLives(), 5);
}

TEST_F(GameDirectorScoringTest, BombChargesFollowTheSameRules) {
    EXPECT_EQ(director_->maxBombCount(), 0) << "the Dagger has no bomb charge";
    // With a maximum of 0 the charge is accepted and cut back to 0 at once.
    EXPECT_TRUE(director_->addBomb());
    EXPECT_EQ(director_->bombCount(), 0);
    EXPECT_TRUE(director_->setMaxBombCount(2));
    EXPECT_EQ(director_->bombCount(), 0);
    director_->resetBombCount();
    EXPECT_EQ(director_->bombCount(), 2);
    EXPECT_TRUE(director_->removeBomb());
    EXPECT_TRUE(director_->removeBomb());
    EXPECT_FALSE(director_->removeBomb());
    EXPECT_TRUE(director_->setBombCount(2));
    EXPECT_TRUE(director_->setMaxBombCount(1));
    EXPECT_EQ(director_->bombCount(), 1);
    EXPECT_FALSE(director_->setBombCount(-1));
    EXPECT_FALSE(director_->setMaxBombCount(-1));
}

TEST_F(GameDirectorScoringTest, ResetRefillsLivesAndBombsAndClearsTheScore) {
    ASSERT_TRUE(director_->startGame(4));
    ASSERT_TRUE(director_->setMaxBombCount(2));
    ASSERT_TRUE(director_->setScore(40));
    ASSERT_TRUE(director_->setLives(1));
    director_->reset();
    EXPECT_EQ(director_->getScore(), 0);
    EXPECT_EQ(director_->numberOfLives(), 3);
    EXPECT_EQ(director_->bombCount(), 2);
    // A reset restarts the current wave with its full number of spawns; it does not go back to
    // wave 0.
    EXPECT_EQ(director_->getCurrentWave(), 4);
    EXPECT_EQ(director_->getRemainingSpawns(), director_->numberOfSpawnsForWave(4));
    EXPECT_FALSE(director_->isCountingDownUntilNextWave());
    EXPECT_FLOAT_EQ(director_->getNextSpawnTime(), 0.0f);
}

TEST_F(GameDirectorScoringTest, DeathsAreNeverNegative) {
    EXPECT_FALSE(director_->setNumberOfDeaths(-1));
    director_->incrementNumberOfDeaths();
    director_->incrementNumberOfDeaths();
    EXPECT_EQ(director_->numberOfDeaths(), 2);
    director_->resetNumberOfDeaths();
    EXPECT_EQ(director_->numberOfDeaths(), 0);
}

}  // namespace
