// The bunnymark through the engine: N moving 32 × 32 sprites of one texture under a scene, drawn
// by the director's visit and our renderer into a 1280 × 720 window, presenting every frame.
//   morvek-bunnymark N [frames=300] [warmup=30] [blend=alpha|add] [tint=1|0] [shot=FILE]
//                      [renderer=gl|sdl] [filter=nearest|linear]
// Prints one line: prog=morvek_bunnymark backend=… n=… frames=… blend=… tint=… avg_ms=… fps=…
// The texture is filtered nearest by default, as the peer programs' textures are.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BunnyField.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// The initialisers are the defaults for options left off the command line; parse() overwrites the
// ones it is given.
struct Arguments {
    int count = 1000;
    int frames = 300;
    int warmup = 30;
    bool additive = false;
    bool tinted = true;
    bool nearest = true;
    std::string shot;
    engine::SdlHost::RendererChoice renderer = engine::SdlHost::RendererChoice::Gl;
};

// Accepts text only when all of it is a decimal number from `least` to 1000000, and leaves `out`
// alone otherwise. "12x" fails because strtol stops at the x, and empty text because it never
// starts. A number too big for long comes back as the largest long, which the upper limit rejects.
bool parseCount(const std::string& text, int& out, int least) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || *end != '\0' || value < least || value > 1000000) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Takes the count from the first argument and key=value options from the rest; a repeated key
// keeps its last value. On failure it has already printed the reason, and `a` may be partly
// filled, so the caller must not go on with it.
bool parse(int argc, char** argv, Arguments& a) {
    if (argc < 2 || !parseCount(argv[1], a.count, 1)) {
        std::fprintf(stderr,
                     "morvek-bunnymark: the first argument is the sprite count (1..1000000)\n");
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        const std::string key = arg.substr(0, eq);
        // Only the first '=' splits, so shot=a=b.png names the file a=b.png. The test for npos
        // matters because npos + 1 wraps to 0 and would return the whole argument as the value.
        const std::string value = eq == std::string::npos ? "" : arg.substr(eq + 1);
        bool ok = eq != std::string::npos;
        // An argument without '=' falls through this empty branch to the error below.
        if (!ok) {
        } else if (key == "frames") {
            ok = parseCount(value, a.frames, 1);
        } else if (key == "warmup") {
            ok = parseCount(value, a.warmup, 0);
        } else if (key == "blend") {
            ok = value == "alpha" || value == "add";
            a.additive = value == "add";
        } else if (key == "tint") {
            ok = value == "0" || value == "1";
            a.tinted = value == "1";
        } else if (key == "shot") {
            a.shot = value;
        } else if (key == "renderer") {
            ok = value == "gl" || value == "sdl";
            a.renderer = value == "sdl" ? engine::SdlHost::RendererChoice::Sdl
                                        : engine::SdlHost::RendererChoice::Gl;
        } else if (key == "filter") {
            ok = value == "nearest" || value == "linear";
            a.nearest = value == "nearest";
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "morvek-bunnymark: bad argument %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, args)) {
        std::fprintf(stderr,
                     "usage: morvek-bunnymark N [frames=300] [warmup=30] [blend=alpha|add] "
                     "[tint=1|0] [shot=FILE] [renderer=gl|sdl] [filter=nearest|linear]\n");
        // Status 2 means bad arguments; failures after this point give 1.
        return 2;
    }

    engine::SdlHost::Options options;
    options.title = "morvek-bunnymark";
    options.width = BunnyField::WIDTH;
    options.height = BunnyField::HEIGHT;
    // Waiting for the display's refresh would hide the cost of a frame behind the refresh
    // interval.
    options.vsync = false;
    options.renderer = args.renderer;
    engine::SdlHost host;
    if (!host.open(options, nullptr)) {
        std::fprintf(stderr, "morvek-bunnymark: cannot open a window\n");
        return 1;
    }
    // With the design size equal to the window size, one pixel of the field is one unit of the
    // scene.
    host.getView()->setDesignResolutionSize(BunnyField::WIDTH, BunnyField::HEIGHT,
                                            engine::ResolutionPolicy::EXACT_FIT);

    const std::vector<uint8_t> disc = BunnyField::makeDisc();
    engine::Texture2D* texture =
        engine::Texture2D::createWithData(disc.data(), BunnyField::SIZE, BunnyField::SIZE);
    texture->setFilter(args.nearest ? engine::Texture2D::Filter::Nearest
                                    : engine::Texture2D::Filter::Linear);

    BunnyField field(args.count, args.tinted);
    engine::Scene* scene = engine::Scene::create();
    // Held in the order of the field's bunnies, whose number never changes after construction, so
    // index i means the same bunny in both.
    std::vector<engine::Sprite*> sprites;
    sprites.reserve(field.getBunnies().size());
    for (const BunnyField::Bunny& bunny : field.getBunnies()) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
        // The field counts from the top-left corner, y down; the scene from the bottom-left.
        sprite->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        sprite->setColor(engine::Color3B(bunny.r, bunny.g, bunny.b));
        sprite->setBlendMode(args.additive ? engine::BlendMode::Additive
                                           : engine::BlendMode::Normal);
        scene->addChild(sprite);
        sprites.push_back(sprite);
    }
    engine::Director* director = engine::Director::getInstance();
    director->setClearColor(engine::Color4F(16 / 255.0f, 16 / 255.0f, 24 / 255.0f, 1.0f));
    director->runWithScene(scene);

    engine::FrameRenderer* renderer = host.getFrameRenderer();
    // Runs one whole frame: move the field, copy its positions to the sprites, then let the host
    // step. It returns the host's answer, and false ends the program with status 1 and no result
    // line.
    auto frame = [&](bool last) {
        field.step();
        const auto& bunnies = field.getBunnies();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            // The flip turns a field y of 0 into 720, the top of the window, and the floor's 688
            // into 32, which leaves the sprite's lower edge at 0.
            sprites[i]->setPosition(bunnies[i].x, BunnyField::HEIGHT - bunnies[i].y);
        }
        if (last && !args.shot.empty()) {
            // Requested before the host steps, so that the capture is of the last frame. It falls
            // inside the timed loop, so shot= adds its cost to the average.
            renderer->requestCapture();
        }
        return host.step(1.0f / 60.0f);
    };
    using Clock = std::chrono::steady_clock;
    // Warm-up frames do the same work outside the clock. They also move the field, so runs compare
    // like with like only when their warmup is equal.
    for (int i = 0; i < args.warmup; ++i) {
        if (!frame(false)) {
            return 1;
        }
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < args.frames; ++i) {
        if (!frame(i == args.frames - 1)) {
            return 1;
        }
    }
    // parseCount lets no frame count below 1 through, so the division is sound. As an example,
    // 1500 ms over 300 frames gives 5 ms, printed as 200 fps.
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / args.frames;

    int status = 0;
    if (!args.shot.empty()) {
        engine::Image image;
        // The order of the tests matters: an empty capture ends the chain before its data is used.
        // A failed save still lets the timing line be printed and shows only in the exit status.
        if (renderer->getCapture().empty() ||
            !image.initWithRawData(renderer->getCapture().data(), renderer->getCaptureWidth(),
                                   renderer->getCaptureHeight()) ||
            !image.saveToPNG(args.shot)) {
            std::fprintf(stderr, "morvek-bunnymark: could not write %s\n", args.shot.c_str());
            status = 1;
        }
    }
    std::printf(
        "prog=morvek_bunnymark backend=%s n=%d frames=%d blend=%s tint=%d avg_ms=%.3f "
        "fps=%.1f\n",
        renderer->getName(), args.count, args.frames, args.additive ? "add" : "alpha",
        args.tinted ? 1 : 0, ms, 1000.0 / ms);
    std::fflush(stdout);
    // The director ends while the host is still open, then the host closes, and the autorelease
    // pool is emptied last. The renderer pointer came from the host, so nothing after this uses
    // it.
    engine::Director::getInstance()->end();
    host.close();
    engine::AutoreleasePool::getInstance()->clear();
    return status;
}
