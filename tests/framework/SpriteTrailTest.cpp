// The sprite trail: where elements are dropped along a stroke (spacing, fills of fast jumps, the
// start of a new stroke), which pool image each one shows, how elements fade, die and are reused,
// and the element's own rules.
#include "framework/scene/SpriteTrail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteAnimation.h"
#include "framework/core/KelUtilities.h"
#include "framework/scene/SpriteTrailElement.h"
#include "support/SheetFixture.h"

namespace {

using engine::Vec2;

constexpr float FRAME = 1.0f / 60.0f;

class SpriteTrailTest : public morvek_test::SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        KelUtilities::randomSeed(7);
        target_ = engine::Node::create();
        scene()->addChild(target_);
    }

    SpriteTrail* makeTrail(float spacing, float lifespan, float fadeOffset,
                           SpriteTrailOrders::SpriteTrailOrder order = SpriteTrailOrders::Random,
                           int inAdvance = 10) {
        SpriteTrail* trail =
            SpriteTrail::create(spacing, lifespan, fadeOffset, order, inAdvance, target_);
        EXPECT_NE(trail, nullptr);
        target_->addChild(trail);
        return trail;
    }

    // Moves the trail and runs its frame.
    static void moveTo(SpriteTrail* trail, Vec2 position) {
        // The position has to be set before the update, which measures how far the trail now is
        // from its last drop.
        trail->setPosition(position);
        trail->update(FRAME);
    }

    static std::vector<Vec2> positions(const SpriteTrail* trail) {
        std::vector<Vec2> result;
        for (int i = 0; i < trail->numberOfActiveElements(); ++i) {
            result.push_back(trail->getActiveElement(i)->getPosition());
        }
        return result;
    }

    static std::string describe(const std::vector<Vec2>& points) {
        std::string text;
        for (const Vec2& p : points) {
            text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
        }
        return text;
    }

    engine::Node* target_ = nullptr;
};

TEST_F(SpriteTrailTest, DropsOneSpacingApartAndFillsAJumpFromThePreviousSpawnPosition) {
    SpriteTrail* trail = makeTrail(35.0f, 0.0f, -1.0f);
    moveTo(trail, Vec2(30, 0));  // less than a spacing from (0, 0): nothing
    EXPECT_EQ(trail->numberOfActiveElements(), 0);
    EXPECT_EQ(trail->getLastElementSpawnPosition(), Vec2(0, 0));
    moveTo(trail, Vec2(40, 0));  // the stroke's first element, where the trail is
    ASSERT_EQ(trail->numberOfActiveElements(), 1);
    EXPECT_FALSE(trail->isFirstElement());

    // 100 in one frame: n = 2, so elements at the previous spawn position (on top of the element
    // already there), halfway and at the new position.
    moveTo(trail, Vec2(140, 0));
    EXPECT_EQ(positions(trail), (std::vector<Vec2>{{40, 0}, {40, 0}, {90, 0}, {140, 0}}))
        << describe(positions(trail));
    EXPECT_EQ(trail->getLastElementSpawnPosition(), Vec2(140, 0));

    moveTo(trail, Vec2(170, 0));  // 30: nothing, and the distance keeps counting from 140
    EXPECT_EQ(trail->numberOfActiveElements(), 4);
    moveTo(trail, Vec2(206, 0));  // one spacing but less than two: no fill, one element
    EXPECT_EQ(trail->numberOfActiveElements(), 5);
    EXPECT_EQ(trail->getActiveElement(4)->getPosition(), Vec2(206, 0));
}

// Moving 100 from the origin drops a single element because the stroke has just begun. The next 30
// also give one, as two steps of 15 would be closer than the spacing of 20. Setting the flag again
// makes the jump of about 476 count as a beginning; otherwise it would be filled.
TEST_F(SpriteTrailTest, ANewStrokeIsNotJoinedToTheEndOfThePreviousOne) {
    SpriteTrail* trail = makeTrail(20.0f, 0.0f, -1.0f);
    moveTo(trail, Vec2(100, 0));
    moveTo(trail, Vec2(130, 0));
    ASSERT_EQ(trail->numberOfActiveElements(), 2);
    trail->setFirstElement(true);
    moveTo(trail, Vec2(500, 300));  // far away: one element there and no fill across the gap
    EXPECT_EQ(trail->numberOfActiveElements(), 3);
    EXPECT_EQ(trail->getActiveElement(2)->getPosition(), Vec2(500, 300));
}

