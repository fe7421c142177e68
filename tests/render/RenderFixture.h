#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlHost.h"
#include "engine/base/Color4B.h"
#include "engine/runtime/ResolutionPolicy.h"

namespace engine {
class Scene;
class Texture2D;
}  // namespace engine

// Renders small scenes offscreen through the real SDL back end (software renderer) and reads the
// pixels back. One design point is one pixel. Every frame drawn is saved as a PNG under
// test-output/render/ so a person can look at it.
class RenderFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 200;
    static constexpr int HEIGHT = 200;

    void SetUp() override;
    void TearDown() override;

    // Closes the host and opens it again with a frame of width × height pixels and the given
    // design resolution (for frames whose shape differs from the design's).
    void reopen(int width, int height, float designWidth, float designHeight,
                engine::ResolutionPolicy policy);

    // Runs `scene` for one frame and keeps its pixels; saved as <name>.png.
    void render(engine::Scene* scene, const std::string& name);
    // Draws the next frame of the running scene and keeps its pixels; saved as <name>.png.
    void renderAgain(const std::string& name);
    // The pixel at (x, y) of the last frame, counted in pixels from the bottom-left corner.
    engine::Color4B at(int x, int y) const;

    // w × h RGBA pixels of one colour.
    static std::vector<uint8_t> solidPixels(int w, int h, engine::Color4B color);
    // A solid texture of the given colour.
    static engine::Texture2D* solidTexture(int w, int h, engine::Color4B color);

    engine::SdlHost host_;
    int frameWidth_ = WIDTH;  // the size the host was opened with
    int frameHeight_ = HEIGHT;
    std::vector<uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

// Channel-wise comparison with a tolerance, printed readably on failure.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance);
