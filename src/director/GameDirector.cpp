/*
 * Runs the game: it builds the weapon, the pools, the displays and the popups for one target
 * layer, advances them each frame, and decides when heads spawn and waves end. init() builds in
 * order of need, since the lives, bombs and head size come from the weapon. update() works in
 * stages and leaves early for an advertisement, an open popup, the menu or a wave phase, so the
 * position of a step decides when it runs. The paused flag separates play from menu and popups.
 * Both ways into play call reset() first and unpause afterwards.
 */
#include "director/GameDirector.h"

#include <new>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "framework/core/KelUtilities.h"
#include "game/BombDisplay.h"
#include "game/CollisionSystem.h"
#include "game/GameModes.h"
#include "game/Item.h"
#include "game/ItemManager.h"
#include "game/LifeDisplay.h"
#include "game/MusicManager.h"
#include "game/SettingsManager.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "platform/AdHelper.h"
#include "platform/Leaderboards.h"
#include "ui/ItemDropDisplay.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekStyle.h"
#include "ui/PausePopup.h"
#include "ui/SpawnCounter.h"

namespace Morvek {

const char* const GameDirector::REGULAR_BACKGROUND_IMAGE_FILE_NAME = "newGameBCK2.jpg";
const char* const GameDirector::WAVE_Z_BACKGROUND_IMAGE_FILE_NAME = "newGameBCK.jpg";
const char* const GameDirector::PAUSE_BUTTON_IMAGE_FILE_NAME = "gameMenuPause.png";
const char* const GameDirector::FONT_FILE_NAME = "Batty_Girl.ttf";
const char* const GameDirector::WAVE_Z_ITEM_NAME = "Wave Z";
const char* const GameDirector::MENU_BUTTON_SOUND_FILE_NAME = "Menu_Button.wav";
const char* const GameDirector::WAVE_COUNTDOWN_SOUND_FILE_NAME = "Wave_Countdown.wav";
const char* const GameDirector::WAVE_COMPLETE_SOUND_FILE_NAME = "Wave_Complete.wav";
const char* const GameDirector::WEAPON_UNLOCK_SOUND_FILE_NAME = "Weapon_Unlock.wav";
const char* const GameDirector::ZOMBIE_GROAN_SOUND_GROUP_NAME = "Zombie Groan";
const char* const GameDirector::FIZZLE_SOUND_GROUP_NAME = "Fizzle";
const char* const GameDirector::EXPLOSION_SOUND_GROUP_NAME = "Explosion";
const char* const GameDirector::ZOMBIE_CHEST_SOUND_GROUP_NAME = "Zombie Chest";
const char* const GameDirector::ZOMBIE_BUCKET_SOUND_GROUP_NAME = "Zombie Bucket";
const char* const GameDirector::ZOMBIE_DEATH_SOUND_GROUP_NAME = "Zombie Death";

GameDirector* GameDirector::instance = nullptr;

namespace {

// The director's references are given up at the end of the frame, so that an object still on
// the call stack (a popup whose button destroyed the game, say) outlives the call.
template <typename T>
void giveUp(T*& object) {
    if (object != nullptr) {
        object->autorelease();
        object = nullptr;
    }
}

// Counterpart of giveUp(): takes the reference a member will hold. Null passes through, so a part
// that could not be made is left out and the code using it checks for that.
template <typename T>
T* keep(T* object) {
    if (object != nullptr) {
        object->retain();
    }
    return object;
}

}  // namespace

// When init() fails the director is deleted directly, as it is not yet in the autorelease pool.
// The destructor copes with parts that were never made and also undoes the registration done in
// the constructor.
GameDirector* GameDirector::create(engine::Layer* target) {
    GameDirector* director = new (std::nothrow) GameDirector();
    if (director == nullptr) {
        return nullptr;
    }
    if (!director->init(target)) {
        delete director;
        return nullptr;
    }
    director->autorelease();
    return director;
}

GameDirector* GameDirector::getInstance() {
    return instance;
}

void GameDirector::updateInstance() {
    registerInstance(this);
}

// Keeps two registries in step, so that code knowing only GameControls reaches the same director
// as code asking for GameDirector. Null clears both.
void GameDirector::registerInstance(GameDirector* director) {
    instance = director;
    GameControls::setInstance(director);
}

GameDirector::GameDirector() : gravity_(KelUtilities::scaleValue(DEFAULT_GRAVITY)) {
    // The game starts in the menu: paused, with the menu showing.
    storePaused(true);
    // Reserves as much room as the notification buffer has, so that text of up to that length can
    // be put in labelText_ during play without allocating.
    labelText_.reserve(sizeof notificationText_);
    if (instance == nullptr) {
        registerInstance(this);
    }
}

GameDirector::~GameDirector() {
    removeKeyListeners();
    // The listener's callbacks hold a plain pointer to this director, so the dispatcher has to let
    // go of it before the director is gone.
    if (target_ != nullptr && touchListener_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
    }
    // A target that outlives the director must not keep the pause button (which calls it back),
    // the menu, the popups or the weapon (which hold it as their listener), nor the pools' heads
    // and effects. Only the children are touched: when the target went first they have no parent
    // any more and nothing is done.
    removeShownObjectsFromTarget();
    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->clearTarget();
    }
    if (explosionManager_ != nullptr) {
        explosionManager_->clearTarget();
    }
    if (gibManager_ != nullptr) {
        gibManager_->clearTarget();
    }
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->clearTarget();
    }
    giveUp(regularBackground_);
    giveUp(waveZBackground_);
    giveUp(meleeWeapon_);
    giveUp(gibManager_);
    giveUp(bloodSplatterManager_);
    giveUp(zombieHeadManager_);
    giveUp(explosionManager_);
    giveUp(collisionSystem_);
    giveUp(lifeDisplay_);
    giveUp(bombDisplay_);
    giveUp(spawnCounter_);
    giveUp(scoreLabel_);
    giveUp(levelLabel_);
    giveUp(pauseButton_);
    giveUp(itemDropDisplay_);
    giveUp(notificationLabel_);
    giveUp(menu_);
    giveUp(pausePopup_);
    giveUp(losePopup_);
    giveUp(musicManager_);
    giveUp(touchListener_);
    // The registry is left as it is: a stale entry is replaced by the next updateInstance().
    if (instance == this) {
        registerInstance(nullptr);
    }
}

