#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlHost.h"
#include "engine/base/Color4B.h"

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

    // Runs `scene` for one frame and keeps its pixels; saved as <name>.png.
    void render(engine::Scene* scene, const std::string& name);
    // The pixel at design point (x, y) (origin bottom-left) of the last frame.
    engine::Color4B at(int x, int y) const;

    // A solid texture of the given colour.
    static engine::Texture2D* solidTexture(int w, int h, engine::Color4B color);

    engine::SdlHost _host;
    std::vector<uint8_t> _pixels;
    int _width = 0;
    int _height = 0;
};

// Channel-wise comparison with a tolerance, printed readably on failure.
::testing::AssertionResult colorNear(const engine::Color4B& actual, const engine::Color4B& expected,
                                     int tolerance);
