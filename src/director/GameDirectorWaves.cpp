// The waves: their schedule, the current wave and its checkpoint, the completion and countdown
// phases between waves, the end-of-wave drop and the game modes.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "director/GameDirector.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "game/GameModes.h"
#include "game/Item.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "platform/Leaderboards.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelLabel.h"
#include "ui/SpawnCounter.h"

namespace Morvek {

namespace {

// Counterpart for single files: it plays once, without looping, and does nothing when there is no
// AudioManager.
void playSound(const char* fileName) {
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->playSound(fileName, false);
    }
}

}  // namespace

// --- the schedule -------------------------------------------------------------------------------

int GameDirector::numberOfSpawnsForWave(int wave) const {
    // Wave Z, numbered numberOfWaves_ + 1, falls outside this range and therefore gets a spawn
    // count of 0.
    if (wave < 0 || wave > numberOfWaves_) {
        return 0;
    }
    // Four more spawns a wave on top of 15: wave 0 has 15, wave 10 has 55.
    return static_cast<int>(static_cast<float>(wave) * 4.0f) + 15;
}

float GameDirector::minSpawnFrequencyForWave(int wave) const {
    if (wave < 0) {
        return 0.0f;
    }
    // Runs from 0 at wave 0 to 1 at the last regular wave and stays at 1 for Wave Z. The division
    // relies on setNumberOfWaves refusing zero.
    const float progress =
        static_cast<float>(std::min(wave, numberOfWaves_)) / static_cast<float>(numberOfWaves_);
    // The progress is reversed, so the value falls as waves go up: 0.425 at wave 0, 0.1125 at the
    // last regular wave.
    return KelUtilities::lerp(0.1125f, 0.425f, 1.0f - progress);
}

float GameDirector::maxSpawnFrequencyForWave(int wave) const {
    if (wave < 0) {
        return 0.0f;
    }
    const float progress =
        static_cast<float>(std::min(wave, numberOfWaves_)) / static_cast<float>(numberOfWaves_);
    // Falls in the same way from 1.85 to 0.625, which keeps it above the minimum at the same wave.
    return KelUtilities::lerp(0.625f, 1.85f, 1.0f - progress);
}

int GameDirector::getDifficultyLevelForWave(int wave) const {
    if (wave < 0) {
        return 0;
    }
    const float progress =
        static_cast<float>(std::min(wave, numberOfWaves_)) / static_cast<float>(numberOfWaves_);
    // Rises from 7 to 18 and drops the fraction: halfway through the waves, 12.5 becomes 12.
    return static_cast<int>(KelUtilities::lerp(7.0f, 18.0f, progress));
}

int GameDirector::numberOfZombieHeadsForWave(int wave) {
    // Wave 0 gives 10 heads and wave 3 gives 16.
    return wave < 0 ? 0 : (wave + 5) * 2;
}

int GameDirector::numberOfBucketsForWave(int wave) {
    return std::max(wave, 0);
}

int GameDirector::numberOfBombsForWave(int wave) {
    // The first bomb comes at wave 5, then one more with each wave.
    return wave <= 4 ? 0 : wave - 4;
}

// --- setters ------------------------------------------------------------------------------------

bool GameDirector::setNumberOfWaves(int waves) {
    if (waves <= 0) {
        return false;
    }
    numberOfWaves_ = waves;
    return true;
}

bool GameDirector::setDifficulty(int difficulty) {
    if (difficulty <= 0) {
        return false;
    }
    difficulty_ = difficulty;
    return true;
}

bool GameDirector::setMinSpawnFrequency(float seconds) {
    // Written as a negated comparison so that NaN is refused along with negative values; zero is
    // allowed. The three time setters below do the same.
    if (!(seconds >= 0.0f)) {
        return false;
    }
    minSpawnFrequency_ = seconds;
    return true;
}

bool GameDirector::setMaxSpawnFrequency(float seconds) {
    if (!(seconds >= 0.0f)) {
        return false;
    }
    maxSpawnFrequency_ = seconds;
    return true;
}

