/*
 * Drives the director through frames, setters and real touch events, and checks what reaches the
 * objects around it: layer, weapon, sounds, ads, leaderboard and settings. Time passes only in the
 * frames a test runs, so timed effects of a call show after the next frame. A test of launches
 * calls startGame, which begins a countdown, and then stopWaveCountdown, so that the next unpaused
 * frame can launch. Tests that move the shared director to another layer move it back before
 * removing that layer.
 */
#include "director/GameDirector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "game/GameModes.h"
#include "game/Item.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadManager.h"
#include "game/ZombieHeadTypes.h"
#include "game/carnage/MeleeWeapon.h"
#include "ui/LosePopup.h"

namespace {

using engine::EventTouch;
using Morvek::GameDirector;
using Morvek::GameModes;
using Morvek::MeleeWeaponTypes;

// Adds fingers to the fixture. Each touch is kept with a reference of its own, so a test can send
// the same finger through several events and frames.
class GameDirectorTest : public morvek_test::DirectorFixture {
protected:
    void TearDown() override {
        // Gives back the references taken in finger(), one for each touch made.
        for (engine::Touch* touch : touches_) {
            touch->release();
        }
        DirectorFixture::TearDown();
    }

    // A finger through the engine's real event path.
    engine::Touch* finger(int id, float x, float y) {
        engine::Touch* touch = engine::Touch::create();
        // The extra reference keeps the touch alive until TearDown, whatever else lets go of it in
        // between.
        touch->retain();
        touch->setTouchInfo(id, x, y);
        touches_.push_back(touch);
        return touch;
    }
    void send(EventTouch::EventCode code, engine::Touch* touch) {
        // Going through the dispatcher also tests that the director's listener is registered;
        // calling the director's handlers directly would not.
        engine::Director::getInstance()->getEventDispatcher()->dispatchTouch(code, touch);
    }

    std::vector<engine::Touch*> touches_;
};

TEST_F(GameDirectorTest, IsTheRegisteredDirectorAndNeedsATarget) {
    EXPECT_EQ(GameDirector::getInstance(), director_);
    EXPECT_TRUE(director_->isInitialised());
    EXPECT_EQ(director_->getTarget(), layer_);
    // Without a target there is no director, and the failed attempt must not replace the
    // registered one.
    EXPECT_EQ(GameDirector::create(nullptr), nullptr);
    EXPECT_EQ(GameDirector::getInstance(), director_);
}

TEST_F(GameDirectorTest, BuildsItsObjectsIntoTheTargetAtTheirDepths) {
    ASSERT_NE(director_->getRegularBackground(), nullptr);
    ASSERT_NE(director_->getWaveZBackground(), nullptr);
    EXPECT_EQ(director_->getRegularBackground()->getParent(), layer_);
    EXPECT_EQ(director_->getWaveZBackground()->getParent(), layer_);
    EXPECT_EQ(director_->getRegularBackground()->getLocalZOrder(), 0);
    // Both backgrounds show until a mode is chosen; the Wave Z one is drawn on top.
    const auto& children = layer_->getChildren();
    // The place in the child list decides which of the siblings is drawn later. The parent checks
    // above ensure that both searches find their node, so comparing the two iterators is
    // meaningful.
    const auto regular = std::find(children.begin(), children.end(),
                                   static_cast<engine::Node*>(director_->getRegularBackground()));
    const auto waveZ = std::find(children.begin(), children.end(),
                                 static_cast<engine::Node*>(director_->getWaveZBackground()));
    EXPECT_LT(regular, waveZ);
    EXPECT_TRUE(director_->getRegularBackground()->isVisible());
    EXPECT_TRUE(director_->getWaveZBackground()->isVisible());
    ASSERT_NE(director_->getMusicManager(), nullptr);
    ASSERT_NE(director_->getCollisionSystem(), nullptr);
    EXPECT_NE(director_->getTouchListener(), nullptr);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->hasEventListener(
        director_->getTouchListener()));
}

