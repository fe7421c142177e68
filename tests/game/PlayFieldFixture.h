#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "support/BakedGameAssets.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"

namespace morvek_test {

// A running engine on a 1024 × 768 screen (so design units are screen points, to within
// 0.001 %) with the baked pictures of the Large size on the search paths and the sprite sheets
// in the frame cache, as the game has them at start-up. Skips when the assets are not baked.
class PlayFieldFixture : public EngineFixture {
protected:
    PlayFieldFixture() : EngineFixture(engine::Size(1024.0f, 768.0f)) {}

    void SetUp() override {
        root_ = bakedAssetsDirectory();
        if (!std::filesystem::exists(root_ + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the pictures have not been baked into " << root_ << " yet";
        }
        EngineFixture::SetUp();
        resetPictureCaches();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root_);
        files->setSearchPaths({"Images/Large", "Images", "Fonts", "Sounds", "Music"});
        sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets_, nullptr);
    }

    void TearDown() override {
        if (director_ != nullptr) {
            director_->release();
            director_ = nullptr;
        }
        engine::AutoreleasePool::getInstance()->clear();
        sheets_.reset();
        EngineFixture::TearDown();
        resetPictureCaches();
    }

    // The size of a baked picture of the Large size, read through a sprite.
    static engine::Size pictureSize(const char* fileName) {
        engine::Sprite* sprite = engine::Sprite::create(fileName);
        return sprite != nullptr ? sprite->getContentSize() : engine::Size();
    }

    // The game director on a window-sized play layer of the running scene, as the root scene
    // makes it, with the random generator seeded afterwards so the test repeats.
    Morvek::GameDirector* startDirector(unsigned int seed = 7) {
        engine::Layer* layer = engine::Layer::create();
        scene()->addChild(layer);
        director_ = Morvek::GameDirector::create(layer);
        if (director_ != nullptr) {
            director_->retain();
        }
        KelUtilities::randomSeed(seed);
        return director_;
    }

private:
    std::string root_;
    Morvek::GameDirector* director_ = nullptr;
    std::unique_ptr<SpriteSheetCollection> sheets_;
};

}  // namespace morvek_test
