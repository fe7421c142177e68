// The director with every piece of play: real heads, weapon, pools and collision.

#include <gtest/gtest.h>

#include <string>

#include "DirectorFixture.h"
#include "alloc/AllocationCounter.h"
#include "director/GameDirector.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SoundGroup.h"
#include "game/CollisionSystem.h"
#include "game/GameModes.h"
#include "game/SettingsManager.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/ZombieHeadTypes.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/ExplosionTypes.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/PausePopup.h"

namespace {

using Morvek::GameDirector;
using Morvek::MeleeWeaponTypes;
using Morvek::ZombieHead;
using Morvek::ZombieHeadTypes;

class GameDirectorPlayTest : public morvek_test::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        heads_ = director_->getZombieHeadManager();
        ASSERT_NE(heads_, nullptr);
        ASSERT_NE(director_->getMeleeWeapon(), nullptr);
        // The splash screen's head is out of the way: each test places its own heads.
        heads_->clearActiveZombieHeads();
    }

    // A head of the type held still in the middle of the screen, as the only active head.
    ZombieHead* place(ZombieHeadTypes::ZombieHeadType type, bool bucket = false) {
        ZombieHead* head = heads_->activateZombieHead(type, 0);
        head->setBucketVisible(bucket);
        head->resetHitPoints();
        heads_->updateThreat();
        head->setPosition(512.0f, 384.0f);
        head->setVelocity(0.0f, 0.0f);
        head->setEnteredScene(true);
        return head;
    }

    // One new blade contact with the head, as the collision pass makes it.
    bool contact(ZombieHead* head) {
        head->setColliding(true);
        const bool gone = director_->sliceZombieHead(head);
        head->setColliding(false);
        return gone;
    }

    // Every sound file is looked up once, as a long game does (the audio manager remembers).
    void lookUpEverySound() {
        for (int g = 0; g < audioManager_->numberOfSoundGroups(); ++g) {
            SoundGroup* group = audioManager_->getSoundGroup(g);
            for (int i = 0; i < group->numberOfSounds(); ++i) {
                audioManager_->playSound(group->getSoundFileName(i));
            }
        }
        audioManager_->stopAllSounds();
    }

    // Plays, slicing every head the moment it is launched (bombs fizzle on the charges given).
    void slashEverything() {
        while (heads_->numberOfActiveZombieHeads() > 0) {
            contact(heads_->getActiveZombieHead(0));
        }
    }

    Morvek::ZombieHeadManager* heads_ = nullptr;
};

TEST_F(GameDirectorPlayTest, WaveZeroIsCompleteAfterFifteenLaunches) {
    ASSERT_TRUE(director_->startGame(0));
    ASSERT_TRUE(director_->setMaxBombCount(100));
    director_->resetBombCount();
    int launches = 0;
    const bool completed = runUntil(
        [&] {
            const int before = heads_->numberOfActiveZombieHeads();
            launches += before;
            slashEverything();
            return director_->isWaveCompletedDisplayed();
        },
        120.0f);
    ASSERT_TRUE(completed);
    EXPECT_EQ(launches, 15);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_GROAN_SOUND_GROUP_NAME), 15);
    EXPECT_EQ(director_->getCurrentWave(), 1);
    EXPECT_STREQ(director_->getNotificationText(), "LEVEL 0 COMPLETED!");
    EXPECT_GT(director_->getGibManager()->numberOfActiveGibs(), 0) << "the completion burst";

    // Then the countdown, and wave 1 with its 19 launches.
    EXPECT_TRUE(runUntil([&] { return director_->isCountingDownUntilNextWave(); }, 3.1f));
    EXPECT_TRUE(runUntil([&] { return !director_->isCountingDownUntilNextWave(); }, 3.1f));
    EXPECT_EQ(director_->getRemainingSpawns(), 19);
    EXPECT_TRUE(runUntil([&] { return director_->getRemainingSpawns() == 18; }, 2.0f));
}

