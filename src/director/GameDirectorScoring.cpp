// What a blade contact does to a head, the score, the lives, the bomb charges, the death count and
// the end of a lost game.

#include <cstdint>
#include <cstdio>
#include <limits>

#include "director/GameDirector.h"
#include "framework/assets/AudioManager.h"
#include "game/BombDisplay.h"
#include "game/GameModes.h"
#include "game/LifeDisplay.h"
#include "game/SettingsManager.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/ExplosionTypes.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "platform/AdHelper.h"
#include "platform/Leaderboards.h"
#include "ui/LosePopup.h"

namespace Morvek {

namespace {

// Held as long, the type setScore takes, so a larger request can still be compared with the limit
// of 2147483647 before the value is narrowed to int32_t.
constexpr long MAXIMUM_SCORE = std::numeric_limits<int32_t>::max();

// Lives and bomb charges keep one rule: the count stays within 0 and its maximum (a lower maximum
// lowers it, a higher one adds nothing), and its row of icons is shown again on every change.
// Negative values are refused.
template <typename Row>
bool setCount(int& count, int value, int maximum, Row* row) {
    if (value < 0) {
        return false;
    }
    // With a maximum of 3, a value of 4 is stored as 3 and still reported as success, so adding a
    // life at full lives returns true and changes nothing.
    count = value > maximum ? maximum : value;
    if (row != nullptr) {
        row->updateElement();
    }
    return true;
}

// Shared by setMaxLives and setMaxBombCount. Going from 5 to 3 with a count of 5 leaves a count of
// 3; going back to 5 leaves the count at 3.
template <typename Row>
bool setMaximum(int& maximum, int value, int& count, Row* row) {
    if (value < 0) {
        return false;
    }
    // Stored before setCount runs, because the count is clamped against the maximum passed to it.
    maximum = value;
    if (value < count) {
        setCount(count, value, maximum, row);
    }
    if (row != nullptr) {
        row->updateElement();
    }
    return true;
}

// Without an AudioManager instance the effect is skipped and the game goes on silently.
void playRandomSound(const char* groupName) {
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->playRandomSound(groupName, false);
    }
}

}  // namespace

// --- slicing ------------------------------------------------------------------------------------

bool GameDirector::sliceZombieHead(int index) {
    if (zombieHeadManager_ == nullptr) {
        return false;
    }
    ZombieHead* head = zombieHeadManager_->getActiveZombieHead(index);
    if (head == nullptr) {
        return false;
    }
    // Read before the head goes back to the pool.
    const engine::Vec2 position = head->getPosition();
    const engine::Vec2 velocity = head->getVelocity();
    // Heads cut behind the menu still burst and make their sounds, but earn no points and no
    // lives.
    const bool scoring = !isMenuVisible();
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->playHitSound();
    }

    // The kinds are tested in order: bomb, ribs, then bucket and plain head. The first two return
    // before hit points are looked at, so one contact finishes them.
    if (head->isBomb()) {
        // A bomb charge turns the explosion into a harmless fizzle; without one the bomb takes
        // every life, in the menu too.
        const bool fizzle = bombCount_ > 0;
        if (explosionManager_ != nullptr) {
            explosionManager_->spawnExplosion(
                fizzle ? ExplosionTypes::Fizzle : ExplosionTypes::Explosion, position, velocity);
        }
        zombieHeadManager_->deactivateZombieHead(index);
        playRandomSound(fizzle ? FIZZLE_SOUND_GROUP_NAME : EXPLOSION_SOUND_GROUP_NAME);
        if (fizzle) {
            // Follows the choice of explosion and sound, which both depend on the count as it was
            // at contact: with one charge left, this contact still fizzles and the next bomb
            // explodes.
            removeBomb();
        } else {
            // Only the count drops here. The end of the game itself is carried out by checkLost,
            // which sees that no lives are left.
            setLives(0);
        }
        return true;
    }

    if (head->isZombieRibs()) {
        if (gibManager_ != nullptr) {
            gibManager_->spawnHeart(position, velocity);
        }
        zombieHeadManager_->deactivateZombieHead(index);
        playRandomSound(ZOMBIE_CHEST_SOUND_GROUP_NAME);
        if (scoring) {
            // Clamped by setLives, so ribs cut at full lives give the points but no extra life.
            addLife();
            addScore(POINTS_PER_SLICE);
        }
        return true;
    }

    // There is no return in this branch. A bucket head with no hit points left loses its bucket
    // and dies in the same contact, and then scores twice: once for the bucket, once for the head.
    if (head->isBucketVisible()) {
        if (gibManager_ != nullptr) {
            gibManager_->spawnBucket(position, velocity);
        }
        head->setBucketVisible(false);
        // The head may stay active without its bucket, so the manager updates its threat now.
        zombieHeadManager_->updateThreat();
        playRandomSound(ZOMBIE_BUCKET_SOUND_GROUP_NAME);
        if (scoring) {
            addScore(POINTS_PER_SLICE);
        }
    }
    // Hit points are read here, not lowered. False means the head is still active, even though the
    // hit sound was played and a bucket may have come off; true means it was deactivated.
    if (head->getHitPoints() > 0) {
        return false;
    }

    // Taken before deactivation, like the position, because the gib cluster is spawned from it.
    const float radius = head->getCollisionRadius();
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->spawnBloodSplat(position);
    }
    if (gibManager_ != nullptr) {
        gibManager_->spawnGibCluster(position, radius);
    }
    zombieHeadManager_->deactivateZombieHead(index);
    playRandomSound(ZOMBIE_DEATH_SOUND_GROUP_NAME);
    if (scoring) {
        addScore(POINTS_PER_SLICE);
    }
    return true;
}

