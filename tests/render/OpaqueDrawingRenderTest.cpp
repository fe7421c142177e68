// Opaque drawing changes no pixel: every frame is drawn twice through the same back end, as the
// engine draws it (pictures without transparency copied without blending) and through a
// renderer that turns every opaque draw back into normal blending, and the two must be equal
// byte for byte. SDL's software renderer and our GL renderer (offscreen EGL) are both checked,
// on the game's own frames and on a scene of the cases that sit at the rule's edges.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/GlBenchTarget.h"
#include "bench/HeavyFrame.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/BakedGameAssets.h"

namespace {

using morvek_bench::HeavyFrame;
using morvek_bench::HeavyFrameLoad;

// The frame as it was drawn before the engine chose opaque drawing.
class BlendingEverywhere : public engine::Renderer {
public:
    explicit BlendingEverywhere(engine::Renderer& inner) : inner_(inner) {}
    void beginFrame(const engine::Color4F& clearColor) override { inner_.beginFrame(clearColor); }
    void endFrame() override { inner_.endFrame(); }
    void drawTriangles(const engine::Texture2D* texture, engine::BlendMode blendMode,
                       const engine::Vertex* vertices, int vertexCount, const uint16_t* indices,
                       int indexCount) override {
        if (blendMode == engine::BlendMode::Opaque) {
            blendMode = engine::BlendMode::Normal;
            ++opaqueDraws;
        }
        inner_.drawTriangles(texture, blendMode, vertices, vertexCount, indices, indexCount);
    }
    int opaqueDraws = 0;

private:
    engine::Renderer& inner_;
};

struct Capture {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    int submissions = 0;
};

void save(const Capture& frame, const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "render" / "opaque";
    std::filesystem::create_directories(dir);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(frame.rgba.data(), frame.width, frame.height));
    EXPECT_TRUE(image.saveToPNG((dir / (name + ".png")).string()));
}

// Draws with `draw` into `target` (through `via`) and reads the frame back.
Capture capture(engine::FrameRenderer& target, engine::Renderer& via,
                const std::function<void(engine::Renderer&)>& draw) {
    target.requestCapture();
    draw(via);
    Capture frame;
    frame.rgba = target.getCapture();
    frame.width = target.getCaptureWidth();
    frame.height = target.getCaptureHeight();
    frame.submissions = target.getSubmissionCount();
    return frame;
}

// Both ways through one back end; the frames must match exactly and some draws must have been
// opaque (else the comparison proves nothing).
void expectSamePixels(engine::FrameRenderer& target,
                      const std::function<void(engine::Renderer&)>& draw, const std::string& name) {
    const Capture opaque = capture(target, target, draw);
    BlendingEverywhere blending(target);
    const Capture blended = capture(target, blending, draw);
    ASSERT_FALSE(opaque.rgba.empty()) << name;
    ASSERT_EQ(opaque.width, blended.width);
    ASSERT_EQ(opaque.height, blended.height);
    EXPECT_GT(blending.opaqueDraws, 0) << name << ": nothing was drawn opaque";
    save(opaque, name);
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < opaque.rgba.size(); i += 4) {
        bool same = true;
        for (std::size_t c = 0; c < 4; ++c) {
            same = same && opaque.rgba[i + c] == blended.rgba[i + c];
        }
        if (!same && differing++ == 0) {
            first = i / 4;
        }
    }
    EXPECT_EQ(differing, 0u) << name << ": first at x " << first % opaque.width << ", y "
                             << first / opaque.width << " from the top";
    // Opaque draws of one texture still batch together.
    EXPECT_LE(opaque.submissions, blended.submissions + blending.opaqueDraws) << name;
}

// An SDL software renderer on an offscreen surface, as the headless host and benchmark draw.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    engine::SdlView* view = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer;

    SoftwareTarget(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        view = engine::SdlView::create("opaque", nullptr, sdl);
        view->retain();
        view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                      engine::ResolutionPolicy::EXACT_FIT);
        renderer = std::make_unique<engine::SdlRenderer>(sdl);
        renderer->setView(view);
        renderer->setPresentEnabled(false);
    }
    ~SoftwareTarget() {
        renderer.reset();
        view->release();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
};

enum class Backend { Software, Gl };

std::string backendName(Backend backend) {
    return backend == Backend::Software ? "software" : "gl";
}

