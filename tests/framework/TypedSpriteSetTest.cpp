/*
 * Tests a three-type sprite holder through a small subclass that makes type changes public and
 * counts how often the type hook runs. The fixture first puts two plain frames of known size into
 * the shared frame cache, then creates the shape, because the sprites are built from those names
 * during initialisation. The third name has no frame, so the tests also cover a type with no
 * sprite. The frame cache, the autorelease pool and the director are shared between tests, so the
 * fixture cleans them up around each one.
 */
#include "framework/scene/TypedSpriteSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Rect.h"
#include "engine/runtime/Director.h"

namespace {

// Three kinds of a tiny entity; the pictures are sheet frames of the sizes below, except the
// last, which no sheet and no file provides.
const char* const shapeImageFileNames[3] = {"shapeWide.png", "shapeTall.png", "shapeMissing.png"};
// Only the first two types have a size, so loops over this array stop at 2. The tests also use
// these values as the expected content sizes.
const engine::Size shapeSizes[2] = {{40, 20}, {10, 30}};

// Both frames start at the texture's corner and overlap, which is fine because the tests compare
// sizes and never pixels. The function returns void because the ASSERT macros need that.
void registerShapeFrames() {
    std::vector<uint8_t> white(64 * 64 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithData(white.data(), 64, 64);
    ASSERT_NE(texture, nullptr);
    for (int i = 0; i < 2; ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0, 0, shapeSizes[i].width, shapeSizes[i].height));
        ASSERT_NE(frame, nullptr);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, shapeImageFileNames[i]);
    }
}

class Shape : public TypedSpriteSet<3> {
public:
    // The caller gets an autoreleased object and must retain it to keep it beyond the next pool
    // clear.
    static Shape* create(int type) {
        Shape* shape = new (std::nothrow) Shape();
        if (shape != nullptr && shape->init(type)) {
            shape->autorelease();
            return shape;
        }
        // Reached before autorelease, so no pool refers to the object and a direct delete is
        // right; after a failed allocation it deletes null, which does nothing.
        delete shape;
        return nullptr;
    }

    using TypedSpriteSet<3>::init;
    // Declaring this overload would hide the inherited init functions, hence the using declaration
    // above it.
    virtual bool init(int type) {
        if (!GameObject::init()) {
            return false;
        }
        // A name without a picture leaves that type's sprite null and does not make init fail.
        initTypeSprites(shapeImageFileNames, type);
        return true;
    }

    bool setType(int type) { return setTypeValue(type); }
    int getType() const { return typeValue(); }
    void reset() override {}

    int typesApplied = 0;

protected:
    // The radius depends on the type, so a test can tell which type was applied last: type 0 gives
    // 10, type 1 gives 20.
    void applyType() override {
        ++typesApplied;
        setCollisionRadius(static_cast<float>(getType() + 1) * 10.0f);
    }
};

class TypedSpriteSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        registerShapeFrames();
        shape_ = Shape::create(0);
        ASSERT_NE(shape_, nullptr);
        shape_->retain();
    }
    // The fixture's own reference goes first, then the cached frames; clearing the pool afterwards
    // drops the references still pending from creation.
    void TearDown() override {
        shape_->release();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    // Exactly one sprite visible, the current type's.
    void expectOnlyCurrentVisible() {
        for (int type = 0; type < 3; ++type) {
            // A type without a picture has no sprite and is skipped.
            if (engine::Sprite* sprite = shape_->getTypeSprite(type)) {
                EXPECT_EQ(sprite->isVisible(), type == shape_->getType()) << "type " << type;
            }
        }
    }

    Shape* shape_ = nullptr;
};

