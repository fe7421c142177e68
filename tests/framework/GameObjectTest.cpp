/*
 * Checks the base entity: its enabled and paused flags, its collision and spawn circles, and how
 * both react to the scene. A probe subclass logs calls to the virtual setters and forwards them,
 * so a test can tell that a helper went through the setter and not straight to the field. The
 * geometry tests build up from offsets and scale to point hits and then to hits between two
 * objects. The last one overrides a single form of the hit test to show that the other forms end
 * up there.
 */
#include "framework/scene/GameObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

// A minimal concrete entity that records what passes through its virtual slots.
class ProbeObject : public GameObject {
public:
    // Returns an autoreleased object, or null when allocation or init fails. Keeping it past the
    // next clear() takes a retain.
    static ProbeObject* create() {
        ProbeObject* object = new (std::nothrow) ProbeObject();
        if (object != nullptr && object->init()) {
            object->autorelease();
            return object;
        }
        delete object;
        return nullptr;
    }

    void reset() override { ++resets; }

    // Logs the argument before forwarding, so the list shows each call in order, whether or not it
    // changes the flag.
    void setEnabled(bool enabled) override {
        enabledCalls.push_back(enabled);
        GameObject::setEnabled(enabled);
    }
    void setPaused(bool paused) override {
        pausedCalls.push_back(paused);
        GameObject::setPaused(paused);
    }
    // Counts before the base judges the radius, so a refused value would be counted too.
    bool setSpawnCollisionRadius(float radius) override {
        ++spawnRadiusCalls;
        return GameObject::setSpawnCollisionRadius(radius);
    }

    int resets = 0;
    int spawnRadiusCalls = 0;
    std::vector<bool> enabledCalls;
    std::vector<bool> pausedCalls;
};

// Overrides only the three-float hit test, as a blade does; the other forms must follow it.
class WideBlade : public ProbeObject {
public:
    // Accepts any input and stores it, so a test can read which centre and radius the other forms
    // worked out. Declaring this form hides the inherited ones, which the using-declaration below
    // brings back.
    bool checkCollision(float x, float y, float radius) override {
        lastX = x;
        lastY = y;
        lastRadius = radius;
        return true;
    }
    using GameObject::checkCollision;

    float lastX = 0, lastY = 0, lastRadius = 0;
};

// Holds one reference to the object for the whole test, so removing it from a scene does not
// destroy it.
class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        object_ = ProbeObject::create();
        ASSERT_NE(object_, nullptr);
        object_->retain();
    }
    void TearDown() override {
        object_->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    ProbeObject* object_ = nullptr;
};

TEST_F(GameObjectTest, StartsEnabledUnpausedAndUnableToCollide) {
    EXPECT_TRUE(object_->isEnabled());
    EXPECT_FALSE(object_->isPaused());
    EXPECT_EQ(object_->getCollisionRadius(), 0.0f);
    EXPECT_EQ(object_->getSpawnCollisionRadius(), 0.0f);
    EXPECT_EQ(object_->getRelativeCollisionOffset(), engine::Vec2());
    // Distance 0 and a test radius of 10, yet no hit: an own radius of 0 switches collision off.
    EXPECT_FALSE(object_->checkCollision(object_->getPosition(), 10.0f));
}