TEST_F(SpriteTrailTest, SpacingUsesTheLargestRandomScale) {
    SpriteTrail* trail = makeTrail(35.0f, 0.0f, -1.0f);
    // Spacing is the spawn distance times the upper end of the scale range, 35 × 0.75 = 26.25. The
    // moves to 26 and 27 land on either side of it.
    ASSERT_TRUE(trail->enableRandomElementScaling(0.5f, 0.75f));
    EXPECT_FLOAT_EQ(trail->getSpacing(), 26.25f);
    moveTo(trail, Vec2(26, 0));
    EXPECT_EQ(trail->numberOfActiveElements(), 0);
    moveTo(trail, Vec2(27, 0));
    ASSERT_EQ(trail->numberOfActiveElements(), 1);
    const float scale = trail->getActiveElement(0)->getScale();
    EXPECT_GE(scale, 0.5f);
    EXPECT_LE(scale, 0.75f);
}

// A long, fast, curving stroke: apart from a jump fill's first element, which lies on the element
// before it, every pair of consecutive elements lies between one and two spacings apart, so the
// wake neither breaks up nor piles up, however far a frame jumps.
TEST_F(SpriteTrailTest, ALongFastStrokeLeavesNoGapsAndNoBunching) {
    SpriteTrail* trail = makeTrail(15.0f, 0.0f, -1.0f, SpriteTrailOrders::Random, 50);
    ASSERT_TRUE(trail->enableRandomElementScaling(0.875f, 1.775f));
    const float spacing = trail->getSpacing();
    // Speeds from a slow drag to 12 spacings a frame.
    for (float speed : {5.0f, 30.0f, 55.0f, 120.0f, 320.0f}) {
        SCOPED_TRACE(speed);
        trail->reset();
        std::vector<Vec2> dropped;
        float angle = 0.0f;
        Vec2 at(512, 384);
        trail->setPosition(at);
        trail->update(FRAME);
        for (int frame = 0; frame < 90; ++frame) {
            angle += 0.05f;
            at += Vec2(std::cos(angle), std::sin(angle)) * speed;
            const int before = trail->numberOfActiveElements();
            moveTo(trail, at);
            for (int i = before; i < trail->numberOfActiveElements(); ++i) {
                dropped.push_back(trail->getActiveElement(i)->getPosition());
            }
        }
        ASSERT_GT(dropped.size(), 10u);
        int onThePrevious = 0;
        for (size_t i = 1; i < dropped.size(); ++i) {
            if (dropped[i] == dropped[i - 1]) {
                ++onThePrevious;
                continue;
            }
            const float gap = dropped[i].distance(dropped[i - 1]);
            EXPECT_GE(gap, spacing * 0.999f) << "element " << i;
            EXPECT_LT(gap, spacing * 2.0f) << "element " << i;
        }
        // Only frames that move two spacings or more are filled.
        EXPECT_EQ(onThePrevious > 0, speed >= 2.0f * spacing) << onThePrevious;
    }
}

// The fade offset is the share of the lifespan after which fading starts: 0 fades from birth, and
// a negative value turns fading off. Opacity then falls in a straight line, reaching 0 at the end
// of life. With lifespan 0.5 and offset 0.5 fading starts at 0.25, so at age 0.375 half is left:
// 255 × 0.5 gives 127.
struct FadeCase {
    float lifespan;
    float fadeOffset;
    float age;
    int opacity;  // -1: removed
};