TEST_F(TypedSpriteSetTest, InitBuildsOneCentredSpritePerTypeAndShowsTheCurrentOne) {
    EXPECT_EQ(shape_->getType(), 0);
    ASSERT_NE(shape_->getTypeSprite(0), nullptr);
    ASSERT_NE(shape_->getTypeSprite(1), nullptr);
    EXPECT_EQ(shape_->getTypeSprite(2), nullptr);  // no picture: absent, not a failure
    EXPECT_EQ(shape_->getChildrenCount(), 2u);
    EXPECT_EQ(shape_->getTypeSprite(1)->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(shape_->getTypeSprite(1)->getPosition(), engine::Vec2());
    EXPECT_EQ(shape_->getContentSize(), shapeSizes[0]);
    expectOnlyCurrentVisible();
    EXPECT_TRUE(shape_->isCascadeOpacityEnabled());
    EXPECT_TRUE(shape_->isCascadeColorEnabled());
}

TEST_F(TypedSpriteSetTest, SetTypeSwapsTheVisibleSpriteAndTheContentSize) {
    shape_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Compared as a difference, so the test does not depend on how often initialisation ran the
    // hook.
    const int appliedBefore = shape_->typesApplied;
    ASSERT_TRUE(shape_->setType(1));
    EXPECT_EQ(shape_->getType(), 1);
    expectOnlyCurrentVisible();
    EXPECT_EQ(shape_->getContentSize(), shapeSizes[1]);
    // Anchor times content size: 0.5 × 10 = 5 and 0.5 × 30 = 15.
    EXPECT_EQ(shape_->getTypeSprite(1)->getPosition(), engine::Vec2(5, 15));
    EXPECT_EQ(shape_->getCollisionRadius(), 20.0f);
    EXPECT_EQ(shape_->typesApplied, appliedBefore + 1);

    ASSERT_TRUE(shape_->setType(1));  // same type: nothing to do
    EXPECT_EQ(shape_->typesApplied, appliedBefore + 1);

    // -1 and 3 lie just outside the valid types 0 to 2; a refused type must leave the current one
    // showing.
    for (int invalid : {-1, 3, 100}) {
        EXPECT_FALSE(shape_->setType(invalid)) << invalid;
    }
    EXPECT_EQ(shape_->getType(), 1);
    expectOnlyCurrentVisible();

    // A type without a picture shows nothing and has no size.
    ASSERT_TRUE(shape_->setType(2));
    EXPECT_FALSE(shape_->getTypeSprite(0)->isVisible());
    EXPECT_FALSE(shape_->getTypeSprite(1)->isVisible());
    EXPECT_EQ(shape_->getContentSize(), engine::Size());
}

TEST_F(TypedSpriteSetTest, AnchorAndSizeChangesKeepTheSpriteOverTheContentRectangle) {
    struct Case {
        engine::Vec2 anchor;
        engine::Vec2 expectedPosition;  // for content 40 × 20
    } cases[] = {
        {{0.5f, 0.5f}, {20, 10}},
        {{0.0f, 0.0f}, {0, 0}},
        {{1.0f, 0.25f}, {40, 5}},
    };
    // The sprite takes the shape's anchor and sits at anchor times size, so both rectangles
    // coincide: anchor (1, 0.25) on 40 × 20 gives (40, 5).
    for (const Case& c : cases) {
        shape_->setAnchorPoint(c.anchor);
        engine::Sprite* sprite = shape_->getCurrentTypeSprite();
        EXPECT_EQ(sprite->getAnchorPoint(), c.anchor);
        EXPECT_EQ(sprite->getPosition(), c.expectedPosition);
    }

    shape_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    EXPECT_FALSE(shape_->setContentSize(-1.0f, 5.0f));
    EXPECT_FALSE(shape_->setContentSize(5.0f, -1.0f));
    EXPECT_EQ(shape_->getContentSize(), shapeSizes[0]);
    EXPECT_TRUE(shape_->setContentSize(100.0f, 60.0f));
    EXPECT_EQ(shape_->getCurrentTypeSprite()->getPosition(), engine::Vec2(50, 30));
    shape_->setContentSize(engine::Size(-3, -3));  // the size form refuses too
    EXPECT_EQ(shape_->getContentSize(), engine::Size(100, 60));
    // NaN compares false with everything, so a plain "less than zero" test would let it through;
    // it needs its own check.
    EXPECT_FALSE(shape_->setContentSize(std::nanf(""), 5.0f));
    EXPECT_FALSE(shape_->setContentSize(5.0f, std::nanf("")));
    EXPECT_EQ(shape_->getContentSize(), engine::Size(100, 60));

    // A new type after an anchor change still lines up with the content rectangle.
    shape_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    ASSERT_TRUE(shape_->setType(1));
    EXPECT_EQ(shape_->getCurrentTypeSprite()->getAnchorPoint(), engine::Vec2(0.0f, 1.0f));
    // The new type's height counts here: 1.0 × 30 = 30, not the 60 set before.
    EXPECT_EQ(shape_->getCurrentTypeSprite()->getPosition(), engine::Vec2(0, 30));
}

TEST_F(TypedSpriteSetTest, UpdateGameObjectRestoresStateAndLayout) {
    // Visibility and size are both disturbed without changing the type, so the update has
    // something to restore.
    shape_->getTypeSprite(1)->setVisible(true);
    shape_->setContentSize(7.0f, 7.0f);
    shape_->updateGameObject();
    expectOnlyCurrentVisible();
    EXPECT_EQ(shape_->getContentSize(), shapeSizes[0]);
    EXPECT_EQ(shape_->getCollisionRadius(), 10.0f);
}

TEST_F(TypedSpriteSetTest, FadingTheEntityFadesItsSprite) {
    shape_->setOpacity(100);
    // The opacity was set on the shape alone, so the sprite's displayed value shows that it
    // cascades down.
    EXPECT_EQ(shape_->getCurrentTypeSprite()->getDisplayedOpacity(), 100);
}

}  // namespace