TEST_F(GameObjectTest, FlagHelpersGoThroughTheVirtualSetters) {
    object_->disable();
    object_->enable();
    // Two direct calls and two toggles give four logged values. A toggle that wrote the field
    // itself would leave the list short.
    EXPECT_FALSE(object_->toggleEnabled());  // enabled → disabled, returns the new value
    EXPECT_FALSE(object_->isEnabled());
    EXPECT_TRUE(object_->toggleEnabled());
    EXPECT_EQ(object_->enabledCalls, (std::vector<bool>{false, true, false, true}));

    object_->pause();
    object_->resume();
    object_->pause();
    object_->unpause();
    // The object was just unpaused, so the toggle yields true, the fifth entry in the log.
    EXPECT_TRUE(object_->togglePaused());
    EXPECT_TRUE(object_->isPaused());
    EXPECT_EQ(object_->pausedCalls, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(GameObjectTest, PausingDoesNotSuspendTheNodesActions) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // A control node with the same action that is not paused. Comparing with it avoids depending
    // on how far an action gets in its first steps.
    engine::Node* reference = engine::Node::create();
    scene->addChild(reference);
    scene->addChild(object_);
    object_->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    reference->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    object_->pause();
    ASSERT_TRUE(object_->isPaused());
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    actions->update(0.25f);
    actions->update(0.25f);
    EXPECT_GT(object_->getPositionX(), 0.0f);
    EXPECT_EQ(object_->getPositionX(), reference->getPositionX());
}

TEST_F(GameObjectTest, LeavingAndEnteringTheSceneSetsAndClearsThePausedFlag) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(object_);
    EXPECT_FALSE(object_->isPaused());
    object_->retain();
    object_->removeFromParentAndCleanup(true);
    EXPECT_TRUE(object_->isPaused());
    scene->addChild(object_);
    EXPECT_FALSE(object_->isPaused());
    object_->release();
}

TEST_F(GameObjectTest, EnteringAndLeavingTheScenePassThroughSetPausedOnceEach) {
    // Entities that pass pausing on (to animations, children) must see one call per change.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(object_);
    // The object was not paused before it entered, yet one call with false arrives: entering the
    // scene goes through the setter regardless of the current value.
    EXPECT_EQ(object_->pausedCalls, (std::vector<bool>{false}));
    object_->retain();
    object_->removeFromParentAndCleanup(true);
    EXPECT_EQ(object_->pausedCalls, (std::vector<bool>{false, true}));
    object_->release();
}

TEST_F(GameObjectTest, RadiusSettersRefuseNegativeValuesAndOptionallyCarryToSpawnCircle) {
    // The refusal comes before the value is carried over, so the spawn setter is not called even
    // though the flag asks for it.
    EXPECT_FALSE(object_->setCollisionRadius(-1.0f, true));
    EXPECT_EQ(object_->getCollisionRadius(), 0.0f);
    EXPECT_EQ(object_->spawnRadiusCalls, 0);

    EXPECT_TRUE(object_->setCollisionRadius(20.0f, false));
    EXPECT_EQ(object_->getCollisionRadius(), 20.0f);
    EXPECT_EQ(object_->getSpawnCollisionRadius(), 0.0f);

    EXPECT_TRUE(object_->setCollisionRadius(30.0f, true));
    EXPECT_EQ(object_->getSpawnCollisionRadius(), 30.0f);
    EXPECT_EQ(object_->spawnRadiusCalls, 1);  // through the virtual slot

    EXPECT_FALSE(object_->setSpawnCollisionRadius(-0.5f));
    EXPECT_EQ(object_->getSpawnCollisionRadius(), 30.0f);

    // Unlike a radius, an offset may be negative, since its sign gives the direction. With false
    // the spawn offset stays at zero.
    object_->setRelativeCollisionOffset(0.25f, -0.5f, false);
    EXPECT_EQ(object_->getRelativeSpawnCollisionOffset(), engine::Vec2());
    object_->setRelativeCollisionOffset(engine::Vec2(0.1f, 0.2f), true);
    EXPECT_EQ(object_->getRelativeSpawnCollisionOffset(), engine::Vec2(0.1f, 0.2f));
}

TEST_F(GameObjectTest, RadiusSettersRefuseNotANumber) {
    const float nan = std::nanf("");
    ASSERT_TRUE(object_->setCollisionRadius(20.0f, true));
    // Each comparison with NaN is false, so a plain test for radius < 0 would let it through, and
    // later distance checks would fail for good.
    EXPECT_FALSE(object_->setCollisionRadius(nan, true));
    EXPECT_FALSE(object_->setSpawnCollisionRadius(nan));
    EXPECT_EQ(object_->getCollisionRadius(), 20.0f);
    EXPECT_EQ(object_->getSpawnCollisionRadius(), 20.0f);
    EXPECT_TRUE(object_->checkCollision(object_->getPosition(), 1.0f)) << "still able to collide";
}