// Returns false only when the base class fails or there is no target. Any other part that cannot
// be made stays null and the game goes on without it. The pools and displays are created with a
// null target, and setTarget() is called at the very end, when all the parts have been made.
bool GameDirector::init(engine::Layer* target) {
    if (!GameSystem::init() || target == nullptr) {
        return false;
    }
    KelUtilities::randomizeSeed();

    createBackgrounds();

    // The equipped weapon: the stored one when it is a weapon that is still unlocked.
    SettingsManager* settings = SettingsManager::getInstance();
    // A stored number that is no weapon type is replaced here, before it is used for a name lookup
    // or cast to the enum.
    int equipped = settings != nullptr && MeleeWeaponTypes::isValid(settings->equippedWeapon)
                       ? settings->equippedWeapon
                       : SettingsManager::defaultEquippedWeapon;
    // The default weapon skips the lookup, so it can be equipped whatever the item list says.
    if (equipped != MeleeWeaponTypes::defaultMeleeWeaponType) {
        ItemManager* items = ItemManager::getInstance();
        Item* item =
            items == nullptr ? nullptr : items->getItem(MeleeWeaponTypes::toString(equipped));
        // Only an item that is found and still locked sends the choice back to the default; a
        // weapon without an item entry is kept.
        if (item != nullptr && !item->isUnlocked()) {
            equipped = MeleeWeaponTypes::defaultMeleeWeaponType;
        }
    }
    if (settings != nullptr) {
        // Stored back so that the settings name the weapon really in hand, and the next save does
        // not keep a rejected one.
        settings->equippedWeapon = equipped;
    }

    meleeWeapon_ =
        keep(MeleeWeapon::create(static_cast<MeleeWeaponTypes::MeleeWeaponType>(equipped)));
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->setDepth(MELEE_WEAPON_DEPTH);
        meleeWeapon_->setLocalZOrder(MELEE_WEAPON_DEPTH);
        // Listening starts when the weapon already has its type, so no change is reported for the
        // first one. That is why the head scale, extra hearts and ignored bombs are read from it
        // by hand below, as meleeWeaponTypeChanged() does for later changes.
        meleeWeapon_->addMeleeWeaponListener(this);
    }
    gibManager_ = keep(GibManager::create(NUMBER_OF_PRELOADED_GIBS, nullptr));
    if (gibManager_ != nullptr) {
        gibManager_->setDepth(GIB_DEPTH);
    }
    bloodSplatterManager_ =
        keep(BloodSplatterManager::create(NUMBER_OF_PRELOADED_BLOOD_SPLATS, nullptr));
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->setDepth(BLOOD_SPLAT_DEPTH);
    }
    zombieHeadManager_ = keep(ZombieHeadManager::create(NUMBER_OF_PRELOADED_ZOMBIE_HEADS, nullptr));
    if (zombieHeadManager_ != nullptr) {
        if (meleeWeapon_ != nullptr) {
            zombieHeadManager_->setZombieHeadScale(meleeWeapon_->getZombieHeadScale());
        }
        zombieHeadManager_->setDepth(ZOMBIE_HEAD_DEPTH);
        zombieHeadManager_->addLifeListener(this);
    }
    explosionManager_ = keep(ExplosionManager::create(NUMBER_OF_PRELOADED_EXPLOSIONS, nullptr));
    if (explosionManager_ != nullptr) {
        explosionManager_->setDepth(EXPLOSION_DEPTH);
    }
    // Made after the weapon and the heads, which it takes from this director.
    collisionSystem_ = keep(CollisionSystem::create(this));

    lifeDisplay_ = keep(LifeDisplay::create(NUMBER_OF_PRELOADED_DISPLAY_ICONS, nullptr));
    if (lifeDisplay_ != nullptr) {
        lifeDisplay_->setScale(DISPLAY_SCALE);
        lifeDisplay_->setLocalZOrder(DISPLAY_DEPTH);
        lifeDisplay_->setVisible(false);
    }
    // Without a weapon both stay 0. A weapon with 2 extra hearts would raise the limit to
    // DEFAULT_MAX_LIVES + 2.
    int extraHearts = 0;
    int bombIgnoreCount = 0;
    if (meleeWeapon_ != nullptr) {
        extraHearts = meleeWeapon_->numberOfExtraHearts();
        bombIgnoreCount = meleeWeapon_->getBombIgnoreCount();
    }
    setMaxLives(extraHearts + DEFAULT_MAX_LIVES);
    bombDisplay_ = keep(BombDisplay::create(NUMBER_OF_PRELOADED_DISPLAY_ICONS, nullptr));
    if (bombDisplay_ != nullptr) {
        bombDisplay_->setScale(DISPLAY_SCALE);
        bombDisplay_->setLocalZOrder(DISPLAY_DEPTH);
        bombDisplay_->setVisible(false);
    }
    setMaxBombCount(bombIgnoreCount);
    // The limit is set first and then read back, so the player starts with the full number of
    // bombs that can be ignored.
    setBombCount(maxBombCount_);

    createLabelsAndButtons();
    createPopups();

    musicManager_ = keep(MusicManager::create());
    if (musicManager_ != nullptr) {
        AudioManager* audio = AudioManager::getInstance();
        // A missing audio manager counts as music switched off.
        musicManager_->setPaused(audio == nullptr || !audio->isMusicEnabled());
    }

    createTouchListener();
    createKeyListeners();

    // Goes before setTarget(), so the director already counts as complete when it is attached.
    // While the flag is false, startGame() refuses, reset() does nothing and update() stops before
    // the game's own parts.
    initialised_ = true;
    setTarget(target);
    return true;
}

