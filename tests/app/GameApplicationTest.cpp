/*
 * Runs the application through its life cycle on a recording audio engine and a writable directory
 * of its own: construction, launch, background and foreground, low memory and exit. The fixture
 * resets the shared engine state around each test, since the director, the file utilities and the
 * resource size are global. A test builds its own GameApplication, launches it and then reaches
 * the game through the running scene. Frames pass only when a test calls mainLoop() with a time
 * step, so countdowns can be compared exactly.
 */
#include "app/GameApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/MorvekScene.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/ResourceSizes.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::RecordingAudioEngine;
using Morvek::GameApplication;
using Morvek::GameDirector;
using Morvek::MorvekScene;
using Morvek::SettingsManager;

// A process start as the host makes it: a 1024 x 768 view and no scene yet, the baked assets as
// the resource root, a writable directory of its own and a recording audio engine.
class GameApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the view is set, so the new view belongs to the fresh director.
        engine::Director::resetForTests();
        engine::Director::getInstance()->setView(
            engine::View::create("test", engine::Size(1024.0f, 768.0f)));
        ResourceSizes::resourceSize = ResourceSizes::Invalid;
        // A new instance drops the search paths that an earlier launch added; the root and the
        // writable path then have to be set again.
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(MORVEK_ASSETS_DIR);
        files->setWritablePath(dir_.path() + "/");
    }
    void TearDown() override {
        // The application was a local of the test body and is already destroyed here, while its
        // scene may still be running. The director lets go of that first, then the pool is emptied
        // of what remains.
        engine::Director::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
        ResourceSizes::resourceSize = ResourceSizes::Invalid;
    }

    // The settings file a previous run left.
    void storeSwitches(bool sound, bool music) {
        // Goes through the real save(), so the launch under test reads a file in the game's own
        // format. Call this before building the application. A failed ASSERT leaves only this
        // helper, not the test that called it.
        SettingsManager* stored = SettingsManager::create();
        ASSERT_NE(stored, nullptr);
        stored->soundEnabled = sound;
        stored->musicEnabled = music;
        ASSERT_TRUE(stored->save());
        engine::AutoreleasePool::getInstance()->clear();
    }

    GameDirector* runningDirector() const {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        // Launch is expected to put exactly one layer into the scene. Any other count, or a child
        // of another type, gives null, which the tests check before they go on.
        if (scene == nullptr || scene->getChildrenCount() != 1) {
            return nullptr;
        }
        auto* layer = dynamic_cast<MorvekScene*>(scene->getChildren()[0]);
        return layer == nullptr ? nullptr : layer->getGameDirector();
    }

    morvek_test::TemporaryDirectory dir_;
    RecordingAudioEngine audio_;
    // Declared after audio_ and therefore destroyed before it, so the recorder outlives its
    // installation.
    engine::ScopedAudioEngine installedAudio_{&audio_};
};

TEST_F(GameApplicationTest, ItsManagersAreTheInstances) {
    GameApplication application;
    ASSERT_NE(application.getSettingsManager(), nullptr);
    ASSERT_NE(application.getAudioManager(), nullptr);
    ASSERT_NE(application.getItemManager(), nullptr);
    EXPECT_EQ(SettingsManager::getInstance(), application.getSettingsManager());
    EXPECT_EQ(AudioManager::getInstance(), application.getAudioManager());
    EXPECT_EQ(Morvek::ItemManager::getInstance(), application.getItemManager());
    // The managers exist from construction on, but sheets and animations need the assets and are
    // null until launch.
    EXPECT_EQ(application.getSpriteSheets(), nullptr);
    EXPECT_EQ(application.getAnimations(), nullptr);
}

