// Gibs, blood splats and explosions drawn with the baked pictures through the real SDL back end
// (software renderer, offscreen), saved under test-output/carnage/ for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Color4B.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/GibManager.h"
#include "support/PictureFixtures.h"

namespace {

using Morvek::BloodSplatterManager;
using Morvek::ExplosionManager;
using Morvek::ExplosionTypes;
using Morvek::GibManager;

// The window and the design resolution share this size, so one design point is one pixel. at()
// relies on that when it turns positions into pixel indexes.
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
// Tests tell drawn from undrawn pixels by exact comparison with this colour. Its red is the lowest
// of the three channels, so it cannot pass for blood.
const engine::Color4B BACKGROUND(40, 44, 52, 255);

// The environment variable wins over the directory compiled in; an empty value counts as unset.
std::string assetsDirectory() {
    const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
    return fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment
                                                                    : MORVEK_ASSETS_DIR;
}

// Runs the three carnage managers on one play field and inspects the resulting pixels. A test
// spawns things, calls play() to advance and draw, then save(), and only then at() or
// paintedAround(), because those read the pixels copied by the last save().
class CarnageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = assetsDirectory();
        if (!std::filesystem::exists(root + "/SpriteSheets.cfg") ||
            !std::filesystem::exists(root + "/Animations.cfg")) {
            GTEST_SKIP() << "the pictures have not been baked into " << root;
        }
        // The director and the picture caches are shared by the whole process, so leftovers from
        // an earlier test are dropped before the host opens.
        engine::Director::resetForTests();
        morvek_test::resetPictureCaches();
        engine::SdlHost::Options options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.title = "carnage-render";
        ASSERT_TRUE(host_.open(options, nullptr));
        host_.getView()->setDesignResolutionSize(WIDTH, HEIGHT,
                                                 engine::ResolutionPolicy::EXACT_FIT);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // The root and search paths must be set before the two configuration files are read, since
        // those are given by relative name.
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths({"Images/Large", "Images"});
        sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets_, nullptr);
        animations_ = SpriteAnimationCollection::readFrom("Animations.cfg");
        ASSERT_NE(animations_, nullptr);
        animations_->updateInstance();
        // The same seed each run keeps gib counts and flight paths repeatable, which the pixel
        // checks depend on.
        KelUtilities::randomSeed(7);

        scene_ = engine::Scene::create();
        // This layer fills the whole window, so any pixel nothing else has covered equals
        // BACKGROUND exactly.
        scene_->addChild(engine::LayerColor::create(BACKGROUND, WIDTH, HEIGHT));
        playField_ = engine::Node::create();
        scene_->addChild(playField_);
        splats_ = BloodSplatterManager::create(10, playField_);
        gibs_ = GibManager::create(30, playField_);
        explosions_ = ExplosionManager::create(5, playField_);
        ASSERT_NE(splats_, nullptr);
        ASSERT_NE(gibs_, nullptr);
        ASSERT_NE(explosions_, nullptr);
        // All three managers place their objects under the same node, so these depths decide the
        // overlap: splats at 2 lie under gibs at 3, and explosions at 5 cover both.
        splats_->setDepth(2);
        gibs_->setDepth(3);
        explosions_->setDepth(5);
        scene_->addChild(splats_);
        scene_->addChild(gibs_);
        scene_->addChild(explosions_);
        engine::Director::getInstance()->runWithScene(scene_);
    }

    // GoogleTest calls this even when SetUp skipped or failed, so each step has to cope with a
    // host that was not opened and with empty pointers. The director lets go of the scene before
    // the host closes, and the animations go before the sheets.
    void TearDown() override {
        engine::Director::resetForTests();
        host_.close();
        engine::AutoreleasePool::getInstance()->clear();
        animations_.reset();
        sheets_.reset();
        morvek_test::resetPictureCaches();
    }

    // Game frames as the director runs them, then one drawn frame.
    void play(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            splats_->update(dt);
            gibs_->update(dt);
            explosions_->update(dt);
            // Finished objects are collected after the updates and before the step draws, so a
            // splat that dies in this frame is no longer in the picture.
            splats_->clearDeadBloodSplats();
            gibs_->clearActiveOutOfBoundsGibs();
            explosions_->clearFinishedExplosions();
            // A failed assertion here leaves play() only; the calling test carries on with its
            // next line.
            ASSERT_TRUE(host_.step(dt));
        }
    }

    void save(const std::string& name) {
        // Refreshes the pixel copy and its dimensions as well as writing the image, so a check
        // made without a new save() would look at an older frame.
        ASSERT_TRUE(host_.readPixels(pixels_, width_, height_));
        const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "carnage";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(host_.saveScreenshot((dir / (name + ".png")).string()));
    }

    // The pixel at (x, y) in design points from the bottom-left corner.
    engine::Color4B at(float x, float y) const {
        const int px = static_cast<int>(x);
        // Pixel rows run downwards while design y runs upwards: with a height of 768, y = 0 is row
        // 767 and y = 767 is row 0. Nothing is range-checked, so callers must keep the point
        // inside the window.
        const int row = height_ - 1 - static_cast<int>(y);
        const uint8_t* p = &pixels_[(static_cast<std::size_t>(row) * width_ + px) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    bool isBackground(const engine::Color4B& c) const {
        return c.r == BACKGROUND.r && c.g == BACKGROUND.g && c.b == BACKGROUND.b;
    }
    // Pixels in the square of half-size `half` around (x, y) that are not background.
    int paintedAround(float x, float y, float half) const {
        int painted = 0;
        // Samples every second pixel each way, so the result counts samples: a half size of 6
        // gives 7 by 7, or 49 at most, and 40 gives 41 by 41, or 1681. The whole square must lie
        // inside the window.
        for (int dy = -static_cast<int>(half); dy <= static_cast<int>(half); dy += 2) {
            for (int dx = -static_cast<int>(half); dx <= static_cast<int>(half); dx += 2) {
                painted += isBackground(at(x + dx, y + dy)) ? 0 : 1;
            }
        }
        return painted;
    }

    engine::SdlHost host_;
    std::unique_ptr<SpriteSheetCollection> sheets_;
    std::unique_ptr<SpriteAnimationCollection> animations_;
    engine::Scene* scene_ = nullptr;
    engine::Node* playField_ = nullptr;
    BloodSplatterManager* splats_ = nullptr;
    GibManager* gibs_ = nullptr;
    ExplosionManager* explosions_ = nullptr;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

TEST_F(CarnageRenderTest, AKillLeavesASplatUnderABurstOfGibs) {
    const engine::Vec2 head(300, 450);
    ASSERT_NE(splats_->spawnBloodSplat(head), nullptr);
    const int count = gibs_->spawnGibCluster(head, KelUtilities::scaleValue(50));
    ASSERT_GE(count, 3);
    ASSERT_NE(gibs_->spawnHeart(engine::Vec2(700, 300), engine::Vec2()), nullptr);
    ASSERT_NE(gibs_->spawnBucket(engine::Vec2(700, 500), engine::Vec2(-80, 100)), nullptr);
    play(8);
    save("burst");

    // The splat is red where the head was, and nothing else is drawn far from the action.
    const engine::Color4B centre = at(head.x, head.y);
    // Red has to lead green and blue by more than 40, which the greyish background cannot do. The
    // int casts make a failure print numbers, because the channels are bytes and would print as
    // characters.
    EXPECT_GT(centre.r, centre.g + 40) << int(centre.r) << " " << int(centre.g);
    EXPECT_GT(centre.r, centre.b + 40);
    EXPECT_TRUE(isBackground(at(50, 50)));
    // Every gib is drawn where it is.
    for (int i = 0; i < gibs_->numberOfActiveGibs(); ++i) {
        const engine::Vec2 p = gibs_->getActiveGib(i)->getPosition();
        // A small square is searched instead of one pixel, because a picture may be transparent at
        // its exact centre.
        EXPECT_GT(paintedAround(p.x, p.y, 6), 0) << "gib " << i << " at " << p.x << ", " << p.y;
    }
}

TEST_F(CarnageRenderTest, ASplatFadesIntoTheBackground) {
    Morvek::BloodSplat* splat = splats_->spawnBloodSplat(engine::Vec2(512, 384));
    ASSERT_NE(splat, nullptr);
    splat->setLifespan(0.5f);
    splat->setFadeDuration(0.5f);
    play(1);
    save("splat-full");
    const engine::Color4B full = at(512, 384);
    // With the one frame already played this makes 45 frames, or 0.75 s. That is halfway through
    // the fade from 0.5 s to 1 s, so the red must lie strictly between the full splat and the
    // background.
    play(44);  // 0.75 s: half faded
    save("splat-fading");
    const engine::Color4B half = at(512, 384);
    EXPECT_LT(half.r, full.r);
    EXPECT_GT(half.r, BACKGROUND.r);
    // 65 frames are about 1.08 s, just past the 1 s total, so the splat has been collected and the
    // background shows again.
    play(20);
    EXPECT_EQ(splats_->numberOfActiveBloodSplats(), 0);
    save("splat-gone");
    EXPECT_TRUE(isBackground(at(512, 384)));
}

TEST_F(CarnageRenderTest, AnExplosionAndAFizzleDrawTheirFramesAndEnd) {
    ASSERT_NE(explosions_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(330, 400),
                                          engine::Vec2(60, -40)),
              nullptr);
    ASSERT_NE(explosions_->spawnExplosion(ExplosionTypes::Fizzle, engine::Vec2(730, 400),
                                          engine::Vec2(-30, 0)),
              nullptr);
    // 15 frames are 0.25 s, early enough to catch both animations in progress. They are then
    // looked for at their current positions, not where they were spawned.
    play(15);
    save("explosion-and-fizzle");
    for (int i = 0; i < explosions_->numberOfActiveExplosions(); ++i) {
        const engine::Vec2 p = explosions_->getActiveExplosion(i)->getPosition();
        EXPECT_GT(paintedAround(p.x, p.y, 40), 100) << "explosion " << i;
    }
    play(60);
    EXPECT_EQ(explosions_->numberOfActiveExplosions(), 0);
    save("explosions-over");
    // Not one sample may differ from the background, so even a single stray pixel left on the
    // sampled grid fails the test.
    EXPECT_EQ(paintedAround(330, 400, 100), 0);
    EXPECT_EQ(paintedAround(730, 400, 100), 0);
}

TEST_F(CarnageRenderTest, TheWaveShowerFillsTheScreenCentre) {
    const int count = gibs_->spawnGibExplosion(engine::Vec2(512, 384));
    ASSERT_GE(count, 40);
    play(12);
    save("wave-shower");
    int onScreen = 0;
    for (int i = 0; i < gibs_->numberOfActiveGibs(); ++i) {
        const engine::Vec2 p = gibs_->getActiveGib(i)->getPosition();
        // The margin of 8 keeps the square of half size 6 checked below inside the window, since
        // at() would otherwise read outside the pixel buffer.
        if (p.x > 8 && p.y > 8 && p.x < WIDTH - 8 && p.y < HEIGHT - 8) {
            ++onScreen;
            EXPECT_GT(paintedAround(p.x, p.y, 6), 0) << "gib at " << p.x << ", " << p.y;
        }
    }
    // Makes sure the loop really checked a crowd: after 0.2 s, more than 30 gibs must still be
    // within the margins.
    EXPECT_GT(onScreen, 30);
}

}  // namespace