// Both pictures are loaded up front and kept as long as the director lives. One that cannot be
// loaded stays null and is skipped in the loop.
void GameDirector::createBackgrounds() {
    regularBackground_ = keep(engine::Sprite::create(REGULAR_BACKGROUND_IMAGE_FILE_NAME));
    waveZBackground_ = keep(engine::Sprite::create(WAVE_Z_BACKGROUND_IMAGE_FILE_NAME));
    for (engine::Sprite* background : {regularBackground_, waveZBackground_}) {
        if (background != nullptr) {
            background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            background->setLocalZOrder(BACKGROUND_DEPTH);
        }
    }
}

void GameDirector::createLabelsAndButtons() {
    const float outline = KelUtilities::scaleValue(3.0f);
    const float kerning = KelUtilities::scaleValue(-5.0f);
    const float labelSize = KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeHuge));
    // Every character the labels will show is laid out and drawn once now, so that the glyphs are
    // cached before play and the label's picture and texture are already as wide as any score
    // or level it will show: a score that gains a digit (or a wider one) draws without
    // allocating.
    static const char* const everyLabelCharacter = "SCORE:LEVLZ0123456789 NXTIMPD!.";
    auto makeLabel = [&](const char* text, float fontSize, const engine::Vec2& anchor) {
        // The inner cast drops the fraction, so a scaled size of 86.4 is requested as the whole
        // size 86.
        KelLabel* label =
            keep(MorvekStyle::createLabel(text, static_cast<float>(static_cast<int>(fontSize)),
                                          KelText::alternateTextColour, outline, kerning));
        if (label != nullptr) {
            label->setString(everyLabelCharacter);
            // Has to stand between the two setString() calls: otherwise the long text would be
            // replaced before it was ever drawn.
            label->getTexture();
            label->setString(text);
            label->setAnchorPoint(anchor);
            label->setLocalZOrder(DISPLAY_DEPTH);
            label->setVisible(false);
        }
        return label;
    };
    // The anchor is the top left corner, so a score that gains a digit grows to the right and its
    // left edge stays put.
    scoreLabel_ = makeLabel(scoreText_, labelSize, engine::Vec2(0.0f, 1.0f));
    levelLabel_ = makeLabel(levelText_, labelSize, engine::Vec2(0.0f, 1.0f));
    spawnCounter_ = keep(SpawnCounter::create());
    if (spawnCounter_ != nullptr) {
        // The top right corner is the anchor here, so the counter widens to the left, away from
        // the edge it is pinned to.
        spawnCounter_->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
        spawnCounter_->setLocalZOrder(DISPLAY_DEPTH);
        spawnCounter_->setVisible(false);
    }
    pauseButton_ = keep(KelButton::create([this](engine::Ref*) { pauseButtonPressed(); },
                                          PAUSE_BUTTON_IMAGE_FILE_NAME));
    if (pauseButton_ != nullptr) {
        pauseButton_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        pauseButton_->setLocalZOrder(DISPLAY_DEPTH);
        pauseButton_->setVisible(false);
    }
    itemDropDisplay_ = keep(ItemDropDisplay::create());
    if (itemDropDisplay_ != nullptr) {
        itemDropDisplay_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        itemDropDisplay_->setLocalZOrder(DISPLAY_DEPTH);
        itemDropDisplay_->setVisible(false);
    }
    notificationLabel_ =
        makeLabel(notificationText_, KelUtilities::scaleValue(64.0f), engine::Vec2(0.5f, 0.5f));
}