TEST_F(GameObjectTest, CollisionOffsetsUseContentSizeAndScale) {
    object_->setPosition(10, 20);
    object_->setContentSize(engine::Size(80, 100));
    object_->setScaleX(3.0f);
    object_->setScaleY(2.0f);
    object_->setRelativeCollisionOffset(0.5f, 0.5f);
    object_->setRelativeSpawnCollisionOffset(-0.25f, 1.0f);

    // Relative offset times content size: 0.5 × 80 = 40 and 0.5 × 100 = 50. The world form also
    // applies each axis's scale, 40 × 3 = 120 and 50 × 2 = 100, and the positions add the node's
    // (10, 20).
    EXPECT_EQ(object_->getLocalCollisionOffset(), engine::Vec2(40, 50));
    EXPECT_EQ(object_->getWorldCollisionOffset(), engine::Vec2(120, 100));
    EXPECT_EQ(object_->getLocalCollisionPosition(), engine::Vec2(50, 70));
    EXPECT_EQ(object_->getWorldCollisionPosition(), engine::Vec2(130, 120));

    EXPECT_EQ(object_->getLocalSpawnCollisionOffset(), engine::Vec2(-20, 100));
    // From the local (-20, 100) with scales 3 and 2. Adding the position (10, 20) gives (-50,
    // 220).
    EXPECT_EQ(object_->getWorldSpawnCollisionOffset(), engine::Vec2(-60, 200));
    EXPECT_EQ(object_->getWorldSpawnCollisionPosition(), engine::Vec2(-50, 220));
}

TEST_F(GameObjectTest, PointHitTestTable) {
    // A hit needs both radii above zero and a distance of at most test radius plus own radius ×
    // scale. On the boundary, 10 + 50 = 60 still hits. In the diagonal row the offsets 30 and 40
    // make a distance of 50, which equals 10 + 40. At scale 2 the reach is 0.5 + 100, so 99 hits
    // and 101 misses. The offset 0.5 of a size of 100 lifts the centre from y 100 to 150.
    struct Case {
        const char* what;
        float radius;  // own collision radius
        float scale;
        engine::Vec2 offset;  // relative collision offset
        engine::Vec2 point;
        float testRadius;
        bool expected;
    } cases[] = {
        {"zero test radius at the centre", 50, 1, {}, {100, 100}, 0, false},
        {"negative test radius", 50, 1, {}, {100, 100}, -1, false},
        {"own radius zero", 0, 1, {}, {100, 100}, 10, false},
        {"exactly on the boundary", 50, 1, {}, {100 + 60, 100}, 10, true},
        {"just past the boundary", 50, 1, {}, {100 + 60.01f, 100}, 10, false},
        {"diagonal boundary 3-4-5", 40, 1, {}, {100 + 30, 100 + 40}, 10, true},
        {"scale 2 widens the own radius", 50, 2, {}, {100 + 99, 100}, 0.5f, true},
        {"scale 2, out of reach", 50, 2, {}, {100 + 101, 100}, 0.5f, false},
        {"offset moves the circle up", 10, 1, {0, 0.5f}, {100, 150}, 1, true},
        {"offset leaves the node centre out", 10, 1, {0, 0.5f}, {100, 100}, 1, false},
    };
    for (const Case& c : cases) {
        // One object serves all rows, so position, size, scale, radius and offset are set anew
        // each time. The true flags copy radius and offset to the spawn circle.
        object_->setPosition(100, 100);
        object_->setContentSize(engine::Size(100, 100));
        object_->setScale(c.scale);
        ASSERT_TRUE(object_->setCollisionRadius(c.radius, true));
        object_->setRelativeCollisionOffset(c.offset, true);
        EXPECT_EQ(object_->checkCollision(c.point, c.testRadius), c.expected) << c.what;
        EXPECT_EQ(object_->checkCollision(c.point.x, c.point.y, c.testRadius), c.expected)
            << c.what;
        // The spawn circle holds the same values here, so it must answer alike.
        EXPECT_EQ(object_->checkSpawnCollision(c.point, c.testRadius), c.expected) << c.what;
    }
}

