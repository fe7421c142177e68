#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Vec2.h"
#include "framework/scene/GameSystem.h"
#include "game/LifeListener.h"
#include "game/carnage/MeleeWeaponListener.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "ui/GameControls.h"
#include "ui/PopupListener.h"

namespace engine {
class Event;
class EventListenerCustom;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class KelButton;
class KelLabel;

namespace Morvek {

class BloodSplatterManager;
class BombDisplay;
class CollisionSystem;
class ExplosionManager;
class GibManager;
class Item;
class ItemDropDisplay;
class LifeDisplay;
class LosePopup;
class MeleeWeapon;
class MorvekMenu;
class MusicManager;
class PausePopup;
class SpawnCounter;
class ZombieHead;
class ZombieHeadManager;

// The heart of play. Created once by the root layer with that layer as its target, it builds and
// owns everything shown in play and in the menus (backgrounds, weapon, the four pools, collision,
// displays, menu, popups, music), routes touches to the menu or the weapon, and runs the whole
// game from one update(dt) per frame. It is never added to the scene graph: the root layer keeps
// it alive and calls update().
//
// Implementation by concern: GameDirector.cpp (creation, update, touches, reset),
// GameDirectorLayout.cpp (target and layout), GameDirectorWaves.cpp (schedule, phases, modes),
// GameDirectorScoring.cpp (slicing, score, lives, bombs, deaths, losing), GameDirectorKeys.cpp
// (Escape and the Back key, a new window size).
class GameDirector : public GameSystem,
                     public MeleeWeaponListener,
                     public LifeListener,
                     public PopupListener,
                     public GameControls {
public:
    static constexpr int DEFAULT_NUMBER_OF_WAVES = 20;
    static constexpr float DEFAULT_WAVE_COMPLETED_DISPLAY_TIME = 3.0f;  // seconds
    static constexpr float DEFAULT_WAVE_COUNTDOWN_TIME = 3.0f;          // seconds
    // DEFAULT_GRAVITY is the game's (GamePlay), which the heads and gibs fall with too.
    static constexpr int DEFAULT_MAX_LIVES = 3;
    static constexpr int DEFAULT_DIFFICULTY = 8;
    static constexpr float DEFAULT_MIN_SPAWN_FREQUENCY = 0.25f;  // seconds
    static constexpr float DEFAULT_MAX_SPAWN_FREQUENCY = 1.15f;  // seconds

    // Entities made in advance by each pool, so that steady play allocates nothing.
    static constexpr int NUMBER_OF_PRELOADED_GIBS = 30;
    static constexpr int NUMBER_OF_PRELOADED_BLOOD_SPLATS = 10;
    static constexpr int NUMBER_OF_PRELOADED_ZOMBIE_HEADS = 10;
    static constexpr int NUMBER_OF_PRELOADED_EXPLOSIONS = 5;
    // Icons made in advance by the heart and bomb rows.
    static constexpr int NUMBER_OF_PRELOADED_DISPLAY_ICONS = 4;

    // Local z-orders in the target layer.
    static constexpr int BACKGROUND_DEPTH = 0;
    static constexpr int MENU_DEPTH = 1;
    static constexpr int BLOOD_SPLAT_DEPTH = 2;
    static constexpr int GIB_DEPTH = 3;
    static constexpr int ZOMBIE_HEAD_DEPTH = 4;
    static constexpr int EXPLOSION_DEPTH = 5;
    static constexpr int MELEE_WEAPON_DEPTH = 6;
    static constexpr int DISPLAY_DEPTH = 8;
    static constexpr int POPUP_DEPTH = 9;

    static constexpr float DISPLAY_SCALE = 0.75f;
    static constexpr int POINTS_PER_SLICE = 1;
    static constexpr int POINTS_PER_WAVE = 5;

    static const char* const REGULAR_BACKGROUND_IMAGE_FILE_NAME;  // "newGameBCK2.jpg"
    static const char* const WAVE_Z_BACKGROUND_IMAGE_FILE_NAME;   // "newGameBCK.jpg"
    static const char* const PAUSE_BUTTON_IMAGE_FILE_NAME;        // "gameMenuPause.png"
    static const char* const FONT_FILE_NAME;                      // "Batty_Girl.ttf"
    static const char* const WAVE_Z_ITEM_NAME;                    // "Wave Z"

    static const char* const MENU_BUTTON_SOUND_FILE_NAME;     // "Menu_Button.wav"
    static const char* const WAVE_COUNTDOWN_SOUND_FILE_NAME;  // "Wave_Countdown.wav"
    static const char* const WAVE_COMPLETE_SOUND_FILE_NAME;   // "Wave_Complete.wav"
    static const char* const WEAPON_UNLOCK_SOUND_FILE_NAME;   // "Weapon_Unlock.wav"
    static const char* const ZOMBIE_GROAN_SOUND_GROUP_NAME;   // "Zombie Groan"
    static const char* const FIZZLE_SOUND_GROUP_NAME;         // "Fizzle"
    static const char* const EXPLOSION_SOUND_GROUP_NAME;      // "Explosion"
    static const char* const ZOMBIE_CHEST_SOUND_GROUP_NAME;   // "Zombie Chest"
    static const char* const ZOMBIE_BUCKET_SOUND_GROUP_NAME;  // "Zombie Bucket"
    static const char* const ZOMBIE_DEATH_SOUND_GROUP_NAME;   // "Zombie Death"

    // Auto-released; null when init fails (no target).
    static GameDirector* create(engine::Layer* target);
    // The registered director: the first one constructed, or the last that called
    // updateInstance(). Not owned.
    static GameDirector* getInstance();
    // Registers this director as the game that play and the interface reach too.
    void updateInstance();

    ~GameDirector() override;

    // --- virtual operations -----------------------------------------------------------------

    void update(float dt) override;
    // Stores the flag only: the pools and the weapon are not paused with the director.
    void setPaused(bool paused) override;

    // Back to the starting wave with full lives and bombs and a zero score; the pools, the weapon
    // and the collision system are reset (blood splats fade out by themselves).
    void reset() override;
    // Both are also the life listener's operations (missed heads call removeLife()).
    bool addLife() override;
    bool removeLife() override;
    bool addBomb();
    bool removeBomb();
    // Recomputes the maxima from the weapon's perks and refills the bombs (not the lives).
    void meleeWeaponTypeChanged(MeleeWeaponTypes::MeleeWeaponType type) override;
    // The pause popup's dismissal unpauses; any other popup (or null) changes nothing.
    void popupDismissed(engine::Node* popup) override;
    virtual bool init(engine::Layer* target);

    // --- target and layout ------------------------------------------------------------------

    engine::Layer* getTarget() const { return target_; }
    // Moves every shown object and the touch listener to the new target, then lays out.
    void setTarget(engine::Layer* target);
    void updateLayout();
    void updateNotificationLayout();

    // --- starting and ending play -----------------------------------------------------------

    // Play from the menu: the menu is hidden, the game reset and started at the wave (with its
    // countdown and game mode), unpaused and laid out, and the settings saved. Refused before
    // init and outside 0 to numberOfWaves() + 1.
    bool startGame(int wave) override;
    // Back to the last checkpoint from a popup: reset, the checkpoint's wave (with a countdown)
    // and score, unpaused. The caller dismisses its popup.
    void restartFromCheckpoint();

    // --- pausing and the host ---------------------------------------------------------------

    // Shows the pause popup and pauses.
    void pauseButtonPressed();
    // The menu's leaderboards button: the host's leaderboards, or our own board without a host.
    void showLeaderboards() override;
    void interstitialAdDismissed() {}

    // --- touches ----------------------------------------------------------------------------
    // The touch listener's callbacks. One finger at a time drives play: the first finger down is
    // followed until it lifts or is cancelled, and other fingers are ignored meanwhile, so two
    // fingers never join into one blade stroke. A cancelled touch ends like a lifted one.

    bool handleTouchBegan(engine::Touch* touch, engine::Event* event);
    void handleTouchMoved(engine::Touch* touch, engine::Event* event);
    void handleTouchEnded(engine::Touch* touch, engine::Event* event);
    void handleTouchCancelled(engine::Touch* touch, engine::Event* event);
    // The id of the finger being followed, or -1.
    int getActiveTouchID() const { return activeTouchID_; }
    engine::EventListenerTouchOneByOne* getTouchListener() const { return touchListener_; }

    // --- keys and window ---------------------------------------------------------------------

    // Escape or the Back key: pauses play (as the pause button does); with the pause popup open
    // it resumes, with the lose popup open it goes to the main menu; in the menu it closes the
    // open options or information popup, or goes back from the menu to the splash screen. On
    // the splash screen it does nothing. Whether the key was used.
    bool backKeyPressed();
    // The window has a new size: the target is made to cover it again and everything shown is
    // laid out again for it (displays, menu, popups).
    void windowResized();
    engine::EventListenerKeyboard* getKeyListener() const { return keyListener_; }

    // --- waves and game modes ---------------------------------------------------------------

    int getGameMode() const { return gameMode_; }
    // Refused for an invalid mode; shows the background of the mode.
    bool setGameMode(int mode);

    int numberOfWaves() const { return numberOfWaves_; }
    bool setNumberOfWaves(int waves);
    int getStartingWave() const { return startingWave_; }
    // Starts a game at the wave: countdown, checkpoint at the wave with score 0, and the mode
    // (Wave Z past the last regular wave). Refused outside 0 to numberOfWaves() + 1.
    bool setStartingWave(int wave);
    int getCurrentWave() const { return currentWave_; }
    // Refused outside startingWave to numberOfWaves() + 1. Sets the wave's schedule, raises the
    // highest wave unlocked, and on entering Wave Z switches the mode and restarts the score.
    bool setCurrentWave(int wave, bool startCountdown);
    // Completes the current regular wave: bonus, checkpoint, drop, completion notice. Refused in
    // Wave Z.
    bool incrementCurrentWave();

    int getCheckpointWave() const { return checkpointWave_; }
    int getCheckpointScore() const { return checkpointScore_; }
    // Back to the checkpoint's wave (with a countdown) and score. False when the wave is refused;
    // the score is set all the same.
    bool useCheckpoint() override;
    void clearCheckpoint();

    float getWaveCompletedDisplayTime() const { return waveCompletedDisplayTime_; }
    bool setWaveCompletedDisplayTime(float seconds);
    bool isWaveCompletedDisplayed() const { return waveCompletedDisplayed_; }
    float getWaveCompletedRemainingDisplayTime() const { return remainingDisplayTime_; }
    bool displayWaveCompleted();
    void stopWaveCompletedDisplay();

    float getWaveCountdownTime() const { return waveCountdownTime_; }
    bool setWaveCountdownTime(float seconds);
    bool isCountingDownUntilNextWave() const { return countingDown_; }
    float getTimeUntilNextWave() const { return timeUntilNextWave_; }
    bool startWaveCountdown();
    void stopWaveCountdown();

    // The item obtained at the last wave end and not shown yet; not owned.
    Item* getDrop() const { return drop_; }
    bool isDisplayingItem() const;
    bool displayItemDrop();
    bool hideItemDrop();

    int getDifficulty() const { return difficulty_; }
    bool setDifficulty(int difficulty);
    float getMinSpawnFrequency() const { return minSpawnFrequency_; }
    bool setMinSpawnFrequency(float seconds);
    float getMaxSpawnFrequency() const { return maxSpawnFrequency_; }
    bool setMaxSpawnFrequency(float seconds);
    float getNextSpawnTime() const { return nextSpawnTime_; }
    int getRemainingSpawns() const { return remainingSpawns_; }
    // Also shown on the spawn counter.
    bool setRemainingSpawns(int spawns);

    // The schedule of a wave (numberOfWaves() + 1 is Wave Z).
    int numberOfSpawnsForWave(int wave) const;
    float minSpawnFrequencyForWave(int wave) const;
    float maxSpawnFrequencyForWave(int wave) const;
    int getDifficultyLevelForWave(int wave) const;
    static int numberOfZombieHeadsForWave(int wave);
    static int numberOfBucketsForWave(int wave);
    static int numberOfBombsForWave(int wave);

    void updateWaveLabel();
    void updateNotificationLabel();
    // The texts of the level and notification labels ("LEVEL:3", "NEXT LEVEL IN 2..."); the
    // notification text is empty while no phase runs.
    const char* getLevelText() const { return levelText_; }
    const char* getNotificationText() const { return notificationText_; }

    // --- slicing and score ------------------------------------------------------------------

    // Applies a blade contact to the active head at the index. True when the head left play (it
    // died, or was ribs or a bomb); false when there is no such head or it survived.
    bool sliceZombieHead(int index) override;
    bool sliceZombieHead(ZombieHead* head);

    int getScore() const { return score_; }
    // Refused below 0 and above the largest 32-bit score.
    bool setScore(long score);
    // Points times the weapon's score multiplier; nothing below 1 point. A score that would pass
    // the largest 32-bit value stays there.
    bool addScore(long points);
    bool removeScore(long points);
    void resetScore();
    void updateScoreLabel();
    // The score label's text ("SCORE:12").
    const char* getScoreText() const { return scoreText_; }

    // --- lives, bombs, deaths ---------------------------------------------------------------

    int numberOfLives() const override { return lives_; }
    int maxNumberOfLives() const override { return maxLives_; }
    // Clamped to 0..max lives; refused below 0.
    bool setLives(int lives);
    void resetLives();
    // Lowers the lives when they are above the new maximum; raising it adds none.
    bool setMaxLives(int maxLives);

    int bombCount() const override { return bombCount_; }
    int maxBombCount() const override { return maxBombCount_; }
    bool setBombCount(int count);
    void resetBombCount();
    bool setMaxBombCount(int count);

    // Lost games since start-up; every second one asks the host for an interstitial.
    int numberOfDeaths() const { return numberOfDeaths_; }
    bool setNumberOfDeaths(int deaths);
    void incrementNumberOfDeaths();
    void resetNumberOfDeaths();

    // The zombie-head manager's values (0 without one).
    int getThreat() const;
    int numberOfMissedZombieHeads() const;

    float getGravity() const override { return gravity_; }

    // --- owned objects (null until init, or when their creation failed) ---------------------

    MeleeWeapon* getMeleeWeapon() const override { return meleeWeapon_; }
    GibManager* getGibManager() const { return gibManager_; }
    BloodSplatterManager* getBloodSplatterManager() const { return bloodSplatterManager_; }
    ZombieHeadManager* getZombieHeadManager() const override { return zombieHeadManager_; }
    ExplosionManager* getExplosionManager() const { return explosionManager_; }
    CollisionSystem* getCollisionSystem() const { return collisionSystem_; }
    LifeDisplay* getLifeDisplay() const { return lifeDisplay_; }
    BombDisplay* getBombDisplay() const { return bombDisplay_; }
    SpawnCounter* getSpawnCounter() const { return spawnCounter_; }
    MorvekMenu* getMenu() const override { return menu_; }
    PausePopup* getPausePopup() const { return pausePopup_; }
    LosePopup* getLosePopup() const { return losePopup_; }
    ItemDropDisplay* getItemDropDisplay() const { return itemDropDisplay_; }
    MusicManager* getMusicManager() const override { return musicManager_; }
    engine::Sprite* getRegularBackground() const { return regularBackground_; }
    engine::Sprite* getWaveZBackground() const { return waveZBackground_; }
    KelLabel* getScoreLabel() const { return scoreLabel_; }
    KelLabel* getLevelLabel() const { return levelLabel_; }
    KelLabel* getNotificationLabel() const { return notificationLabel_; }
    KelButton* getPauseButton() const { return pauseButton_; }

    // The menu is shown (play over the menu scores nothing); false without a menu.
    bool isMenuVisible() const;
    // The pause or the lose popup is shown.
    bool isPopupVisible() const;

    bool isInitialised() const { return initialised_; }

protected:
    GameDirector();

    using GameSystem::init;

private:
    static GameDirector* instance;
    // The one place the director is registered, for itself and as the game's controls.
    static void registerInstance(GameDirector* director);

    // Update steps that are long enough to read on their own.
    void advanceWavePhases(float dt);
    void spawnIfDue(float dt);
    void checkLost();

    void createBackgrounds();
    void createLabelsAndButtons();
    void createPopups();
    void createTouchListener();
    // The key and window-size listeners: made once, registered with the target (again on each
    // new target), given up with the director.
    void createKeyListeners();
    void registerKeyListeners();
    void removeKeyListeners();
    void removeShownObjectsFromTarget();
    void addShownObjectsToTarget();
    void placeBombDisplay();
    // True when the touch belongs to the finger being followed.
    bool isActiveTouch(const engine::Touch* touch) const;
    // Puts the text on the label when it differs from the one shown (kept in `shown`).
    void showText(KelLabel* label, char* shown, const char* text);

    bool initialised_ = false;
    engine::Layer* target_ = nullptr;  // not owned

    int gameMode_ = -1;
    int numberOfWaves_ = DEFAULT_NUMBER_OF_WAVES;
    int startingWave_ = 0;
    int currentWave_ = 0;
    int checkpointWave_ = 0;
    int32_t checkpointScore_ = 0;
    float waveCompletedDisplayTime_ = DEFAULT_WAVE_COMPLETED_DISPLAY_TIME;
    bool waveCompletedDisplayed_ = false;
    float remainingDisplayTime_ = 0.0f;
    float waveCountdownTime_ = DEFAULT_WAVE_COUNTDOWN_TIME;
    bool countingDown_ = false;
    float timeUntilNextWave_ = 0.0f;
    int32_t score_ = 0;
    Item* drop_ = nullptr;  // the item manager's
    int lives_ = DEFAULT_MAX_LIVES;
    int maxLives_ = DEFAULT_MAX_LIVES;
    int bombCount_ = 0;
    int maxBombCount_ = 0;
    int numberOfDeaths_ = 0;
    int difficulty_ = DEFAULT_DIFFICULTY;
    float minSpawnFrequency_ = DEFAULT_MIN_SPAWN_FREQUENCY;
    float maxSpawnFrequency_ = DEFAULT_MAX_SPAWN_FREQUENCY;
    float nextSpawnTime_ = 0.0f;
    int remainingSpawns_ = 0;
    float gravity_ = 0.0f;
    int activeTouchID_ = -1;
    // Set when the lives reach 0 in play: the loss then completes once the last explosion has
    // played, even if a life is won back meanwhile.
    bool losing_ = false;
    // The labels' texts, formatted in place so that frames allocate nothing.
    char scoreText_[32] = "SCORE:0";
    char levelText_[32] = "LEVEL:0";
    char notificationText_[48] = "NOTIFICATION";
    std::string labelText_;  // reused to hand a text to a label without allocating

    // One reference each.
    engine::Sprite* regularBackground_ = nullptr;
    engine::Sprite* waveZBackground_ = nullptr;
    MeleeWeapon* meleeWeapon_ = nullptr;
    GibManager* gibManager_ = nullptr;
    BloodSplatterManager* bloodSplatterManager_ = nullptr;
    ZombieHeadManager* zombieHeadManager_ = nullptr;
    ExplosionManager* explosionManager_ = nullptr;
    CollisionSystem* collisionSystem_ = nullptr;
    LifeDisplay* lifeDisplay_ = nullptr;
    BombDisplay* bombDisplay_ = nullptr;
    KelLabel* scoreLabel_ = nullptr;
    KelLabel* levelLabel_ = nullptr;
    SpawnCounter* spawnCounter_ = nullptr;
    KelButton* pauseButton_ = nullptr;
    ItemDropDisplay* itemDropDisplay_ = nullptr;
    KelLabel* notificationLabel_ = nullptr;
    MorvekMenu* menu_ = nullptr;
    PausePopup* pausePopup_ = nullptr;
    LosePopup* losePopup_ = nullptr;
    MusicManager* musicManager_ = nullptr;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerKeyboard* keyListener_ = nullptr;   // one reference
    engine::EventListenerCustom* resizeListener_ = nullptr;  // one reference
};

}  // namespace Morvek