void GameDirector::createPopups() {
    menu_ = keep(MorvekMenu::create());
    if (menu_ != nullptr) {
        menu_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        menu_->setLocalZOrder(MENU_DEPTH);
        // The constructor has already stored the paused state, so the menu starts out visible.
        menu_->setVisible(isPaused());
    }
    pausePopup_ = keep(PausePopup::create());
    losePopup_ = keep(LosePopup::create());
    // The casts give both pointers one common type, without which the braced list would have no
    // element type to deduce. The same holds for the list of displays in update().
    for (Popup* popup : {static_cast<Popup*>(pausePopup_), static_cast<Popup*>(losePopup_)}) {
        if (popup != nullptr) {
            popup->setLocalZOrder(POPUP_DEPTH);
            popup->setVisible(false);
            popup->addPopupListener(this);
        }
    }
}

void GameDirector::createTouchListener() {
    touchListener_ = keep(engine::EventListenerTouchOneByOne::create());
    if (touchListener_ == nullptr) {
        return;
    }
    // handleTouchBegan() claims every touch, so swallowing would keep touches from the listeners
    // that come after this one.
    touchListener_->setSwallowTouches(false);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return handleTouchBegan(touch, event);
    };
    touchListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) {
        handleTouchMoved(touch, event);
    };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) {
        handleTouchEnded(touch, event);
    };
    touchListener_->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        handleTouchCancelled(touch, event);
    };
}

// --- per frame ----------------------------------------------------------------------------------

