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

// Used for both the window and the design resolution, so one design point is one pixel and entity
// positions can be looked up in the picture directly.
constexpr int WIDTH = 1024;
constexpr int HEIGHT = 768;
const engine::Color4B BACKGROUND(40, 44, 52, 255);

// The environment variable wins over the folder compiled in; an empty value counts as unset.
std::string assetsDirectory() {
    const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
    return fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment
                                                                    : MORVEK_ASSETS_DIR;
}

// Draws real scenes and checks the resulting pixels. A test spawns entities, runs play(), then
// save(), and only then asks at() or paintedAround(), because these read the copy that the last
// save() took and not the live screen.
class CarnageRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string root = assetsDirectory();
        if (!std::filesystem::exists(root + "/SpriteSheets.cfg") ||
            !std::filesystem::exists(root + "/Animations.cfg")) {
            // Skipping returns from SetUp() and leaves out the test body, but TearDown() still
            // runs, with the host never opened and the collections null.
            GTEST_SKIP() << "the pictures have not been baked into " << root;
        }
        engine::Director::resetForTests();
        morvek_test::resetPictureCaches();
        engine::SdlHost::Options options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.title = "carnage-render";
        ASSERT_TRUE(host.open(options, nullptr));
        host.getView()->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::EXACT_FIT);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Needed before the two reads below, which name their files without a folder.
        files->setDefaultResourceRootPath(root);
        files->setSearchPaths({"Images/Large", "Images"});
        sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets, nullptr);
        animations = SpriteAnimationCollection::readFrom("Animations.cfg");
        ASSERT_NE(animations, nullptr);
        animations->updateInstance();
        // A fixed seed repeats the same gibs and directions in each run, which keeps the counts
        // and pixel checks stable.
        KelUtilities::randomSeed(7);

        scene = engine::Scene::create();
        // Added first so that it lies behind everything else. It fills the window, so a pixel of
        // another colour means that something was drawn there.
        scene->addChild(engine::LayerColor::create(BACKGROUND, WIDTH, HEIGHT));
        playField = engine::Node::create();
        scene->addChild(playField);
        splats = BloodSplatterManager::create(10, playField);
        gibs = GibManager::create(30, playField);
        explosions = ExplosionManager::create(5, playField);
        ASSERT_NE(splats, nullptr);
        ASSERT_NE(gibs, nullptr);
        ASSERT_NE(explosions, nullptr);
        // All three managers put their entities under the same play field, so these depths decide
        // the overlap: splats at the bottom, gibs above them, explosions on top.
        splats->setDepth(2);
        gibs->setDepth(3);
        explosions->setDepth(5);
        scene->addChild(splats);
        scene->addChild(gibs);
        scene->addChild(explosions);
        engine::Director::getInstance()->runWithScene(scene);
    }

    void TearDown() override {
        // The director is reset while the host is still open, and the pool is drained before the
        // animations and sheets are freed, so waiting objects go before the data they may use.
        engine::Director::resetForTests();
        host.close();
        engine::AutoreleasePool::getInstance()->clear();
        animations.reset();
        sheets.reset();
        morvek_test::resetPictureCaches();
    }

    // Game frames as the director runs them, then one drawn frame.
    void play(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            splats->update(dt);
            gibs->update(dt);
            explosions->update(dt);
            // Removal sits between ageing and drawing, so a splat that dies in this frame is
            // already missing from the frame drawn.
            splats->clearDeadBloodSplats();
            gibs->clearActiveOutOfBoundsGibs();
            explosions->clearFinishedExplosions();
            ASSERT_TRUE(host.step(dt));
        }
    }

    void save(const std::string& name) {
        // Also sets the width and height that at() needs to find a pixel.
        ASSERT_TRUE(host.readPixels(pixels, width, height));
        const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "carnage";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(host.saveScreenshot((dir / (name + ".png")).string()));
    }

    // The pixel at (x, y) in design points from the bottom-left corner.
    engine::Color4B at(float x, float y) const {
        const int px = static_cast<int>(x);
        // Stored rows run from the top while y runs from the bottom, so in a picture 768 high y =
        // 0 is row 767. The point has to lie inside the picture.
        const int row = height - 1 - static_cast<int>(y);
        const uint8_t* p = &pixels[(static_cast<std::size_t>(row) * width + px) * 4];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    bool isBackground(const engine::Color4B& c) const {
        // Alpha is left out, as only the visible colour matters.
        return c.r == BACKGROUND.r && c.g == BACKGROUND.g && c.b == BACKGROUND.b;
    }
    // Pixels in the square of half-size `half` around (x, y) that are not background.
    int paintedAround(float x, float y, float half) const {
        // Every second pixel is sampled in both directions, so the result counts samples and not
        // area: a half-size of 6 gives 7 × 7 = 49 samples, and 40 gives 41 × 41 = 1681.
        int painted = 0;
        for (int dy = -static_cast<int>(half); dy <= static_cast<int>(half); dy += 2) {
            for (int dx = -static_cast<int>(half); dx <= static_cast<int>(half); dx += 2) {
                painted += isBackground(at(x + dx, y + dy)) ? 0 : 1;
            }
        }
        return painted;
    }

    engine::SdlHost host;
    std::unique_ptr<SpriteSheetCollection> sheets;
    std::unique_ptr<SpriteAnimationCollection> animations;
    engine::Scene* scene = nullptr;
    engine::Node* playField = nullptr;
    BloodSplatterManager* splats = nullptr;
    GibManager* gibs = nullptr;
    ExplosionManager* explosions = nullptr;
    // The picture read by the last save(), four bytes a pixel.
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

TEST_F(CarnageRenderTest, AKillLeavesASplatUnderABurstOfGibs) {
    const engine::Vec2 head(300, 450);
    ASSERT_NE(splats->spawnBloodSplat(head), nullptr);
    const int count = gibs->spawnGibCluster(head, KelUtilities::scaleValue(50));
    ASSERT_GE(count, 3);
    ASSERT_NE(gibs->spawnHeart(engine::Vec2(700, 300), engine::Vec2()), nullptr);
    ASSERT_NE(gibs->spawnBucket(engine::Vec2(700, 500), engine::Vec2(-80, 100)), nullptr);
    play(8);
    save("burst");

    // The splat is red where the head was, and nothing else is drawn far from the action.
    const engine::Color4B centre = at(head.x, head.y);
    // The margin asks for real red: the background has less red than green or blue and would fail.
    // The casts print the channels as numbers, since bytes would be streamed as characters.
    EXPECT_GT(centre.r, centre.g + 40) << int(centre.r) << " " << int(centre.g);
    EXPECT_GT(centre.r, centre.b + 40);
    EXPECT_TRUE(isBackground(at(50, 50)));
    // Every gib is drawn where it is.
    for (int i = 0; i < gibs->numberOfActiveGibs(); ++i) {
        const engine::Vec2 p = gibs->getActiveGib(i)->getPosition();
        // One painted sample is enough, because a picture may be transparent at its own centre.
        EXPECT_GT(paintedAround(p.x, p.y, 6), 0) << "gib " << i << " at " << p.x << ", " << p.y;
    }
}

TEST_F(CarnageRenderTest, ASplatFadesIntoTheBackground) {
    Morvek::BloodSplat* splat = splats->spawnBloodSplat(engine::Vec2(512, 384));
    ASSERT_NE(splat, nullptr);
    // Replaces the random times drawn by the spawn, so the fade runs from 0.5 s to 1 s.
    splat->setLifespan(0.5f);
    splat->setFadeDuration(0.5f);
    play(1);
    save("splat-full");
    const engine::Color4B full = at(512, 384);
    play(44);  // 0.75 s: half faded
    save("splat-fading");
    const engine::Color4B half = at(512, 384);
    // Half faded, the splat is mixed with the background, so its red must lie strictly between the
    // full splat's and the background's.
    EXPECT_LT(half.r, full.r);
    EXPECT_GT(half.r, BACKGROUND.r);
    // Brings the total to 65 frames, about 1.08 s, just past the end of the fade.
    play(20);
    EXPECT_EQ(splats->numberOfActiveBloodSplats(), 0);
    save("splat-gone");
    EXPECT_TRUE(isBackground(at(512, 384)));
}

TEST_F(CarnageRenderTest, AnExplosionAndAFizzleDrawTheirFramesAndEnd) {
    ASSERT_NE(explosions->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(330, 400),
                                         engine::Vec2(60, -40)),
              nullptr);
    ASSERT_NE(explosions->spawnExplosion(ExplosionTypes::Fizzle, engine::Vec2(730, 400),
                                         engine::Vec2(-30, 0)),
              nullptr);
    // 0.25 s is short enough to catch both animations still running.
    play(15);
    save("explosion-and-fizzle");
    for (int i = 0; i < explosions->numberOfActiveExplosions(); ++i) {
        // Explosions drift with the velocity given at the spawn, so the square is centred on the
        // present position and not on the starting point.
        const engine::Vec2 p = explosions->getActiveExplosion(i)->getPosition();
        EXPECT_GT(paintedAround(p.x, p.y, 40), 100) << "explosion " << i;
    }
    play(60);
    EXPECT_EQ(explosions->numberOfActiveExplosions(), 0);
    save("explosions-over");
    // The wider square, 101 × 101 samples around each starting point, also covers the drift, and
    // not one sample may differ from the background.
    EXPECT_EQ(paintedAround(330, 400, 100), 0);
    EXPECT_EQ(paintedAround(730, 400, 100), 0);
}

TEST_F(CarnageRenderTest, TheWaveShowerFillsTheScreenCentre) {
    const int count = gibs->spawnGibExplosion(engine::Vec2(512, 384));
    ASSERT_GE(count, 40);
    play(12);
    save("wave-shower");
    int onScreen = 0;
    for (int i = 0; i < gibs->numberOfActiveGibs(); ++i) {
        const engine::Vec2 p = gibs->getActiveGib(i)->getPosition();
        // Gibs flying outwards may have left the picture. The 8 point border is wider than the
        // half-size of 6 sampled below, so each sample stays inside the pixel buffer.
        if (p.x > 8 && p.y > 8 && p.x < WIDTH - 8 && p.y < HEIGHT - 8) {
            ++onScreen;
            EXPECT_GT(paintedAround(p.x, p.y, 6), 0) << "gib at " << p.x << ", " << p.y;
        }
    }
    // Makes sure the drawing check above ran on a good number of gibs and was not passed by having
    // none on screen.
    EXPECT_GT(onScreen, 30);
}

}  // namespace