TEST_F(GameObjectTest, OffsetScalesByAxisButRadiusByUniformScale) {
    object_->setPosition(0, 0);
    object_->setContentSize(engine::Size(100, 100));
    object_->setScaleX(1.0f);
    object_->setScaleY(2.0f);
    object_->setRelativeCollisionOffset(0.0f, 0.5f);
    ASSERT_TRUE(object_->setCollisionRadius(10.0f));
    // 0.5 × 100 × 2 on the y axis.
    EXPECT_EQ(object_->getWorldCollisionPosition(), engine::Vec2(0, 100));
    // getScale() is the x scale: reach 1 + 10 × 1.
    EXPECT_TRUE(object_->checkCollision(0, 111, 1));
    // Distance 11.5 against a reach of 11. Had the radius followed the y scale, the reach would be
    // 21 and this would hit.
    EXPECT_FALSE(object_->checkCollision(0, 111.5f, 1));
}

TEST_F(GameObjectTest, ObjectHitTestsUseTheOthersScaledCircle) {
    ProbeObject* other = ProbeObject::create();
    ASSERT_NE(other, nullptr);
    object_->setPosition(0, 0);
    object_->setCollisionRadius(10.0f);
    other->setPosition(40, 0);
    other->setCollisionRadius(10.0f);
    // Two radii of 10 at a distance of 40.
    EXPECT_FALSE(object_->checkCollision(other));  // 20 < 40
    other->setScale(3.0f);                         // 10 + 30 = 40: touching
    EXPECT_TRUE(object_->checkCollision(other));
    EXPECT_TRUE(other->checkCollision(object_));  // 30 (own, scaled) + 10

    // An object does not hit itself, although its distance to itself is 0; a null object is a miss
    // as well.
    EXPECT_FALSE(object_->checkCollision(object_));
    EXPECT_FALSE(object_->checkCollision(static_cast<const GameObject*>(nullptr)));

    // The spawn circles are independent of the collision circles.
    EXPECT_FALSE(object_->checkSpawnCollision(other));
    object_->setSpawnCollisionRadius(10.0f);
    other->setSpawnCollisionRadius(10.0f);
    EXPECT_TRUE(object_->checkSpawnCollision(other));
    // The spawn reach is 10 + 10 × 3 = 40, so moving from 40 to 41 ends the contact.
    other->setPosition(41, 0);
    EXPECT_FALSE(object_->checkSpawnCollision(other));
    EXPECT_FALSE(object_->checkSpawnCollision(object_));
    EXPECT_FALSE(object_->checkSpawnCollision(static_cast<const GameObject*>(nullptr)));
}

TEST_F(GameObjectTest, OverridingTheThreeFloatTestChangesTheOtherForms) {
    // Made with new and not autoreleased, so this test owns the reference and gives it back at the
    // end.
    WideBlade& blade = *new WideBlade();
    ProbeObject* other = ProbeObject::create();
    other->setPosition(7, 8);
    other->setContentSize(engine::Size(10, 10));
    other->setRelativeCollisionOffset(1.0f, 0.0f);
    other->setCollisionRadius(4.0f);
    other->setScale(2.0f);
    // The object form passes the other's world centre and scaled radius on to the overridden form.
    EXPECT_TRUE(blade.checkCollision(other));
    EXPECT_EQ(blade.lastX, 27.0f);  // 7 + 1 × 10 × 2
    EXPECT_EQ(blade.lastY, 8.0f);
    EXPECT_EQ(blade.lastRadius, 8.0f);  // 4 × 2
    // A radius given by the caller is passed on as it is, without scaling.
    EXPECT_TRUE(blade.checkCollision(engine::Vec2(1, 2), 3));
    EXPECT_EQ(blade.lastRadius, 3.0f);
    blade.release();
}

}  // namespace