// Turns the pointer into its index among the active heads and leaves the rest to the index
// version.
bool GameDirector::sliceZombieHead(ZombieHead* head) {
    if (head == nullptr || zombieHeadManager_ == nullptr) {
        return false;
    }
    return sliceZombieHead(zombieHeadManager_->indexOfActiveZombieHead(head));
}

// --- score --------------------------------------------------------------------------------------

bool GameDirector::setScore(long score) {
    if (score < 0 || score > MAXIMUM_SCORE) {
        return false;
    }
    // Setting the same score again succeeds without touching the label.
    if (score != score_) {
        score_ = static_cast<int32_t>(score);
        updateScoreLabel();
    }
    return true;
}

bool GameDirector::addScore(long points) {
    if (points < 1) {
        return false;
    }
    float multiplier = 1.0f;
    if (meleeWeapon_ != nullptr) {
        multiplier = meleeWeapon_->getScoreMultiplier();
    }
    // The blade's multiplier applies to whatever is added, and the fraction is cut off at the end:
    // 100 plus 5 points at 1.5 is 107.5, stored as 107.
    const float total = static_cast<float>(score_) + static_cast<float>(points) * multiplier;
    // A score past the 32-bit range would wrap to a negative one; it stays at the top instead.
    if (!(total < static_cast<float>(MAXIMUM_SCORE))) {
        // As a float the limit rounds up to 2147483648, and the next float below that is
        // 2147483520, so a total that passes the test fits in 32 bits. NaN fails the comparison
        // and ends up here too.
        return setScore(MAXIMUM_SCORE);
    }
    return setScore(static_cast<long>(total));
}

// Refuses a removal that is too large instead of stopping at zero: taking 50 from 30 returns false
// and leaves 30.
bool GameDirector::removeScore(long points) {
    if (score_ - points < 0) {
        return false;
    }
    return setScore(score_ - points);
}

void GameDirector::resetScore() {
    setScore(0);
}

void GameDirector::updateScoreLabel() {
    if (!initialised_) {
        return;
    }
    // Sized like the stored copy, because showText copies the text into scoreText_ without a
    // length check.
    char text[sizeof scoreText_];
    std::snprintf(text, sizeof text, "SCORE:%d", static_cast<int>(score_));
    showText(scoreLabel_, scoreText_, text);
}

