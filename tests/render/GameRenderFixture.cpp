/*
 * Stands up as much of the game as its director needs to be drawn: file paths, sprite sheets,
 * three managers, then a scene with a layer for the director. SetUp leaves early when the sheet
 * list is absent, and TearDown runs even then, so it has to cope with pointers that were never
 * set. startGame holds its own references to objects that must outlast the autorelease pool, which
 * frame empties after every update, and TearDown gives them back.
 */
#include "GameRenderFixture.h"

#include <filesystem>

#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"

void GameRenderFixture::SetUp() {
    const std::string root = morvek_test::bakedAssetsDirectory();
    if (!std::filesystem::exists(root + "/SpriteSheets.cfg")) {
        GTEST_SKIP() << "the pictures have not been baked into " << root << " yet";
    }
    RenderFixture::SetUp();
}

void GameRenderFixture::startGame(int width, int height) {
    reopen(width, height, 1024.0f, 768.0f, engine::ResolutionPolicy::FIXED_HEIGHT);
    morvek_test::resetPictureCaches();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(morvek_test::bakedAssetsDirectory());
    files->setSearchPaths(Morvek::GameApplication::searchPathsFor("Large"));
    files->setWritablePath(writable_.path() + "/");
    sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
    // settings_ and audio_ come from new and own their reference from the start; items_ and
    // director_ come from create() and need a retain to survive the pool.
    settings_ = new Morvek::SettingsManager();
    settings_->updateInstance();
    audio_ = new AudioManager();
    audio_->updateInstance();
    items_ = Morvek::ItemManager::create();
    items_->retain();
    items_->updateInstance();

    scene_ = engine::Scene::create();
    scene_->retain();  // frames drain the pool before the first picture runs the scene
    layer_ = engine::Layer::create();
    scene_->addChild(layer_);
    KelUtilities::randomSeed(11);
    director_ = Morvek::GameDirector::create(layer_);
    ASSERT_NE(director_, nullptr);
    director_->retain();
    director_->updateInstance();
}

void GameRenderFixture::TearDown() {
    engine::safeRelease(director_);
    engine::safeRelease(scene_);
    RenderFixture::TearDown();
    // items_ is set after audio_ and settings_, so one check covers all three.
    if (items_ != nullptr) {
        items_->release();
        audio_->release();
        settings_->release();
    }
    // The pool is emptied before the sheets and picture caches go, so nothing waiting in it
    // outlives them.
    engine::AutoreleasePool::getInstance()->clear();
    sheets_.reset();
    morvek_test::resetPictureCaches();
}

void GameRenderFixture::frame() {
    director_->update(1.0f / 60.0f);
    engine::AutoreleasePool::getInstance()->clear();
}

void GameRenderFixture::draw(const std::string& name) {
    if (!started_) {
        render(scene_, name);
        started_ = true;
    } else {
        renderAgain(name);
    }
}