TEST_F(GameApplicationTest, LaunchReadsTheAssetsAndRunsTheOneScene) {
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());

    // The pictures of the screen's size come before those of every size.
    const std::string root = engine::FileUtils::getInstance()->getDefaultResourceRootPath();
    // The order matters: a file name found in several folders resolves to the first, so the folder
    // for the screen's size has to precede the general one.
    const std::vector<std::string> expected = {root + "Images/Large/", root + "Images/",
                                               root + "Fonts/", root + "Sounds/", root + "Music/"};
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(), expected);
    const std::string background =
        engine::FileUtils::getInstance()->fullPathForFilename("newGameBCK2.jpg");
    // Looks up a bare file name, to show that the paths work in practice and not just that the
    // list is right.
    EXPECT_NE(background.find("Images/Large/"), std::string::npos) << background;

    EXPECT_NE(application.getSpriteSheets(), nullptr);
    EXPECT_NE(application.getAnimations(), nullptr);
    EXPECT_GT(application.getAudioManager()->numberOfSoundGroups(), 0);

    GameDirector* director = runningDirector();
    ASSERT_NE(director, nullptr);
    EXPECT_EQ(GameDirector::getInstance(), director);
    EXPECT_TRUE(director->isPaused()) << "the game starts in the menu";
}

TEST_F(GameApplicationTest, StoredSwitchesApplyBeforeAnySound) {
    storeSwitches(false, false);
    GameApplication application;
    // Drops what construction may have recorded, so the counts below cover launch and play alone.
    audio_.clearCalls();
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_FALSE(application.getAudioManager()->isSoundEnabled());
    EXPECT_FALSE(application.getAudioManager()->isMusicEnabled());
    EXPECT_EQ(audio_.count(RecordingAudioEngine::Op::PlayEffect), 0);
    EXPECT_EQ(audio_.count(RecordingAudioEngine::Op::PlayMusic), 0);

    ASSERT_NE(runningDirector(), nullptr);
    // Silence has to last beyond the launch: starting a game and running a frame must not play an
    // effect either.
    ASSERT_TRUE(runningDirector()->startGame(0));
    engine::Director::getInstance()->mainLoop(0.1f);
    EXPECT_EQ(audio_.count(RecordingAudioEngine::Op::PlayEffect), 0);
}

TEST_F(GameApplicationTest, BackgroundStopsFramesAndSoundAndTheGameGoesOnAfterwards) {
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    GameDirector* director = runningDirector();
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->startGame(0));
    engine::Director* engineDirector = engine::Director::getInstance();
    engineDirector->mainLoop(0.5f);
    // Taken after a first frame, so the countdown is already running when the application goes
    // away.
    const float countdown = director->getTimeUntilNextWave();

    application.applicationDidEnterBackground();
    EXPECT_FALSE(engineDirector->isAnimating());
    EXPECT_GT(audio_.count(RecordingAudioEngine::Op::PauseAllEffects), 0);
    EXPECT_GT(audio_.count(RecordingAudioEngine::Op::PauseMusic), 0);
    // A frame asked for in the background must pass no game time, however long its step.
    engineDirector->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(director->getTimeUntilNextWave(), countdown);

    application.applicationWillEnterForeground();
    EXPECT_TRUE(engineDirector->isAnimating());
    EXPECT_GT(audio_.count(RecordingAudioEngine::Op::ResumeAllEffects), 0);
    EXPECT_FALSE(director->isPaused()) << "no pause of the game's own";
    // The same step as before now has to lower the countdown, which shows that frames reach the
    // game again.
    engineDirector->mainLoop(0.5f);
    EXPECT_LT(director->getTimeUntilNextWave(), countdown);
}