class OpaqueDrawing : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        if (GetParam() == Backend::Software) {
            software_ = std::make_unique<SoftwareTarget>(static_cast<int>(HeavyFrame::WIDTH),
                                                         static_cast<int>(HeavyFrame::HEIGHT));
            return;
        }
        gl_ = std::make_unique<morvek_bench::GlBenchTarget>(
            static_cast<int>(HeavyFrame::WIDTH), static_cast<int>(HeavyFrame::HEIGHT), false);
        if (!gl_->ok()) {
            GTEST_SKIP() << "no GL context: " << gl_->error();
        }
    }
    void TearDown() override {
        engine::Director::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
        gl_.reset();
        software_.reset();
    }

    engine::FrameRenderer& target() {
        return software_ != nullptr ? static_cast<engine::FrameRenderer&>(*software_->renderer)
                                    : *gl_->renderer();
    }
    engine::SdlView* view() { return software_ != nullptr ? software_->view : gl_->view(); }

    std::unique_ptr<SoftwareTarget> software_;
    std::unique_ptr<morvek_bench::GlBenchTarget> gl_;
};

TEST_P(OpaqueDrawing, TheGameFramesAreDrawnAsWithBlending) {
    if (!morvek_test::bakedAssetsExist()) {
        GTEST_SKIP() << "the game's assets have not been baked";
    }
    struct Case {
        const char* name;
        HeavyFrameLoad load;
    };
    for (const Case& c :
         {Case{"empty", HeavyFrameLoad::empty()}, Case{"heavy", HeavyFrameLoad::heavy()}}) {
        SCOPED_TRACE(c.name);
        HeavyFrame frame;
        ASSERT_TRUE(frame.open(view(), c.load));
        for (int i = 0; i < 40; ++i) {
            frame.update();
        }
        expectSamePixels(
            target(), [&](engine::Renderer& renderer) { frame.draw(renderer); },
            backendName(GetParam()) + "-" + c.name);
        frame.close();
    }
}

// The edges of the rule: a tinted opaque picture, one scaled and turned (filtered edges), an
// opaque colour layer (drawn opaque) and, drawn normally, a faded opaque picture, a picture with
// transparent texels and a translucent layer, all over a pattern that shows any blending.
TEST_P(OpaqueDrawing, TintedTurnedFadedAndTranslucentDrawsAsWithBlending) {
    const int w = 64;
    const int h = 48;
    std::vector<uint8_t> pattern(static_cast<std::size_t>(w) * h * 4);
    std::vector<uint8_t> holes(pattern.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pattern[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>((x ^ y) * 8);
            p[3] = 255;
            uint8_t* q = &holes[(static_cast<std::size_t>(y) * w + x) * 4];
            q[0] = 250;
            q[1] = 200;
            q[2] = 40;
            q[3] = static_cast<uint8_t>(((x / 8 + y / 8) % 2) * 255);
        }
    }
    engine::Texture2D* opaqueTexture = engine::Texture2D::createWithData(pattern.data(), w, h);
    engine::Texture2D* holedTexture = engine::Texture2D::createWithData(holes.data(), w, h);
    ASSERT_NE(opaqueTexture, nullptr);
    ASSERT_NE(holedTexture, nullptr);
    ASSERT_FALSE(opaqueTexture->hasAlpha());
    ASSERT_TRUE(holedTexture->hasAlpha());

    engine::Director* director = engine::Director::getInstance();
    director->setView(view());
    engine::Scene* scene = engine::Scene::create();
    auto add = [&](engine::Node* node, float x, float y) {
        node->setPosition(x, y);
        scene->addChild(node);
        return node;
    };
    engine::Sprite* background = engine::Sprite::createWithTexture(opaqueTexture);
    background->setAnchorPoint(engine::Vec2(0, 0));
    background->setScale(HeavyFrame::WIDTH / w, HeavyFrame::HEIGHT / h);
    add(background, 0, 0);
    add(engine::Sprite::createWithTexture(opaqueTexture), 120, 120)
        ->setColor(engine::Color3B(200, 90, 30));
    engine::Node* turned = add(engine::Sprite::createWithTexture(opaqueTexture), 320, 300);
    turned->setScale(3.3f, 2.1f);
    turned->setRotation(23.0f);
    add(engine::Sprite::createWithTexture(opaqueTexture), 600, 200)->setOpacity(128);
    add(engine::Sprite::createWithTexture(holedTexture), 700, 500)->setScale(2.5f);
    add(engine::LayerColor::create(engine::Color4B(20, 160, 90, 255), 150, 90), 60, 560);
    add(engine::LayerColor::create(engine::Color4B(240, 20, 200, 100), 200, 120), 760, 80);
    director->runWithScene(scene);
    director->mainLoop(0.0f);
    expectSamePixels(
        target(),
        [&](engine::Renderer& renderer) {
            renderer.beginFrame(director->getClearColor());
            scene->visit(renderer, engine::AffineTransform::IDENTITY, 0);
            renderer.endFrame();
        },
        backendName(GetParam()) + "-edges");
}

INSTANTIATE_TEST_SUITE_P(Backends, OpaqueDrawing, ::testing::Values(Backend::Software, Backend::Gl),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                             return backendName(info.param);
                         });

}  // namespace
