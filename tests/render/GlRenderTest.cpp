#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GlRenderFixture.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const char* const FONT = "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf";

// 32 × 32: colour bands from left to right, alpha falling from the top row to the bottom, so that
// blending, tint, orientation and texture coordinates all show.
engine::Texture2D* bandTexture() {
    std::vector<uint8_t> rgba(32 * 32 * 4);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &rgba[(y * 32 + x) * 4];
            p[0] = x < 11 ? 240 : 30;
            p[1] = x >= 11 && x < 22 ? 220 : 40;
            p[2] = x >= 22 ? 250 : 60;
            p[3] = static_cast<uint8_t>(255 - y * 6);
        }
    }
    engine::Texture2D* texture = engine::Texture2D::createWithData(rgba.data(), 32, 32);
    // The software renderer samples triangles nearest; so must the frame it is compared with.
    texture->setAliasTexParameters();
    return texture;
}

engine::Sprite* bandSprite(engine::Texture2D* texture, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    sprite->setPosition(Vec2(x, y));
    return sprite;
}

// Draws any triangles it is given, untextured: geometry that is not a list of quads.
class MeshNode : public engine::Node {
public:
    static MeshNode* create(std::vector<engine::Vertex> vertices, std::vector<uint16_t> indices) {
        auto* node = new MeshNode();
        node->vertices_ = std::move(vertices);
        node->indices_ = std::move(indices);
        node->autorelease();
        return node;
    }
    void draw(engine::Renderer& renderer, const engine::AffineTransform&) override {
        renderer.drawTriangles(nullptr, engine::BlendMode::Normal, vertices_.data(),
                               static_cast<int>(vertices_.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
    }

private:
    std::vector<engine::Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

// A hexagon as a fan around its centre, each rim corner its own colour.
MeshNode* hexagon(float cx, float cy, float radius) {
    std::vector<engine::Vertex> vertices;
    engine::Vertex centre;
    centre.x = cx;
    centre.y = cy;
    centre.color = Color4B(255, 255, 255, 255);
    vertices.push_back(centre);
    const Color4B rim[6] = {{255, 0, 0, 255},   {255, 255, 0, 255}, {0, 255, 0, 255},
                            {0, 255, 255, 255}, {0, 0, 255, 255},   {255, 0, 255, 200}};
    for (int i = 0; i < 6; ++i) {
        engine::Vertex v;
        v.x = cx + radius * std::cos(static_cast<float>(i) * 1.0471976f);
        v.y = cy + radius * std::sin(static_cast<float>(i) * 1.0471976f);
        v.color = rim[i];
        vertices.push_back(v);
    }
    std::vector<uint16_t> indices;
    for (uint16_t i = 0; i < 6; ++i) {
        indices.insert(indices.end(),
                       {0, static_cast<uint16_t>(1 + i), static_cast<uint16_t>(1 + (i + 1) % 6)});
    }
    return MeshNode::create(vertices, indices);
}

engine::Scene* spriteScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(60, 40, 30, 255)));
    engine::Texture2D* texture = bandTexture();
    scene->addChild(bandSprite(texture, 30, 140));
    engine::Sprite* tinted = bandSprite(texture, 70, 140);
    tinted->setColor(Color3B(255, 128, 64));
    scene->addChild(tinted);
    engine::Sprite* faded = bandSprite(texture, 110, 140);
    faded->setOpacity(128);
    scene->addChild(faded);
    engine::Sprite* flipped = bandSprite(texture, 150, 140);
    flipped->setFlippedY(true);
    scene->addChild(flipped);
    // Additive light over a normal sprite, and over the background.
    scene->addChild(bandSprite(texture, 40, 80));
    for (float x : {52.0f, 200.0f}) {
        engine::Sprite* glow = bandSprite(texture, x, 90);
        glow->setBlendMode(engine::BlendMode::Additive);
        glow->setColor(Color3B(200, 160, 255));
        scene->addChild(glow);
    }
    engine::Sprite* big = bandSprite(texture, 110, 70);
    big->setScale(2.0f);
    scene->addChild(big);
    engine::Sprite* turned = bandSprite(texture, 190, 40);
    turned->setRotation(30.0f);
    scene->addChild(turned);
    return scene;
}

engine::Scene* meshScene() {
    engine::Scene* scene = engine::Scene::create();
    // Untextured quads and a fan share one batch: it turns from quads into indexed geometry.
    scene->addChild(engine::LayerColor::create(Color4B(20, 30, 90, 255), 120, 180));
    scene->addChild(hexagon(120, 90, 70));
    // A draw with an index past its vertices is dropped whole by both back ends.
    scene->addChild(MeshNode::create(std::vector<engine::Vertex>(3), {0, 1, 7}));
    engine::LayerColor* veil = engine::LayerColor::create(Color4B(255, 255, 255, 90), 80, 60);
    veil->setPosition(Vec2(150, 20));
    scene->addChild(veil);
    return scene;
}