// An element whose age equals its lifespan is already gone, as the rows with age 0.5 show. Each
// row gets a new trail that stays put after its one drop, so the second update only ages the
// element.
TEST_F(SpriteTrailTest, ElementsFadeOverTheLastPartOfTheirLifeAndAreThenRecycled) {
    const FadeCase cases[] = {
        {0.5f, 0.5f, 0.2f, 255},  {0.5f, 0.5f, 0.25f, 255}, {0.5f, 0.5f, 0.375f, 127},
        {0.5f, 0.5f, 0.49f, 10},  {0.5f, 0.5f, 0.5f, -1},   {0.5f, -1.0f, 0.45f, 255},
        {0.5f, -1.0f, 0.5f, -1},  {0.5f, 0.0f, 0.25f, 127}, {0.5f, 1.0f, 0.45f, 255},
        {0.0f, 0.5f, 10.0f, 255},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "lifespan " << c.lifespan << ", offset "
                                          << c.fadeOffset << ", age " << c.age);
        SpriteTrail* trail = makeTrail(10.0f, c.lifespan, c.fadeOffset);
        moveTo(trail, Vec2(20, 0));
        ASSERT_EQ(trail->numberOfActiveElements(), 1);
        SpriteTrailElement* element = trail->getActiveElement(0);
        trail->update(c.age);  // elements age from the frame after the one that dropped them
        if (c.opacity < 0) {
            EXPECT_EQ(trail->numberOfActiveElements(), 0);
            // The pointer can still be used because the recycled element is back in the trail's
            // inactive list, whose count has returned to the ten made in advance.
            EXPECT_EQ(trail->indexOfActiveElement(element), -1);
            EXPECT_EQ(trail->numberOfInactiveElements(), 10);
            EXPECT_EQ(element->getParent(), nullptr);
        } else {
            ASSERT_EQ(trail->numberOfActiveElements(), 1);
            EXPECT_NEAR(element->getOpacity(), c.opacity, 1);
        }
        trail->removeFromParent();
    }
}

TEST_F(SpriteTrailTest, AReusedElementStartsFreshAndInTheTrailsOrder) {
    SpriteTrail* trail = makeTrail(10.0f, 0.2f, 0.5f, SpriteTrailOrders::Random, 1);
    trail->setDepth(6);
    moveTo(trail, Vec2(20, 0));
    SpriteTrailElement* element = trail->getActiveElement(0);
    trail->update(0.15f);
    EXPECT_LT(element->getOpacity(), 255);
    trail->update(0.1f);
    ASSERT_EQ(trail->numberOfActiveElements(), 0);
    EXPECT_EQ(trail->numberOfInactiveElements(), 1);

    moveTo(trail, Vec2(40, 0));
    ASSERT_EQ(trail->getActiveElement(0), element);
    EXPECT_EQ(element->getOpacity(), 255);
    EXPECT_EQ(element->getTimeAlive(), 0.0f);
    EXPECT_EQ(element->getLifespan(), 0.2f);
    EXPECT_EQ(element->getLocalZOrder(), 6);
    EXPECT_EQ(element->getParent(), target_);
}

