#include "GlRenderFixture.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/assets/Image.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

const uint8_t* GlRenderFixture::Frame::at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
}

void GlRenderFixture::TearDown() {
    engine::Director::resetForTests();
    host_.close();
    engine::AutoreleasePool::getInstance()->clear();
    resumeLeakCheck();
}

bool GlRenderFixture::openGl(std::string& why) {
    engine::Director::resetForTests();
    host_.close();
    engine::SdlHost::Options options;
    options.title = "gl-render-test";
    options.width = WIDTH;
    options.height = HEIGHT;
    options.vsync = false;
    options.renderer = engine::SdlHost::RendererChoice::Gl;
    options.verbose = true;  // so that a failure says why
    pauseLeakCheck();
    ::testing::internal::CaptureStderr();
    const bool opened = openHost(options);
    why = ::testing::internal::GetCapturedStderr();
    if (!opened || host_.getGlRenderer() == nullptr) {
        host_.close();
        // A machine without GL may skip; a context that SDL can make but our renderer did not
        // take is a fault of ours.
        std::string probe;
        if (contextAvailable(probe)) {
            ADD_FAILURE() << "a GL context can be had, yet the host did not draw with GL: " << why;
        }
        why = probe;
        return false;
    }
    host_.getView()->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::EXACT_FIT);
    return true;
}

namespace {
// Xvfb under load refuses a quick run of reconnections now and then (Xlib's connect comes back
// with nothing); a few knocks a moment apart tell that apart from a server that is not there.
constexpr int KNOCKS = 4;

}  // namespace

bool GlRenderFixture::openHost(const engine::SdlHost::Options& options) {
    for (int knock = 0; knock < KNOCKS; ++knock) {
        if (host_.open(options, nullptr)) {
            return true;
        }
        SDL_Delay(100);
    }
    return false;
}

int GlRenderFixture::initVideo() {
    int result = -1;
    for (int knock = 0; knock < KNOCKS && result != 0; ++knock) {
        result = SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (result != 0) {
            SDL_Delay(100);
        }
    }
    return result;
}

void GlRenderFixture::pauseLeakCheck() {
    // The GL and EGL drivers SDL loads keep some of what they allocate while a GL window lives
    // until the process ends, and are unloaded before the leak checker looks, so no suppression
    // can name them: in sanitizer builds nothing allocated while a GL window is open counts.
    if (!leakCheckPaused_) {
        leakCheckPaused_ = true;
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
}

void GlRenderFixture::resumeLeakCheck() {
    if (leakCheckPaused_) {
        leakCheckPaused_ = false;
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
}

bool GlRenderFixture::contextAvailable(std::string& why) {
    if (initVideo() != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_Window* window =
        SDL_CreateWindow("gl-probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    why = context != nullptr ? "" : SDL_GetError();
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return context != nullptr;
}

void GlRenderFixture::draw(engine::Scene* scene, Frame& frame) {
    engine::Director* director = engine::Director::getInstance();
    director->setClearColor(engine::Color4F(0.1f, 0.1f, 0.15f, 1.0f));
    director->runWithScene(scene);
    engine::FrameRenderer* renderer = host_.getFrameRenderer();
    // The first frame of a new window may be drawn before the window system has settled its
    // size; the scenes hold still, so the second frame is the one compared.
    ASSERT_TRUE(host_.step(0.0f));
    renderer->requestCapture();
    ASSERT_TRUE(host_.step(0.0f));
    frame.rgba = renderer->getCapture();
    frame.width = renderer->getCaptureWidth();
    frame.height = renderer->getCaptureHeight();
    frame.submissions = renderer->getSubmissionCount();
    ASSERT_EQ(frame.width, WIDTH);
    ASSERT_EQ(frame.height, HEIGHT);
    ASSERT_EQ(frame.rgba.size(), static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
}

void GlRenderFixture::renderBoth(const std::function<engine::Scene*()>& build,
                                 const std::string& name, bool nativeQuads) {
    engine::Director::resetForTests();
    host_.close();
    engine::SdlHost::Options options;
    options.title = "gl-render-test";
    options.headless = true;
    options.width = WIDTH;
    options.height = HEIGHT;
    ASSERT_TRUE(openHost(options));
    host_.getView()->setDesignResolutionSize(WIDTH, HEIGHT, engine::ResolutionPolicy::EXACT_FIT);
    draw(build(), sdl_);
    save(sdl_, name + "-sdl");

    std::string why;
    if (!openGl(why)) {
        GTEST_SKIP() << "no OpenGL context can be had here: " << why;
    }
    host_.getGlRenderer()->setNativeQuadsEnabled(nativeQuads);
    draw(build(), gl_);
    save(gl_, name + "-gl");

    // Differences, amplified eight times, so that a person sees where the two disagree.
    Frame diff = sdl_;
    for (std::size_t i = 0; i < diff.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            const int d = std::abs(int(sdl_.rgba[i + c]) - int(gl_.rgba[i + c]));
            diff.rgba[i + c] = static_cast<uint8_t>(std::min(255, d * 8));
        }
        diff.rgba[i + 3] = 255;
    }
    save(diff, name + "-diff");
}

GlRenderFixture::Difference GlRenderFixture::compare(const Frame& a, const Frame& b,
                                                     int tolerance) {
    Difference result;
    if (a.rgba.size() != b.rgba.size()) {
        result.largest = 255;
        result.over = a.width * a.height;
        return result;
    }
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        }
        result.largest = std::max(result.largest, largest);
        if (largest > tolerance) {
            ++result.over;
        }
    }
    return result;
}

void GlRenderFixture::save(const Frame& frame, const std::string& name) {
    // One folder per video driver: CTest runs the offscreen and the X11 passes side by side.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::filesystem::path dir =
        std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "render" /
        (std::string("gl-") + (driver != nullptr ? driver : "default"));
    std::filesystem::create_directories(dir);
    engine::Image image;
    ASSERT_TRUE(image.initWithRawData(frame.rgba.data(), frame.width, frame.height));
    EXPECT_TRUE(image.saveToPNG((dir / (name + ".png")).string()));
}