TEST_F(GameDirectorTest, BackgroundsCoverTheScreenWidth) {
    // The backgrounds are wider than 1024 points: shown at scale 1 and cropped.
    director_->updateLayout();
    engine::Sprite* background = director_->getRegularBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->getScale(), 1.0f);
    // The middle of a 1024 by 768 layer.
    EXPECT_FLOAT_EQ(background->getPositionX(), 512.0f);
    EXPECT_FLOAT_EQ(background->getPositionY(), 384.0f);
    // On a wider layer they are stretched to its width.
    layer_->setContentSize(engine::Size(background->getContentSize().width * 2.0f, 768.0f));
    // The layout is worked out on request, so it is asked for again after the size change. The
    // layer is now twice as wide as the picture, which makes the scale 2w / w = 2.
    director_->updateLayout();
    EXPECT_FLOAT_EQ(background->getScale(), 2.0f);
}

TEST_F(GameDirectorTest, AnInterstitialOnScreenStopsEverythingSoundIncluded) {
    ASSERT_TRUE(director_->startGame(0));
    ASSERT_GT(audioManager_->numberOfActiveSounds(), 0) << "the countdown sound plays";
    const int sounds = audioManager_->numberOfActiveSounds();

    ads_.visible = true;
    // Ten seconds would be more than enough to run out the three second countdown and start
    // launching, so unchanged values prove that the frames did nothing.
    frames(10, 1.0f);
    EXPECT_TRUE(director_->isCountingDownUntilNextWave());
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 3.0f);
    EXPECT_EQ(director_->getRemainingSpawns(), 15);
    EXPECT_EQ(audioManager_->numberOfActiveSounds(), sounds) << "no sound was retired";

    // Gone again: the game goes on by itself.
    ads_.visible = false;
    frame(0.5f);
    // The countdown goes on from where it stood, 3.0 - 0.5 = 2.5; the ten seconds behind the ad
    // are not caught up.
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 2.5f);
    // Paused, so no launch starts a new sound: the countdown sound runs out in the next frames.
    director_->setPaused(true);
    frames(5, 1.0f);
    EXPECT_LT(audioManager_->numberOfActiveSounds(), sounds);
}

TEST_F(GameDirectorTest, WhilePausedNothingSpawns) {
    ASSERT_TRUE(director_->startGame(0));
    // Ends the countdown, so that the pause is the one thing left holding the launches back.
    director_->stopWaveCountdown();
    director_->setPaused(true);
    frames(300);
    EXPECT_EQ(director_->getRemainingSpawns(), 15);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_GROAN_SOUND_GROUP_NAME), 0);
    director_->setPaused(false);
    frame();
    // The first launch waits for no interval: a single unpaused frame takes the count from 15 to
    // 14, with one groan for the one head.
    EXPECT_EQ(director_->getRemainingSpawns(), 14);
    EXPECT_EQ(timesPlayedFromGroup(GameDirector::ZOMBIE_GROAN_SOUND_GROUP_NAME), 1);
}

TEST_F(GameDirectorTest, SpawnsComeAtTheWavesIntervals) {
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    frame();
    ASSERT_EQ(director_->getRemainingSpawns(), 14);
    // The launch in the frame above has just drawn this wait, so it has to lie within the wave's
    // two limits.
    const float wait = director_->getNextSpawnTime();
    EXPECT_GE(wait, director_->getMinSpawnFrequency());
    EXPECT_LE(wait, director_->getMaxSpawnFrequency());
    // Half of the wait must launch nothing. The second half has a millisecond on top, so that
    // rounding in the two halves cannot leave the timer just short.
    frame(wait * 0.5f);
    EXPECT_EQ(director_->getRemainingSpawns(), 14);
    frame(wait * 0.5f + 0.001f);
    EXPECT_EQ(director_->getRemainingSpawns(), 13);
}