TEST_F(SpriteTrailTest, ImagesAreUsedInTheTrailsOrder) {
    // Told apart by their widths.
    writeImage("a.png", 10, 4);
    writeImage("b.png", 20, 4);
    writeImage("c.png", 30, 4);
    struct OrderCase {
        SpriteTrailOrders::SpriteTrailOrder order;
        std::vector<const char*> pool;
        std::vector<float> widths;
    };
    // The ordered kinds step before they pick, starting from index 0: ascending shows the second
    // image first and descending wraps at once to the last. A pool of one wraps onto itself. With
    // an empty pool an element still appears, without a sprite and with width 0.
    const OrderCase cases[] = {
        {SpriteTrailOrders::Single, {"a.png", "b.png", "c.png"}, {10, 10, 10, 10}},
        {SpriteTrailOrders::OrderedAscending, {"a.png", "b.png", "c.png"}, {20, 30, 10, 20}},
        {SpriteTrailOrders::OrderedDescending, {"a.png", "b.png", "c.png"}, {30, 20, 10, 30}},
        {SpriteTrailOrders::OrderedAscending, {"b.png"}, {20, 20, 20, 20}},
        {SpriteTrailOrders::Random, {}, {0, 0, 0, 0}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(SpriteTrailOrders::toString(c.order));
        SpriteTrail* trail = makeTrail(10.0f, 0.0f, -1.0f, c.order);
        for (const char* name : c.pool) {
            ASSERT_TRUE(trail->addSpriteToPool(name));
        }
        std::vector<float> widths;
        for (int i = 0; i < 4; ++i) {
            // A direct call drops an element whatever the distance from the last one, so the trail
            // need not move.
            SpriteTrailElement* element = trail->spawnElement(Vec2(10.0f * i, 0));
            ASSERT_NE(element, nullptr);
            widths.push_back(element->getContentSize().width);
            EXPECT_EQ(element->getSprite() == nullptr, c.pool.empty());
        }
        EXPECT_EQ(widths, c.widths);
        trail->removeFromParent();
    }
}

// A fair pick of two gives about 100 wide images in 200, with a standard deviation of about 7, so
// the limits lie more than five deviations away. The 200 elements also exceed the ten made in
// advance, so the trail has to create more on the way.
TEST_F(SpriteTrailTest, RandomOrderUsesEveryImage) {
    writeImage("a.png", 10, 4);
    writeImage("b.png", 20, 4);
    SpriteTrail* trail = makeTrail(10.0f, 0.0f, -1.0f, SpriteTrailOrders::Random);
    trail->addSpriteToPool("a.png");
    trail->addSpriteToPool("b.png");
    int wide = 0;
    for (int i = 0; i < 200; ++i) {
        wide += trail->spawnElement(Vec2())->getContentSize().width == 20.0f ? 1 : 0;
    }
    EXPECT_GT(wide, 60);
    EXPECT_LT(wide, 140);
}

// Names are compared after trimming and without regard to case, but the stored name keeps the case
// it was added with. One that is empty after trimming is refused.
TEST_F(SpriteTrailTest, SpritePoolNamesAreTrimmedAndDistinctIgnoringCase) {
    SpriteTrail* trail = makeTrail(10.0f, 0.0f, -1.0f);
    EXPECT_TRUE(trail->addSpriteToPool(" trail13.png "));
    EXPECT_FALSE(trail->addSpriteToPool(" trail13.png "));
    EXPECT_FALSE(trail->addSpriteToPool("TRAIL13.PNG"));
    EXPECT_FALSE(trail->addSpriteToPool(""));
    EXPECT_FALSE(trail->addSpriteToPool("   "));
    EXPECT_FALSE(trail->addSpriteToPool(static_cast<const char*>(nullptr)));
    EXPECT_EQ(trail->numberOfSpritesInPool(), 1);
    EXPECT_EQ(trail->indexOfSpriteInPool("TRAIL13.PNG"), 0);
    EXPECT_STREQ(trail->getSpriteFromPool(0), "trail13.png");
    EXPECT_EQ(trail->getSpriteFromPool(1), nullptr);
    EXPECT_TRUE(trail->removeSpriteFromPool(std::string("Trail13.png")));
    EXPECT_FALSE(trail->removeSpriteFromPool("trail13.png"));
    EXPECT_EQ(trail->getRandomSpriteFromPool(), nullptr);
}

TEST_F(SpriteTrailTest, SettersRefuseWhatTheTrailCannotUse) {
    // Creation replaces values it cannot use instead of failing: negative numbers become 0 and an
    // invalid order becomes Random. The setters below return false for theirs.
    SpriteTrail* trail = makeTrail(-5.0f, -1.0f, 0.3f, SpriteTrailOrders::Invalid);
    EXPECT_EQ(trail->getSpawnDistance(), 0.0f);
    EXPECT_EQ(trail->getElementLifespan(), 0.0f);
    EXPECT_EQ(trail->getOrder(), SpriteTrailOrders::Random);
    EXPECT_FALSE(trail->setSpawnDistance(-1.0f));
    EXPECT_FALSE(trail->setOrder(static_cast<SpriteTrailOrders::SpriteTrailOrder>(4)));
    EXPECT_FALSE(trail->setElementScale(-1.0f));
    EXPECT_FALSE(trail->enableRandomElementScaling(-0.5f, 1.0f));
    EXPECT_FALSE(trail->isRandomElementScalingEnabled());
    EXPECT_FALSE(trail->setMinRandomElementScale(-1.0f));

    // Lifespan and scale reach the active elements.
    trail->setSpawnDistance(10.0f);
    moveTo(trail, Vec2(20, 0));
    ASSERT_EQ(trail->numberOfActiveElements(), 1);
    trail->setElementLifespan(2.0f);
    EXPECT_EQ(trail->getActiveElement(0)->getLifespan(), 2.0f);
    ASSERT_TRUE(trail->setElementScale(0.5f));
    EXPECT_EQ(trail->getActiveElement(0)->getScale(), 0.5f);
}

TEST_F(SpriteTrailTest, APausedTrailDropsAndAgesNothingAndPausesItsElements) {
    SpriteTrail* trail = makeTrail(10.0f, 1.0f, 0.5f);
    moveTo(trail, Vec2(20, 0));
    SpriteTrailElement* element = trail->getActiveElement(0);
    trail->setPaused(true);
    EXPECT_TRUE(element->isPaused());
    moveTo(trail, Vec2(80, 0));
    EXPECT_EQ(trail->numberOfActiveElements(), 1);
    EXPECT_EQ(element->getTimeAlive(), 0.0f);
    trail->setPaused(false);
    EXPECT_FALSE(element->isPaused());
    // 60 from the last drop: n = 4 fills from the last drop on, and one at the end.
    moveTo(trail, Vec2(80, 0));
    EXPECT_EQ(trail->numberOfActiveElements(), 6);
}

TEST_F(SpriteTrailTest, LeavingTheSceneGivesUpEveryElement) {
    SpriteTrail* trail = makeTrail(10.0f, 0.0f, -1.0f, SpriteTrailOrders::Random, 5);
    moveTo(trail, Vec2(20, 0));
    EXPECT_EQ(trail->numberOfActiveElements(), 1);
    EXPECT_EQ(trail->numberOfInactiveElements(), 4);
    trail->retain();
    target_->removeChild(trail, true);
    EXPECT_EQ(trail->numberOfActiveElements(), 0);
    EXPECT_EQ(trail->numberOfInactiveElements(), 0);
    EXPECT_EQ(target_->getChildrenCount(), 0u);
    trail->release();
}

// --- elements ------------------------------------------------------------------------------------

class SpriteTrailElementTest : public morvek_test::SheetFixture {
protected:
    // Three 4 × 4 frames side by side in one 12 × 4 picture, looping over 0.3 s.
    std::unique_ptr<SpriteAnimation> makeAnimation() {
        writeImage("strip.png", 12, 4);
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("strip.png");
        EXPECT_NE(texture, nullptr);
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 0; i < 3; ++i) {
            frames.push_back(engine::SpriteFrame::createWithTexture(
                texture, engine::Rect(4.0f * i, 0.0f, 4.0f, 4.0f)));
        }
        return std::make_unique<SpriteAnimation>("Strip", "strip", 0.3f, SpriteAnimationTypes::Loop,
                                                 frames);
    }
};

