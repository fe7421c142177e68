// The desktop's leaderboards page drawn by the real renderer over the main menu, as a player sees
// it after pressing LEADERBOARDS.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/GameModes.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "platform/Leaderboards.h"
#include "platform/LocalLeaderboard.h"
#include "platform/LocalLeaderboardPopup.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekMenuStates.h"

namespace {

using Morvek::GameModes;
using Morvek::LocalLeaderboard;
using Morvek::LocalLeaderboardPopup;

// Puts the game's managers, the baked pictures and a temporary writable directory on top of
// RenderFixture. gtest builds a new fixture object for each test, so scores written by one test do
// not reach the next through writable_.
class LocalLeaderboardRender : public RenderFixture {
protected:
    void SetUp() override {
        const std::string root = morvek_test::bakedAssetsDirectory();
        // Skipping here leaves the host unopened and the pointers null. gtest still calls TearDown
        // after a skip or a failed ASSERT, which is why TearDown checks for null.
        if (!std::filesystem::exists(root + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the pictures have not been baked into " << root << " yet";
        }
        RenderFixture::SetUp();
        // Window and design size are equal, so one point is one pixel and label boxes share their
        // numbers with the pixels read by at().
        reopen(1024, 768, 1024.0f, 768.0f, engine::ResolutionPolicy::EXACT_FIT);
        morvek_test::resetPictureCaches();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths(Morvek::GameApplication::searchPathsFor("Large"));
        files->setWritablePath(writable_.path() + "/");
        settings_ = new Morvek::SettingsManager();
        settings_->updateInstance();
        audioManager_ = new AudioManager();
        audioManager_->updateInstance();
        items_ = Morvek::ItemManager::create();
        ASSERT_NE(items_, nullptr);
        // The fixture takes its own reference here and drops it in TearDown. The two managers
        // above come from new and need no retain.
        items_->retain();
        items_->updateInstance();
        sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets_, nullptr);
    }

    void TearDown() override {
        if (director_ != nullptr) {
            director_->release();
        }
        // The director and the scene go first, before the sprite sheets and managers that were
        // made ahead of them.
        RenderFixture::TearDown();
        engine::AutoreleasePool::getInstance()->clear();
        sheets_.reset();
        // items_ is made after the other two managers, so one check on it covers all three.
        if (items_ != nullptr) {
            items_->release();
            audioManager_->release();
            settings_->release();
        }
        morvek_test::resetPictureCaches();
    }

