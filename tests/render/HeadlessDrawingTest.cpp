#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "RenderFixture.h"
#include "engine/assets/Image.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

// A headless run draws only the frames whose pixels are asked for; the others advance the scene
// exactly as drawn ones do.

namespace {

constexpr float STEP = 3.0f;  // points the block moves a frame
constexpr int BLOCK = 20;
constexpr int BLOCK_Y = 90;

// A red block whose parent slides it right every frame: a transform that changes in frames that
// are not drawn must still be where it belongs in the one that is.
class SlidingApplication : public engine::Application {
public:
    class CountingBlock : public engine::LayerColor {
    public:
        static CountingBlock* create(SlidingApplication* app) {
            auto* block = new CountingBlock(app);
            block->initWithColor(engine::Color4B(255, 0, 0, 255), BLOCK, BLOCK);
            block->autorelease();
            return block;
        }
        void draw(engine::Renderer& renderer, const engine::AffineTransform& nodeToWorld) override {
            ++app_->draws;
            engine::LayerColor::draw(renderer, nodeToWorld);
        }

    private:
        explicit CountingBlock(SlidingApplication* app) : app_(app) {}
        SlidingApplication* app_;
    };

    class Slider : public engine::Layer {
    public:
        static Slider* create(SlidingApplication* app) {
            auto* slider = new Slider(app);
            slider->init();
            slider->autorelease();
            return slider;
        }
        void update(float) override {
            ++app_->updates;
            setPosition(getPositionX() + STEP, getPositionY());
            if (app_->endAfter > 0 && app_->updates >= app_->endAfter) {
                engine::Director::getInstance()->end();
            }
        }

    private:
        explicit Slider(SlidingApplication* app) : app_(app) {}
        SlidingApplication* app_;
    };

    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        Slider* slider = Slider::create(this);
        CountingBlock* block = CountingBlock::create(this);
        block->setPosition(0.0f, static_cast<float>(BLOCK_Y));
        slider->addChild(block);
        scene->addChild(slider);
        slider->scheduleUpdate();
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    int endAfter = 0;
    int updates = 0;
    int draws = 0;
};

using HeadlessDrawing = RenderFixture;

TEST_F(HeadlessDrawing, OnlyTheScreenshotsFrameIsDrawnAndItShowsTheLatestState) {
    const struct {
        const char* name;
        bool screenshot;
        int endAfter;  // the game ends the director after this many frames (0: never)
        int draws;
        int updates;
    } cases[] = {
        {"no_screenshot", false, 0, 0, 30},
        {"screenshot", true, 0, 1, 30},
        // The game ends before the last frame: the scene as it stands then.
        {"game_ends_first", true, 10, 1, 10},
    };
    const std::string folder = std::string(MORVEK_TEST_OUTPUT_DIR) + "/render";
    std::filesystem::create_directories(folder);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host_.close();
        engine::Director::resetForTests();
        SlidingApplication app;
        app.endAfter = c.endAfter;
        engine::SdlHost::Options options;
        options.headless = true;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.frames = 30;
        options.fixedDt = 1.0f / 60.0f;
        const std::string shot = folder + "/headless_drawing_" + c.name + ".png";
        std::filesystem::remove(shot);
        if (c.screenshot) {
            options.screenshot = shot;
        }
        ASSERT_TRUE(host_.open(options, &app));
        ASSERT_TRUE(host_.getView()->setDesignResolutionSize(WIDTH, HEIGHT,
                                                             engine::ResolutionPolicy::EXACT_FIT));
        ASSERT_EQ(host_.run(app), 0);
        EXPECT_EQ(app.updates, c.updates);
        EXPECT_EQ(app.draws, c.draws);
        if (!c.screenshot) {
            continue;
        }
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(shot)) << image.getFailureText();
        // The block's left edge is where the last update put it, not where an older frame had it.
        const int left = static_cast<int>(c.updates * STEP);
        const int row = HEIGHT - 1 - (BLOCK_Y + BLOCK / 2);
        EXPECT_EQ(image.getPixel(left + 1, row), 0xFF0000FFu) << "inside the block";
        EXPECT_EQ(image.getPixel(left + BLOCK - 2, row), 0xFF0000FFu) << "inside the block";
        EXPECT_EQ(image.getPixel(left - 2, row), 0xFF000000u) << "left of the block";
        EXPECT_EQ(image.getPixel(left + BLOCK + 1, row), 0xFF000000u) << "right of the block";
    }
}

}  // namespace