// A phone may end a backgrounded app without another word: going away writes what changed.
TEST_F(GameApplicationTest, BackgroundWritesTheSettingsOnlyWhenTheyChangedAndTerminatingWrites) {
    // With a complete file in place the launch has nothing to write, so the write count starts at
    // 0.
    storeSwitches(true, true);
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    SettingsManager* settings = application.getSettingsManager();
    const std::string file = dir_.path() + "/" + SettingsManager::defaultSettingsFileName;
    ASSERT_EQ(settings->getWriteCount(), 0);

    application.applicationDidEnterBackground();  // nothing changed since it was read
    application.applicationWillEnterForeground();
    EXPECT_EQ(settings->getWriteCount(), 0);

    // Changes that live only in memory until the next save: a high score, a weapon obtained.
    settings->highScore = 77;
    application.getItemManager()->getItem("Ice Blade")->setObtained(true);
    // Two changes in two different managers lead to one write, and the file must hold both.
    application.applicationDidEnterBackground();
    EXPECT_EQ(settings->getWriteCount(), 1);
    const std::string written = dir_.readFile(SettingsManager::defaultSettingsFileName);
    EXPECT_NE(written.find("High Score: 77"), std::string::npos) << written;
    EXPECT_NE(written.find("Ice Blade: true"), std::string::npos) << written;
    application.applicationWillEnterForeground();
    application.applicationDidEnterBackground();  // and not again
    EXPECT_EQ(settings->getWriteCount(), 1);
    application.applicationWillEnterForeground();

    application.applicationWillTerminate();  // always written
    EXPECT_EQ(settings->getWriteCount(), 2);
}

TEST_F(GameApplicationTest, LowMemoryDropsUnusedTexturesAndIdleSoundData) {
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // A picture shown once and no longer: only the cache holds it.
    const std::vector<uint8_t> pixels(4 * 4 * 4, 200);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels.data(), 4, 4));
    ASSERT_NE(textures->addImage(image, "shown-once"), nullptr);
    engine::AutoreleasePool::getInstance()->clear();  // the frame it was shown in is over
    // Counted after the pool is emptied, so the cache is the last holder of the test picture.
    // Exactly one texture may then go; a larger drop would mean that pictures in use were thrown
    // out.
    const std::size_t before = textures->getTextureCount();
    application.applicationDidReceiveMemoryWarning();
    EXPECT_EQ(textures->getTextureCount(), before - 1);
    EXPECT_EQ(audio_.count(RecordingAudioEngine::Op::UnloadIdleEffects), 1);
    // What is on screen stays, and the game plays on.
    GameDirector* director = runningDirector();
    // Starting a game after the purge would show whether something still needed had been dropped.
    ASSERT_NE(director, nullptr);
    ASSERT_TRUE(director->startGame(0));
    engine::Director::getInstance()->mainLoop(0.1f);
    EXPECT_FALSE(director->isPaused());
}

TEST_F(GameApplicationTest, TheSceneLayerIsBlackDrivesTheDirectorAndSavesOnExit) {
    GameApplication application;
    ASSERT_TRUE(application.applicationDidFinishLaunching());
    MorvekScene* layer = MorvekScene::getInstance();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_EQ(layer->getColor().r, 0);
    // The layer is the director's target as well as its owner's way in, so frames and game objects
    // meet in the same node.
    EXPECT_EQ(layer->getGameDirector()->getTarget(), layer);

    // The frame scheduler reaches the director through the layer.
    ASSERT_TRUE(layer->getGameDirector()->startGame(0));
    engine::Director::getInstance()->mainLoop(1.0f);
    // One frame of a full second has to leave 2 seconds, so the step arrives whole and only once.
    EXPECT_FLOAT_EQ(layer->getGameDirector()->getTimeUntilNextWave(), 2.0f);

    // A second layer does not take the registry unless asked to.
    MorvekScene* second = MorvekScene::create();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MorvekScene::getInstance(), layer);
    // Registration is an explicit step: create() leaves the existing instance alone,
    // updateInstance() replaces it.
    second->updateInstance();
    EXPECT_EQ(MorvekScene::getInstance(), second);
    // Puts the running layer back, so the exit below happens with the usual instance registered.
    layer->updateInstance();

    // Leaving the running scene writes the settings file, changed or not.
    const std::string file = SettingsManager::defaultSettingsFileName;
    // With the file gone, finding it again below can only come from leaving the scene. The check
    // that follows makes sure the removal worked.
    std::remove(dir_.pathOf(file).c_str());  // written when the game started
    ASSERT_TRUE(dir_.readFile(file).empty());
    // Resetting the director ends the running scene while the application and its managers are
    // still alive. TearDown() resets again, so a second reset in a row has to work.
    engine::Director::resetForTests();
    EXPECT_FALSE(dir_.readFile(file).empty());
}

}  // namespace
