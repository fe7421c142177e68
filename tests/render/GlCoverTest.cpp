#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "GlRenderFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color4B;
using engine::Vec2;

namespace {

constexpr float W = 240.0f;  // the fixture's frame, one point per pixel
constexpr float H = 180.0f;

engine::Texture2D* solid(Color4B color) {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithData(rgba.data(), 8, 8);
    texture->setAliasTexParameters();
    return texture;
}

// The quad laid over the scene: an 8 × 8 picture stretched to `width` × `height` points around
// (x, y).
struct CoverCase {
    const char* name;
    float width, height, x, y;
    float rotation;
    uint8_t opacity;
    uint8_t texelAlpha;
    bool drawable;          // false: its picture cannot be read, so it draws nothing
    bool hides;             // what was drawn before it is left out
    bool bordered = false;  // the frame is a 2:1 band across the window (scaled to fit)
};

class GlCover : public GlRenderFixture, public ::testing::WithParamInterface<CoverCase> {
protected:
    // A backdrop, a sprite that the cover may hide, the cover, and a sprite on top of it.
    engine::Scene* build(const CoverCase& c) {
        static_assert(W == WIDTH && H == HEIGHT);
        if (c.bordered) {
            engine::Director::getInstance()->getView()->setAspectRatioLimits(2.0f, 0.0f);
        }
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(30, 90, 40, 255)));
        under_ = solid(Color4B(250, 40, 200, 160));
        engine::Sprite* under = engine::Sprite::createWithTexture(under_);
        under->setScale(6.0f);
        under->setPosition(Vec2(WIDTH - 30.0f, HEIGHT - 30.0f));
        scene->addChild(under);

        engine::Texture2D* picture = solid(Color4B(230, 200, 40, c.texelAlpha));
        if (!c.drawable) {
            picture = engine::Texture2D::create();
            picture->initWithFile("/nonexistent/cover.png", 8, 8, true);
        }
        engine::Sprite* cover = engine::Sprite::createWithTexture(picture);
        cover->setScaleX(c.width / 8.0f);
        cover->setScaleY(c.height / 8.0f);
        cover->setPosition(Vec2(c.x, c.y));
        cover->setRotation(c.rotation);
        cover->setOpacity(c.opacity);
        scene->addChild(cover);

        engine::Sprite* top = engine::Sprite::createWithTexture(solid(Color4B(20, 60, 240, 255)));
        top->setScale(3.0f);
        top->setPosition(Vec2(60, 60));
        scene->addChild(top);
        return scene;
    }

    engine::Texture2D* under_ = nullptr;  // of the scene built last
};

TEST_P(GlCover, WhatAnOpaqueFullFrameQuadHidesIsNeitherDrawnNorUploaded) {
    const CoverCase& c = GetParam();
    renderBoth([&] { return build(c); }, std::string("cover-") + c.name);
    if (IsSkipped()) {
        return;
    }
    EXPECT_EQ(under_->getBackendHandle() == nullptr, c.hides)
        << c.name
        << (c.hides ? ": the hidden sprite's picture was uploaded"
                    : ": the sprite under a quad that hides nothing was never uploaded");
    if (c.hides) {
        EXPECT_EQ(gl_.submissions, 2) << c.name << ": the cover and the sprite on top";
    }
    // Pixel for pixel what the software renderer, which draws every quad, shows.
    const Difference d = compare(sdl_, gl_, 3);
    EXPECT_LE(d.over, WIDTH * HEIGHT / 100)
        << c.name << ": " << d.over << " pixels differ (largest " << d.largest
        << "); see test-output/render/gl-*/cover-" << c.name << "-diff.png";
}

INSTANTIATE_TEST_SUITE_P(
    Covers, GlCover,
    ::testing::Values(
        CoverCase{"past_every_edge", W + 40, H + 30, W / 2 + 7, H / 2 - 5, 0, 255, 255, true, true},
        CoverCase{"exactly_the_frame", W, H, W / 2, H / 2, 0, 255, 255, true, true},
        CoverCase{"one_column_short", W - 1, H, (W - 1) / 2, H / 2, 0, 255, 255, true, false},
        CoverCase{"one_row_short", W, H - 1, W / 2, (H + 1) / 2, 0, 255, 255, true, false},
        CoverCase{"turned", 2 * W, 2 * H, W / 2, H / 2, 0.5f, 255, 255, true, false},
        CoverCase{"translucent", W + 40, H + 30, W / 2, H / 2, 0, 250, 255, true, false},
        CoverCase{"picture_with_transparency", W + 40, H + 30, W / 2, H / 2, 0, 255, 254, true,
                  false},
        CoverCase{"picture_that_cannot_be_read", W + 40, H + 30, W / 2, H / 2, 0, 255, 255, false,
                  false},
        // The band is all a bordered frame shows: covering it is enough.
        CoverCase{"the_band_of_a_bordered_frame", W, H, W / 2, H / 2, 0, 255, 255, true, true,
                  true},
        CoverCase{"short_of_the_band", W, H - 3, W / 2, (H + 3) / 2, 0, 255, 255, true, false,
                  true}),
    [](const ::testing::TestParamInfo<CoverCase>& info) { return std::string(info.param.name); });

}  // namespace
