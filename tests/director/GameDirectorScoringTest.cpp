#include <gtest/gtest.h>

#include <limits>

#include "DirectorFixture.h"
#include "director/GameDirector.h"

namespace {

using Morvek::GameDirector;

class GameDirectorScoringTest : public morvek_test::DirectorFixture {};

TEST_F(GameDirectorScoringTest, ScoreIsNeverNegativeAndShownOnItsLabel) {
    EXPECT_TRUE(director->addScore(3));
    EXPECT_EQ(director->getScore(), 3);
    EXPECT_STREQ(director->getScoreText(), "SCORE:3");
    EXPECT_FALSE(director->addScore(0));
    EXPECT_FALSE(director->setScore(-1));
    EXPECT_FALSE(director->removeScore(10));
    EXPECT_EQ(director->getScore(), 3);
    EXPECT_TRUE(director->removeScore(3));
    EXPECT_EQ(director->getScore(), 0);
    EXPECT_STREQ(director->getScoreText(), "SCORE:0");
}

TEST_F(GameDirectorScoringTest, ScoreStopsAtTheLargestThirtyTwoBitValue) {
    const long top = std::numeric_limits<int32_t>::max();
    EXPECT_FALSE(director->setScore(top + 1));
    ASSERT_TRUE(director->setScore(top - 1));
    EXPECT_TRUE(director->addScore(1000));
    EXPECT_EQ(director->getScore(), top);
    EXPECT_GT(director->getScore(), 0);
}

TEST_F(GameDirectorScoringTest, LivesStayBetweenZeroAndTheMaximum) {
    EXPECT_EQ(director->numberOfLives(), 3);
    EXPECT_EQ(director->maxNumberOfLives(), 3);
    EXPECT_TRUE(director->addLife());
    EXPECT_EQ(director->numberOfLives(), 3) << "no life above the maximum";
    EXPECT_TRUE(director->setMaxLives(2));
    EXPECT_EQ(director->numberOfLives(), 2);
    EXPECT_TRUE(director->setMaxLives(5));
    EXPECT_EQ(director->numberOfLives(), 2) << "raising the maximum adds no life";
    EXPECT_TRUE(director->setLives(9));
    EXPECT_EQ(director->numberOfLives(), 5);
    EXPECT_FALSE(director->setLives(-1));
    EXPECT_FALSE(director->setMaxLives(-1));
    EXPECT_TRUE(director->setLives(0));
    EXPECT_FALSE(director->removeLife());
    EXPECT_EQ(director->numberOfLives(), 0);
    director->resetLives();
    EXPECT_EQ(director->numberOfLives(), 5);
}

TEST_F(GameDirectorScoringTest, BombChargesFollowTheSameRules) {
    EXPECT_EQ(director->maxBombCount(), 0) << "the Dagger has no bomb charge";
    EXPECT_TRUE(director->addBomb());
    EXPECT_EQ(director->bombCount(), 0);
    EXPECT_TRUE(director->setMaxBombCount(2));
    EXPECT_EQ(director->bombCount(), 0);
    director->resetBombCount();
    EXPECT_EQ(director->bombCount(), 2);
    EXPECT_TRUE(director->removeBomb());
    EXPECT_TRUE(director->removeBomb());
    EXPECT_FALSE(director->removeBomb());
    EXPECT_TRUE(director->setBombCount(2));
    EXPECT_TRUE(director->setMaxBombCount(1));
    EXPECT_EQ(director->bombCount(), 1);
    EXPECT_FALSE(director->setBombCount(-1));
    EXPECT_FALSE(director->setMaxBombCount(-1));
}

TEST_F(GameDirectorScoringTest, ResetRefillsLivesAndBombsAndClearsTheScore) {
    ASSERT_TRUE(director->startGame(4));
    ASSERT_TRUE(director->setMaxBombCount(2));
    ASSERT_TRUE(director->setScore(40));
    ASSERT_TRUE(director->setLives(1));
    director->reset();
    EXPECT_EQ(director->getScore(), 0);
    EXPECT_EQ(director->numberOfLives(), 3);
    EXPECT_EQ(director->bombCount(), 2);
    EXPECT_EQ(director->getCurrentWave(), 4);
    EXPECT_EQ(director->getRemainingSpawns(), director->numberOfSpawnsForWave(4));
    EXPECT_FALSE(director->isCountingDownUntilNextWave());
    EXPECT_FLOAT_EQ(director->getNextSpawnTime(), 0.0f);
}

TEST_F(GameDirectorScoringTest, DeathsAreNeverNegative) {
    EXPECT_FALSE(director->setNumberOfDeaths(-1));
    director->incrementNumberOfDeaths();
    director->incrementNumberOfDeaths();
    EXPECT_EQ(director->numberOfDeaths(), 2);
    director->resetNumberOfDeaths();
    EXPECT_EQ(director->numberOfDeaths(), 0);
}

}  // namespace
