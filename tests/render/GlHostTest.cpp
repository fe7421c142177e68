/*
 * Checks which renderer the SDL host ends up with and how the OpenGL one behaves once it has a
 * context. Argument parsing is tested without a host; the other tests open one, or a bare ES
 * context, through the shared fixture, draw a frame or more, then look at counters or at pixels
 * read back. A capture has to be requested before the step that draws it. Tests that draw through
 * OpenGL skip with the reason where no context can be had, instead of failing.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "GlRenderFixture.h"
#include "alloc/AllocationCounter.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/gl/GlProgram.h"
#include "engine/backend/gl/GlRenderer.h"
#include "engine/backend/sdl/SdlGlContext.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

using engine::Color4B;
using engine::SdlHost;

namespace {

// Turns a plain list of words into the argc and argv that parseArguments takes. The list is taken
// by value because argv points into its strings, which have to be writable and stay put during the
// call. The program name goes in before any pointer is taken, since inserting moves the strings.
// Words that end up in rest are dropped.
bool parse(std::vector<std::string> args, SdlHost::Options& options, std::string& error) {
    args.insert(args.begin(), "prog");
    std::vector<char*> argv;
    for (std::string& s : args) {
        argv.push_back(s.data());
    }
    std::vector<std::string> rest;
    return SdlHost::parseArguments(static_cast<int>(argv.size()), argv.data(), options, rest,
                                   error);
}

// An 8 × 8 picture of a single colour: 64 texels of 4 bytes, 256 bytes in all, in the order r, g,
// b, a. With every texel alike, filtering cannot change the colour that is drawn.
engine::Texture2D* solid(Color4B color) {
    std::vector<uint8_t> rgba(8 * 8 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    return engine::Texture2D::createWithData(rgba.data(), 8, 8);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may no longer be good
    // after setenv. had_ keeps an unset variable apart from one set to an empty string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    // A variable that was not there before is removed again, not left behind empty, as code that
    // reads it may treat the two differently.
    ~ScopedEnv() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used
    // below do.
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace

TEST(GlHostArguments, RendererIsGlOrSdlAndListedInTheHelp) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        SdlHost::RendererChoice renderer;
    };
    // No option gives Gl, the last of several --renderer options wins, and names are matched by
    // case, so "GL" is refused like an unknown name. The last row has the option without its
    // value. The renderer in a refused row is a filler that is not compared.
    const Case cases[] = {
        {{}, true, SdlHost::RendererChoice::Gl},
        {{"--renderer", "gl"}, true, SdlHost::RendererChoice::Gl},
        {{"--renderer", "sdl"}, true, SdlHost::RendererChoice::Sdl},
        {{"--renderer", "sdl", "--renderer", "gl"}, true, SdlHost::RendererChoice::Gl},
        {{"--renderer", "GL"}, false, SdlHost::RendererChoice::Gl},
        {{"--renderer", "vulkan"}, false, SdlHost::RendererChoice::Gl},
        {{"--renderer"}, false, SdlHost::RendererChoice::Gl},
    };
    for (const Case& c : cases) {
        SdlHost::Options options;
        std::string error;
        std::string joined;
        for (const auto& a : c.args) {
            joined += a + " ";
        }
        EXPECT_EQ(parse(c.args, options, error), c.ok) << joined << "error: " << error;
        if (c.ok) {
            // Only an accepted command line says anything about options; a refused one has to
            // explain itself in error instead.
            EXPECT_EQ(options.renderer, c.renderer) << joined;
        } else {
            EXPECT_FALSE(error.empty()) << joined;
        }
    }
    EXPECT_NE(std::strstr(SdlHost::usage(), "--renderer gl|sdl"), nullptr);
}

using GlHost = GlRenderFixture;

TEST_F(GlHost, HeadlessRunsKeepTheSoftwareRendererWhateverIsAsked) {
    SdlHost::Options options;
    options.headless = true;
    options.width = 64;
    options.height = 64;
    options.renderer = SdlHost::RendererChoice::Gl;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(openHost(options));
    // The request for Gl is overridden silently: a headless run prints no fallback message.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(host_.getGlRenderer(), nullptr);
    ASSERT_NE(host_.getRenderer(), nullptr);
    EXPECT_STREQ(host_.getFrameRenderer()->getName(), "sdl:software");
}

TEST_F(GlHost, AWindowAskedForSdlDrawsThroughSdlsRenderer) {
    pauseLeakCheck();  // SDL's OpenGL renderer loads the same drivers
    SdlHost::Options options;
    options.width = 64;
    options.height = 64;
    options.vsync = false;
    options.renderer = SdlHost::RendererChoice::Sdl;
    ASSERT_TRUE(openHost(options));
    EXPECT_EQ(host_.getGlRenderer(), nullptr);
    ASSERT_NE(host_.getRenderer(), nullptr);
    // The frame renderer is the very same object as the SDL renderer, not a second one beside it.
    EXPECT_EQ(host_.getFrameRenderer(), host_.getRenderer());
}

TEST_F(GlHost, WithoutAGlLibraryTheWindowFallsBackToSdlWithOneLine) {
    // A GL (or EGL) library that is not there: the windowing system cannot give a context.
    const ScopedEnv gl("SDL_VIDEO_GL_DRIVER", "/nonexistent/libGL-missing.so");
    // Both variables are set before the host opens, because SDL looks at them when it loads the
    // library. They last to the end of the test and are restored on an early return too.
    const ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL-missing.so");
    SdlHost::Options options;
    options.width = 64;
    options.height = 48;
    options.vsync = false;
    options.renderer = SdlHost::RendererChoice::Gl;
    ::testing::internal::CaptureStderr();
    // The result is kept and asserted only after the capture has ended; a failed assertion here
    // would return with stderr still captured and its text lost.
    const bool opened = openHost(options);
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened) << err;
    if (host_.getGlRenderer() != nullptr) {
        GTEST_SKIP() << "this video driver finds a GL library anyway";
    }
    EXPECT_NE(err.find("OpenGL unavailable"), std::string::npos) << err;
    // One newline means one line: the fallback is reported once, without further lines from the
    // attempts before it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    ASSERT_NE(host_.getRenderer(), nullptr);

    // And it still draws.
    host_.getView()->setDesignResolutionSize(64, 48, engine::ResolutionPolicy::EXACT_FIT);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(200, 30, 40, 255)));
    engine::Director::getInstance()->runWithScene(scene);
    host_.getFrameRenderer()->requestCapture();
    ASSERT_TRUE(host_.step(0.0f));
    const std::vector<uint8_t>& pixels = host_.getFrameRenderer()->getCapture();
    // 64 × 48 pixels of 4 bytes, 12288 bytes: the capture has the window's size. The opaque layer
    // covers all of it, so the first pixel is enough to check the colour.
    ASSERT_EQ(pixels.size(), 64u * 48u * 4u);
    EXPECT_EQ(pixels[0], 200);
    EXPECT_EQ(pixels[1], 30);
    EXPECT_EQ(pixels[2], 40);
}

TEST_F(GlHost, OneSubmissionPerRunOfTextureAndBlend) {
    std::string why;
    if (!openGl(why)) {
        GTEST_SKIP() << "no OpenGL context can be had here: " << why;
    }
    engine::Texture2D* red = solid(Color4B(255, 0, 0, 255));
    engine::Texture2D* blue = solid(Color4B(0, 0, 255, 255));
    engine::Scene* scene = engine::Scene::create();
    // All sprites sit on the same spot, so they overlap and their order matters: the renderer may
    // join neighbours but not move the later reds up to the first ones.
    auto add = [scene](engine::Texture2D* texture, engine::BlendMode blend) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(engine::Vec2(20, 20));
        sprite->setBlendMode(blend);
        scene->addChild(sprite);
    };
    // red red | blue | red (additive) | red red: four runs.
    add(red, engine::BlendMode::Normal);
    add(red, engine::BlendMode::Normal);
    add(blue, engine::BlendMode::Normal);
    add(red, engine::BlendMode::Additive);
    add(red, engine::BlendMode::Normal);
    add(red, engine::BlendMode::Normal);
    engine::Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(host_.step(0.0f));
    engine::GlRenderer* gl = host_.getGlRenderer();
    // Each sprite counts as a draw call, 6 in all, while submissions count the runs that reach the
    // driver: 2 reds, 1 blue, 1 additive red, 2 reds make 4.
    EXPECT_EQ(gl->getDrawCallCount(), 6);
    EXPECT_EQ(gl->getSubmissionCount(), 4);
    // Both textures went up once, and stay up.
    const std::size_t uploads = gl->getTextureCache().getUploadCount();
    EXPECT_EQ(uploads, 2u);
    // A second frame with nothing changed must leave the upload count where it was.
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(gl->getTextureCache().getUploadCount(), uploads);

    // Changed pixels go up again.
    const std::vector<uint8_t> green(8 * 8 * 4, 200);
    ASSERT_TRUE(blue->updateData(green.data(), 8, 8));
    // Only blue was given new pixels, so the count goes up by one and not by two.
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(gl->getTextureCache().getUploadCount(), uploads + 1);
}

TEST_F(GlHost, SteadyFramesAllocateNothing) {
    std::string why;
    if (!openGl(why)) {
        GTEST_SKIP() << "no OpenGL context can be had here: " << why;
    }
    engine::Texture2D* texture = solid(Color4B(90, 200, 120, 180));
    engine::Scene* scene = engine::Scene::create();
    std::vector<engine::Sprite*> sprites;
    // The additive sprites are i = 0, 3, 6 and so on, each followed by two normal ones, so 3000
    // sprites make 1000 additive and 1000 normal runs: 2000 batches a frame.
    for (int i = 0; i < 3000; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(engine::Vec2(static_cast<float>(i % 200), static_cast<float>(i % 150)));
        // Every third one additive, so batches break and are rebuilt every frame.
        if (i % 3 == 0) {
            sprite->setBlendMode(engine::BlendMode::Additive);
        }
        scene->addChild(sprite);
        // The list is filled before counting starts, so moving the sprites later needs no search
        // through the scene and no memory of its own.
        sprites.push_back(sprite);
    }
    engine::Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(host_.step(1.0f / 60.0f));  // warm-up: uploads, shader variants, storage
    }
    int frame = 0;
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (; frame < 10; ++frame) {
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                // From the second counted frame on, each sprite moves one point to the right or
                // wraps from 199 to 0, so the vertices really change while the amount of data
                // stays the same.
                sprites[i]->setPositionX(static_cast<float>((i + frame) % 200));
            }
            host_.step(1.0f / 60.0f);
        }
    });
    EXPECT_EQ(allocations, 0u);
}

TEST_F(GlHost, TheEsPathDrawsTheSameQuadsAndMeshes) {
    // What a phone runs: an ES context, the #version 100 shaders and the static quad indices.
    pauseLeakCheck();
    ASSERT_EQ(initVideo(), 0) << SDL_GetError();
    // The window is hidden; it exists only because SDL creates a context for a window.
    SDL_Window* window =
        SDL_CreateWindow("gl-es-test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    std::string error;
    std::unique_ptr<engine::SdlGlContext> gl =
        window != nullptr
            ? engine::SdlGlContext::create(window, false, error, engine::SdlGlContext::Api::Es)
            : nullptr;
    // Skipping leaves the test early, so the window and the video subsystem are given back here as
    // well as at the end.
    if (gl == nullptr) {
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL ES context can be had here: "
                     << (window == nullptr ? SDL_GetError() : error.c_str());
    }
    engine::GlRenderer* renderer = gl->getRenderer();
    EXPECT_TRUE(renderer->isEs());
    EXPECT_FALSE(renderer->drawsNativeQuads());
    // The frame is only read back, so there is no need to show it.
    renderer->setPresentEnabled(false);

    // Left half: an opaque red quad; right half: a green fan of two triangles, then a quad
    // half-covering both at 50 % white (one batch: quads turned indexed).
    auto vertex = [](float x, float y, Color4B c) {
        // The quads are drawn with a null texture, so only position and colour are filled in.
        engine::Vertex v;
        v.x = x;
        v.y = y;
        v.color = c;
        return v;
    };
    const Color4B red(255, 0, 0, 255);
    const Color4B green(0, 255, 0, 255);
    const Color4B veil(255, 255, 255, 128);
    // Corners go bottom left, bottom right, top left, top right, with y upwards. The fan below
    // instead goes round its outline, which is why the two need different index lists.
    const engine::Vertex quad[4] = {vertex(0, 0, red), vertex(32, 0, red), vertex(0, 64, red),
                                    vertex(32, 64, red)};
    const engine::Vertex fan[4] = {vertex(32, 0, green), vertex(64, 0, green),
                                   vertex(64, 64, green), vertex(32, 64, green)};
    const engine::Vertex top[4] = {vertex(0, 48, veil), vertex(64, 48, veil), vertex(0, 64, veil),
                                   vertex(64, 64, veil)};
    const uint16_t quadIndices[6] = {0, 1, 2, 2, 1, 3};
    // These indices split the square from corner 0 and do not follow the quad pattern, so the fan
    // has to go through as a mesh with its own indices.
    const uint16_t fanIndices[6] = {0, 1, 2, 0, 2, 3};
    renderer->beginFrame(engine::Color4F(0, 0, 0, 1));
    renderer->drawTriangles(nullptr, engine::BlendMode::Normal, quad, 4, quadIndices, 6);
    renderer->drawTriangles(nullptr, engine::BlendMode::Normal, fan, 4, fanIndices, 6);
    renderer->drawTriangles(nullptr, engine::BlendMode::Normal, top, 4, quadIndices, 6);
    renderer->endFrame();
    // Three calls share the null texture and the Normal blend, so mixing quads with a mesh must
    // not split the batch.
    EXPECT_EQ(renderer->getSubmissionCount(), 1);

    std::vector<uint8_t> rgba;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(renderer->readPixels(rgba, w, h));
    ASSERT_EQ(w, 64);
    ASSERT_EQ(h, 64);
    // (x, y from the bottom) → expected RGB, within one step of rounding.
    struct Probe {
        int x, y;
        int r, g, b;
    };
    // The veil covers y from 48 to 64, so the probes at y = 10 see the plain colours. At y = 56
    // white at alpha 128 lies over red: red stays 255, while green and blue become 255 × 128 / 255
    // = 128.
    const Probe probes[] = {
        {10, 10, 255, 0, 0}, {50, 10, 0, 255, 0}, {10, 56, 255, 128, 128}, {50, 56, 128, 255, 128}};
    for (const Probe& p : probes) {
        // Rows are stored from the top while probes count from the bottom. For (10, 56) the row is
        // 64 - 1 - 56 = 7, and the pixel starts at byte (7 × 64 + 10) × 4 = 1832.
        const uint8_t* px = &rgba[(static_cast<std::size_t>(h - 1 - p.y) * w + p.x) * 4];
        EXPECT_NEAR(px[0], p.r, 1) << p.x << "," << p.y;
        EXPECT_NEAR(px[1], p.g, 1) << p.x << "," << p.y;
        EXPECT_NEAR(px[2], p.b, 1) << p.x << "," << p.y;
    }
    // The context goes before its window, and the window before the video subsystem they both
    // depend on.
    gl.reset();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(GlHost, APictureReadLazilyGoesUpBandByBandAndShowsItsEveryPixel) {
    std::string why;
    if (!openGl(why)) {
        GTEST_SKIP() << "no OpenGL context can be had here: " << why;
    }
    morvek_test::TemporaryDirectory dir;
    // Taller than one band of rows, and not a multiple of it.
    const int w = 90;
    const int h = 150;
    // With x up to 89 and y up to 149 no channel wraps: red reaches 178, green 149, and blue falls
    // no lower than 255 - 89 - 149 = 17.
    auto pattern = [](int x, int y) {
        return morvek_test::Rgba{static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y),
                                 static_cast<uint8_t>(255 - x - y), 255};
    };
    const std::string good = dir.pathOf("good.jpg");
    ASSERT_TRUE(morvek_test::writeJpeg(good, w, h, pattern));
    // JPEG loses detail, so the drawn pixels are compared with a full decode of the same file and
    // not with the pattern it was written from.
    engine::Image reference;
    ASSERT_TRUE(reference.initWithImageFile(good));
    const std::string damaged = dir.pathOf("damaged.jpg");
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Both streams close at the end of this block, which puts the shortened file on disk
        // before the texture reads it.
        std::ofstream out(damaged, std::ios::binary);
        out << bytes.substr(0, bytes.size() * 3 / 4);
    }

    for (const std::string& path : {good, damaged}) {
        SCOPED_TRACE(path);
        engine::Texture2D* texture = engine::Texture2D::create();
        // This must succeed for the damaged file too: the size is passed in, and the fault only
        // comes to light when the pixels are wanted for drawing.
        ASSERT_TRUE(texture->initWithFile(path, w, h, true));
        texture->setAliasTexParameters();  // texel for pixel
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 255)));
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(engine::Vec2(0, 0));
        sprite->setPosition(engine::Vec2(20, 10));
        scene->addChild(sprite);
        engine::Director* director = engine::Director::getInstance();
        // The first pass starts the director; the second finds a scene running and replaces it.
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene);
        } else {
            director->replaceScene(scene);
        }
        ::testing::internal::CaptureStderr();
        // The counter runs on over both passes, so each pass measures the difference from its own
        // start.
        const std::size_t uploads = host_.getGlRenderer()->getTextureCache().getUploadCount();
        // Three frames give a failed picture the chance to be tried or reported again. The capture
        // looked at below is that of the last one.
        for (int frame = 0; frame < 3; ++frame) {
            host_.getFrameRenderer()->requestCapture();
            ASSERT_TRUE(host_.step(0.0f));
        }
        const std::string err = ::testing::internal::GetCapturedStderr();
        const std::size_t uploaded =
            host_.getGlRenderer()->getTextureCache().getUploadCount() - uploads;
        EXPECT_FALSE(texture->hasPixelsInMemory()) << "no copy beside the driver's";
        const std::vector<uint8_t>& pixels = host_.getFrameRenderer()->getCapture();
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(WIDTH) * HEIGHT * 4);
        // Captures come top row first; the sprite's top row is HEIGHT - (10 + h) from the top.
        const int top = HEIGHT - (10 + h);
        int wrong = 0;
        int black = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const uint8_t* got =
                    &pixels[(static_cast<std::size_t>(top + y) * WIDTH + 20 + x) * 4];
                const uint8_t* want =
                    &reference.getData()[(static_cast<std::size_t>(y) * w + x) * 4];
                // Exact equality can be asked for because the sprite is unscaled, sits on whole
                // pixels and is sampled without smoothing.
                wrong += (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) ? 1 : 0;
                // The layer behind the sprite is black, so a sprite that draws nothing leaves its
                // whole area black.
                black += (got[0] == 0 && got[1] == 0 && got[2] == 0) ? 1 : 0;
            }
        }
        if (path == good) {
            EXPECT_EQ(uploaded, 1u);
            EXPECT_EQ(wrong, 0);
            EXPECT_EQ(err.find("warning"), std::string::npos) << err;
        } else {
            // Nothing drawn, tried once, said once.
            EXPECT_EQ(uploaded, 0u);
            // All 13500 pixels must be black: the rows that could be decoded before the cut are
            // not shown either.
            EXPECT_EQ(black, w * h);
            EXPECT_FALSE(texture->mayHavePixels());
            std::size_t named = 0;
            // Counts how often the path occurs in the output, moving on one character after each
            // hit; exactly one means that the later frames did not repeat the warning.
            for (std::size_t at = err.find(damaged); at != std::string::npos;
                 at = err.find(damaged, at + 1)) {
                ++named;
            }
            EXPECT_EQ(named, 1u) << err;
        }
    }
}

TEST_F(GlHost, ShadersStillBuildAfterTheRendererLetTheCompilerGo) {
    // The renderer releases the shader compiler once its program is built; a program built
    // later on the same context must still compile, link and leave the frame drawing.
    std::string why;
    if (!openGl(why)) {
        GTEST_SKIP() << "no OpenGL context can be had here: " << why;
    }
    engine::GlRenderer* renderer = host_.getGlRenderer();
    engine::GlProgram later;
    std::string error;
    EXPECT_TRUE(later.build(renderer->getFunctions(), renderer->isEs(), error)) << error;
    // OpenGL never gives 0 as the name of a program, so anything else is a real one.
    EXPECT_NE(later.getId(), 0u);
    // Destroyed while the host still has its context, as deleting a program needs one.
    later.destroy();

    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(10, 200, 30, 255)));
    engine::Director::getInstance()->runWithScene(scene);
    // The frame is drawn after the other program was built and deleted, so it also shows that the
    // renderer does not depend on its own program having stayed the current one.
    host_.getFrameRenderer()->requestCapture();
    ASSERT_TRUE(host_.step(0.0f));
    const std::vector<uint8_t>& pixels = host_.getFrameRenderer()->getCapture();
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(pixels[0], 10);
    EXPECT_EQ(pixels[1], 200);
    EXPECT_EQ(pixels[2], 30);
}