TEST_F(GameDirectorPlayTest, EachKindOfHeadHasItsOwnSlice) {
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();

    // A zombie face bursts, splats and scores one point.
    ASSERT_TRUE(contact(place(ZombieHeadTypes::Clown)));
    EXPECT_EQ(director_->getScore(), 1);
    EXPECT_EQ(heads_->numberOfActiveZombieHeads(), 0);
    EXPECT_EQ(director_->getBloodSplatterManager()->numberOfActiveBloodSplats(), 1);
    EXPECT_GT(director_->getGibManager()->numberOfActiveGibs(), 0);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_DEATH_SOUND_GROUP_NAME), 1);
    EXPECT_EQ(timesPlayedFromGroup("Dagger Hit Sounds"), 1);

    // Ribs give a life back, never above the maximum, and score.
    ASSERT_TRUE(director_->setLives(2));
    ASSERT_TRUE(contact(place(ZombieHeadTypes::Ribs)));
    EXPECT_EQ(director_->numberOfLives(), 3);
    ASSERT_TRUE(contact(place(ZombieHeadTypes::Ribs)));
    EXPECT_EQ(director_->numberOfLives(), 3);
    EXPECT_EQ(director_->getScore(), 3);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_CHEST_SOUND_GROUP_NAME), 2);

    // A bucket takes the first contact; holding the blade on the head does nothing more, a new
    // contact kills it.
    ZombieHead* bucketHead = place(ZombieHeadTypes::Brain, true);
    EXPECT_EQ(director_->getThreat(), 3);
    bucketHead->setColliding(true);
    EXPECT_FALSE(director_->sliceZombieHead(bucketHead));
    EXPECT_FALSE(bucketHead->isBucketVisible());
    EXPECT_EQ(director_->getThreat(), 1);
    EXPECT_EQ(director_->getScore(), 4);
    EXPECT_FALSE(director_->sliceZombieHead(bucketHead)) << "the same contact, held";
    EXPECT_EQ(director_->getScore(), 4);
    bucketHead->setColliding(false);
    EXPECT_TRUE(contact(bucketHead));
    EXPECT_EQ(director_->getScore(), 5);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_BUCKET_SOUND_GROUP_NAME), 1);

    EXPECT_FALSE(director_->sliceZombieHead(5)) << "no head at that index";
    EXPECT_FALSE(director_->sliceZombieHead(static_cast<ZombieHead*>(nullptr)));

    // A reset clears the play field but leaves the splats to fade by themselves.
    place(ZombieHeadTypes::Rocker);
    director_->reset();
    EXPECT_EQ(heads_->numberOfActiveZombieHeads(), 0);
    EXPECT_EQ(director_->getGibManager()->numberOfActiveGibs(), 0);
    EXPECT_EQ(director_->getBloodSplatterManager()->numberOfActiveBloodSplats(), 2);
}

TEST_F(GameDirectorPlayTest, ABombFizzlesOnAChargeAndOtherwiseTakesEveryLife) {
    ASSERT_TRUE(director_->getMeleeWeapon()->setType(MeleeWeaponTypes::ScimitarOfLife));
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setBombCount(1));
    ASSERT_TRUE(director_->setLives(4));

    ASSERT_TRUE(contact(place(ZombieHeadTypes::Bomb)));
    EXPECT_EQ(director_->bombCount(), 0);
    EXPECT_EQ(director_->numberOfLives(), 4);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::FIZZLE_SOUND_GROUP_NAME), 1);
    EXPECT_EQ(director_->getScore(), 0) << "a bomb scores nothing";

    ASSERT_TRUE(contact(place(ZombieHeadTypes::Bomb)));
    EXPECT_EQ(director_->numberOfLives(), 0);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::EXPLOSION_SOUND_GROUP_NAME), 1);
    EXPECT_EQ(director_->getExplosionManager()->numberOfActiveExplosions(), 2);
}

