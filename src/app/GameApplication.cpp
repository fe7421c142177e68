/*
 * Builds the managers that live as long as the application, and at launch turns them, the view and
 * the asset files into a running scene. The constructor makes the managers, and the launch,
 * background and termination steps all work on what it made. A failed manager leaves a null member
 * that the later steps check for, but only a missing item manager stops the launch. The settings
 * object feeds the rest: its switches go to the audio manager at launch, and it is written back
 * when the app is suspended or ends.
 */
#include "app/GameApplication.h"

#include "app/MorvekScene.h"
#include "engine/assets/BoundedFile.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/ResourceSizes.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "platform/LeaderboardConfiguration.h"
#include "platform/LocalLeaderboard.h"

namespace Morvek {

const char* const GameApplication::DISPLAY_TITLE = "Morvek";
const char* const GameApplication::SPRITE_SHEETS_FILE_NAME = "SpriteSheets.cfg";
const char* const GameApplication::ANIMATIONS_FILE_NAME = "Animations.cfg";
const char* const GameApplication::SOUNDS_FILE_NAME = "Sounds.cfg";

namespace {

// Takes the one reference the member will hold and registers the object as the shared instance.
// Null passes straight through, so a failed create() leaves the member null.
template <typename T>
T* keepAsInstance(T* object) {
    if (object != nullptr) {
        object->retain();
        // A manager left registered by an earlier application (tests make several) must not
        // stand in for this one's.
        object->updateInstance();
    }
    return object;
}

// Leaves the release to the autorelease pool and clears the caller's pointer, so calling it again
// on the same member does nothing.
template <typename T>
void giveUp(T*& object) {
    if (object != nullptr) {
        object->autorelease();
        object = nullptr;
    }
}

}  // namespace

GameApplication::GameApplication() {
    settingsManager_ = keepAsInstance(SettingsManager::create());
    audioManager_ = keepAsInstance(AudioManager::create());
    itemManager_ = keepAsInstance(ItemManager::create());
}

// Undoes the construction in reverse, with the settings last. The two collections are destroyed on
// the spot by their unique_ptr; resetting them here fixes their place in the order, since members
// are otherwise destroyed only after this body.
GameApplication::~GameApplication() {
    giveUp(itemManager_);
    giveUp(audioManager_);
    animations_.reset();
    spriteSheets_.reset();
    giveUp(settingsManager_);
}

void GameApplication::initContextAttributes() {
    engine::ContextAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    engine::View::setContextAttributes(attributes);
}

// The order decides which file wins when a name exists in several folders. A folder "hd" gives
// Images/hd, Images, Fonts, Sounds, Music; null or an empty name gives only the last four.
std::vector<std::string> GameApplication::searchPathsFor(const char* resourceFolder) {
    std::vector<std::string> paths;
    // The pictures of the screen's size first, then those of every size, fonts, sounds, music.
    if (resourceFolder != nullptr && resourceFolder[0] != '\0') {
        paths.push_back(std::string("Images/") + resourceFolder);
    }
    paths.insert(paths.end(), {"Images", "Fonts", "Sounds", "Music"});
    return paths;
}

void GameApplication::limitScreenShape(engine::View* view) {
    if (view != nullptr) {
        view->setAspectRatioLimits(MIN_ASPECT_RATIO, MAX_ASPECT_RATIO);
    }
}

// The item manager is checked before anything else, so a refused launch has made no view and
// touched no file.
bool GameApplication::applicationDidFinishLaunching() {
    if (itemManager_ == nullptr) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept and only has its shape limited.
    if (director->getView() == nullptr) {
        director->setView(engine::View::createWithTitle(DISPLAY_TITLE));
    }

    // Must precede getResourcePathForScreen() below, which picks the picture folder for the
    // screen.
    limitScreenShape(director->getView());

    // Temporary files of saves that were interrupted (a kill, a power cut) are removed before
    // anything is read or saved: only the names the saves make, only in the data folder.
    const std::string dataFolder = engine::FileUtils::getInstance()->getWritablePath();
    engine::BoundedFile::removeStaleTemporaries(dataFolder,
                                                SettingsManager::defaultSettingsFileName);
    engine::BoundedFile::removeStaleTemporaries(dataFolder, LocalLeaderboard::FILE_NAME);
    if (settingsManager_ != nullptr) {
        settingsManager_->load();
    }
    // Before anything can make a sound.
    if (audioManager_ != nullptr && settingsManager_ != nullptr) {
        audioManager_->setSoundEnabled(settingsManager_->soundEnabled);
        audioManager_->setMusicEnabled(settingsManager_->musicEnabled);
    }

    // Set before the definition files are read, because those are asked for by bare file name and
    // found through these paths.
    engine::FileUtils::getInstance()->setSearchPaths(
        searchPathsFor(ResourceSizes::getResourcePathForScreen()));

    // A missing or malformed file leaves its part out; the game runs with what was read.
    spriteSheets_ = SpriteSheetCollection::readFrom(SPRITE_SHEETS_FILE_NAME, true);
    animations_ = SpriteAnimationCollection::readFrom(ANIMATIONS_FILE_NAME);
    if (spriteSheets_ != nullptr) {
        spriteSheets_->updateInstance();
    }
    if (animations_ != nullptr) {
        animations_->updateInstance();
    }
    if (audioManager_ != nullptr) {
        audioManager_->readSoundGroupsFrom(SOUNDS_FILE_NAME, true);
    }
    // Optional: without it the leaderboards use our own identifiers.
    LeaderboardConfiguration::readFrom(LeaderboardConfiguration::FILE_NAME);

    // Comes last because making the scene also makes the game director, which at once looks up the
    // settings, item and audio managers and loads its pictures through the search paths.
    director->runWithScene(MorvekScene::createScene());
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (audioManager_ != nullptr) {
        audioManager_->pauseAllSoundsAndMusic();
    }
    if (settingsManager_ != nullptr) {
        settingsManager_->saveIfChanged();
    }
}

// Writes without asking whether anything changed, unlike the background step, which can run many
// times in one session.
void GameApplication::applicationWillTerminate() {
    if (settingsManager_ != nullptr) {
        settingsManager_->save();
    }
}

void GameApplication::applicationDidReceiveMemoryWarning() {
    engine::TextureCache::getInstance()->removeUnusedTextures();
    if (engine::AudioEngine* audio = engine::AudioEngine::getInstance()) {
        audio->unloadIdleEffects();
    }
}

// Undoes the two stops of the background step. The settings are not read again, as the object in
// memory is still the current one.
void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (audioManager_ != nullptr) {
        audioManager_->resumeAllSoundsAndMusic();
    }
}

}  // namespace Morvek
