// The engine tour: a small program that shows every kind of node the engine offers.
//   engine-tour [--headless] [--frames N] [--fixed-dt S] [--size WxH] [--screenshot FILE]
//               [--assets DIR]
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TourApplication.h"
#include "engine/audio/AudioEngine.h"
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
        if (rest[i] == "--assets" && i + 1 < rest.size()) {
            assets = rest[++i];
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
    // The audio device opens at start; without one (or with the dummy driver) the tour still runs.
    engine::SdlAudioEngine audio;
    engine::ScopedAudioEngine installed(&audio);
    if (!host.open(options, &app)) {
        std::fprintf(stderr, "engine-tour: cannot open a window or surface: %s\n", SDL_GetError());
        return 1;
    }
    return host.run(app);
}
