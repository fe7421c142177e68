// The heaviest ordinary frame of play makes no heap allocation once warmed up: heads in flight
// and being sliced, gibs, splats and explosions ending and being thrown again, the Scimitar of
// Life's trail and particles streaming, and the scene drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "bench/HeavyFrame.h"
#include "engine/assets/Image.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "framework/scene/GameObjectArena.h"

namespace {

using morvek_bench::HeavyFrame;
using morvek_bench::HeavyFrameLoad;

class HeavyFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(HeavyFrame::assetsDirectory() + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the assets have not been baked";
        }
        engine::Director::resetForTests();
        engine::View* view = engine::View::create(
            "heavy-frame", engine::Size(HeavyFrame::WIDTH, HeavyFrame::HEIGHT));
        view->setDesignResolutionSize(HeavyFrame::WIDTH, HeavyFrame::HEIGHT,
                                      engine::ResolutionPolicy::SHOW_ALL);
        opened_ = true;  // closed even when opening fails half-way
        ASSERT_TRUE(frame_.open(view, HeavyFrameLoad::heavy()));
    }
    void TearDown() override {
        if (opened_) {
            frame_.close();
        }
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            frame_.update();
            frame_.draw(renderer_);
        }
    }

    HeavyFrame frame_;
    engine::NullRenderer renderer_;
    bool opened_ = false;
};

TEST_F(HeavyFrameTest, ASteadyHeavyFrameAllocatesNothing) {
    // Warm-up (beyond what opening does): trails, emitters, batches and the audio manager's spare
    // sounds reach what steady play needs.
    run(600);
    Morvek::GameDirector* game = frame_.game();
    Morvek::ZombieHeadManager* heads = game->getZombieHeadManager();
    const int missedBefore = heads->numberOfMissedZombieHeads();
    const int launchedBefore = frame_.headsLaunched();
    const long scoreBefore = game->getScore();
    const std::size_t objectsBefore = GameObjectArena::allocations();
    const std::size_t allocations = morvek_test::countAllocations([&] { run(600); });
    EXPECT_EQ(allocations, 0u) << "in 600 frames";
    // Game objects reuse slots of their own storage, which the counter above does not see.
    EXPECT_EQ(GameObjectArena::allocations(), objectsBefore) << "game objects made in 600 frames";

    // The frames were as heavy as promised, and play moved on during them.
    EXPECT_GE(game->getZombieHeadManager()->numberOfActiveZombieHeads(), 10);
    EXPECT_GE(game->getGibManager()->numberOfActiveGibs(), 200);
    EXPECT_GE(game->getBloodSplatterManager()->numberOfActiveBloodSplats(), 10);
    EXPECT_GE(game->getExplosionManager()->numberOfActiveExplosions(), 3);
    EXPECT_TRUE(game->getMeleeWeapon()->isTouching());
    EXPECT_GT(heads->numberOfMissedZombieHeads(), missedBefore);
    EXPECT_GT(frame_.headsLaunched(), launchedBefore);
    EXPECT_GT(game->getScore(), scoreBefore) << "the stroke cut heads during the frames counted";
}

TEST_F(HeavyFrameTest, AScoreThatGrowsWiderAllocatesNothing) {
    // Each score is wider on screen than every one before it (more digits, or wider ones), as
    // play reaches them sooner or later on any CPU.
    run(600);
    Morvek::GameDirector* game = frame_.game();
    const long scores[] = {8,    28,    68,     88,      100,      888,       1000,
                           8888, 88888, 888888, 8888888, 88888888, 888888888, 2147483647};
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (long score : scores) {
            game->setScore(score);
            run(2);
        }
    });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(game->getScore(), 2147483647) << "the highest score a game keeps";
}

}  // namespace

// The heavy frame drawn through the SDL back end, beside the empty one, saved for a person to
// look at: the play field must show what the counts say is in play.
class HeavyFrameRenderTest : public ::testing::Test {
protected:
    struct Picture {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
    };

    static Picture draw(const HeavyFrameLoad& load, const std::string& name) {
        Picture picture;
        engine::Director::resetForTests();
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
            0, static_cast<int>(HeavyFrame::WIDTH), static_cast<int>(HeavyFrame::HEIGHT), 32,
            SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        engine::SdlView* view = engine::SdlView::create("heavy-frame", nullptr, sdl);
        view->retain();
        view->setDesignResolutionSize(HeavyFrame::WIDTH, HeavyFrame::HEIGHT,
                                      engine::ResolutionPolicy::EXACT_FIT);
        {
            engine::SdlRenderer renderer(sdl);
            renderer.setView(view);
            renderer.setPresentEnabled(false);
            HeavyFrame frame;
            EXPECT_TRUE(frame.open(view, load));
            for (int i = 0; i < 90; ++i) {
                frame.update();
            }
            frame.draw(renderer);
            EXPECT_TRUE(renderer.readPixels(picture.rgba, picture.width, picture.height));
            frame.close();
        }
        view->release();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "carnage";
        std::filesystem::create_directories(dir);
        engine::Image image;
        if (image.initWithRawData(picture.rgba.data(), picture.width, picture.height)) {
            image.saveToPNG((dir / (name + ".png")).string());
        }
        return picture;
    }

    void SetUp() override {
        if (!std::filesystem::exists(HeavyFrame::assetsDirectory() + "/SpriteSheets.cfg")) {
            GTEST_SKIP() << "the assets have not been baked";
        }
    }
    void TearDown() override { engine::Director::resetForTests(); }
};

TEST_F(HeavyFrameRenderTest, TheHeavyFrameShowsItsLoadOverThePlayField) {
    const Picture empty = draw(HeavyFrameLoad::empty(), "frame-empty");
    const Picture heavy = draw(HeavyFrameLoad::heavy(), "frame-heavy");
    ASSERT_EQ(empty.rgba.size(), heavy.rgba.size());
    ASSERT_FALSE(empty.rgba.empty());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < empty.rgba.size(); i += 4) {
        const int difference = std::abs(empty.rgba[i] - heavy.rgba[i]) +
                               std::abs(empty.rgba[i + 1] - heavy.rgba[i + 1]) +
                               std::abs(empty.rgba[i + 2] - heavy.rgba[i + 2]);
        changed += difference > 30 ? 1 : 0;
    }
    // Heads, gibs, splats, explosions and the trail cover a good part of the screen, not all.
    const std::size_t pixels = empty.rgba.size() / 4;
    EXPECT_GT(changed, pixels / 10);
    EXPECT_LT(changed, pixels * 9 / 10);
}