void GameDirector::update(float dt) {
    // An advertisement on screen stands the whole game still, sound included.
    if (AdHelper::isInterstitialAdVisible()) {
        return;
    }
    engine::Node::update(dt);
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->update(dt);
    }
    // The child nodes and the audio manager have had their time by now, so sounds go on while the
    // director is disabled; everything below stands still.
    if (!isEnabled() || !initialised_) {
        return;
    }
    if (musicManager_ != nullptr) {
        musicManager_->update(dt);
    }

    // Worked out anew each frame from the menu alone, so opening or closing the menu needs no
    // extra call to show or hide these. They stay visible behind a pause or lose popup.
    const bool displaysVisible = !isMenuVisible();
    for (engine::Node* display :
         {static_cast<engine::Node*>(lifeDisplay_), static_cast<engine::Node*>(bombDisplay_),
          static_cast<engine::Node*>(scoreLabel_), static_cast<engine::Node*>(levelLabel_),
          static_cast<engine::Node*>(spawnCounter_), static_cast<engine::Node*>(pauseButton_)}) {
        if (display != nullptr) {
            display->setVisible(displaysVisible);
        }
    }

    // Gets the real frame time and runs even behind a popup or in the menu, unlike the pools
    // further down.
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->update(dt);
    }

    if (!isPaused()) {
        // No head manager counts as an empty screen, so waves can still end.
        const bool screenClear =
            zombieHeadManager_ == nullptr || zombieHeadManager_->numberOfActiveZombieHeads() == 0;
        // A game being lost (a bomb took the last life as the last head of the wave) completes
        // no wave: that would hand it the bonus, a checkpoint and a drop, hold the loss back for
        // the six seconds of the phases, and past the last wave wipe the score it is lost with.
        const bool losing = lives_ <= 0 || losing_;
        // A wave is complete when nothing is left to spawn and the last head has gone. With
        // currentWave_ at numberOfWaves_ + 1 the test fails, however few spawns remain.
        if (remainingSpawns_ == 0 && screenClear && currentWave_ <= numberOfWaves_ && !losing) {
            incrementCurrentWave();
        }
        advanceWavePhases(dt);
        updateNotificationLabel();
    } else if (notificationLabel_ != nullptr) {
        // Hides the text behind the menu or a popup. The wave phases stand still as well, because
        // advanceWavePhases() is reached only while play runs.
        notificationLabel_->setVisible(false);
    }

    // An open popup freezes the pools and the collisions. The menu is paused too but does not stop
    // here.
    if (isPopupVisible()) {
        return;
    }

    // The weapon sets the pace of the pools: with a multiplier of 0.5, a frame of 0.016 seconds
    // moves heads, gibs, blood and explosions by 0.008. The weapon itself, the music and the wave
    // phases keep real time.
    float scaledDt = dt;
    if (meleeWeapon_ != nullptr) {
        scaledDt = dt * meleeWeapon_->getSpeedMultiplier();
    }
    if (gibManager_ != nullptr) {
        gibManager_->update(scaledDt);
    }
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->update(scaledDt);
    }
    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->update(scaledDt);
    }
    if (explosionManager_ != nullptr) {
        explosionManager_->update(scaledDt);
    }
    // Runs after the pools have moved, so it tests this frame's positions, and takes the unscaled
    // time.
    if (collisionSystem_ != nullptr) {
        collisionSystem_->update(dt);
    }

    // Finished effects are cleared after the collision step, so nothing leaves these pools between
    // being moved and being tested.
    if (gibManager_ != nullptr) {
        gibManager_->clearActiveOutOfBoundsGibs();
    }
    if (bloodSplatterManager_ != nullptr) {
        bloodSplatterManager_->clearDeadBloodSplats();
    }
    if (explosionManager_ != nullptr) {
        explosionManager_->clearFinishedExplosions();
    }

    if (isPaused()) {
        // In the menu the pools and the collision keep running, so its heads can be sliced.
        if (menu_ != nullptr) {
            menu_->update(dt);
        }
        // Keeps the clearing of heads that left the screen, the spawning and the loss check for
        // real play.
        return;
    }

    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->clearActiveOutOfBoundsZombieHeads();
    }

    // While the wave text or the countdown shows, no head spawns and no loss is checked. The spawn
    // timer waits too, since only spawnIfDue() counts it down.
    if (waveCompletedDisplayed_ || countingDown_) {
        return;
    }
    spawnIfDue(dt);
    checkLost();
}