TEST_F(GameDirectorPlayTest, LosingWaitsForTheLastExplosionAndCountsTheDeathOnce) {
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setScore(8));
    ASSERT_TRUE(contact(place(ZombieHeadTypes::Bomb)));
    ASSERT_EQ(director_->numberOfLives(), 0);

    frame();
    EXPECT_FALSE(director_->isPaused()) << "the explosion plays out first";
    EXPECT_EQ(director_->numberOfDeaths(), 0);
    EXPECT_EQ(settings_->highScore, 8) << "the high score is kept at once";

    // A ribs head sliced meanwhile gives a life back, but the game is lost all the same.
    ASSERT_TRUE(contact(place(ZombieHeadTypes::Ribs)));
    ASSERT_TRUE(runUntil([&] { return director_->isPaused(); }, 10.0f));
    EXPECT_EQ(director_->getExplosionManager()->numberOfActiveExplosions(), 0);
    EXPECT_EQ(director_->numberOfDeaths(), 1);
    EXPECT_EQ(heads_->numberOfActiveZombieHeads(), 0);
    EXPECT_EQ(director_->getGibManager()->numberOfActiveGibs(), 0);
    EXPECT_EQ(director_->getBloodSplatterManager()->numberOfActiveBloodSplats(), 0);
    EXPECT_EQ(settings_->highScore, 9);
    frames(60);
    EXPECT_EQ(director_->numberOfDeaths(), 1);
}

TEST_F(GameDirectorPlayTest, ABombThatEndsTheGameDoesNotCompleteTheWave) {
    // The bomb is the last head of the last regular wave: completing the wave now would give the
    // bonus, a checkpoint and a drop to a lost game, and entering Wave Z would wipe its score.
    ASSERT_TRUE(director_->startGame(0));
    ASSERT_TRUE(director_->setCurrentWave(20, false));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setRemainingSpawns(0));
    ASSERT_TRUE(director_->setBombCount(0));
    ASSERT_TRUE(director_->setScore(10));
    const int checkpoint = director_->getCheckpointWave();
    leaderboards_.submissions.clear();

    ASSERT_TRUE(contact(place(ZombieHeadTypes::Bomb)));
    ASSERT_EQ(director_->numberOfLives(), 0);
    ASSERT_EQ(heads_->numberOfActiveZombieHeads(), 0);
    ASSERT_TRUE(runUntil([&] { return director_->isPaused(); }, 10.0f));

    ASSERT_NE(director_->getLosePopup(), nullptr);
    EXPECT_TRUE(director_->getLosePopup()->isVisible());
    EXPECT_EQ(director_->getLosePopup()->getScore(), 10);
    EXPECT_EQ(director_->getScore(), 10);
    EXPECT_EQ(director_->getCurrentWave(), 20);
    EXPECT_EQ(director_->getCheckpointWave(), checkpoint);
    EXPECT_EQ(director_->getGameMode(), Morvek::GameModes::Regular);
    EXPECT_FALSE(director_->isWaveCompletedDisplayed());
    EXPECT_EQ(timesPlayed(GameDirector::WAVE_COMPLETE_SOUND_FILE_NAME), 0);
    ASSERT_EQ(leaderboards_.submissions.size(), 1u) << "only the new high score";
    EXPECT_EQ(leaderboards_.submissions[0].first, 10);
    EXPECT_EQ(director_->numberOfDeaths(), 1);
}

TEST_F(GameDirectorPlayTest, AMissedHeadCostsALifeAndAMissedBombNone) {
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setRemainingSpawns(1000));
    ZombieHead* face = place(ZombieHeadTypes::Rocker);
    face->setPosition(512.0f, -200.0f);
    ZombieHead* bomb = place(ZombieHeadTypes::Bomb);
    bomb->setPosition(300.0f, -200.0f);
    director_->setPaused(true);  // nothing new is launched meanwhile
    frame();
    EXPECT_EQ(director_->numberOfLives(), 3) << "misses count only in play";
    director_->setPaused(false);
    frame();
    EXPECT_EQ(director_->numberOfLives(), 2);
    EXPECT_EQ(director_->numberOfMissedZombieHeads(), 1);
}

