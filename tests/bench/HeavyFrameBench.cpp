// Frame/Update and Frame/Draw: the game's heavy frame of play (HeavyFrame.h: 10 heads, 200
// gibs, 10 splats, 3 explosions, the Scimitar of Life mid-stroke), each beside the same game's
// empty frame (nothing in play, no finger down) as its baseline "Raw". Update is everything but
// the drawing (the director's frame, actions, particles, the top-up); Draw is the scene visited
// into our SDL renderer on SDL's software renderer, offscreen at 1024 × 768. Every iteration
// updates, so the scene keeps moving in both; the draw case also draws and reports that half.
// FrameDrawGl draws the same frames through our GL renderer (offscreen EGL, finished per frame).
// Scale/Update/k is the update with k times the heavy frame's load; the report divides each by k
// and compares it with k = 1 (cost per unit of load).
//
// For ratios from medians of interleaved repetitions:
//   morvek-bench --benchmark_filter=^Frame --benchmark_repetitions=9
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// (one command line).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "GlBenchTarget.h"
#include "HeavyFrame.h"
#include "alloc/AllocationCounter.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlView.h"

namespace {

using morvek_bench::HeavyFrame;
using morvek_bench::HeavyFrameLoad;

enum class Half { Update, Draw };

struct Surface {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    engine::SdlView* view = nullptr;

    Surface() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(HeavyFrame::WIDTH),
                                                 static_cast<int>(HeavyFrame::HEIGHT), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        view = engine::SdlView::create("bench", nullptr, renderer);
        view->retain();
        view->setDesignResolutionSize(HeavyFrame::WIDTH, HeavyFrame::HEIGHT,
                                      engine::ResolutionPolicy::EXACT_FIT);
    }
    ~Surface() {
        view->release();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void runFrames(benchmark::State& state, const HeavyFrameLoad& load, Half half, bool gl = false) {
    using Clock = std::chrono::steady_clock;
    engine::Director::resetForTests();
    Surface software;
    engine::SdlRenderer sdl(software.renderer);
    sdl.setView(software.view);
    sdl.setPresentEnabled(false);
    // The GL case draws the same frame through our GL renderer (offscreen EGL) and waits for the
    // driver at the end of each draw.
    std::unique_ptr<morvek_bench::GlBenchTarget> glTarget;
    if (gl) {
        glTarget = std::make_unique<morvek_bench::GlBenchTarget>(
            static_cast<int>(HeavyFrame::WIDTH), static_cast<int>(HeavyFrame::HEIGHT), false);
        if (!glTarget->ok()) {
            state.SkipWithError(("no GL context: " + glTarget->error()).c_str());
            return;
        }
    }
    engine::FrameRenderer& renderer =
        gl ? static_cast<engine::FrameRenderer&>(*glTarget->renderer()) : sdl;
    engine::SdlView* view = gl ? glTarget->view() : software.view;
    HeavyFrame frame;
    if (!frame.open(view, load)) {
        frame.close();
        state.SkipWithError("the game did not start (are the assets baked?)");
        return;
    }
    // Warm-up: pools, trails and emitters fill; a few draws upload the textures and size the
    // batches.
    for (int i = 0; i < 300; ++i) {
        frame.update();
        if (half == Half::Draw && i >= 295) {
            frame.draw(renderer);
        }
    }
    const std::size_t before = morvek_test::AllocationCounter::allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        frame.update();
        const Clock::time_point updated = Clock::now();
        // Drawing changes nothing the next update reads, so the update case leaves it out.
        if (half == Half::Draw) {
            frame.draw(renderer);
            if (glTarget != nullptr) {
                glTarget->finish();
            }
        }
        const Clock::time_point drawn = Clock::now();
        const auto spent = half == Half::Update ? updated - start : drawn - updated;
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        ++frames;
    }
    const std::size_t allocations = morvek_test::AllocationCounter::allocations() - before;
    state.counters["allocs/frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["submissions"] = renderer.getSubmissionCount();
    // What was in play at the end, to show the load held.
    Morvek::GameDirector* game = frame.game();
    state.counters["heads"] = game->getZombieHeadManager()->numberOfActiveZombieHeads();
    state.counters["gibs"] = game->getGibManager()->numberOfActiveGibs();
    state.counters["splats"] = game->getBloodSplatterManager()->numberOfActiveBloodSplats();
    state.counters["booms"] = game->getExplosionManager()->numberOfActiveExplosions();
    state.counters["score"] = static_cast<double>(game->getScore());
    frame.close();
}

void BM_FrameUpdateHeavy(benchmark::State& state) {
    runFrames(state, HeavyFrameLoad::heavy(), Half::Update);
}
void BM_FrameUpdateEmpty(benchmark::State& state) {
    runFrames(state, HeavyFrameLoad::empty(), Half::Update);
}
void BM_FrameDrawHeavy(benchmark::State& state) {
    runFrames(state, HeavyFrameLoad::heavy(), Half::Draw);
}
void BM_FrameDrawEmpty(benchmark::State& state) {
    runFrames(state, HeavyFrameLoad::empty(), Half::Draw);
}
// The update with the heavy frame's load multiplied by the argument: its cost per unit of load
// should stay flat as the load grows.
void BM_ScaleUpdate(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    runFrames(state, HeavyFrameLoad::heavyTimes(k), Half::Update);
    state.counters["load"] = k;
}
void BM_FrameDrawGlHeavy(benchmark::State& state) {
    runFrames(state, HeavyFrameLoad::heavy(), Half::Draw, true);
}
void BM_FrameDrawGlEmpty(benchmark::State& state) {
    runFrames(state, HeavyFrameLoad::empty(), Half::Draw, true);
}

}  // namespace

// The argument only pairs each case with its baseline in the ratio report.
BENCHMARK(BM_FrameUpdateHeavy)
    ->Name("FrameUpdate/Heavy")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdateEmpty)
    ->Name("FrameUpdate/Raw")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawHeavy)
    ->Name("FrameDraw/Heavy")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawEmpty)
    ->Name("FrameDraw/Raw")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScaleUpdate)
    ->Name("Scale/Update")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(16)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawGlHeavy)
    ->Name("FrameDrawGl/Heavy")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDrawGlEmpty)
    ->Name("FrameDrawGl/Raw")
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
