// The engine tour: a small program that shows every kind of node the engine offers.
//   engine-tour [--headless] [--frames N] [--fixed-dt S] [--size WxH] [--screenshot FILE]
//               [--assets DIR]
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TourApplication.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/NullAudioEngine.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlHost.h"

namespace {
std::string defaultAssetsDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = std::string(base) + "../assets";
        SDL_free(base);
    }
    return dir;
}
}  // namespace

int main(int argc, char** argv) {
    engine::SdlHost::Options options;
    options.title = "Morvek engine tour";
    std::vector<std::string> rest;
    std::string error;
    if (!engine::SdlHost::parseArguments(argc, argv, options, rest, error)) {
        std::fprintf(stderr, "engine-tour: %s\n%s", error.c_str(), engine::SdlHost::usage());
        return 2;
    }
    std::string assets = defaultAssetsDir();
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--assets") {
            if (i + 1 >= rest.size() || rest[i + 1].empty()) {
                std::fprintf(stderr, "engine-tour: --assets needs a folder\n");
                return 2;
            }
            assets = rest[++i];
            std::error_code ec;
            if (!std::filesystem::is_directory(assets, ec)) {
                std::fprintf(stderr, "engine-tour: no assets folder at %s\n", assets.c_str());
                return 2;
            }
        } else if (rest[i] == "--help" || rest[i] == "-h") {
            std::printf("usage: engine-tour [options]\n%s  --assets DIR        baked assets\n",
                        engine::SdlHost::usage());
            return 0;
        } else {
            std::fprintf(stderr, "engine-tour: unknown argument %s\n", rest[i].c_str());
            return 2;
        }
    }

    TourApplication app(assets);
    engine::SdlHost host;
    // A window opens the audio device (without one, or with the dummy driver, the tour still
    // runs); a headless run plays to no device at all and prints nothing about it.
    std::unique_ptr<engine::AudioEngine> audio;
    if (options.headless) {
        audio = std::make_unique<engine::NullAudioEngine>();
    } else {
        audio = std::make_unique<engine::SdlAudioEngine>();
    }
    engine::ScopedAudioEngine installed(audio.get());
    if (!host.open(options, &app)) {
        std::fprintf(stderr, "engine-tour: cannot open a window or surface: %s\n", SDL_GetError());
        return 1;
    }
    return host.run(app);
}