// --- lives --------------------------------------------------------------------------------------

bool GameDirector::setLives(int lives) {
    return setCount(lives_, lives, maxLives_, lifeDisplay_);
}

bool GameDirector::addLife() {
    return setLives(lives_ + 1);
}

bool GameDirector::removeLife() {
    if (lives_ <= 0) {
        return false;
    }
    return setLives(lives_ - 1);
}

void GameDirector::resetLives() {
    setLives(maxLives_);
}

bool GameDirector::setMaxLives(int maxLives) {
    return setMaximum(maxLives_, maxLives, lives_, lifeDisplay_);
}

// --- bomb charges -------------------------------------------------------------------------------

bool GameDirector::setBombCount(int count) {
    return setCount(bombCount_, count, maxBombCount_, bombDisplay_);
}

bool GameDirector::addBomb() {
    return setBombCount(bombCount_ + 1);
}

bool GameDirector::removeBomb() {
    if (bombCount_ <= 0) {
        return false;
    }
    return setBombCount(bombCount_ - 1);
}

void GameDirector::resetBombCount() {
    setBombCount(maxBombCount_);
}

bool GameDirector::setMaxBombCount(int count) {
    return setMaximum(maxBombCount_, count, bombCount_, bombDisplay_);
}

// --- deaths -------------------------------------------------------------------------------------

bool GameDirector::setNumberOfDeaths(int deaths) {
    if (deaths < 0) {
        return false;
    }
    numberOfDeaths_ = deaths;
    return true;
}

void GameDirector::incrementNumberOfDeaths() {
    ++numberOfDeaths_;
}

void GameDirector::resetNumberOfDeaths() {
    numberOfDeaths_ = 0;
}

// --- the heads' totals --------------------------------------------------------------------------

int GameDirector::getThreat() const {
    return zombieHeadManager_ == nullptr ? 0 : zombieHeadManager_->getThreat();
}

int GameDirector::numberOfMissedZombieHeads() const {
    return zombieHeadManager_ == nullptr ? 0 : zombieHeadManager_->numberOfMissedZombieHeads();
}

// --- losing -------------------------------------------------------------------------------------

void GameDirector::checkLost() {
    // Once losing_ is set, a life gained while the last explosion plays no longer rescues the
    // game.
    if (lives_ > 0 && !losing_) {
        return;
    }
    losing_ = true;
    // Before a new high score is stored, so that a better result reads as a new high score.
    if (losePopup_ != nullptr) {
        losePopup_->setScore(score_);
    }

    SettingsManager* settings = SettingsManager::getInstance();
    // Strictly greater, so a repeated call during the explosion submits again only if the score
    // has risen since.
    if (settings != nullptr && score_ > settings->highScore) {
        if (GameModes::isValid(gameMode_)) {
            Leaderboards::submitScore(score_, GameModes::getLeaderboardID(gameMode_));
        }
        settings->highScore = score_;
        settings->save();
    }

    // The last explosion plays out before the game ends.
    if (explosionManager_ != nullptr && explosionManager_->numberOfActiveExplosions() > 0) {
        // losing_ stays set, so the method has to be called again until no explosion is active;
        // the steps below then run once.
        return;
    }

    losing_ = false;
    // Counted before the test at the end, so the ad comes with the second, fourth and sixth death.
    incrementNumberOfDeaths();
    if (gibManager_ != nullptr) {
        gibManager_->clearActiveGibs();
    }
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->clearActiveBloodSplats();
    }
    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->clearActiveZombieHeads();
    }
    if (explosionManager_ != nullptr) {
        explosionManager_->clearFinishedExplosions();
    }
    if (losePopup_ != nullptr) {
        losePopup_->setVisible(true);
    }
    setPaused(true);
    if (numberOfDeaths_ % 2 == 0) {
        AdHelper::showInterstitialAd();
    }
}

}  // namespace Morvek
