// The heads and the in-game displays drawn by the real renderer on the play field, with the baked
// pictures, as a player sees them at the start of a game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/BombDisplay.h"
#include "game/GameDirector.h"
#include "game/Life.h"
#include "game/LifeDisplay.h"
#include "game/SpawnCounter.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "support/PictureFixtures.h"
#include "ui/MorvekMenu.h"

namespace {

using Morvek::GameDirector;
using Morvek::ZombieHead;
using Morvek::ZombieHeadTypes;

struct Screen {
    int width;
    int height;
    const char* name;
};

class PlayFieldRender : public RenderFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
        const std::string root = fromEnvironment != nullptr && fromEnvironment[0] != '\0'
                                     ? fromEnvironment
                                     : MORVEK_ASSETS_DIR;
        if (!std::filesystem::exists(root + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the pictures have not been baked into " << root << " yet";
        }
        RenderFixture::SetUp();
        const Screen screen = GetParam();
        reopen(screen.width, screen.height, static_cast<float>(screen.width),
               static_cast<float>(screen.height), engine::ResolutionPolicy::EXACT_FIT);
        morvek_test::resetPictureCaches();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths({"Images/Large", "Images", "Fonts", "Sounds", "Music"});
        sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets, nullptr);
    }
    void TearDown() override {
        if (director != nullptr) {
            director->release();
        }
        RenderFixture::TearDown();
        sheets.reset();
        morvek_test::resetPictureCaches();
    }

    // The brightest channel sum in a small square around (x, y): tells a drawn icon from the
    // darker background behind it.
    int colourfulness(int x, int y) const {
        const engine::Color4B c = at(x, y);
        return std::abs(c.r - c.g) + std::abs(c.g - c.b) + std::abs(c.r - c.b);
    }

    std::unique_ptr<SpriteSheetCollection> sheets;
    GameDirector* director = nullptr;
};

TEST_P(PlayFieldRender, HeadsHeartsVestsAndTheCounterOnThePlayField) {
    const Screen screen = GetParam();
    const float unit = KelUtilities::scaleValue(1.0f);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    director = GameDirector::create(layer);
    ASSERT_NE(director, nullptr);
    director->retain();
    KelUtilities::randomSeed(3);

    // Three bomb charges (the Hi-Tech Sword), one used; one life of three lost.
    ASSERT_NE(director->getMeleeWeapon(), nullptr);
    ASSERT_TRUE(director->getMeleeWeapon()->setType(Morvek::MeleeWeaponTypes::HiTechSword));
    ASSERT_TRUE(director->removeBomb());
    ASSERT_TRUE(director->setLives(2));
    ASSERT_NE(director->getLifeDisplay(), nullptr);
    ASSERT_NE(director->getBombDisplay(), nullptr);
    ASSERT_NE(director->getSpawnCounter(), nullptr);
    director->getSpawnCounter()->setSpawnCount(12);
    director->updateLayout();
    // What the director's frame shows once a game runs: the displays instead of the menu (and
    // without the splash screen's head).
    director->getMenu()->setVisible(false);
    director->getZombieHeadManager()->clearActiveZombieHeads();
    for (engine::Node* display : {static_cast<engine::Node*>(director->getLifeDisplay()),
                                  static_cast<engine::Node*>(director->getBombDisplay()),
                                  static_cast<engine::Node*>(director->getSpawnCounter())}) {
        display->setVisible(true);
    }

    // One head of each kind in a row across the middle, the second face in a bucket.
    Morvek::ZombieHeadManager* heads = director->getZombieHeadManager();
    ASSERT_NE(heads, nullptr);
    const ZombieHeadTypes::ZombieHeadType kinds[] = {
        ZombieHeadTypes::ShrunkenHead, ZombieHeadTypes::Rocker, ZombieHeadTypes::Brain,
        ZombieHeadTypes::RippedFade,   ZombieHeadTypes::Clown,  ZombieHeadTypes::Ribs,
        ZombieHeadTypes::Bomb};
    // The menu's title head is in the pool too; the checks below are about the row placed here.
    std::vector<const ZombieHead*> row;
    float x = 90.0f * unit;
    for (ZombieHeadTypes::ZombieHeadType kind : kinds) {
        ZombieHead* head = heads->activateZombieHead(kind, 0);
        ASSERT_NE(head, nullptr);
        row.push_back(head);
        head->setBucketVisible(kind == ZombieHeadTypes::Rocker);
        head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        head->setRotation(kind == ZombieHeadTypes::Brain ? 30.0f : 0.0f);
        head->setPosition(x, screen.height * 0.43f);
        x += 140.0f * unit;
    }
    render(scene, std::string("play_field_heads_and_displays_") + screen.name);

    // Hearts: the rightmost two are full, the third empty; the full picture is the redder one.
    const Morvek::LifeDisplay* hearts = director->getLifeDisplay();
    ASSERT_EQ(hearts->numberOfActiveLives(), 3);
    auto screenOf = [](const engine::Node* node) {
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width * 0.5f,
                                                      node->getContentSize().height * 0.5f));
    };
    const engine::Vec2 full = screenOf(hearts->getActiveLife(0));
    const engine::Vec2 empty = screenOf(hearts->getActiveLife(2));
    EXPECT_GT(full.x, empty.x);
    EXPECT_GT(full.y, screen.height - 80.0f * unit) << "the hearts sit along the top";
    EXPECT_LT(hearts->getBoundingBox().getMaxX(), static_cast<float>(screen.width));
    const engine::Color4B fullPixel = at(static_cast<int>(full.x), static_cast<int>(full.y));
    const engine::Color4B emptyPixel = at(static_cast<int>(empty.x), static_cast<int>(empty.y));
    EXPECT_GT(fullPixel.r, fullPixel.g + 60) << "a full heart is red in its middle";
    EXPECT_LT(emptyPixel.r, fullPixel.r - 40) << "an empty heart is not";

    // The used vest leaves its place empty: its middle shows the background.
    const Morvek::BombDisplay* vests = director->getBombDisplay();
    ASSERT_EQ(vests->numberOfActiveBombs(), 3);
    const engine::Vec2 used = screenOf(vests->getActiveBomb(2));
    const engine::Vec2 kept = screenOf(vests->getActiveBomb(0));
    EXPECT_LT(used.y, full.y) << "the vests are below the hearts";
    EXPECT_NE(at(static_cast<int>(used.x), static_cast<int>(used.y)),
              at(static_cast<int>(kept.x), static_cast<int>(kept.y)));

    // Every head's centre is drawn over the background (something other than the plain field).
    for (const ZombieHead* head : row) {
        const engine::Vec2 p = head->getPosition();
        const engine::Color4B centre = at(static_cast<int>(p.x), static_cast<int>(p.y));
        const engine::Color4B beside =
            at(static_cast<int>(p.x), static_cast<int>(p.y - 90.0f * unit));
        EXPECT_NE(centre, beside) << ZombieHeadTypes::toString(head->getType());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayFieldRender,
                         ::testing::Values(Screen{1024, 768, "1024x768"},
                                           Screen{1280, 720, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
