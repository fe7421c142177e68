// The heads and the in-game displays drawn by the real renderer on the play field, with the baked
// pictures, as a player sees them at the start of a game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/BombDisplay.h"
#include "game/Life.h"
#include "game/LifeDisplay.h"
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/MeleeWeapon.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"
#include "ui/KelLabel.h"
#include "ui/MorvekMenu.h"
#include "ui/SpawnCounter.h"

namespace {

using Morvek::GameDirector;
using Morvek::ZombieHead;
using Morvek::ZombieHeadTypes;

struct Screen {
    int width;
    int height;
    const char* name;
};

// The smallest box, in pixels from the bottom-left corner, holding every pixel that differs
// between two frames of the same size.
struct PixelBox {
    int left = 1 << 30;
    int right = -1;
    int bottom = 1 << 30;
    int top = -1;
    bool empty() const { return right < 0; }
};

PixelBox changedPixels(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                       int width, int height) {
    PixelBox box;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
            const int difference = std::abs(after[i] - before[i]) +
                                   std::abs(after[i + 1] - before[i + 1]) +
                                   std::abs(after[i + 2] - before[i + 2]);
            if (difference > 24) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        }
    }
    return box;
}

class PlayFieldRender : public RenderFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        const std::string root = morvek_test::bakedAssetsDirectory();
        if (!std::filesystem::exists(root + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the pictures have not been baked into " << root << " yet";
        }
        RenderFixture::SetUp();
        const Screen screen = GetParam();
        // The design resolution the game chooses for these screens: the Large size, its height
        // fixed, so a wide screen shows more of the field and everything is scaled down alike.
        reopen(screen.width, screen.height, 1024.0f, 768.0f,
               engine::ResolutionPolicy::FIXED_HEIGHT);
        win_ = engine::Director::getInstance()->getWinSize();
        pixelsPerPoint_ = static_cast<float>(screen.height) / win_.height;
        morvek_test::resetPictureCaches();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths({"Images/Large", "Images", "Fonts", "Sounds", "Music"});
        sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets_, nullptr);
    }
    void TearDown() override {
        if (director_ != nullptr) {
            director_->release();
        }
        RenderFixture::TearDown();
        sheets_.reset();
        morvek_test::resetPictureCaches();
    }

    PixelBox changedPixels(const std::vector<uint8_t>& before,
                           const std::vector<uint8_t>& after) const {
        return ::changedPixels(before, after, width_, height_);
    }

    // The pixel under a point of the play layer.
    engine::Color4B atPoint(engine::Vec2 p) const {
        return at(static_cast<int>(p.x * pixelsPerPoint_), static_cast<int>(p.y * pixelsPerPoint_));
    }

    // The director on a play layer of a new scene, as the root scene makes it.
    engine::Scene* startDirector() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        director_ = GameDirector::create(layer);
        if (director_ != nullptr) {
            director_->retain();
        }
        KelUtilities::randomSeed(3);
        return scene;
    }

    std::unique_ptr<SpriteSheetCollection> sheets_;
    GameDirector* director_ = nullptr;
    engine::Size win_;             // the play layer's size in points
    float pixelsPerPoint_ = 1.0f;  // the screen's scale
};