TEST_F(GameDirectorTest, ALostGameIsCountedOnceAndItsHighScoreKept) {
    loseWithScore(12);
    EXPECT_EQ(director_->numberOfDeaths(), 1);
    EXPECT_EQ(settings_->highScore, 12);
    ASSERT_EQ(leaderboards_.submissions.size(), 1u);
    EXPECT_EQ(leaderboards_.submissions[0].first, 12);
    // Each submission pairs the score with the board of its game mode.
    EXPECT_EQ(leaderboards_.submissions[0].second, GameModes::getLeaderboardID(GameModes::Regular));
    // Reads the file back, since the value in memory would not show that the high score was saved.
    const std::string saved = dir_.readFile(Morvek::SettingsManager::defaultSettingsFileName);
    EXPECT_NE(saved.find("12"), std::string::npos) << saved;

    // The lives are still at zero in these frames, so a loss that was not remembered would be
    // counted and submitted again in each of them.
    frames(30);
    EXPECT_EQ(director_->numberOfDeaths(), 1);
    EXPECT_EQ(leaderboards_.submissions.size(), 1u);

    // A lower score later is neither stored nor submitted.
    loseWithScore(5);
    EXPECT_EQ(director_->numberOfDeaths(), 2);
    EXPECT_EQ(settings_->highScore, 12);
    EXPECT_EQ(leaderboards_.submissions.size(), 1u);
}

TEST_F(GameDirectorTest, AnInterstitialFollowsEverySecondLostGame) {
    // The total of ads shown after each lost game, which is the number of deaths halved and
    // rounded down: 1 gives 0, 2 and 3 give 1, 4 and 5 give 2, and 6 gives 3.
    const int adsAfterGame[] = {0, 1, 1, 2, 2, 3};
    for (int game = 0; game < 6; ++game) {
        SCOPED_TRACE("lost game " + std::to_string(game + 1));
        loseWithScore(game);
        EXPECT_EQ(director_->numberOfDeaths(), game + 1);
        EXPECT_EQ(ads_.shown, adsAfterGame[game]);
    }
}

TEST_F(GameDirectorTest, OneFingerAtATimeDrivesPlay) {
    engine::Touch* first = finger(1, 100.0f, 100.0f);
    // Far from the first finger and with another ID: the director tells fingers apart by the ID.
    engine::Touch* second = finger(2, 900.0f, 600.0f);
    send(EventTouch::EventCode::BEGAN, first);
    EXPECT_EQ(director_->getActiveTouchID(), 1);
    send(EventTouch::EventCode::BEGAN, second);
    send(EventTouch::EventCode::MOVED, second);
    EXPECT_EQ(director_->getActiveTouchID(), 1) << "a second finger is ignored";
    send(EventTouch::EventCode::ENDED, second);
    EXPECT_EQ(director_->getActiveTouchID(), 1) << "its lifting does not end the first";
    send(EventTouch::EventCode::ENDED, first);
    // -1 stands for no finger, which lets the next one that goes down take over.
    EXPECT_EQ(director_->getActiveTouchID(), -1);

    // A cancelled finger ends like a lifted one, and the next finger down takes over.
    send(EventTouch::EventCode::BEGAN, second);
    EXPECT_EQ(director_->getActiveTouchID(), 2);
    send(EventTouch::EventCode::CANCELLED, second);
    EXPECT_EQ(director_->getActiveTouchID(), -1);
    send(EventTouch::EventCode::BEGAN, first);
    EXPECT_EQ(director_->getActiveTouchID(), 1);
}

TEST_F(GameDirectorTest, TheWeaponFollowsTheFirstFingerUntilItLiftsOrIsCancelled) {
    Morvek::MeleeWeapon* weapon = director_->getMeleeWeapon();
    ASSERT_NE(weapon, nullptr);
    engine::Touch* first = finger(1, 100.0f, 100.0f);
    engine::Touch* second = finger(2, 900.0f, 600.0f);
    send(EventTouch::EventCode::BEGAN, first);
    // Moving the touch changes only its own data; the weapon hears of it with the MOVED event sent
    // next.
    first->moveTo(200.0f, 120.0f);
    send(EventTouch::EventCode::MOVED, first);
    ASSERT_TRUE(weapon->isTouching());
    EXPECT_EQ(weapon->getCurrentTouchPosition(), engine::Vec2(200.0f, 120.0f));

    // The second finger would join the two into one long blade across the screen.
    send(EventTouch::EventCode::BEGAN, second);
    second->moveTo(950.0f, 650.0f);
    send(EventTouch::EventCode::MOVED, second);
    EXPECT_EQ(weapon->getCurrentTouchPosition(), engine::Vec2(200.0f, 120.0f));
    // The blade runs from the previous to the current position, here (100, 100) to (200, 120).
    // Both ends are checked, because a stray second finger could spoil either of them.
    EXPECT_EQ(weapon->getPreviousTouchPosition(), engine::Vec2(100.0f, 100.0f));
    send(EventTouch::EventCode::ENDED, second);
    EXPECT_TRUE(weapon->isTouching());

    // A cancel (the window lost focus) leaves no blade cutting.
    send(EventTouch::EventCode::CANCELLED, first);
    EXPECT_FALSE(weapon->isTouching());
}

