// Render/<Case>/N: N sprites of one sheet under a node tree. "Scene" draws them through the
// director's visit, our batching and our back end; "Raw" hands the very same quads to SDL in one
// hand-built SDL_RenderGeometry call, so each ratio Scene/Raw is what the engine costs on top of
// SDL's own one-call path. Four groups:
//   Render          SDL's software renderer, offscreen; white vertices
//   RenderTinted    the same with vertex colour (the game's fades; SDL's slow path)
//   RenderGl        our GL renderer against SDL's OpenGL renderer; white vertices
//   RenderGlTinted  the same with vertex colour
// The GL groups get their context from the video driver's EGL (offscreen, no display); every
// timed GL frame waits for the driver to finish. The sheet filters linearly on both sides.
//
// Ratios come from medians of interleaved repetitions (BenchMain sets both by default).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GlBenchTarget.h"
#include "alloc/AllocationCounter.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int SURFACE_W = 1024;
constexpr int SURFACE_H = 768;
constexpr int SHEET = 256;
constexpr int FRAME = 32;

enum class Backend { Software, Gl };

// A 256 × 256 sheet of 64 distinct 32 × 32 frames (opaque-ish coloured tiles with a soft edge).
engine::Texture2D* makeSheet() {
    std::vector<uint8_t> rgba(SHEET * SHEET * 4);
    for (int y = 0; y < SHEET; ++y) {
        for (int x = 0; x < SHEET; ++x) {
            const int fx = x / FRAME;
            const int fy = y / FRAME;
            const int lx = x % FRAME;
            const int ly = y % FRAME;
            const bool edge = lx < 2 || ly < 2 || lx > FRAME - 3 || ly > FRAME - 3;
            uint8_t* p = &rgba[(y * SHEET + x) * 4];
            p[0] = static_cast<uint8_t>(40 + fx * 28);
            p[1] = static_cast<uint8_t>(40 + fy * 28);
            p[2] = static_cast<uint8_t>(200 - fx * 12);
            p[3] = edge ? 96 : 255;
        }
    }
    return engine::Texture2D::createWithData(rgba.data(), SHEET, SHEET);
}

// SDL's software renderer on an offscreen surface.
struct SoftwareTarget {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::SdlView* view = nullptr;

    SoftwareTarget() {
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, SURFACE_W, SURFACE_H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        view = engine::SdlView::create("bench", nullptr, renderer);
        view->retain();
        view->setDesignResolutionSize(SURFACE_W, SURFACE_H, engine::ResolutionPolicy::EXACT_FIT);
    }
    ~SoftwareTarget() {
        view->release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The scene: 16 group nodes under the scene, the sprites spread over them, each sprite at a
// fixed pseudo-random place with a frame of the sheet; tinted, each with a colour of its own.
engine::Scene* buildScene(engine::Texture2D* sheet, int count, bool tinted) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* groups[16];
    for (auto*& group : groups) {
        group = engine::Node::create();
        scene->addChild(group);
    }
    for (int i = 0; i < count; ++i) {
        const int frame = i % 64;
        const engine::Rect rect(static_cast<float>((frame % 8) * FRAME),
                                static_cast<float>((frame / 8) * FRAME), FRAME, FRAME);
        engine::Sprite* sprite = engine::Sprite::createWithTexture(sheet, rect);
        sprite->setPosition(engine::Vec2(static_cast<float>((i * 37) % SURFACE_W),
                                         static_cast<float>((i * 53) % SURFACE_H)));
        if (tinted) {
            sprite->setColor(engine::Color3B(static_cast<uint8_t>(255 - i % 97),
                                             static_cast<uint8_t>(160 + i % 89),
                                             static_cast<uint8_t>(200 - i % 71)));
        }
        groups[i % 16]->addChild(sprite);
    }
    return scene;
}

void runScene(benchmark::State& state, Backend backend, bool tinted) {
    const int count = static_cast<int>(state.range(0));
    engine::Director::resetForTests();
    std::unique_ptr<SoftwareTarget> software;
    std::unique_ptr<engine::SdlRenderer> sdl;
    std::unique_ptr<morvek_bench::GlBenchTarget> gl;
    engine::FrameRenderer* renderer = nullptr;
    engine::View* view = nullptr;
    if (backend == Backend::Software) {
        software = std::make_unique<SoftwareTarget>();
        sdl = std::make_unique<engine::SdlRenderer>(software->renderer);
        sdl->setView(software->view);
        sdl->setPresentEnabled(false);
        renderer = sdl.get();
        view = software->view;
    } else {
        gl = std::make_unique<morvek_bench::GlBenchTarget>(SURFACE_W, SURFACE_H, false);
        if (!gl->ok()) {
            state.SkipWithError(("no GL context: " + gl->error()).c_str());
            return;
        }
        renderer = gl->renderer();
        view = gl->view();
    }
    engine::Director* director = engine::Director::getInstance();
    director->setView(view);
    director->setRenderer(renderer);

    engine::Texture2D* sheet = makeSheet();
    sheet->retain();
    director->runWithScene(buildScene(sheet, count, tinted));
    for (int i = 0; i < 3; ++i) {
        director->mainLoop(1.0f / 60.0f);  // warm-up: uploads, transforms, batch storage
    }
    const std::size_t before = morvek_test::AllocationCounter::allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
        if (gl != nullptr) {
            gl->finish();
        }
        ++frames;
    }
    const std::size_t allocations = morvek_test::AllocationCounter::allocations() - before;
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["submissions"] = renderer->getSubmissionCount();
    state.SetItemsProcessed(frames * count);

