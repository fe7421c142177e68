/*
 * Checks the entity base class: its enabled and paused flags, how these follow scene entry and
 * exit, and the two circles used for collision and spawn tests. A probe subclass records calls to
 * the virtual setters, which shows whether the helper methods go through them. The hit tests come
 * in several forms that all lead to one test on x, y and radius, and a second subclass overrides
 * just that one to prove it. The fixture keeps a reference to one object per test and puts the
 * director back afterwards.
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

    // Notes the call first and then lets the base class change the flag, so the lists hold calls
    // and not changes of state.
    void setEnabled(bool enabled) override {
        enabledCalls.push_back(enabled);
        GameObject::setEnabled(enabled);
    }
    void setPaused(bool paused) override {
        pausedCalls.push_back(paused);
        GameObject::setPaused(paused);
    }
    bool setSpawnCollisionRadius(float radius) override {
        // Counted before the base class judges the value, so refused radii count as calls too.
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
    // Declaring this name hides the inherited overloads in this class; the using declaration below
    // brings the point and object forms back. Returning true without any geometry means a hit can
    // only come from this override.
    bool checkCollision(float x, float y, float radius) override {
        lastX = x;
        lastY = y;
        lastRadius = radius;
        return true;
    }
    using GameObject::checkCollision;

    float lastX = 0, lastY = 0, lastRadius = 0;
};

// The object is retained so that it lives until TearDown even if a test adds it to a scene and
// removes it again.
class GameObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = ProbeObject::create();
        ASSERT_NE(object, nullptr);
        object->retain();
    }
    void TearDown() override {
        object->release();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    ProbeObject* object = nullptr;
};

TEST_F(GameObjectTest, StartsEnabledUnpausedAndUnableToCollide) {
    EXPECT_TRUE(object->isEnabled());
    EXPECT_FALSE(object->isPaused());
    EXPECT_EQ(object->getCollisionRadius(), 0.0f);
    EXPECT_EQ(object->getSpawnCollisionRadius(), 0.0f);
    EXPECT_EQ(object->getRelativeCollisionOffset(), engine::Vec2());
    // The point is the object's own centre and the test radius is 10, so only the object's zero
    // radius can make this fail.
    EXPECT_FALSE(object->checkCollision(object->getPosition(), 10.0f));
}

TEST_F(GameObjectTest, FlagHelpersGoThroughTheVirtualSetters) {
    object->disable();
    object->enable();
    EXPECT_FALSE(object->toggleEnabled());  // enabled → disabled, returns the new value
    EXPECT_FALSE(object->isEnabled());
    EXPECT_TRUE(object->toggleEnabled());
    // One entry per call in order: disable, enable, then the two toggles. Toggling therefore uses
    // the same virtual setter and does not write the flag directly.
    EXPECT_EQ(object->enabledCalls, (std::vector<bool>{false, true, false, true}));

    object->pause();
    object->resume();
    object->pause();
    object->unpause();
    EXPECT_TRUE(object->togglePaused());
    EXPECT_TRUE(object->isPaused());
    // resume and unpause both arrive as false, so an override sees no difference between them.
    EXPECT_EQ(object->pausedCalls, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(GameObjectTest, PausingDoesNotSuspendTheNodesActions) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // The reference node runs the same move without being paused. Comparing the two positions
    // shows that pausing made no difference, with no need to know how far two steps of 0.25 should
    // go.
    engine::Node* reference = engine::Node::create();
    scene->addChild(reference);
    scene->addChild(object);
    object->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    reference->runAction(engine::MoveBy::create(1.0f, engine::Vec2(100, 0)));
    object->pause();
    ASSERT_TRUE(object->isPaused());
    engine::ActionManager* actions = engine::Director::getInstance()->getActionManager();
    actions->update(0.25f);
    actions->update(0.25f);
    EXPECT_GT(object->getPositionX(), 0.0f);
    EXPECT_EQ(object->getPositionX(), reference->getPositionX());
}

TEST_F(GameObjectTest, LeavingAndEnteringTheSceneSetsAndClearsThePausedFlag) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(object);
    EXPECT_FALSE(object->isPaused());
    object->retain();
    object->removeFromParentAndCleanup(true);
    EXPECT_TRUE(object->isPaused());
    // Entering again clears the flag that leaving has set, so an entity that is taken out and put
    // back does not stay paused.
    scene->addChild(object);
    EXPECT_FALSE(object->isPaused());
    object->release();
}

TEST_F(GameObjectTest, EnteringAndLeavingTheScenePassThroughSetPausedOnceEach) {
    // Entities that pass pausing on (to animations, children) must see one call per change.
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    scene->addChild(object);
    // The object was already unpaused, yet one false is recorded: entering calls the setter
    // whatever the current value is.
    EXPECT_EQ(object->pausedCalls, (std::vector<bool>{false}));
    object->retain();
    object->removeFromParentAndCleanup(true);
    EXPECT_EQ(object->pausedCalls, (std::vector<bool>{false, true}));
    object->release();
}

TEST_F(GameObjectTest, RadiusSettersRefuseNegativeValuesAndOptionallyCarryToSpawnCircle) {
    // A refused radius returns false, leaves the old value and is not carried to the spawn circle,
    // even though carrying was asked for.
    EXPECT_FALSE(object->setCollisionRadius(-1.0f, true));
    EXPECT_EQ(object->getCollisionRadius(), 0.0f);
    EXPECT_EQ(object->spawnRadiusCalls, 0);

    EXPECT_TRUE(object->setCollisionRadius(20.0f, false));
    EXPECT_EQ(object->getCollisionRadius(), 20.0f);
    EXPECT_EQ(object->getSpawnCollisionRadius(), 0.0f);

    EXPECT_TRUE(object->setCollisionRadius(30.0f, true));
    EXPECT_EQ(object->getSpawnCollisionRadius(), 30.0f);
    EXPECT_EQ(object->spawnRadiusCalls, 1);  // through the virtual slot

    // Refusal keeps the last accepted value, 30, and does not fall back to zero.
    EXPECT_FALSE(object->setSpawnCollisionRadius(-0.5f));
    EXPECT_EQ(object->getSpawnCollisionRadius(), 30.0f);

    // The last argument decides whether the spawn offset follows. With false it stays at zero;
    // with true both offsets take the new value.
    object->setRelativeCollisionOffset(0.25f, -0.5f, false);
    EXPECT_EQ(object->getRelativeSpawnCollisionOffset(), engine::Vec2());
    object->setRelativeCollisionOffset(engine::Vec2(0.1f, 0.2f), true);
    EXPECT_EQ(object->getRelativeSpawnCollisionOffset(), engine::Vec2(0.1f, 0.2f));
}

TEST_F(GameObjectTest, RadiusSettersRefuseNotANumber) {
    // Comparisons with a NaN are false, so a plain check for a radius below zero would let it in.
    // Once stored, it would make the distance comparison false as well, and the object could no
    // longer be hit.
    const float nan = std::nanf("");
    ASSERT_TRUE(object->setCollisionRadius(20.0f, true));
    EXPECT_FALSE(object->setCollisionRadius(nan, true));
    EXPECT_FALSE(object->setSpawnCollisionRadius(nan));
    EXPECT_EQ(object->getCollisionRadius(), 20.0f);
    EXPECT_EQ(object->getSpawnCollisionRadius(), 20.0f);
    EXPECT_TRUE(object->checkCollision(object->getPosition(), 1.0f)) << "still able to collide";
}

TEST_F(GameObjectTest, CollisionOffsetsUseContentSizeAndScale) {
    // Width and height differ, and so do the two scales, so an exchanged axis would show in the
    // results.
    object->setPosition(10, 20);
    object->setContentSize(engine::Size(80, 100));
    object->setScaleX(3.0f);
    object->setScaleY(2.0f);
    object->setRelativeCollisionOffset(0.5f, 0.5f);
    object->setRelativeSpawnCollisionOffset(-0.25f, 1.0f);

    // The local offset is the relative offset times the content size: 0.5 × 80 = 40 and 0.5 × 100
    // = 50. The world offset also applies the scale: 40 × 3 = 120 and 50 × 2 = 100.
    EXPECT_EQ(object->getLocalCollisionOffset(), engine::Vec2(40, 50));
    EXPECT_EQ(object->getWorldCollisionOffset(), engine::Vec2(120, 100));
    // Both positions add the node position (10, 20) to the matching offset: 10 + 40 and 20 + 50
    // for local, 10 + 120 and 20 + 100 for world.
    EXPECT_EQ(object->getLocalCollisionPosition(), engine::Vec2(50, 70));
    EXPECT_EQ(object->getWorldCollisionPosition(), engine::Vec2(130, 120));

    // The spawn circle follows the same rule with its own offset: −0.25 × 80 = −20, times 3 is
    // −60, plus 10 gives −50. Negative offsets are allowed.
    EXPECT_EQ(object->getLocalSpawnCollisionOffset(), engine::Vec2(-20, 100));
    EXPECT_EQ(object->getWorldSpawnCollisionOffset(), engine::Vec2(-60, 200));
    EXPECT_EQ(object->getWorldSpawnCollisionPosition(), engine::Vec2(-50, 220));
}

TEST_F(GameObjectTest, PointHitTestTable) {
    // A point hits when its distance from the circle's centre is at most the own radius times the
    // scale plus the test radius. The diagonal row has distance 50 from legs 30 and 40, equal to
    // 40 + 10. With scale 2 the reach is 50 × 2 + 0.5 = 100.5, so 99 is inside and 101 outside.
    struct Case {
        const char* what;
        float radius;  // own collision radius
        float scale;
        // A fraction of the content size, which is 100 × 100 here: 0.5 moves the circle's centre
        // from y 100 to y 150.
        engine::Vec2 offset;  // relative collision offset
        engine::Vec2 point;
        // Zero or less means no hit, even at the exact centre.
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
        // One object serves all rows, so everything a row depends on is set again here and nothing
        // is left over from the row before.
        object->setPosition(100, 100);
        object->setContentSize(engine::Size(100, 100));
        object->setScale(c.scale);
        ASSERT_TRUE(object->setCollisionRadius(c.radius, true));
        object->setRelativeCollisionOffset(c.offset, true);
        EXPECT_EQ(object->checkCollision(c.point, c.testRadius), c.expected) << c.what;
        EXPECT_EQ(object->checkCollision(c.point.x, c.point.y, c.testRadius), c.expected) << c.what;
        // The spawn circle holds the same values here, so it must answer alike.
        EXPECT_EQ(object->checkSpawnCollision(c.point, c.testRadius), c.expected) << c.what;
    }
}

TEST_F(GameObjectTest, OffsetScalesByAxisButRadiusByUniformScale) {
    object->setPosition(0, 0);
    object->setContentSize(engine::Size(100, 100));
    object->setScaleX(1.0f);
    object->setScaleY(2.0f);
    object->setRelativeCollisionOffset(0.0f, 0.5f);
    ASSERT_TRUE(object->setCollisionRadius(10.0f));
    EXPECT_EQ(object->getWorldCollisionPosition(), engine::Vec2(0, 100));
    // getScale() is the x scale: reach 1 + 10 × 1.
    EXPECT_TRUE(object->checkCollision(0, 111, 1));
    // The centre is at y = 0.5 × 100 × 2 = 100 and the reach is 11, so 111 touches and 111.5
    // misses. With the y scale the reach would be 21 and this would be a hit.
    EXPECT_FALSE(object->checkCollision(0, 111.5f, 1));
}

TEST_F(GameObjectTest, ObjectHitTestsUseTheOthersScaledCircle) {
    ProbeObject* other = ProbeObject::create();
    ASSERT_NE(other, nullptr);
    object->setPosition(0, 0);
    object->setCollisionRadius(10.0f);
    other->setPosition(40, 0);
    other->setCollisionRadius(10.0f);
    EXPECT_FALSE(object->checkCollision(other));  // 20 < 40
    other->setScale(3.0f);                        // 10 + 30 = 40: touching
    EXPECT_TRUE(object->checkCollision(other));
    EXPECT_TRUE(other->checkCollision(object));  // 30 (own, scaled) + 10

    // An object's circle covers itself completely, so the object form has to rule out self
    // explicitly. A null object is no hit either.
    EXPECT_FALSE(object->checkCollision(object));
    EXPECT_FALSE(object->checkCollision(static_cast<const GameObject*>(nullptr)));

    // The spawn circles are independent of the collision circles.
    EXPECT_FALSE(object->checkSpawnCollision(other));
    object->setSpawnCollisionRadius(10.0f);
    other->setSpawnCollisionRadius(10.0f);
    EXPECT_TRUE(object->checkSpawnCollision(other));
    // The spawn reach is 10 + 10 × 3 = 40, so moving from 40 to 41 is enough to separate them.
    other->setPosition(41, 0);
    EXPECT_FALSE(object->checkSpawnCollision(other));
    EXPECT_FALSE(object->checkSpawnCollision(object));
    EXPECT_FALSE(object->checkSpawnCollision(static_cast<const GameObject*>(nullptr)));
}

TEST_F(GameObjectTest, OverridingTheThreeFloatTestChangesTheOtherForms) {
    // The inherited create would build a plain probe, so the blade is made directly. It is not
    // autoreleased, and the release at the end gives up its only reference.
    WideBlade& blade = *new WideBlade();
    ProbeObject* other = ProbeObject::create();
    other->setPosition(7, 8);
    other->setContentSize(engine::Size(10, 10));
    other->setRelativeCollisionOffset(1.0f, 0.0f);
    other->setCollisionRadius(4.0f);
    other->setScale(2.0f);
    // The object form works out the other's world circle and passes it to the three-float form.
    // The blade has no radius of its own and still reports a hit, so no check ahead of the
    // override rejects it.
    EXPECT_TRUE(blade.checkCollision(other));
    EXPECT_EQ(blade.lastX, 27.0f);  // 7 + 1 × 10 × 2
    EXPECT_EQ(blade.lastY, 8.0f);
    EXPECT_EQ(blade.lastRadius, 8.0f);  // 4 × 2
    // The point form hands its values over unchanged, with no scaling of the given radius.
    EXPECT_TRUE(blade.checkCollision(engine::Vec2(1, 2), 3));
    EXPECT_EQ(blade.lastRadius, 3.0f);
    blade.release();
}

}  // namespace