bool GameDirector::setWaveCompletedDisplayTime(float seconds) {
    if (!(seconds >= 0.0f)) {
        return false;
    }
    waveCompletedDisplayTime_ = seconds;
    return true;
}

bool GameDirector::setWaveCountdownTime(float seconds) {
    if (!(seconds >= 0.0f)) {
        return false;
    }
    waveCountdownTime_ = seconds;
    return true;
}

bool GameDirector::setRemainingSpawns(int spawns) {
    if (spawns < 0) {
        return false;
    }
    remainingSpawns_ = spawns;
    // The counter on screen follows the stored number, so changes should go through this setter.
    if (spawnCounter_ != nullptr) {
        spawnCounter_->setSpawnCount(spawns);
    }
    return true;
}

bool GameDirector::setGameMode(int mode) {
    if (!GameModes::isValid(mode)) {
        return false;
    }
    // An unchanged mode counts as success and leaves the backgrounds as they are.
    if (mode == gameMode_) {
        return true;
    }
    gameMode_ = mode;
    if (regularBackground_ != nullptr) {
        regularBackground_->setVisible(mode == GameModes::Regular);
    }
    if (waveZBackground_ != nullptr) {
        waveZBackground_->setVisible(mode == GameModes::WaveZ);
    }
    return true;
}

// --- waves --------------------------------------------------------------------------------------

bool GameDirector::setCurrentWave(int wave, bool startCountdown) {
    // The lowest wave allowed is the starting wave, the highest is Wave Z at numberOfWaves_ + 1.
    if (wave < startingWave_ || wave > numberOfWaves_ + 1) {
        return false;
    }
    // Kept because the Wave Z test further down must tell a step up from a return to the same
    // wave.
    const int previous = currentWave_;
    currentWave_ = wave;
    // A countdown is not started over a running phase. incrementCurrentWave passes false, since
    // its completion message leads into the countdown by itself.
    if (!waveCompletedDisplayed_ && !countingDown_ && startCountdown) {
        startWaveCountdown();
    }

    // Whatever was set by hand for spawn times, difficulty and remaining spawns is replaced by the
    // schedule of the new wave.
    minSpawnFrequency_ = minSpawnFrequencyForWave(wave);
    maxSpawnFrequency_ = maxSpawnFrequencyForWave(wave);
    setDifficulty(getDifficultyLevelForWave(wave));
    setRemainingSpawns(numberOfSpawnsForWave(wave));

    // Progress: the regular waves reached become starting waves in the menu. Wave Z is not a
    // starting wave of its own (its item unlocks it), and the stored wave never passes the last
    // regular one.
    ItemManager* items = ItemManager::getInstance();
    const int reached = std::min(currentWave_, ItemManager::MAXIMUM_WAVE);
    if (items != nullptr && currentWave_ <= numberOfWaves_ &&
        items->getHighestWaveUnlocked() < reached) {
        items->setHighestWaveUnlocked(reached);
        if (SettingsManager* settings = SettingsManager::getInstance()) {
            // Settings are saved only when the highest wave has actually gone up, not on each wave
            // change.
            settings->save();
        }
    }

    // Only a game coming from a regular wave enters Wave Z. Going back to a Wave Z checkpoint
    // (reset puts the current wave at the starting wave first) is no entry: it would submit the
    // reset score and clear the checkpoint, and the next return would land on the starting wave
    // still in Wave Z.
    if (previous < currentWave_ && currentWave_ > numberOfWaves_ && gameMode_ != GameModes::WaveZ) {
        // Only a run through every regular wave has a regular score worth ranking.
        if (startingWave_ == 0 && GameModes::isValid(gameMode_)) {
            Leaderboards::submitScore(score_, GameModes::getLeaderboardID(gameMode_));
        }
        // The score must be submitted before this point, as resetScore below wipes it.
        setGameMode(GameModes::WaveZ);
        clearCheckpoint();
        resetScore();
    }
    updateWaveLabel();
    return true;
}

