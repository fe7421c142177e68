#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlGlContext.h"
#include "engine/backend/sdl/SdlHost.h"

namespace engine {
class Scene;
}  // namespace engine

// Draws one scene through both back ends, SDL's software renderer on an offscreen surface and
// the GL renderer in a window, and compares their pixels. One design point is one pixel. Both
// frames and a picture of their differences are saved under test-output/render/gl-<driver>/.
//
// Tests skip (with the reason) only when no GL context can be had at all; under CTest the
// offscreen video driver gives one through EGL, and a wrapper runs the same tests on an X server.
class GlRenderFixture : public ::testing::Test {
protected:
    static constexpr int WIDTH = 240;
    static constexpr int HEIGHT = 180;

    struct Frame {
        std::vector<uint8_t> rgba;  // top row first
        int width = 0;
        int height = 0;
        int submissions = 0;
        // The RGB of the pixel x from the left, y from the bottom.
        const uint8_t* at(int x, int y) const;
    };

    struct Difference {
        int largest = 0;  // the largest channel difference of any pixel
        int over = 0;     // pixels with a channel differing by more than the tolerance
    };

    void TearDown() override;

    // Opens a window host drawing through GL; false (host closed, the reason in `why`) when no
    // GL context can be had here. A context that exists but was not used fails the test.
    bool openGl(std::string& why);
    // Whether SDL can make any GL context on this machine.
    static bool contextAvailable(std::string& why);
    // _host.open and SDL_InitSubSystem(SDL_INIT_VIDEO), knocking again when a busy X server
    // turns the connection away.
    bool openHost(const engine::SdlHost::Options& options);
    static int initVideo();
    // In sanitizer builds, stops counting allocations as leaks until the test ends (the GL
    // drivers keep theirs to the end of the process).
    void pauseLeakCheck();
    void resumeLeakCheck();
    // Builds a fresh scene with `build` and draws one frame of it through SDL's software
    // renderer, then through GL; `nativeQuads` false sends quads through the static index
    // buffer as on ES. Skips the test when GL cannot start.
    void renderBoth(const std::function<engine::Scene*()>& build, const std::string& name,
                    bool nativeQuads = true);
    static Difference compare(const Frame& a, const Frame& b, int tolerance);

    engine::SdlHost host_;
    Frame sdl_;
    Frame gl_;
    bool leakCheckPaused_ = false;

private:
    void draw(engine::Scene* scene, Frame& frame);
    static void save(const Frame& frame, const std::string& name);
};