TEST_F(GameDirectorTest, AFingerDownWhenTheTargetChangesLeavesNoBladeCutting) {
    ASSERT_TRUE(director_->startGame(0));
    Morvek::MeleeWeapon* weapon = director_->getMeleeWeapon();
    ASSERT_NE(weapon, nullptr);
    // A long stroke across the middle of the screen in a running game, so the weapon holds a real
    // cutting segment when the target changes.
    engine::Touch* old = finger(1, 300.0f, 384.0f);
    send(EventTouch::EventCode::BEGAN, old);
    old->moveTo(700.0f, 384.0f);
    send(EventTouch::EventCode::MOVED, old);
    ASSERT_TRUE(weapon->isTouching());

    engine::Layer* other = engine::Layer::create();
    scene()->addChild(other);
    // The change of target has to end the stroke itself, both in the weapon and in the director's
    // record of the active finger. If the old ID stayed, the next finger would be ignored as a
    // second one.
    director_->setTarget(other);
    // That finger never ends on the new target: its segment would cut every frame from now on.
    EXPECT_FALSE(weapon->isTouching());
    EXPECT_EQ(director_->getActiveTouchID(), -1);

    // The next finger drives the blade again.
    engine::Touch* next = finger(2, 100.0f, 100.0f);
    send(EventTouch::EventCode::BEGAN, next);
    EXPECT_TRUE(weapon->isTouching());
    EXPECT_EQ(director_->getActiveTouchID(), 2);
    send(EventTouch::EventCode::ENDED, next);
    // The director's objects now sit on the other layer, so they are moved back before it is
    // removed.
    director_->setTarget(layer_);
    other->removeFromParent();
}

TEST_F(GameDirectorTest, AWeaponChangeSetsTheMaximaAndRefillsOnlyTheBombs) {
    Morvek::MeleeWeapon* weapon = director_->getMeleeWeapon();
    ASSERT_NE(weapon, nullptr);
    ASSERT_TRUE(director_->setLives(2));
    ASSERT_TRUE(weapon->setType(MeleeWeaponTypes::ScimitarOfLife));  // one extra heart, 4 bombs
    // The three standard lives plus the extra heart. The lives themselves stay at 2, so changing
    // weapons is no way to heal.
    EXPECT_EQ(director_->maxNumberOfLives(), 4);
    EXPECT_EQ(director_->numberOfLives(), 2);
    EXPECT_EQ(director_->maxBombCount(), 4);
    EXPECT_EQ(director_->bombCount(), 4);
    ASSERT_TRUE(director_->removeBomb());
    ASSERT_TRUE(weapon->setType(MeleeWeaponTypes::HiTechSword));  // 3 bombs
    // The extra heart goes with the weapon that gave it. The 2 lives are below the lower maximum
    // and are not touched.
    EXPECT_EQ(director_->maxNumberOfLives(), 3);
    EXPECT_EQ(director_->bombCount(), 3);
    ASSERT_TRUE(weapon->setType(MeleeWeaponTypes::Dagger));
    // The Dagger's maximum is 0, so the 3 charges of the sword are lost.
    EXPECT_EQ(director_->bombCount(), 0);
}

TEST_F(GameDirectorTest, AwardsAreMultipliedByTheWeapon) {
    ASSERT_TRUE(director_->getMeleeWeapon()->setType(MeleeWeaponTypes::BattleAxe));  // × 2
    ASSERT_TRUE(director_->setScore(3));
    ASSERT_TRUE(director_->addScore(1));
    // The score set by hand is stored as it is and only the added point is doubled: 3 + 1 × 2 = 5.
    EXPECT_EQ(director_->getScore(), 5);
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->incrementCurrentWave());
    EXPECT_EQ(director_->getScore(), 10) << "the wave bonus is multiplied too";
}

