/*
 * Checks how a camera turns its target's position into an offset, moves its own node by it and
 * converts between screen and world points. The fixture sets a design size of 1000 by 500, from
 * which the expected numbers follow. Cameras belong to the autorelease pool, so they live until it
 * is cleared, in TearDown or earlier by the test itself.
 */
#include "framework/scene/Camera2D.h"

#include <gtest/gtest.h>

#include <new>

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "framework/scene/GameObject.h"

namespace {

class Target : public GameObject {
public:
    void reset() override {}
};

class Camera2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        engine::View* view = engine::View::create("camera", engine::Size(1000, 500));
        ASSERT_TRUE(view->setDesignResolutionSize(1000, 500, engine::ResolutionPolicy::EXACT_FIT));
        engine::Director::getInstance()->setView(view);
        // The target is not put in the pool: the fixture owns this reference and gives it back in
        // TearDown.
        target_ = new Target();
        ASSERT_TRUE(target_->init());
    }
    void TearDown() override {
        target_->release();
        // The pool goes before the director, so the cameras are destroyed while the director they
        // were made under is still in place.
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    Target* target_ = nullptr;
};

TEST_F(Camera2DTest, FollowsTheTargetToHalfWidthAndSixtyPercentHeight) {
    Camera2D* camera = Camera2D::create(target_);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getTarget(), target_);
    target_->setPosition(300, 100);
    camera->update(0.016f);
    // Exact: 500 * 0.6f is 300.0000119 before rounding, so a multiply-add fused into one rounding
    // (what aarch64 compilers do unless told not to) gives 200.00002 here.
    EXPECT_EQ(camera->getOffset(), engine::Vec2(500 - 300, 300 - 100));
    // The node itself moves, so its children scroll.
    EXPECT_EQ(camera->getPosition(), camera->getOffset());
    // World to screen adds the offset of (200, 200): (300, 100) becomes (500, 300). The way back
    // subtracts it.
    EXPECT_EQ(camera->getScreenPointFromWorldPosition(target_->getPosition()),
              engine::Vec2(500, 300));
    EXPECT_EQ(camera->getWorldPositionFromScreenPoint(500, 300), target_->getPosition());
}

TEST_F(Camera2DTest, StaysStillWhenDisabledOrWithoutTarget) {
    Camera2D* camera = Camera2D::create(target_);
    ASSERT_NE(camera, nullptr);
    target_->setPosition(10, 10);
    camera->disable();
    camera->update(0.016f);
    EXPECT_EQ(camera->getOffset(), engine::Vec2());
    // The camera is switched on again so that the second update tests the missing target alone.
    EXPECT_TRUE(camera->toggleEnabled());
    camera->clearTarget();
    camera->update(0.016f);
    EXPECT_EQ(camera->getOffset(), engine::Vec2());
    EXPECT_EQ(camera->getTarget(), nullptr);
}

TEST_F(Camera2DTest, ResetForgetsTheOffsetWithoutMovingTheNode) {
    Camera2D* camera = Camera2D::create();
    ASSERT_NE(camera, nullptr);
    camera->setOffset(engine::Vec2(-40, 25));
    EXPECT_EQ(camera->getPosition(), engine::Vec2(-40, 25));
    // World is screen minus offset: 0 - (-40) = 40 and 0 - 25 = -25.
    EXPECT_EQ(camera->getWorldPositionFromScreenPoint(0, 0), engine::Vec2(40, -25));
    camera->reset();
    EXPECT_EQ(camera->getOffset(), engine::Vec2());
    EXPECT_EQ(camera->getPosition(), engine::Vec2(-40, 25));
}

TEST_F(Camera2DTest, RegistryKeepsTheFirstCameraUntilReplacedAndForgetsADestroyedOne) {
    Camera2D* first = Camera2D::create();
    Camera2D* second = Camera2D::create();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Earlier tests' cameras are gone; the first one built here is registered.
    EXPECT_EQ(Camera2D::getInstance(), first);
    second->updateInstance();
    EXPECT_EQ(Camera2D::getInstance(), second);
    // This reference keeps the second camera alive when the pool is cleared. Destroying the first
    // one, which is no longer registered, must leave the registration alone.
    second->retain();
    engine::AutoreleasePool::getInstance()->clear();  // destroys `first`
    EXPECT_EQ(Camera2D::getInstance(), second);
    second->release();  // destroys `second`
    EXPECT_EQ(Camera2D::getInstance(), nullptr);
}

}  // namespace
