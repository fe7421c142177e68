// The heaviest ordinary frame of play makes no heap allocation once warmed up: heads in flight
// and being sliced, gibs, splats and explosions ending and being thrown again, the Scimitar of
// Life's trail and particles streaming, and the scene drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "alloc/AllocationCounter.h"
#include "bench/HeavyFrame.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"

namespace {

using morvek_bench::HeavyFrame;
using morvek_bench::HeavyFrameLoad;

class HeavyFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(HeavyFrame::assetsDirectory() + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the assets have not been baked";
        }
        engine::Director::resetForTests();
        engine::View* view = engine::View::create(
            "heavy-frame", engine::Size(HeavyFrame::WIDTH, HeavyFrame::HEIGHT));
        view->setDesignResolutionSize(HeavyFrame::WIDTH, HeavyFrame::HEIGHT,
                                      engine::ResolutionPolicy::SHOW_ALL);
        ASSERT_TRUE(frame.open(view, HeavyFrameLoad::heavy()));
        opened = true;
    }
    void TearDown() override {
        if (opened) {
            frame.close();
        }
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame.update();
            frame.draw(renderer);
        }
    }

    HeavyFrame frame;
    engine::NullRenderer renderer;
    bool opened = false;
};

TEST_F(HeavyFrameTest, ASteadyHeavyFrameAllocatesNothing) {
    // Warm-up (beyond what opening does): trails, emitters, batches and the audio manager's spare
    // sounds reach what steady play needs.
    run(600);
    Morvek::GameDirector* game = frame.game();
    Morvek::ZombieHeadManager* heads = game->getZombieHeadManager();
    const int missedBefore = heads->numberOfMissedZombieHeads();
    const int launchedBefore = frame.headsLaunched();
    const long scoreBefore = game->getScore();
    const std::size_t allocations = morvek_test::countAllocations([&] { run(600); });
    EXPECT_EQ(allocations, 0u) << "in 600 frames";

    // The frames were as heavy as promised, and play moved on during them.
    EXPECT_GE(game->getZombieHeadManager()->numberOfActiveZombieHeads(), 10);
    EXPECT_GE(game->getGibManager()->numberOfActiveGibs(), 200);
    EXPECT_GE(game->getBloodSplatterManager()->numberOfActiveBloodSplats(), 10);
    EXPECT_GE(game->getExplosionManager()->numberOfActiveExplosions(), 3);
    EXPECT_TRUE(game->getMeleeWeapon()->isTouching());
    EXPECT_GT(heads->numberOfMissedZombieHeads(), missedBefore);
    EXPECT_GT(frame.headsLaunched(), launchedBefore);
    EXPECT_GT(game->getScore(), scoreBefore) << "the stroke cut heads during the frames counted";
}

}  // namespace
