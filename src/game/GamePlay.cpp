/*
 * Holds the one registered game pointer, null until setInstance() sets it.
 */
#include "game/GamePlay.h"

namespace Morvek {

GamePlay* GamePlay::instance = nullptr;

GamePlay* GamePlay::getInstance() {
    return instance;
}

void GamePlay::setInstance(GamePlay* game) {
    instance = game;
}

}  // namespace Morvek
