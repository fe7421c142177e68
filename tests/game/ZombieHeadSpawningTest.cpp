// Spawning as the director runs it, frame by frame: what kinds of head come out of the pool.
#include <gtest/gtest.h>

#include "PlayFieldFixture.h"
#include "director/GameDirector.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"

namespace {

using Morvek::GameDirector;
using Morvek::ZombieHead;
using Morvek::ZombieHeadManager;

class ZombieHeadSpawningTest : public morvek_test::PlayFieldFixture {
protected:
    struct Kinds {
        int spawns = 0;
        int ribs = 0;
        int bombs = 0;
        int buckets = 0;
    };

    // Plays `spawns` launches at the wave with the lives held at `lives` before every frame.
    // Heads are taken off the field after each frame, so none is ever missed and the spawner
    // never waits for the threat to drop.
    Kinds play(GameDirector* director, int wave, int lives, int spawns) {
        Kinds kinds;
        ZombieHeadManager* heads = director->getZombieHeadManager();
        EXPECT_TRUE(director->startGame(wave));
        for (int frame = 0; frame < 100000 && kinds.spawns < spawns; ++frame) {
            director->setLives(lives);
            const int before = heads->numberOfActiveZombieHeads();
            director->update(0.05f);
            if (heads->numberOfActiveZombieHeads() > before) {
                const ZombieHead* head = heads->getActiveZombieHead(before);
                ++kinds.spawns;
                kinds.ribs += head->isZombieRibs() ? 1 : 0;
                kinds.bombs += head->isBomb() ? 1 : 0;
                kinds.buckets += head->isBucketVisible() ? 1 : 0;
            }
            heads->clearActiveZombieHeads();
        }
        return kinds;
    }
};

TEST_F(ZombieHeadSpawningTest, RibsComeOnlyWhileALifeIsMissing) {
    GameDirector* director = startDirector(12);
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->getZombieHeadManager(), nullptr);
    const int wave = director->numberOfWaves() + 1;  // endless, and the richest in ribs (5 %)
    const int max = director->maxNumberOfLives();

    const Kinds full = play(director, wave, max, 400);
    ASSERT_EQ(full.spawns, 400);
    EXPECT_EQ(full.ribs, 0);
    EXPECT_NEAR(full.bombs, 100, 30);  // 25 % bombs from wave 20 on

    const Kinds missing = play(director, wave, max - 1, 400);
    ASSERT_EQ(missing.spawns, 400);
    EXPECT_NEAR(missing.ribs, 20, 12);
    EXPECT_NEAR(missing.bombs, 100, 30);
}

TEST_F(ZombieHeadSpawningTest, BombsAndBucketsGrowFromTheFirstWaveToTheLast) {
    GameDirector* director = startDirector(13);
    ASSERT_NE(director, nullptr);
    ASSERT_NE(director->getZombieHeadManager(), nullptr);
    const int max = director->maxNumberOfLives();
    // A regular wave has a fixed number of spawns; play it through several times.
    auto playRounds = [&](int wave, int rounds) {
        Kinds all;
        for (int round = 0; round < rounds; ++round) {
            const Kinds one = play(director, wave, max, director->numberOfSpawnsForWave(wave));
            all.spawns += one.spawns;
            all.bombs += one.bombs;
            all.buckets += one.buckets;
        }
        return all;
    };
    const Kinds first = playRounds(0, 20);
    const Kinds last = playRounds(20, 4);
    ASSERT_EQ(first.spawns, 20 * 15);
    ASSERT_EQ(last.spawns, 4 * 95);
    // Wave 0: 2.5 % bombs and 5 % of the faces in buckets; wave 20: 25 % and 25 %.
    EXPECT_NEAR(first.bombs / double(first.spawns), 0.025, 0.02);
    EXPECT_NEAR(first.buckets / double(first.spawns - first.bombs), 0.05, 0.03);
    EXPECT_NEAR(last.bombs / double(last.spawns), 0.25, 0.06);
    EXPECT_NEAR(last.buckets / double(last.spawns - last.bombs), 0.25, 0.06);
}

}  // namespace