engine::Scene* labelScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(30, 60, 40, 255)));
    // Labels filter linearly; placed on whole pixels their texels land on pixel centres, where
    // linear and nearest sampling agree.
    engine::Label* label = engine::Label::createWithTTF("Wave 7!", FONT, 40);
    if (label != nullptr) {
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(Vec2(40, 90));
        label->setColor(Color3B(255, 220, 120));
        scene->addChild(label);
    }
    engine::Label* faded = engine::Label::createWithTTF("+25", FONT, 28);
    if (faded != nullptr) {
        faded->setAnchorPoint(Vec2(0, 0));
        faded->setPosition(Vec2(100, 30));
        faded->setOpacity(150);
        scene->addChild(faded);
    }
    return scene;
}

// 20,000 small sprites: more quads than 16-bit indices reach from one offset.
engine::Scene* crowdScene() {
    engine::Scene* scene = engine::Scene::create();
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    engine::Texture2D* dot = engine::Texture2D::createWithData(white.data(), 4, 4);
    dot->setAliasTexParameters();
    for (int i = 0; i < 20000; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(dot);
        sprite->setAnchorPoint(Vec2(0, 0));
        // Whole pixels, so that both back ends cover exactly the same ones.
        sprite->setPosition(
            Vec2(static_cast<float>((i * 7) % 236), static_cast<float>((i * 13) % 176)));
        sprite->setColor(Color3B(static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i % 239),
                                 static_cast<uint8_t>(200)));
        sprite->setOpacity(static_cast<uint8_t>(100 + i % 150));
        scene->addChild(sprite);
    }
    return scene;
}

// A 2:1 minimum on the 240 x 180 frame leaves a 240 x 120 band in the middle; the scene paints
// far past it on every side, and sprites stand across its edges.
engine::Scene* borderedScene() {
    engine::Director::getInstance()->getView()->setAspectRatioLimits(2.0f, 0.0f);
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* wide = engine::LayerColor::create(Color4B(200, 60, 40, 255), 1000, 1000);
    wide->setPosition(Vec2(-300, -300));
    scene->addChild(wide);
    engine::Texture2D* texture = bandTexture();
    scene->addChild(bandSprite(texture, 60, 30));
    scene->addChild(bandSprite(texture, 120, 150));
    return scene;
}

struct SceneCase {
    const char* name;
    engine::Scene* (*build)();
    bool nativeQuads;
    int tolerance;     // channel difference allowed everywhere (rounding of blends)
    double edgeShare;  // share of pixels allowed past it (edges rasterised a shade apart)
};

class GlMatchesSoftware : public GlRenderFixture,
                          public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GlMatchesSoftware, WithinASmallTolerance) {
    const SceneCase& c = GetParam();
    renderBoth(c.build, c.name, c.nativeQuads);
    if (IsSkipped()) {
        return;
    }
    // The scene must draw something, or matching would prove nothing.
    int painted = 0;
    const uint8_t* background = sdl_.at(WIDTH - 1, HEIGHT - 1);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const uint8_t* p = sdl_.at(x, y);
            painted += (p[0] != background[0] || p[1] != background[1] || p[2] != background[2]);
        }
    }
    EXPECT_GT(painted, WIDTH * HEIGHT / 50) << c.name;

    const Difference d = compare(sdl_, gl_, c.tolerance);
    EXPECT_LE(d.over, static_cast<int>(c.edgeShare * WIDTH * HEIGHT))
        << c.name << ": " << d.over << " pixels differ by more than " << c.tolerance << " (largest "
        << d.largest << "); see test-output/render/gl-*/" << c.name << "-diff.png";
}

INSTANTIATE_TEST_SUITE_P(
    GlScenes, GlMatchesSoftware,
    ::testing::Values(SceneCase{"sprites", &spriteScene, true, 3, 0.02},
                      SceneCase{"sprites_indexed", &spriteScene, false, 3, 0.02},
                      SceneCase{"mesh", &meshScene, true, 4, 0.02},
                      SceneCase{"labels", &labelScene, true, 3, 0.02},
                      SceneCase{"crowd", &crowdScene, true, 6, 0.001},
                      SceneCase{"crowd_indexed", &crowdScene, false, 6, 0.001}),
    [](const ::testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });

using GlBorder = GlRenderFixture;

TEST_F(GlBorder, NothingIsDrawnOutsideTheContentBand) {
    renderBoth(&borderedScene, "bordered");
    if (IsSkipped()) {
        return;
    }
    // The clear colour (0.1, 0.1, 0.15) above and below the band, the scene inside it.
    for (const Frame* frame : {&sdl_, &gl_}) {
        const char* name = frame == &sdl_ ? "software" : "gl";
        for (int x = 0; x < WIDTH; x += 7) {
            for (int y : {0, 29, 150, HEIGHT - 1, 30, 149}) {
                const uint8_t* p = frame->at(x, y);
                const int fromClear =
                    std::abs(p[0] - 26) + std::abs(p[1] - 26) + std::abs(p[2] - 38);
                if (y >= 30 && y < 150) {
                    EXPECT_GT(fromClear, 30) << name << " band pixel " << x << ", " << y;
                } else {
                    EXPECT_LE(fromClear, 3) << name << " border pixel " << x << ", " << y;
                }
            }
        }
    }
    const Difference d = compare(sdl_, gl_, 3);
    EXPECT_LE(d.over, WIDTH * HEIGHT / 50) << d.largest;
}

}  // namespace