bool GameDirector::setStartingWave(int wave) {
    if (wave < 0 || wave > numberOfWaves_ + 1) {
        return false;
    }
    // Set first because setCurrentWave refuses waves below it: moving the start from 5 down to 2
    // would fail otherwise.
    startingWave_ = wave;
    // Starting directly in Wave Z from a regular wave runs the entry branch there, but
    // startingWave_ is no longer 0, so no regular score is submitted.
    setCurrentWave(wave, true);
    // Written after setCurrentWave, which clears the checkpoint when it enters Wave Z.
    checkpointWave_ = currentWave_;
    checkpointScore_ = 0;
    setGameMode(wave > numberOfWaves_ ? GameModes::WaveZ : GameModes::Regular);
    return true;
}

bool GameDirector::incrementCurrentWave() {
    if (currentWave_ > numberOfWaves_) {
        return false;
    }
    // A refused wave leaves before any bonus, checkpoint or drop is given.
    if (!setCurrentWave(currentWave_ + 1, false)) {
        return false;
    }
    // Entering Wave Z restarted the score: no bonus there.
    if (currentWave_ <= numberOfWaves_) {
        // Goes through addScore, so the blade's score multiplier raises the wave bonus as well.
        addScore(POINTS_PER_WAVE);
    }
    // Taken after the bonus, so a return to this checkpoint includes it. For Wave Z this replaces
    // the checkpoint that setCurrentWave has just cleared.
    checkpointWave_ = currentWave_;
    checkpointScore_ = score_;

    ItemManager* items = ItemManager::getInstance();
    if (items != nullptr) {
        float extraChance = 0.0f;
        if (meleeWeapon_ != nullptr) {
            extraChance = meleeWeapon_->getAdditionalDropChance();
        }
        // Obtained at once, so the unlock stands even if the game is lost before it is shown.
        if (Item* item = items->getDropForWave(currentWave_, extraChance, true)) {
            // Held until displayItemDrop shows it and sets the pointer back to null.
            drop_ = item;
            item->setObtained(true);
        }
        if (currentWave_ > numberOfWaves_) {
            if (Item* waveZ = items->getItem(WAVE_Z_ITEM_NAME)) {
                waveZ->setObtained(true);
            }
        }
    }

    // Must come after the drop is chosen, because it calls displayItemDrop, which does nothing
    // while drop_ is null.
    displayWaveCompleted();
    if (target_ != nullptr && gibManager_ != nullptr) {
        const engine::Size& size = target_->getContentSize();
        gibManager_->spawnGibExplosion(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    return true;
}

bool GameDirector::useCheckpoint() {
    const bool waveSet = setCurrentWave(checkpointWave_, true);
    // Restored after the wave, since setCurrentWave can reset the score. It is restored even when
    // the wave is refused; the return value speaks for the wave alone.
    setScore(checkpointScore_);
    return waveSet;
}

void GameDirector::clearCheckpoint() {
    checkpointWave_ = 0;
    checkpointScore_ = 0;
}

// --- phases -------------------------------------------------------------------------------------

bool GameDirector::startWaveCountdown() {
    // A running countdown keeps its remaining time and its sound is not repeated.
    if (countingDown_) {
        return false;
    }
    countingDown_ = true;
    timeUntilNextWave_ = waveCountdownTime_;
    playSound(WAVE_COUNTDOWN_SOUND_FILE_NAME);
    updateNotificationLayout();
    return true;
}

void GameDirector::stopWaveCountdown() {
    countingDown_ = false;
    timeUntilNextWave_ = 0.0f;
}

bool GameDirector::displayWaveCompleted() {
    // A second call during the message neither extends it nor replays its sound.
    if (waveCompletedDisplayed_) {
        return false;
    }
    waveCompletedDisplayed_ = true;
    remainingDisplayTime_ = waveCompletedDisplayTime_;
    playSound(WAVE_COMPLETE_SOUND_FILE_NAME);
    updateNotificationLayout();
    displayItemDrop();
    return true;
}

void GameDirector::stopWaveCompletedDisplay() {
    waveCompletedDisplayed_ = false;
    remainingDisplayTime_ = 0.0f;
}

// Moves at most one phase a call. With 0.01 seconds of message left and a dt of 0.016, the message
// ends at 0 and the countdown begins at its full length; the spare 0.006 is not carried over.
void GameDirector::advanceWavePhases(float dt) {
    if (waveCompletedDisplayed_) {
        remainingDisplayTime_ = std::max(0.0f, remainingDisplayTime_ - dt);
        if (remainingDisplayTime_ <= 0.0f) {
            waveCompletedDisplayed_ = false;
            startWaveCountdown();
        }
    } else if (countingDown_) {
        timeUntilNextWave_ = std::max(0.0f, timeUntilNextWave_ - dt);
        if (timeUntilNextWave_ <= 0.0f) {
            countingDown_ = false;
            // An unlocked item stays up through the message and the countdown and goes when play
            // resumes.
            hideItemDrop();
        }
    }
}

bool GameDirector::isDisplayingItem() const {
    return itemDropDisplay_ != nullptr && itemDropDisplay_->isVisible();
}

bool GameDirector::displayItemDrop() {
    if (isDisplayingItem() || drop_ == nullptr) {
        return false;
    }
    if (itemDropDisplay_ != nullptr) {
        itemDropDisplay_->setUnlockedWeaponType(MeleeWeaponTypes::parseFrom(drop_->getName()));
        itemDropDisplay_->setVisible(true);
    }
    // Dropped even without a display, so each unlock is announced once.
    drop_ = nullptr;
    playSound(WEAPON_UNLOCK_SOUND_FILE_NAME);
    // Needs the new visibility: updateNotificationLayout asks isDisplayingItem and moves the text
    // from 0.5 to 0.1 of the height to make room.
    updateNotificationLayout();
    return true;
}

bool GameDirector::hideItemDrop() {
    if (!isDisplayingItem()) {
        return false;
    }
    if (itemDropDisplay_ != nullptr) {
        itemDropDisplay_->setUnlockedWeaponType(-1);
        itemDropDisplay_->setVisible(false);
    }
    // Called after hiding, so the text goes back to the middle of the screen.
    updateNotificationLayout();
    return true;
}

// --- labels -------------------------------------------------------------------------------------

void GameDirector::updateWaveLabel() {
    if (!initialised_) {
        return;
    }
    char text[sizeof levelText_];
    if (currentWave_ > numberOfWaves_) {
        std::snprintf(text, sizeof text, "LEVEL:Z");
    } else {
        std::snprintf(text, sizeof text, "LEVEL:%d", currentWave_);
    }
    showText(levelLabel_, levelText_, text);
}

void GameDirector::updateNotificationLabel() {
    if (!initialised_) {
        return;
    }
    char text[sizeof notificationText_];
    if (waveCompletedDisplayed_) {
        // The current wave was raised before the message appears, so one less is the wave just
        // finished: at wave 6 it reads LEVEL 5 COMPLETED!
        std::snprintf(text, sizeof text, "LEVEL %d COMPLETED!", currentWave_ - 1);
    } else if (countingDown_) {
        // Cutting the fraction and adding one counts whole seconds down to 1: 2.4 seconds left
        // shows 3, and 0.5 shows 1.
        std::snprintf(text, sizeof text, "NEXT LEVEL IN %d...",
                      static_cast<int>(timeUntilNextWave_) + 1);
    } else {
        text[0] = '\0';
    }
    if (notificationLabel_ != nullptr) {
        notificationLabel_->setVisible(waveCompletedDisplayed_ || countingDown_);
    }
    // An empty text keeps the last one on the hidden label.
    if (text[0] != '\0') {
        showText(notificationLabel_, notificationText_, text);
    } else {
        // Forgotten here so that the next message is passed to the label even if it matches the
        // last one.
        notificationText_[0] = '\0';
    }
}

// The buffer behind shown must hold the whole text. The callers ensure it by formatting into a
// local buffer of the same size.
void GameDirector::showText(KelLabel* label, char* shown, const char* text) {
    // The label is rebuilt only when its text changes: the notification is updated every frame.
    if (std::strcmp(shown, text) == 0) {
        return;
    }
    std::strcpy(shown, text);
    if (label != nullptr) {
        // The member string is filled again for each change, so its storage can be reused.
        labelText_.assign(text);
        label->setString(labelText_);
    }
}

}  // namespace Morvek