TEST_F(GameDirectorPlayTest, InTheMenuHeadsFlyAndBurstButScoreNothing) {
    ASSERT_TRUE(director_->isPaused());
    ASSERT_TRUE(director_->isMenuVisible());
    ZombieHead* head = place(ZombieHeadTypes::Clown);
    head->setVelocity(100.0f, 0.0f);
    frame(0.1f);
    EXPECT_NEAR(head->getPositionX(), 522.0f, 0.01f) << "the pools run while paused";

    // Sliced in the menu: the head bursts, but no point and no life are won.
    ASSERT_TRUE(director_->setLives(2));
    EXPECT_TRUE(contact(head));
    EXPECT_FALSE(heads_->hasActiveZombieHead(head));
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_DEATH_SOUND_GROUP_NAME), 1);
    EXPECT_TRUE(contact(place(ZombieHeadTypes::Ribs)));
    EXPECT_EQ(director_->numberOfLives(), 2);
    EXPECT_EQ(director_->getScore(), 0);

    frames(120);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_GROAN_SOUND_GROUP_NAME), 0)
        << "nothing is launched in the menu";
}

TEST_F(GameDirectorPlayTest, WhileThePausePopupShowsTheWeaponUpdatesAndNoHeadMoves) {
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ZombieHead* head = place(ZombieHeadTypes::Clown);
    head->setVelocity(100.0f, 0.0f);
    director_->pauseButtonPressed();
    ASSERT_NE(director_->getPausePopup(), nullptr);
    ASSERT_TRUE(director_->getPausePopup()->isVisible());
    ASSERT_TRUE(director_->isPaused());

    Morvek::MeleeWeapon* weapon = director_->getMeleeWeapon();
    weapon->handleTouchBegan(engine::Vec2(300.0f, 200.0f));
    frames(30);
    EXPECT_EQ(weapon->getPosition(), engine::Vec2(300.0f, 200.0f)) << "the weapon updated";
    EXPECT_FLOAT_EQ(head->getPositionX(), 512.0f) << "no head moved";
    EXPECT_FLOAT_EQ(director_->getNextSpawnTime(), 0.0f);

    // Resuming: the popup's dismissal unpauses and play goes on.
    director_->getPausePopup()->setVisible(false);
    director_->popupDismissed(director_->getPausePopup());
    EXPECT_FALSE(director_->isPaused());
    frame(0.1f);
    EXPECT_NEAR(head->getPositionX(), 522.0f, 0.01f);
}

TEST_F(GameDirectorPlayTest, ALostGameShowsTheLosePopupWithTheScoreOnce) {
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setScore(6));
    ASSERT_TRUE(director_->setLives(0));
    frame();
    Morvek::LosePopup* popup = director_->getLosePopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(director_->numberOfDeaths(), 1);
    // Dismissing the lose popup keeps the game paused (its buttons go on from there).
    director_->popupDismissed(popup);
    EXPECT_TRUE(director_->isPaused());
    frames(10);
    EXPECT_EQ(director_->numberOfDeaths(), 1);
}

TEST_F(GameDirectorPlayTest, ASlowingWeaponSlowsTheHeadsButNotTheBlade) {
    ASSERT_TRUE(director_->getMeleeWeapon()->setType(MeleeWeaponTypes::IceBlade));  // × 0.5
    ZombieHead* head = place(ZombieHeadTypes::Clown);
    head->setVelocity(100.0f, 0.0f);
    frame(0.1f);
    EXPECT_NEAR(head->getPositionX(), 517.0f, 0.01f);
}