// Spawns at most one head a call, and only when the threat is below difficulty_, spawns are left
// and the timer has run out. A slow frame is not made up for: with 0.1 seconds left and a frame of
// 0.5, the timer ends at -0.4 and the next delay is drawn in full.
void GameDirector::spawnIfDue(float dt) {
    // Once at or below zero the timer stops falling, so a head held back by the threat comes in
    // the first frame the threat allows it.
    if (nextSpawnTime_ > 0.0f) {
        nextSpawnTime_ -= dt;
    }
    // Wave Z has no fixed number of heads: it neither looks at remainingSpawns_ nor lowers it
    // below.
    const bool spawnsLeft =
        (gameMode_ == GameModes::Regular && remainingSpawns_ > 0) || gameMode_ == GameModes::WaveZ;
    if (getThreat() >= difficulty_ || !spawnsLeft || nextSpawnTime_ > 0.0f) {
        return;
    }
    if (zombieHeadManager_ != nullptr) {
        // Ribs give a life back, so they come only while a life is missing.
        zombieHeadManager_->spawnZombieHeadsWithRandomTypes(1, currentWave_, lives_ < maxLives_,
                                                            true);
    }
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->playRandomSound(ZOMBIE_GROAN_SOUND_GROUP_NAME, false);
    }
    nextSpawnTime_ = KelUtilities::randomFloat(minSpawnFrequency_, maxSpawnFrequency_, false);
    // Counts down even when there is no head manager, so the wave can still run out and be
    // completed.
    if (gameMode_ == GameModes::Regular) {
        setRemainingSpawns(remainingSpawns_ - 1);
    }
}

// --- starting and ending play ------------------------------------------------------------------

bool GameDirector::startGame(int wave) {
    // One wave past the last is accepted too: with 20 waves, 0 to 21 pass while -1 and 22 are
    // refused. A refusal comes before any change, so the menu stays as it was.
    if (!initialised_ || wave < 0 || wave > numberOfWaves_ + 1) {
        return false;
    }
    if (menu_ != nullptr) {
        menu_->setVisible(false);
    }
    // reset() goes back to the starting wave of the earlier game, so the wave asked for has to be
    // set after it.
    reset();
    setStartingWave(wave);
    setPaused(false);
    updateLayout();
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        // Written as play begins, so changed settings survive even if the app ends without another
        // save.
        settings->save();
    }
    return true;
}

// The order matters: reset() puts the score, lives and wave back to their starting values, and
// would wipe what useCheckpoint() restores if it came second.
void GameDirector::restartFromCheckpoint() {
    reset();
    useCheckpoint();
    setPaused(false);
}

// --- pausing ------------------------------------------------------------------------------------

void GameDirector::setPaused(bool paused) {
    GameSystem::setPaused(paused);
}

// Both steps are needed: the visible popup freezes the pools and collisions, and the paused flag
// stops waves and spawning. popupDismissed() clears the flag again.
void GameDirector::pauseButtonPressed() {
    if (pausePopup_ != nullptr) {
        pausePopup_->setVisible(true);
    }
    setPaused(true);
    if (AudioManager* audio = AudioManager::getInstance()) {
        audio->playSound(MENU_BUTTON_SOUND_FILE_NAME, false);
    }
}

void GameDirector::showLeaderboards() {
    Leaderboards::showLeaderboards();
}

// The null test keeps a null argument from matching a pause popup that could not be made.
void GameDirector::popupDismissed(engine::Node* popup) {
    // Only the pause popup's dismissal resumes play.
    if (popup != nullptr && popup == pausePopup_) {
        setPaused(false);
    }
}

bool GameDirector::isMenuVisible() const {
    // Without a menu play is always scored.
    return menu_ != nullptr && menu_->isVisible();
}

// The popups' own visibility is the state, so there is no separate flag to keep in step with it.
bool GameDirector::isPopupVisible() const {
    return (pausePopup_ != nullptr && pausePopup_->isVisible()) ||
           (losePopup_ != nullptr && losePopup_->isVisible());
}

