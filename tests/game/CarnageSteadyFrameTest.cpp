// Steady play allocates nothing: with the carnage pools kept full (gibs re-thrown as they fall
// out, splats and explosions spawned again as they end), a frame after warm-up makes no heap
// allocation, spawning included.
#include <gtest/gtest.h>

#include "CarnageFixture.h"
#include "alloc/AllocationCounter.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/GibManager.h"

namespace {

using Morvek::BloodSplatterManager;
using Morvek::ExplosionManager;
using Morvek::ExplosionTypes;
using Morvek::GibManager;

class CarnageSteadyFrameTest : public morvek_test::CarnageFixture {
protected:
    void SetUp() override {
        CarnageFixture::SetUp();
        target = engine::Node::create();
        scene()->addChild(target);
        gibs = GibManager::create(30, target);
        splats = BloodSplatterManager::create(10, target);
        explosions = ExplosionManager::create(5, target);
        ASSERT_TRUE(gibs != nullptr && splats != nullptr && explosions != nullptr);
        for (GameSystem* system : {static_cast<GameSystem*>(gibs), static_cast<GameSystem*>(splats),
                                   static_cast<GameSystem*>(explosions)}) {
            scene()->addChild(system);
        }
    }

    // One frame as the director runs it, with the pools topped up first.
    void frame() {
        const float dt = 1.0f / 60.0f;
        while (gibs->numberOfActiveGibs() < 200) {
            gibs->spawnGibCluster(engine::Vec2(KelUtilities::randomFloat(50, 430), 200), 20);
        }
        while (splats->numberOfActiveBloodSplats() < 10) {
            splats->spawnBloodSplat(engine::Vec2(KelUtilities::randomFloat(50, 430), 150));
        }
        while (explosions->numberOfActiveExplosions() < 3) {
            explosions->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(240, 160),
                                       engine::Vec2(20, 10));
            ++explosionsSpawned;
        }
        gibs->update(dt);
        splats->update(dt);
        explosions->update(dt);
        gibs->clearActiveOutOfBoundsGibs();
        splats->clearDeadBloodSplats();
        explosions->clearFinishedExplosions();
        runActions(1, dt);
    }

    engine::Node* target = nullptr;
    GibManager* gibs = nullptr;
    BloodSplatterManager* splats = nullptr;
    ExplosionManager* explosions = nullptr;
    int explosionsSpawned = 0;
};

TEST_F(CarnageSteadyFrameTest, AFullPlayFieldAllocatesNothingPerFrame) {
    // Warm-up: the pools grow to what steady play needs and every list reaches its capacity.
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    const int explosionsBefore = explosionsSpawned;
    int gibsCollected = 0;
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 600; ++i) {
            const int before = gibs->numberOfActiveGibs();
            frame();
            gibsCollected += before >= 200 && gibs->numberOfActiveGibs() < before ? 1 : 0;
        }
    });
    EXPECT_EQ(allocations, 0u);
    // The frames really were busy: everything in play, gibs leaving and being re-thrown,
    // explosions ending and starting again (0.4 s each, so many times in 10 s).
    EXPECT_GE(gibs->numberOfActiveGibs(), 200);
    EXPECT_EQ(splats->numberOfActiveBloodSplats(), 10);
    EXPECT_GE(explosionsSpawned - explosionsBefore, 3 * 20);
    EXPECT_GT(gibsCollected, 0);
}

}  // namespace
