// Render/Scene/N: N sprites of one sheet under a node tree, drawn through the director's visit,
// our batching and SDL submission. Render/Raw/N: the very same quads handed to SDL in one
// hand-built SDL_RenderGeometry call. Both use SDL's software renderer on an offscreen surface,
// so the ratio Scene/Raw is the cost of the engine on top of SDL.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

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

struct Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::SdlView* view = nullptr;

    Target() {
        surface =
            SDL_CreateRGBSurfaceWithFormat(0, SURFACE_W, SURFACE_H, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        view = engine::SdlView::create("bench", nullptr, renderer);
        view->retain();
        view->setDesignResolutionSize(SURFACE_W, SURFACE_H, engine::ResolutionPolicy::EXACT_FIT);
    }
    ~Target() {
        view->release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The scene: 16 group nodes under the scene, the sprites spread over them, each sprite at a
// fixed pseudo-random place with a frame of the sheet.
engine::Scene* buildScene(engine::Texture2D* sheet, int count) {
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
        groups[i % 16]->addChild(sprite);
    }
    return scene;
}

void BM_RenderScene(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Director::resetForTests();
    Target target;
    engine::SdlRenderer renderer(target.renderer);
    renderer.setView(target.view);
    renderer.setPresentEnabled(false);
    engine::Director* director = engine::Director::getInstance();
    director->setView(target.view);
    director->setRenderer(&renderer);

    engine::Texture2D* sheet = makeSheet();
    sheet->retain();
    director->runWithScene(buildScene(sheet, count));
    for (int i = 0; i < 3; ++i) {
        director->mainLoop(1.0f / 60.0f);  // warm-up: uploads, transforms, batch storage
    }
    const std::size_t before = morvek_test::AllocationCounter::allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        director->mainLoop(1.0f / 60.0f);
        ++frames;
    }
    const std::size_t allocations = morvek_test::AllocationCounter::allocations() - before;
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["submissions"] = renderer.getSubmissionCount();
    state.SetItemsProcessed(frames * count);

    director->setRenderer(nullptr);
    engine::Director::resetForTests();
    sheet->release();
    engine::AutoreleasePool::getInstance()->clear();
}

void BM_RenderRaw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Director::resetForTests();
    Target target;
    engine::Texture2D* sheet = makeSheet();
    sheet->retain();

    // Record the quads the scene emits, then hand exactly those to SDL ourselves.
    engine::NullRenderer recorder;
    recorder.setRecording(true);
    engine::Director* director = engine::Director::getInstance();
    director->setView(target.view);
    director->setRenderer(&recorder);
    director->runWithScene(buildScene(sheet, count));
    director->mainLoop(1.0f / 60.0f);

    const float sx = target.view->getScaleX();
    const float sy = target.view->getScaleY();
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

    SDL_Texture* texture = SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, SHEET, SHEET);
    SDL_UpdateTexture(texture, nullptr, sheet->getPixels(), SHEET * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        SDL_RenderGeometry(target.renderer, texture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderFlush(target.renderer);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    SDL_DestroyTexture(texture);
    engine::Director::resetForTests();
    sheet->release();
    engine::AutoreleasePool::getInstance()->clear();
}

}  // namespace

BENCHMARK(BM_RenderScene)
    ->Name("Render/Scene")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRaw)
    ->Name("Render/Raw")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond);