// --- the weapon ---------------------------------------------------------------------------------

void GameDirector::meleeWeaponTypeChanged(MeleeWeaponTypes::MeleeWeaponType /*type*/) {
    if (meleeWeapon_ == nullptr) {
        return;
    }
    setMaxLives(meleeWeapon_->numberOfExtraHearts() + DEFAULT_MAX_LIVES);
    setMaxBombCount(meleeWeapon_->getBombIgnoreCount());
    setBombCount(maxBombCount_);
    // A change reported before init() has finished must not lay out parts that do not exist yet.
    if (initialised_) {
        if (zombieHeadManager_ != nullptr) {
            zombieHeadManager_->setZombieHeadScale(meleeWeapon_->getZombieHeadScale());
        }
        updateLayout();
    }
}

// --- touches ------------------------------------------------------------------------------------

bool GameDirector::isActiveTouch(const engine::Touch* touch) const {
    // An activeTouchID_ of -1 means that no finger is followed, and the test for >= 0 keeps it
    // from matching any touch.
    return touch != nullptr && activeTouchID_ >= 0 && touch->getID() == activeTouchID_;
}

bool GameDirector::handleTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Claimed in every case, so that the moves and the end of an ignored finger are seen (and
    // ignored) too.
    if (touch == nullptr || (activeTouchID_ >= 0 && touch->getID() != activeTouchID_)) {
        return true;
    }
    // The first finger down is followed until it lifts. While finger 3 is down, finger 4 is
    // ignored above, but a second start from finger 3 passes and simply begins again.
    activeTouchID_ = touch->getID();
    // The menu is offered the touch first: its slider keeps what it takes from the weapon.
    if (menu_ != nullptr && menu_->handleTouchBegan(touch->getLocation())) {
        return true;
    }
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->handleTouchBegan(touch->getLocation());
    }
    return true;
}

void GameDirector::handleTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isActiveTouch(touch)) {
        return;
    }
    if (menu_ != nullptr && menu_->handleTouchMoved(touch->getLocation())) {
        return;
    }
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->handleTouchMoved(touch->getLocation());
    }
}

void GameDirector::handleTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isActiveTouch(touch)) {
        return;
    }
    // Frees the place, so the next finger to touch can be followed whatever its number.
    activeTouchID_ = -1;
    // The end goes to both menu and weapon, whichever of them took the moves, so neither is left
    // in the middle of a drag.
    if (menu_ != nullptr) {
        menu_->handleTouchEnded(touch->getLocation());
    }
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->handleTouchEnded(touch->getLocation());
    }
}

void GameDirector::handleTouchCancelled(engine::Touch* touch, engine::Event* event) {
    // A cancelled touch (the window lost focus, say) must not leave a blade segment cutting.
    handleTouchEnded(touch, event);
}

// --- reset --------------------------------------------------------------------------------------

void GameDirector::reset() {
    if (!initialised_) {
        return;
    }
    resetScore();
    resetLives();
    resetBombCount();
    // Has to precede setRemainingSpawns() below, which takes its number from currentWave_.
    setCurrentWave(startingWave_, false);
    // The text and the countdown must both be stopped, because update() returns before spawning
    // while either is running.
    stopWaveCompletedDisplay();
    hideItemDrop();
    stopWaveCountdown();
    // Only forgotten, not released: the destructor does not give it up either, as the director
    // holds no reference to it.
    drop_ = nullptr;
    // With zero the first head is due in the first frame of play that gets as far as spawnIfDue().
    nextSpawnTime_ = 0.0f;
    // If this stayed true, update() would complete no wave in the new game.
    losing_ = false;
    setRemainingSpawns(numberOfSpawnsForWave(currentWave_));
    if (meleeWeapon_ != nullptr) {
        meleeWeapon_->reset();
    }
    if (gibManager_ != nullptr) {
        gibManager_->reset();
    }
    if (zombieHeadManager_ != nullptr) {
        zombieHeadManager_->reset();
    }
    if (explosionManager_ != nullptr) {
        explosionManager_->reset();
    }
    // The blood splats already shown fade out by themselves.
    if (collisionSystem_ != nullptr) {
        // Comes after the weapon and the heads, the objects it works on, have been reset.
        collisionSystem_->reset();
    }
}

}  // namespace Morvek
