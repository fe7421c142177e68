/*
 * Follows texture pixels on their way to the screen: when they are uploaded, how they outlive a
 * renderer, and what a bad draw does to its neighbours. Two tests go through a scene with render()
 * and renderAgain(); the last one hands quad() vertices straight to the renderer between
 * beginFrame() and endFrame(). Where a texture must last longer than the nodes that use it, the
 * test holds it with retain() and gives it back with release().
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;

namespace {
constexpr Color4B BLACK(0, 0, 0, 255);
constexpr Color4B RED(255, 0, 0, 255);
constexpr Color4B GREEN(0, 255, 0, 255);

// A white, untextured-looking quad from (x, y) to (x + size, y + size), design points.
void quad(float x, float y, float size, engine::Vertex out[4]) {
    // Corners run upper left, upper right, lower left, lower right, with v = 0 along the upper
    // edge. The index list {0, 1, 2, 1, 3, 2} relies on this order to fill the square with two
    // triangles that share the edge 1-2.
    const float xs[4] = {x, x + size, x, x + size};
    const float ys[4] = {y + size, y + size, y, y};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        out[i].x = xs[i];
        out[i].y = ys[i];
        out[i].u = us[i];
        out[i].v = vs[i];
        // White leaves the texture's own colour unchanged.
        out[i].color = Color4B(255, 255, 255, 255);
    }
}
}  // namespace

using TextureRender = RenderFixture;

TEST_F(TextureRender, PixelsChangedBetweenFramesAreUploadedAgainAndOnlyThen) {
    engine::Texture2D* texture = solidTexture(20, 20, RED);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(engine::Vec2(100, 100));
    scene->addChild(sprite);
    render(scene, "texture_before_change");
    EXPECT_TRUE(colorNear(at(100, 100), RED, 0));

    engine::SdlTextureCache& cache = host_.getRenderer()->getTextureCache();
    // Taken after the first frame, which had to upload the pixels, so the checks below measure
    // only what later frames add.
    const std::size_t uploads = cache.getUploadCount();
    renderAgain("texture_unchanged");
    EXPECT_EQ(cache.getUploadCount(), uploads) << "unchanged pixels went up again";

    const std::vector<uint8_t> green = solidPixels(20, 20, GREEN);
    ASSERT_TRUE(texture->updateData(green.data(), 20, 20));
    renderAgain("texture_after_change");
    EXPECT_TRUE(colorNear(at(100, 100), GREEN, 0));
    // Near the corner of the 90..110 square: the whole picture must change, not just its middle.
    EXPECT_TRUE(colorNear(at(91, 91), GREEN, 0));
    EXPECT_EQ(cache.getUploadCount(), uploads + 1);
}

TEST_F(TextureRender, ATextureOutlivesItsHostAndDrawsInTheNextOne) {
    engine::Texture2D* texture = solidTexture(20, 20, RED);
    // Keeps the texture alive when the reset below drops the first scene and its sprite; matched
    // by release() near the end.
    texture->retain();
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(engine::Vec2(50, 50));
        scene->addChild(sprite);
        render(scene, "texture_first_host");
        EXPECT_TRUE(colorNear(at(50, 50), RED, 0));
    }
    // The first renderer goes away while the texture still holds its upload.
    engine::Director::resetForTests();
    reopen(WIDTH, HEIGHT, WIDTH, HEIGHT, engine::ResolutionPolicy::EXACT_FIT);

    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    // A different place from the first host's (50, 50), so a leftover picture cannot pass for a
    // new draw.
    sprite->setPosition(engine::Vec2(150, 150));
    scene->addChild(sprite);
    render(scene, "texture_second_host");
    EXPECT_TRUE(colorNear(at(150, 150), RED, 0));

    // Now the texture goes first, while this renderer lives on and keeps drawing.
    sprite->removeFromParent();
    // Gives back the retain() above. The sprite is detached first and the pool cleared next, so
    // that no reference of theirs keeps the texture alive into renderAgain(). Neither pointer may
    // be used after this.
    texture->release();
    engine::AutoreleasePool::getInstance()->clear();
    renderAgain("texture_released");
    EXPECT_TRUE(colorNear(at(150, 150), BLACK, 0));
}

TEST_F(TextureRender, AMalformedDrawIsDroppedWithoutTakingItsBatchAlong) {
    // Draws of one texture share a batch; a draw whose indices break the rules must not spoil
    // the ones before and after it.
    struct Case {
        const char* name;
        std::vector<uint16_t> badIndices;
    };
    // Four vertices allow indices 0 to 3, and the count must be a multiple of three. The cases
    // break this with an index of 4, with four indices and with two.
    const Case cases[] = {
        {"index_past_the_vertices", {0, 1, 2, 1, 3, 4}},
        {"half_a_triangle", {0, 1, 2, 1}},
        {"not_even_one_triangle", {0, 1}},
    };
    engine::Texture2D* texture = solidTexture(4, 4, RED);
    texture->retain();
    const uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::SdlRenderer* renderer = host_.getRenderer();
        engine::Vertex left[4];
        engine::Vertex middle[4];
        engine::Vertex right[4];
        quad(20, 90, 20, left);
        quad(90, 90, 20, middle);
        quad(160, 90, 20, right);
        renderer->beginFrame(engine::Color4F(0, 0, 0, 1));
        renderer->drawTriangles(texture, engine::BlendMode::Normal, left, 4, indices, 6);
        // The bad draw stands between two good ones of the same texture and blend mode, so it has
        // a neighbour to harm on either side.
        renderer->drawTriangles(texture, engine::BlendMode::Normal, middle, 4, c.badIndices.data(),
                                static_cast<int>(c.badIndices.size()));
        renderer->drawTriangles(texture, engine::BlendMode::Normal, right, 4, indices, 6);
        renderer->endFrame();
        // No render() call has fetched this frame, so it is read back by hand before at() is used.
        ASSERT_TRUE(host_.readPixels(pixels_, width_, height_));

        // The centres of the left square, x 20..40, and of the right one, x 160..180.
        EXPECT_TRUE(colorNear(at(30, 100), RED, 0));
        EXPECT_TRUE(colorNear(at(170, 100), RED, 0));
    }
    texture->release();
}
