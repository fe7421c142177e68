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
        target_ = engine::Node::create();
        scene()->addChild(target_);
        gibs_ = GibManager::create(30, target_);
        splats_ = BloodSplatterManager::create(10, target_);
        explosions_ = ExplosionManager::create(5, target_);
        ASSERT_TRUE(gibs_ != nullptr && splats_ != nullptr && explosions_ != nullptr);
        for (GameSystem* system :
             {static_cast<GameSystem*>(gibs_), static_cast<GameSystem*>(splats_),
              static_cast<GameSystem*>(explosions_)}) {
            scene()->addChild(system);
        }
    }

    // One frame as the director runs it, with the pools topped up first.
    void frame() {
        const float dt = 1.0f / 60.0f;
        while (gibs_->numberOfActiveGibs() < 200) {
            gibs_->spawnGibCluster(engine::Vec2(KelUtilities::randomFloat(50, 430), 200), 20);
        }
        while (splats_->numberOfActiveBloodSplats() < 10) {
            splats_->spawnBloodSplat(engine::Vec2(KelUtilities::randomFloat(50, 430), 150));
        }
        while (explosions_->numberOfActiveExplosions() < 3) {
            explosions_->spawnExplosion(ExplosionTypes::Explosion, engine::Vec2(240, 160),
                                        engine::Vec2(20, 10));
            ++explosionsSpawned_;
        }
        gibs_->update(dt);
        splats_->update(dt);
        explosions_->update(dt);
        gibs_->clearActiveOutOfBoundsGibs();
        splats_->clearDeadBloodSplats();
        explosions_->clearFinishedExplosions();
        runActions(1, dt);
    }

    engine::Node* target_ = nullptr;
    GibManager* gibs_ = nullptr;
    BloodSplatterManager* splats_ = nullptr;
    ExplosionManager* explosions_ = nullptr;
    int explosionsSpawned_ = 0;
};

TEST_F(CarnageSteadyFrameTest, AFullPlayFieldAllocatesNothingPerFrame) {
    // Warm-up: the pools grow to what steady play needs and every list reaches its capacity.
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    const int explosionsBefore = explosionsSpawned_;
    int gibsCollected = 0;
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 600; ++i) {
            const int before = gibs_->numberOfActiveGibs();
            frame();
            gibsCollected += before >= 200 && gibs_->numberOfActiveGibs() < before ? 1 : 0;
        }
    });
    EXPECT_EQ(allocations, 0u);
    // The frames really were busy: everything in play, gibs leaving and being re-thrown,
    // explosions ending and starting again (0.4 s each, so many times in 10 s).
    EXPECT_GE(gibs_->numberOfActiveGibs(), 200);
    EXPECT_EQ(splats_->numberOfActiveBloodSplats(), 10);
    EXPECT_GE(explosionsSpawned_ - explosionsBefore, 3 * 20);
    EXPECT_GT(gibsCollected, 0);
}

}  // namespace