// A negative lifespan is stored as 0, meaning no end, and steps of zero or less leave the age
// alone. Age is checked against the current lifespan, so giving an element of age 100 a lifespan
// of 0.5 ends it without another update.
TEST_F(SpriteTrailElementTest, LivesForItsLifespanOrForEverWithoutOne) {
    SpriteTrailElement* element = SpriteTrailElement::create(nullptr, -2.0f);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->getLifespan(), 0.0f);
    element->update(100.0f);
    EXPECT_TRUE(element->isAlive());
    element->update(0.0f);
    element->update(-1.0f);
    EXPECT_FLOAT_EQ(element->getTimeAlive(), 100.0f);
    element->setLifespan(0.5f);
    EXPECT_FALSE(element->isAlive());
    element->reset();
    // This uses 0.4 of the 0.5. The 0.2 passed while disabled must not count, or the age would be
    // 0.6 and the element dead; the last 0.1 brings the age to the lifespan, which ends it.
    element->update(0.4f);
    EXPECT_TRUE(element->isAlive());
    element->setEnabled(false);
    element->update(0.2f);
    EXPECT_TRUE(element->isAlive());
    element->setEnabled(true);
    element->update(0.1f);
    EXPECT_FALSE(element->isAlive());
}

// The sprite sits at anchor × content size: (5, 3) for the default anchor and 10 × 6, then (0, 6)
// for anchor (0, 1), then (0, 20) at 20 × 20. Anchor and size changes both have to move it. An
// image that cannot be loaded takes the old sprite away and leaves the size at zero.
TEST_F(SpriteTrailElementTest, KeepsItsSpriteOnTheAnchor) {
    writeImage("a.png", 10, 6);
    SpriteTrailElement* element = SpriteTrailElement::create();
    element->setElementSprite("a.png");
    ASSERT_NE(element->getSprite(), nullptr);
    EXPECT_EQ(element->getContentSize(), engine::Size(10, 6));
    EXPECT_EQ(element->getSprite()->getPosition(), Vec2(5, 3));
    element->setAnchorPoint(Vec2(0, 1));
    EXPECT_EQ(element->getSprite()->getPosition(), Vec2(0, 6));
    EXPECT_FALSE(element->setContentSize(-1.0f, 2.0f));
    EXPECT_TRUE(element->setContentSize(20.0f, 20.0f));
    EXPECT_EQ(element->getSprite()->getPosition(), Vec2(0, 20));
    element->setElementSprite("missing.png");
    EXPECT_EQ(element->getSprite(), nullptr);
    EXPECT_EQ(element->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(element->getChildrenCount(), 0u);
}

// A removal with clean-up stops the animation's actions; the element taken out of the pool
// again must animate, not show a frozen frame.
TEST_F(SpriteTrailElementTest, AReusedAnimatedElementAnimatesAgain) {
    std::unique_ptr<SpriteAnimation> animation = makeAnimation();
    SpriteTrailElement* element = SpriteTrailElement::create();
    // This reference keeps the element alive while it is out of the scene.
    element->retain();
    element->setElementSpriteAnimation(animation.get());
    ASSERT_NE(element->getSprite(), nullptr);
    ASSERT_NE(element->getSpriteAnimation(), nullptr);
    scene()->addChild(element);
    runFrames(3, FRAME);
    scene()->removeChild(element, true);
    EXPECT_EQ(element->getSprite()->getNumberOfRunningActions(), 0);

    element->reset();
    scene()->addChild(element);
    EXPECT_TRUE(element->isAlive());
    EXPECT_GT(element->getSprite()->getNumberOfRunningActions(), 0);
    // Held so that the pointer stays valid for the comparison after the sprite has moved on. Eight
    // frames are about 0.133 s, long enough to leave this picture and too short for the 0.3 s loop
    // to return to it.
    engine::SpriteFrame* shown = element->getSprite()->getSpriteFrame();
    shown->retain();
    runFrames(8, FRAME);  // past one frame's 0.1 s
    EXPECT_FALSE(element->getSprite()->isFrameDisplayed(shown));
    shown->release();
    scene()->removeChild(element, true);
    element->release();
}

// The pause is set before there is an animation, so the element has to pass its state on to one it
// gets later. A null animation removes the sprite as well.
TEST_F(SpriteTrailElementTest, APausedElementPausesItsAnimation) {
    std::unique_ptr<SpriteAnimation> animation = makeAnimation();
    SpriteTrailElement* element = SpriteTrailElement::create();
    element->setPaused(true);
    element->setElementSpriteAnimation(animation.get());
    EXPECT_TRUE(element->getSpriteAnimation()->isPaused());
    element->setPaused(false);
    EXPECT_FALSE(element->getSpriteAnimation()->isPaused());
    element->setElementSpriteAnimation(nullptr);
    EXPECT_EQ(element->getSpriteAnimation(), nullptr);
    EXPECT_EQ(element->getSprite(), nullptr);
}

// Parsing ignores case and surrounding blanks but needs the whole name; "Ordered" is only the
// beginning of one.
TEST(SpriteTrailOrdersTest, NamesParseBack) {
    for (int order = 0; order < SpriteTrailOrders::numberOfSpriteTrailOrders; ++order) {
        EXPECT_EQ(SpriteTrailOrders::parseFrom(SpriteTrailOrders::toString(order)), order);
    }
    EXPECT_EQ(SpriteTrailOrders::parseFrom("  ordered descending "),
              SpriteTrailOrders::OrderedDescending);
    EXPECT_EQ(SpriteTrailOrders::parseFrom("Ordered"), SpriteTrailOrders::Invalid);
    EXPECT_EQ(SpriteTrailOrders::parseFrom(""), SpriteTrailOrders::Invalid);
    EXPECT_EQ(SpriteTrailOrders::parseFrom(static_cast<const char*>(nullptr)),
              SpriteTrailOrders::Invalid);
    EXPECT_STREQ(SpriteTrailOrders::toString(4), "Invalid");
}

}  // namespace
