/*
 * Holds the single registered controls pointer and passes each registration on to GamePlay as
 * well.
 */
#include "ui/GameControls.h"

namespace Morvek {

GameControls* GameControls::instance = nullptr;

GameControls* GameControls::getInstance() {
    return instance;
}

void GameControls::setInstance(GameControls* controls) {
    instance = controls;
    GamePlay::setInstance(controls);
}

}  // namespace Morvek
