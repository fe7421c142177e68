/*
 * Builds small scenes of flat-coloured sprites, draws them through the shared render fixture and
 * compares single pixels of the picture with worked-out colours. The usual order is to create the
 * nodes, set them up, add them to the scene and call render(); at() and the renderer's counters
 * then describe the frame just drawn. Probe points sit a little inside or outside the expected
 * edges, so that a wrong place, size or draw order changes their colour. The last argument of
 * colorNear() is the tolerance: 0 for plain opaque drawing, 2 or 3 where blending may round.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "alloc/AllocationCounter.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;

namespace {
constexpr Color4B BLACK(0, 0, 0, 255);
constexpr Color4B RED(255, 0, 0, 255);
}  // namespace

using SpriteRender = RenderFixture;

TEST_F(SpriteRender, RedSpriteLandsWhereItIsPlacedAndNowhereElse) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(20, 20, RED));
    sprite->setPosition(engine::Vec2(50, 60));  // anchor centre: covers x 40..60, y 50..70
    scene->addChild(sprite);
    render(scene, "red_sprite");

    // The second and third points lie close to opposite corners, (40, 50) and (60, 70), so a quad
    // that is too small or shifted by a few pixels fails even when its centre is red.
    EXPECT_TRUE(colorNear(at(50, 60), RED, 0));
    EXPECT_TRUE(colorNear(at(41, 51), RED, 0));
    EXPECT_TRUE(colorNear(at(58, 68), RED, 0));
    // Just outside each edge, and where a y-flip fault would put it.
    EXPECT_TRUE(colorNear(at(38, 60), BLACK, 0));
    EXPECT_TRUE(colorNear(at(62, 60), BLACK, 0));
    EXPECT_TRUE(colorNear(at(50, 48), BLACK, 0));
    EXPECT_TRUE(colorNear(at(50, 72), BLACK, 0));
    // This tells a flipped picture from a correct one only while HEIGHT - 60 lies outside the
    // sprite's own 50..70; a sprite placed at mid-height would prove nothing.
    EXPECT_TRUE(colorNear(at(50, HEIGHT - 60), BLACK, 0));
}

TEST_F(SpriteRender, RotationTurnsClockwiseAroundTheAnchor) {
    engine::Scene* scene = engine::Scene::create();
    // A bar 60 wide, 10 high; its right half is green so the direction of the turn shows.
    std::vector<uint8_t> rgba(60 * 10 * 4);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 60; ++x) {
            // Four bytes a pixel, rows packed without padding: pixel (30, 0), the first green one,
            // starts at byte 120.
            uint8_t* p = &rgba[(y * 60 + x) * 4];
            p[0] = x < 30 ? 255 : 0;
            p[1] = x < 30 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    }
    engine::Sprite* bar =
        engine::Sprite::createWithTexture(engine::Texture2D::createWithData(rgba.data(), 60, 10));
    bar->setPosition(engine::Vec2(100, 100));
    bar->setRotation(90.0f);  // clockwise: the right (green) end now points down
    scene->addChild(bar);
    render(scene, "rotated_sprite");

    // The bar covered x 70..130, y 95..105 and now covers x 95..105, y 70..130. Since y grows
    // upwards, the end that pointed to larger x is found at smaller y; a counter-clockwise turn
    // would swap the two colours.
    EXPECT_TRUE(colorNear(at(100, 80), Color4B(0, 255, 0, 255), 0));
    EXPECT_TRUE(colorNear(at(100, 120), RED, 0));
    // Both points lay on the bar before the turn, so black here shows that it left its old place.
    EXPECT_TRUE(colorNear(at(120, 100), BLACK, 0));
    EXPECT_TRUE(colorNear(at(80, 100), BLACK, 0));
}

TEST_F(SpriteRender, ScaleAndAnchorPlaceTheQuad) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(solidTexture(10, 10, RED));
    // With the anchor in the corner the position is the lower left of the quad, and scaling grows
    // it up and to the right: 10 · 3 = 30, from 20 to 50. Around the centre it would cover 5..35,
    // and the probe at (48, 48) would be black.
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(engine::Vec2(20, 20));
    sprite->setScale(3.0f);  // covers 20..50 both ways
    scene->addChild(sprite);
    render(scene, "scaled_sprite");

    EXPECT_TRUE(colorNear(at(21, 21), RED, 0));
    EXPECT_TRUE(colorNear(at(48, 48), RED, 0));
    EXPECT_TRUE(colorNear(at(52, 30), BLACK, 0));
    EXPECT_TRUE(colorNear(at(18, 30), BLACK, 0));
}

TEST_F(SpriteRender, HalfOpacityBlendsHalfway) {
    engine::Scene* scene = engine::Scene::create();
    // Added before the sprite so that it lies beneath it and gives the blend a known colour to mix
    // with.
    engine::LayerColor* back =
        engine::LayerColor::create(engine::Color4B(0, 0, 200, 255), 200, 200);
    scene->addChild(back);
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(solidTexture(40, 40, Color4B(255, 255, 255, 255)));
    sprite->setPosition(engine::Vec2(100, 100));
    sprite->setOpacity(128);
    scene->addChild(sprite);
    render(scene, "half_opacity");

    // 255·0.5 + 0·0.5 in red and green, 255·0.5 + 200·0.5 in blue.
    EXPECT_TRUE(colorNear(at(100, 100), Color4B(128, 128, 228, 255), 3));
    // Outside the sprite's 80..120 the layer must keep its exact colour.
    EXPECT_TRUE(colorNear(at(10, 10), Color4B(0, 0, 200, 255), 0));
}

TEST_F(SpriteRender, CascadedOpacityAndTintReachTheSprite) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* group = engine::Node::create();
    // The group has no picture of its own, and the sprite's own opacity is left alone, so the
    // expected 128 can come only from the group's opacity being passed down.
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(128);
    scene->addChild(group);
    engine::Sprite* sprite =
        engine::Sprite::createWithTexture(solidTexture(40, 40, Color4B(255, 255, 255, 255)));
    sprite->setPosition(engine::Vec2(100, 100));
    sprite->setColor(engine::Color3B(255, 0, 0));
    group->addChild(sprite);
    render(scene, "cascaded_tint");

    // The tint cuts the white texture to (255, 0, 0), then 255 · 128 / 255 = 128 remains over
    // black.
    EXPECT_TRUE(colorNear(at(100, 100), Color4B(128, 0, 0, 255), 3));
}

TEST_F(SpriteRender, AdditiveBlendingBrightens) {
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* sprite =
            engine::Sprite::createWithTexture(solidTexture(40, 40, Color4B(100, 60, 0, 255)));
        sprite->setBlendMode(engine::BlendMode::Additive);
        // The sprites cover x 70..110 and 90..130. The probes at 75 and 125 see one of them, the
        // probe at 100 sees both: 100 + 100 = 200 and 60 + 60 = 120. The sums stay below 255, so
        // clamping cannot hide a wrong result.
        sprite->setPosition(engine::Vec2(90.0f + 20.0f * i, 100));  // overlap: x 90..110
        scene->addChild(sprite);
    }
    render(scene, "additive");

    EXPECT_TRUE(colorNear(at(75, 100), Color4B(100, 60, 0, 255), 2));
    EXPECT_TRUE(colorNear(at(100, 100), Color4B(200, 120, 0, 255), 3));
    EXPECT_TRUE(colorNear(at(125, 100), Color4B(100, 60, 0, 255), 2));
}

TEST_F(SpriteRender, SpritesOfOneTextureGoOutInOneSubmission) {
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* sheet = solidTexture(8, 8, RED);
    engine::Node* group = engine::Node::create();
    scene->addChild(group);
    for (int i = 0; i < 50; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(sheet);
        // A grid of ten columns and five rows, 18 apart for sprites 8 wide, so none overlap. Even
        // ones hang on the scene and odd ones on the group, which shows that batching reaches
        // across parents.
        s->setPosition(engine::Vec2(static_cast<float>(4 + (i % 10) * 18),
                                    static_cast<float>(4 + (i / 10) * 18)));
        (i % 2 == 0 ? static_cast<engine::Node*>(scene) : group)->addChild(s);
    }
    // A sprite of another texture, drawn after them, goes out in a submission of its own.
    engine::Sprite* other =
        engine::Sprite::createWithTexture(solidTexture(8, 8, Color4B(0, 255, 0, 255)));
    other->setPosition(engine::Vec2(190, 190));
    scene->addChild(other, 0);
    render(scene, "batching");
    // Draw calls are counted per sprite, 50 + 1, while submissions count what is left after
    // merging. Two textures need at least two submissions, so the limit leaves one to spare.
    EXPECT_EQ(host_.getRenderer()->getDrawCallCount(), 51);
    EXPECT_LE(host_.getRenderer()->getSubmissionCount(), 3);
    EXPECT_TRUE(colorNear(at(4, 4), RED, 0));
    EXPECT_TRUE(colorNear(at(190, 190), Color4B(0, 255, 0, 255), 0));
}

TEST_F(SpriteRender, BatchesKeepTheDrawOrder) {
    // Red, green, red again: the two reds share a texture but must not be drawn together, or
    // the green would end up on top of the second red (or under the first).
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* red = solidTexture(40, 40, RED);
    // At 40 wide they cover 60..100, 80..120 and 100..140, so each overlaps the next by 20 and the
    // probes at 95 and 105 fall into the two overlaps.
    const float xs[3] = {80, 100, 120};
    for (int i = 0; i < 3; ++i) {
        engine::Texture2D* texture = i == 1 ? solidTexture(40, 40, Color4B(0, 255, 0, 255)) : red;
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(engine::Vec2(xs[i], 100));
        scene->addChild(sprite);
    }
    engine::Sprite* additive = engine::Sprite::createWithTexture(red);
    additive->setBlendMode(engine::BlendMode::Additive);
    // Covers y 20..60, clear of the row at 80..120, so it adds to plain black and shows pure red.
    additive->setPosition(engine::Vec2(100, 40));
    scene->addChild(additive);
    render(scene, "batch_order");

    EXPECT_TRUE(colorNear(at(65, 100), RED, 0));                      // the first red alone
    EXPECT_TRUE(colorNear(at(95, 100), Color4B(0, 255, 0, 255), 0));  // green over the first
    EXPECT_TRUE(colorNear(at(105, 100), RED, 0));                     // the second red on top
    EXPECT_TRUE(colorNear(at(100, 40), RED, 0));
    // Same texture, other blend mode: a batch of its own too.
    EXPECT_EQ(host_.getRenderer()->getSubmissionCount(), 4);
}

TEST_F(SpriteRender, StaticSceneFramesAllocateNothing) {
    engine::Scene* scene = engine::Scene::create();
    engine::Texture2D* texture = solidTexture(16, 16, RED);
    for (int i = 0; i < 200; ++i) {
        engine::Sprite* s = engine::Sprite::createWithTexture(texture);
        s->setPosition(
            engine::Vec2(static_cast<float>(i % 200), static_cast<float>((i * 7) % 200)));
        s->setRotation(static_cast<float>(i));
        scene->addChild(s);
    }
    render(scene, "static_scene");
    // Warm-up frames, so that buffers which grow on first use are not counted. A step that fails
    // ends the test here, as frames that never ran would also allocate nothing.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host_.step(1.0f / 60.0f));
    }
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 30; ++i) {
            host_.step(1.0f / 60.0f);
        }
    });
    EXPECT_EQ(allocations, 0u);
}