TEST_P(PlayFieldRender, HeadsHeartsVestsAndTheCounterOnThePlayField) {
    const Screen screen = GetParam();
    const float unit = KelUtilities::scaleValue(1.0f);
    engine::Scene* scene = startDirector();
    ASSERT_NE(director_, nullptr);

    // Three bomb charges (the Hi-Tech Sword), one used; one life of three lost.
    ASSERT_NE(director_->getMeleeWeapon(), nullptr);
    ASSERT_TRUE(director_->getMeleeWeapon()->setType(Morvek::MeleeWeaponTypes::HiTechSword));
    ASSERT_TRUE(director_->removeBomb());
    ASSERT_TRUE(director_->setLives(2));
    ASSERT_NE(director_->getLifeDisplay(), nullptr);
    ASSERT_NE(director_->getBombDisplay(), nullptr);
    ASSERT_NE(director_->getSpawnCounter(), nullptr);
    director_->getSpawnCounter()->setSpawnCount(12);
    director_->updateLayout();
    // What the director's frame shows once a game runs: the displays instead of the menu (and
    // without the splash screen's head).
    director_->getMenu()->setVisible(false);
    director_->getZombieHeadManager()->clearActiveZombieHeads();
    for (engine::Node* display : {static_cast<engine::Node*>(director_->getLifeDisplay()),
                                  static_cast<engine::Node*>(director_->getBombDisplay()),
                                  static_cast<engine::Node*>(director_->getSpawnCounter())}) {
        display->setVisible(true);
    }

    // One head of each kind in a row across the middle, the second face in a bucket.
    Morvek::ZombieHeadManager* heads = director_->getZombieHeadManager();
    ASSERT_NE(heads, nullptr);
    const ZombieHeadTypes::ZombieHeadType kinds[] = {
        ZombieHeadTypes::ShrunkenHead, ZombieHeadTypes::Rocker, ZombieHeadTypes::Brain,
        ZombieHeadTypes::RippedFade,   ZombieHeadTypes::Clown,  ZombieHeadTypes::Ribs,
        ZombieHeadTypes::Bomb};
    std::vector<const ZombieHead*> row;
    float x = 90.0f * unit;
    for (ZombieHeadTypes::ZombieHeadType kind : kinds) {
        ZombieHead* head = heads->activateZombieHead(kind, 0);
        ASSERT_NE(head, nullptr);
        row.push_back(head);
        head->setBucketVisible(kind == ZombieHeadTypes::Rocker);
        head->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        head->setRotation(kind == ZombieHeadTypes::Brain ? 30.0f : 0.0f);
        head->setPosition(x, win_.height * 0.43f);
        x += 140.0f * unit;
    }
    render(scene, std::string("play_field_heads_and_displays_") + screen.name);

    // Hearts: the rightmost two are full, the third empty; the full picture is the redder one.
    const Morvek::LifeDisplay* hearts = director_->getLifeDisplay();
    ASSERT_EQ(hearts->numberOfActiveLives(), 3);
    auto screenOf = [](const engine::Node* node) {
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width * 0.5f,
                                                      node->getContentSize().height * 0.5f));
    };
    const engine::Vec2 full = screenOf(hearts->getActiveLife(0));
    const engine::Vec2 empty = screenOf(hearts->getActiveLife(2));
    EXPECT_GT(full.x, empty.x);
    EXPECT_GT(full.y, win_.height - 80.0f * unit) << "the hearts sit along the top";
    EXPECT_LT(hearts->getBoundingBox().getMaxX(), win_.width);
    const engine::Color4B fullPixel = atPoint(full);
    const engine::Color4B emptyPixel = atPoint(empty);
    EXPECT_GT(fullPixel.r, fullPixel.g + 60) << "a full heart is red in its middle";
    EXPECT_LT(emptyPixel.r, fullPixel.r - 40) << "an empty heart is not";

    // The used vest leaves its place empty: its middle shows the background.
    const Morvek::BombDisplay* vests = director_->getBombDisplay();
    ASSERT_EQ(vests->numberOfActiveBombs(), 3);
    const engine::Vec2 used = screenOf(vests->getActiveBomb(2));
    const engine::Vec2 kept = screenOf(vests->getActiveBomb(0));
    EXPECT_LT(used.y, full.y) << "the vests are below the hearts";
    EXPECT_NE(atPoint(used), atPoint(kept));

    // Every head's centre is drawn over the background (something other than the plain field).
    for (const ZombieHead* head : row) {
        const engine::Vec2 p = head->getPosition();
        const engine::Color4B centre = atPoint(p);
        const engine::Color4B beside = atPoint(engine::Vec2(p.x, p.y - 90.0f * unit));
        EXPECT_NE(centre, beside) << ZombieHeadTypes::toString(head->getType());
    }
}

// The spawn counter's number is drawn on its plate, for counts narrow and wide, where the
// director puts the counter: below the top edge, left of the hearts.
TEST_P(PlayFieldRender, TheSpawnCountSitsOnItsPlate) {
    const Screen screen = GetParam();
    engine::Scene* scene = startDirector();
    ASSERT_NE(director_, nullptr);
    Morvek::SpawnCounter* counter = director_->getSpawnCounter();
    ASSERT_NE(counter, nullptr);
    ASSERT_NE(counter->getBackgroundSprite(), nullptr);
    ASSERT_NE(counter->getSpawnCountLabel(), nullptr);
    director_->updateLayout();
    // The play field as a game shows it: no menu, no splash screen's head.
    ASSERT_NE(director_->getMenu(), nullptr);
    director_->getMenu()->setVisible(false);
    director_->getZombieHeadManager()->clearActiveZombieHeads();
    counter->setVisible(false);
    render(scene, std::string("spawn_counter_plate_") + screen.name + "_hidden");
    const std::vector<uint8_t> field = pixels_;
    counter->setVisible(true);
    counter->getSpawnCountLabel()->setVisible(false);
    renderAgain(std::string("spawn_counter_plate_") + screen.name + "_without_number");
    const std::vector<uint8_t> withPlate = pixels_;

    // The plate is what the picture adds to the field; its face lies inside its outline.
    const PixelBox plate = changedPixels(field, withPlate);
    ASSERT_FALSE(plate.empty()) << "the plate is not drawn";
    const int outline = static_cast<int>(KelUtilities::scaleValue(4.0f) * pixelsPerPoint_);
    EXPECT_LT(plate.top, height_ - 1) << "the plate is cut by the top of the screen";

    for (int count : {7, 15, 20, 88, 95}) {
        SCOPED_TRACE(count);
        ASSERT_TRUE(counter->setSpawnCount(count));
        counter->getSpawnCountLabel()->setVisible(true);
        renderAgain(std::string("spawn_counter_plate_") + screen.name + "_" +
                    std::to_string(count));
        counter->getSpawnCountLabel()->setVisible(false);

        // The number is what the label adds to the plate.
        const PixelBox number = changedPixels(withPlate, pixels_);
        ASSERT_FALSE(number.empty()) << "the number is not drawn";
        EXPECT_GE(number.left, plate.left + outline);
        EXPECT_LE(number.right, plate.right - outline);
        EXPECT_GE(number.bottom, plate.bottom + outline);
        EXPECT_LE(number.top, plate.top - outline) << "the number sticks out above its plate";
        // At the size the game draws it, not shrunk to fit.
        EXPECT_GT(number.top - number.bottom, 40.0f * pixelsPerPoint_);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayFieldRender,
                         ::testing::Values(Screen{1024, 768, "1024x768"},
                                           Screen{1280, 720, "1280x720"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