    morvek_test::TemporaryDirectory writable_;
    Morvek::SettingsManager* settings_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    Morvek::ItemManager* items_ = nullptr;
    std::unique_ptr<SpriteSheetCollection> sheets_;
    Morvek::GameDirector* director_ = nullptr;
};

TEST_F(LocalLeaderboardRender, TheBoardsOverTheMenu) {
    const char* regular = GameModes::getLeaderboardID(GameModes::Regular);
    const char* waveZ = GameModes::getLeaderboardID(GameModes::WaveZ);
    // A full regular board with a tie, three Wave Z scores, the largest beyond 32 bits.
    LocalLeaderboard boards;
    const long regularScores[] = {1520, 980, 980, 875, 640, 512, 433, 210, 96, 12};
    // Score i gets day 10 + i, so the tied 980s carry days 11 and 12 and can be told apart by
    // date.
    for (int i = 0; i < 10; ++i) {
        boards.submit(regular, regularScores[i], "2026-12-" + std::to_string(10 + i));
    }
    boards.submit(waveZ, 5'000'000'123LL, "2026-12-20");
    boards.submit(waveZ, 3200, "2026-12-21");
    boards.submit(waveZ, 77, "2026-12-22");
    // The page is not handed this object. The scores go into the directory SetUp made the writable
    // path, and must be there before the page opens.
    ASSERT_TRUE(boards.writeTo(writable_.pathOf(LocalLeaderboard::FILE_NAME)));

    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    // Seeded before the director is built, so that random choices made while building it repeat
    // from run to run.
    KelUtilities::randomSeed(7);
    director_ = Morvek::GameDirector::create(layer);
    ASSERT_NE(director_, nullptr);
    director_->retain();
    ASSERT_TRUE(director_->getMenu()->setState(Morvek::MorvekMenuStates::Play));
    render(scene, "local_leaderboards_menu_below");
    // Taken before the page opens: this pixel must differ while the page is up and match exactly
    // once it is closed.
    const engine::Color4B menuPixel = at(512, 600);

    ASSERT_TRUE(Morvek::Leaderboards::showLeaderboards());
    // showLeaderboards takes no scene, so the page is looked up by name in the scene that render()
    // set running. The cast gives null for a missing child and for a node of another class.
    auto* page = dynamic_cast<LocalLeaderboardPopup*>(
        scene->getChildByName(LocalLeaderboardPopup::NODE_NAME));
    ASSERT_NE(page, nullptr);
    renderAgain("local_leaderboards_1024x768");

    // Every row of both columns is inside the window, below the title, and the columns apart.
    const float titleBottom = page->getTitleLabel()->getBoundingBox().getMinY();
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 10; ++row) {
            const KelLabel* score = page->getScoreLabel(column, row);
            if (score == nullptr) {
                // With ten places to a column, the regular scores fill 0 to 9 and the Wave Z
                // scores 10 to 12. A label missing at column 0, row 9 gives 9 and fails, while
                // column 1, row 3 gives 13 and passes.
                EXPECT_EQ(column * 10 + row >= 13, true) << column << " " << row;
                break;
            }
            const engine::Rect box = score->getBoundingBox();
            EXPECT_GT(box.getMinY(), 0.0f);
            EXPECT_LT(box.getMaxY(), titleBottom);
            EXPECT_GE(box.getMinX(), column * 512.0f);
            EXPECT_LE(page->getDateLabel(column, row)->getBoundingBox().getMaxX(),
                      (column + 1) * 512.0f);
            EXPECT_LT(box.getMaxX(), page->getDateLabel(column, row)->getBoundingBox().getMinX())
                << "score and date do not run into each other";
        }
    }
    EXPECT_NE(at(512, 600), menuPixel) << "the page covers the menu";

    // Escape closes it and the menu shows again.
    engine::Director::getInstance()->getEventDispatcher()->dispatchKeyEvent(
        engine::EventKeyboard::KeyCode::KEY_ESCAPE, true);
    // at() reads the last stored frame, so the closed page shows in the checks only after another
    // step.
    renderAgain("local_leaderboards_closed");
    EXPECT_EQ(scene->getChildByName(LocalLeaderboardPopup::NODE_NAME), nullptr);
    EXPECT_EQ(at(512, 600), menuPixel);
}

TEST_F(LocalLeaderboardRender, NoScoresYetOnAWideScreen) {
    // Replaces the window SetUp opened. This test writes no score file and makes no director, so
    // director_ stays null.
    reopen(1280, 720, 1280.0f, 720.0f, engine::ResolutionPolicy::EXACT_FIT);
    engine::Scene* scene = engine::Scene::create();
    render(scene, "local_leaderboards_empty_scene");
    ASSERT_TRUE(Morvek::Leaderboards::showLeaderboards());
    auto* page = dynamic_cast<LocalLeaderboardPopup*>(
        scene->getChildByName(LocalLeaderboardPopup::NODE_NAME));
    ASSERT_NE(page, nullptr);
    renderAgain("local_leaderboards_empty_1280x720");
    EXPECT_EQ(page->getScoreLabel(0, 0), nullptr);
    EXPECT_EQ(page->getScoreLabel(1, 0), nullptr);
    const engine::Rect cross = page->getCloseButton()->getBoundingBox();
    EXPECT_GE(cross.getMinX(), 0.0f);
    EXPECT_LE(cross.getMaxY(), 720.0f) << "the close cross is on screen";
}

}  // namespace