TEST_F(GameDirectorPlayTest, TheCollisionPassSlicesHeadsUnderTheBlade) {
    // In the menu (paused) the collision pass runs and nothing else is launched.
    ZombieHead* head = place(ZombieHeadTypes::ShrunkenHead);
    head->setStatic(true);
    Morvek::MeleeWeapon* weapon = director_->getMeleeWeapon();
    weapon->handleTouchBegan(engine::Vec2(400.0f, 384.0f));
    weapon->handleTouchMoved(engine::Vec2(620.0f, 384.0f));
    frame();
    EXPECT_FALSE(heads_->hasActiveZombieHead(head));
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_DEATH_SOUND_GROUP_NAME), 1);

    // A blade far from the head touches nothing.
    ZombieHead* other = place(ZombieHeadTypes::ShrunkenHead);
    other->setStatic(true);
    weapon->handleTouchMoved(engine::Vec2(100.0f, 700.0f));
    weapon->handleTouchMoved(engine::Vec2(150.0f, 700.0f));
    frame();
    EXPECT_TRUE(heads_->hasActiveZombieHead(other));
    EXPECT_FALSE(other->isColliding());
}

TEST_F(GameDirectorPlayTest, SteadyPlayAllocatesNothing) {
    // The hardest wave: launches every fraction of a second, buckets and bombs among them, every
    // head slashed as it rises (bombs fizzle on the charges), sounds playing and retiring.
    // The silent engine: the recording one logs (and so allocates) every call.
    engine::ScopedAudioEngine silent{nullptr};
    lookUpEverySound();
    // Every explosion of the pool has played each kind once (an animation is built at its first
    // play).
    for (int type : {Morvek::ExplosionTypes::Explosion, Morvek::ExplosionTypes::Fizzle}) {
        for (int i = 0; i < GameDirector::NUMBER_OF_PRELOADED_EXPLOSIONS; ++i) {
            director_->getExplosionManager()->spawnExplosion(
                static_cast<Morvek::ExplosionTypes::ExplosionType>(type), engine::Vec2(500, 400),
                engine::Vec2());
        }
        frames(120);
    }
    ASSERT_TRUE(director_->startGame(20));
    director_->stopWaveCountdown();
    // The wave does not end meanwhile: its completion changes the labels' texts.
    ASSERT_TRUE(director_->setRemainingSpawns(100000));
    ASSERT_TRUE(director_->setMaxBombCount(1000));
    director_->resetBombCount();
    auto play = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            frame();
            if (heads_->numberOfActiveZombieHeads() > 0 &&
                heads_->getActiveZombieHead(0)->getPositionY() > 300.0f) {
                contact(heads_->getActiveZombieHead(0));
            }
        }
    };
    // Warm-up: the pools, the spare sounds (whose name buffers grow as they are reused for
    // longer names) and the label texts reach their sizes.
    play(40.0f);
    const int spawnsBefore = director_->getRemainingSpawns();
    const std::size_t allocations = morvek_test::countAllocations([&] { play(4.0f); });
    EXPECT_LT(director_->getRemainingSpawns(), spawnsBefore) << "play went on";
    EXPECT_EQ(allocations, 0u);
}

TEST_F(GameDirectorPlayTest, ACountdownAfterTheFirstAllocatesNothing) {
    engine::ScopedAudioEngine silent{nullptr};
    lookUpEverySound();
    ASSERT_TRUE(director_->startGame(0));
    director_->setPaused(true);
    frames(10);
    director_->setPaused(false);
    frames(4 * 60);  // the first countdown builds the texts' buffers
    ASSERT_FALSE(director_->isCountingDownUntilNextWave());
    director_->setPaused(true);
    director_->restartFromCheckpoint();
    ASSERT_TRUE(director_->isCountingDownUntilNextWave());
    const std::size_t allocations = morvek_test::countAllocations([&] {
        while (director_->isCountingDownUntilNextWave()) {
            frame();
        }
    });
    EXPECT_EQ(allocations, 0u);
}

}  // namespace