    director->setRenderer(nullptr);
    director->setView(nullptr);
    engine::Director::resetForTests();
    sheet->release();
    engine::AutoreleasePool::getInstance()->clear();
}

void runRaw(benchmark::State& state, Backend backend, bool tinted) {
    const int count = static_cast<int>(state.range(0));
    engine::Director::resetForTests();
    std::unique_ptr<SoftwareTarget> software;
    std::unique_ptr<morvek_bench::GlBenchTarget> gl;
    SDL_Renderer* target = nullptr;
    engine::View* view = nullptr;
    if (backend == Backend::Software) {
        software = std::make_unique<SoftwareTarget>();
        target = software->renderer;
        view = software->view;
    } else {
        gl = std::make_unique<morvek_bench::GlBenchTarget>(SURFACE_W, SURFACE_H, true);
        if (!gl->ok()) {
            state.SkipWithError(("no GL context: " + gl->error()).c_str());
            return;
        }
        target = gl->sdlRenderer();
        view = gl->view();
    }
    engine::Texture2D* sheet = makeSheet();
    sheet->retain();

    // Record the quads the scene emits, then hand exactly those to SDL ourselves.
    engine::NullRenderer recorder;
    recorder.setRecording(true);
    engine::Director* director = engine::Director::getInstance();
    director->setView(view);
    director->setRenderer(&recorder);
    director->runWithScene(buildScene(sheet, count, tinted));
    director->mainLoop(1.0f / 60.0f);

    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    const auto& recorded = recorder.getRecordedVertices();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(recorded.size());
    for (const engine::Vertex& v : recorded) {
        vertices.push_back(SDL_Vertex{SDL_FPoint{v.x * sx, SURFACE_H - v.y * sy},
                                      SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                      SDL_FPoint{v.u, v.v}});
    }
    std::vector<int> indices;
    for (const auto& call : recorder.getRecordedDrawCalls()) {
        for (int i = 0; i < call.indexCount; ++i) {
            indices.push_back(call.firstVertex +
                              recorder.getRecordedIndices()[call.firstIndex + i]);
        }
    }
    director->setRenderer(nullptr);
    director->setView(nullptr);

    SDL_Texture* texture =
        SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, SHEET, SHEET);
    SDL_UpdateTexture(texture, nullptr, sheet->getPixels(), SHEET * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
        SDL_RenderClear(target);
        SDL_RenderGeometry(target, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        if (gl != nullptr) {
            gl->finish();
        } else {
            SDL_RenderFlush(target);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    SDL_DestroyTexture(texture);
    engine::Director::resetForTests();
    sheet->release();
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_RenderScene(benchmark::State& s) {
    runScene(s, Backend::Software, false);
}
void BM_RenderRaw(benchmark::State& s) {
    runRaw(s, Backend::Software, false);
}
void BM_RenderTintedScene(benchmark::State& s) {
    runScene(s, Backend::Software, true);
}
void BM_RenderTintedRaw(benchmark::State& s) {
    runRaw(s, Backend::Software, true);
}
void BM_RenderGlScene(benchmark::State& s) {
    runScene(s, Backend::Gl, false);
}
void BM_RenderGlRaw(benchmark::State& s) {
    runRaw(s, Backend::Gl, false);
}
void BM_RenderGlTintedScene(benchmark::State& s) {
    runScene(s, Backend::Gl, true);
}
void BM_RenderGlTintedRaw(benchmark::State& s) {
    runRaw(s, Backend::Gl, true);
}

}  // namespace

#define MORVEK_RENDER_BENCH(fn, name) \
    BENCHMARK(fn)->Name(name)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)

MORVEK_RENDER_BENCH(BM_RenderScene, "Render/Scene");
MORVEK_RENDER_BENCH(BM_RenderRaw, "Render/Raw");
MORVEK_RENDER_BENCH(BM_RenderTintedScene, "RenderTinted/Scene");
MORVEK_RENDER_BENCH(BM_RenderTintedRaw, "RenderTinted/Raw");
MORVEK_RENDER_BENCH(BM_RenderGlScene, "RenderGl/Scene");
MORVEK_RENDER_BENCH(BM_RenderGlRaw, "RenderGl/Raw");
MORVEK_RENDER_BENCH(BM_RenderGlTintedScene, "RenderGlTinted/Scene");
MORVEK_RENDER_BENCH(BM_RenderGlTintedRaw, "RenderGlTinted/Raw");
