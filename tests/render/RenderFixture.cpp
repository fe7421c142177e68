/*
 * Drives a headless SdlHost one frame at a time and reads each frame back as RGBA bytes, so that
 * tests can check what was drawn. SetUp or reopen opens the host and sets the design resolution,
 * render makes a scene the running one, and renderAgain steps the host, keeps the frame in pixels_
 * and saves it as a PNG. at() looks only at that kept frame, so a change to the scene needs
 * another renderAgain first.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

void RenderFixture::SetUp() {
    engine::Director::resetForTests();
    engine::SdlHost::Options options;
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.title = "render-test";
    ASSERT_TRUE(host_.open(options, nullptr));
    host_.getView()->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::EXACT_FIT);
}

void RenderFixture::reopen(int width, int height, float designWidth, float designHeight,
                           engine::ResolutionPolicy policy) {
    // The host from SetUp must be closed before it is opened at the new size. The frame size noted
    // below is what renderAgain expects of later frames.
    host_.close();
    engine::SdlHost::Options options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.title = "render-test";
    ASSERT_TRUE(host_.open(options, nullptr));
    frameWidth_ = width;
    frameHeight_ = height;
    ASSERT_TRUE(host_.getView()->setDesignResolutionSize(designWidth, designHeight, policy));
}

void RenderFixture::TearDown() {
    // The director is reset while the host is still open, and the pool is emptied last, after
    // both.
    engine::Director::resetForTests();
    host_.close();
    engine::AutoreleasePool::getInstance()->clear();
}

void RenderFixture::render(engine::Scene* scene, const std::string& name) {
    engine::Director* director = engine::Director::getInstance();
    director->setClearColor(engine::Color4F(0, 0, 0, 1));
    director->runWithScene(scene);
    renderAgain(name);
}

void RenderFixture::renderAgain(const std::string& name) {
    // A step of zero seconds draws without advancing time, so repeated frames can be compared with
    // each other.
    ASSERT_TRUE(host_.step(0.0f));
    ASSERT_TRUE(host_.readPixels(pixels_, width_, height_));
    ASSERT_EQ(width_, frameWidth_);
    ASSERT_EQ(height_, frameHeight_);
    const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "render";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / (name + ".png")).string();
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(pixels_.data(), width_, height_));
    EXPECT_TRUE(image.saveToPNG(file));
}

engine::Color4B RenderFixture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // This failure does not stop the test; the caller goes on with transparent black.
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is outside the frame";
        return engine::Color4B(0, 0, 0, 0);
    }
    // y counts up from the bottom, but rows are stored from the top. In a 1024x768 frame, (512,
    // 600) is row 167 and starts at byte (167 * 1024 + 512) * 4 = 686080.
    const int row = height_ - 1 - y;
    const uint8_t* p = &pixels_[(static_cast<std::size_t>(row) * width_ + x) * 4];
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

std::vector<uint8_t> RenderFixture::solidPixels(int w, int h, engine::Color4B color) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    return rgba;
}

engine::Texture2D* RenderFixture::solidTexture(int w, int h, engine::Color4B color) {
    const std::vector<uint8_t> rgba = solidPixels(w, h, color);
    return engine::Texture2D::createWithData(rgba.data(), w, h);
}

::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance) {
    const auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    // Alpha is not compared. The tolerance is inclusive and applies per channel: with 2, 100
    // matches 102 but not 103.
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ") ± " << tolerance;
}
