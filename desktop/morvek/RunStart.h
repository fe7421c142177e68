#pragma once

#include <optional>

#include "CommandLine.h"

namespace morvek_desktop {

// What every host of the game does the same way at the start of a run, in a window or a page.
class RunStart {
public:
    RunStart() = delete;

    // Every run has a seed, chosen here when none was asked for (it is then set in `options`),
    // so that any run, a recorded one above all, can be repeated. The start of play reseeds
    // from the clock: a fixed clock makes that repeat too.
    static void seed(MorvekOptions& options);
    // At the first frame: a game starts at the asked wave; without one, at wave 0 while the
    // game has no menu to start it from.
    static void startPlay(const std::optional<int>& startWave);
};

}  // namespace morvek_desktop