TEST_F(GameDirectorTest, ALockedOrUnknownStoredWeaponFallsBackToTheDagger) {
    // One stored weapon and what must come of it. The unlocked flag is applied to the Battle Axe
    // in every row, so the Scimitar is equipped although its row says false.
    struct Case {
        int stored;
        bool unlocked;
        int equipped;
    };
    const Case cases[] = {
        {MeleeWeaponTypes::BattleAxe, false, MeleeWeaponTypes::Dagger},
        {MeleeWeaponTypes::BattleAxe, true, MeleeWeaponTypes::BattleAxe},
        {99, false, Morvek::SettingsManager::defaultEquippedWeapon},
        {MeleeWeaponTypes::ScimitarOfLife, false, MeleeWeaponTypes::ScimitarOfLife},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        items_->getItem("Battle Axe")->setObtained(c.unlocked);
        // Has to be set before the second director is created, because that is when the stored
        // weapon is read and checked.
        settings_->equippedWeapon = c.stored;
        engine::Layer* other = engine::Layer::create();
        scene()->addChild(other);
        GameDirector* second = GameDirector::create(other);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(second->getMeleeWeapon(), nullptr);
        EXPECT_EQ(second->getMeleeWeapon()->getType(), c.equipped);
        // The weapon that was really equipped is written back, so a refused one does not stay in
        // the settings.
        EXPECT_EQ(settings_->equippedWeapon, c.equipped);
        other->removeFromParent();
        // Lets this row's director go before the next row creates another.
        engine::AutoreleasePool::getInstance()->clear();
    }
}

TEST_F(GameDirectorTest, ANewTargetTakesTheObjectsAndTheTouches) {
    engine::Layer* other = engine::Layer::create();
    scene()->addChild(other);
    director_->setTarget(other);
    EXPECT_EQ(director_->getTarget(), other);
    EXPECT_EQ(director_->getRegularBackground()->getParent(), other);
    // Nothing may stay behind: an object left on the old layer would no longer be where the
    // director draws and handles it.
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->hasEventListener(
        director_->getTouchListener()));
    director_->setTarget(layer_);
    other->removeFromParent();
    EXPECT_EQ(director_->getRegularBackground()->getParent(), layer_);
}

TEST_F(GameDirectorTest, ADirectorThatGoesTakesItsObjectsOutOfALayerThatStays) {
    // The pause button calls the director back, the menu, popups and weapon hold it as their
    // listener: none of them may stay behind on a layer that outlives it.
    engine::Layer* other = engine::Layer::create();
    scene()->addChild(other);
    GameDirector* second = GameDirector::create(other);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second->getZombieHeadManager(), nullptr);
    // An active head puts an object from the pools on the layer as well, beside those built with
    // the director.
    second->getZombieHeadManager()->activateZombieHead(Morvek::ZombieHeadTypes::Clown, 0);
    ASSERT_GT(other->getChildrenCount(), 0u);
    engine::AutoreleasePool::getInstance()->clear();  // the director goes, the layer stays
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // The second director's end must not clear or change the registration of the one still in use.
    EXPECT_EQ(GameDirector::getInstance(), director_);
    // Runs the engine over the emptied layer, where a leftover object calling its dead director
    // would show up.
    frames(2);
    other->removeFromParent();
}

TEST_F(GameDirectorTest, PopupDismissalsOtherThanThePausePopupKeepThePause) {
    ASSERT_TRUE(director_->startGame(0));
    director_->pauseButtonPressed();
    EXPECT_TRUE(director_->isPaused());
    EXPECT_EQ(timesPlayed(GameDirector::MENU_BUTTON_SOUND_FILE_NAME), 1);
    // Neither a null pointer nor a node that is no popup may count as the pause popup, whose
    // dismissal is the one that resumes play.
    director_->popupDismissed(nullptr);
    director_->popupDismissed(layer_);
    EXPECT_TRUE(director_->isPaused());
}

}  // namespace
