/*
 * Fixes a run's random seed and clock, then starts play once the director is initialised.
 */
#include "RunStart.h"

#include <random>

#include "director/GameDirector.h"
#include "framework/core/KelUtilities.h"

namespace morvek_desktop {

void RunStart::seed(MorvekOptions& options) {
    if (!options.seed.has_value()) {
        options.seed = std::random_device{}();
    }
    const long seed = static_cast<long>(*options.seed);
    // The lambda holds its own copy of the seed, so later changes to the options do not move the
    // clock.
    KelUtilities::setSeedClock([seed] { return seed; });
    KelUtilities::randomSeed(*options.seed);
}

void RunStart::startPlay(const std::optional<int>& startWave) {
    Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    if (director == nullptr || !director->isInitialised()) {
        return;
    }
    // An asked wave starts even when there is a menu.
    if (startWave.has_value()) {
        director->startGame(*startWave);
    } else if (director->getMenu() == nullptr) {
        director->startGame(0);
    }
}

}  // namespace morvek_desktop
