/*
 * Passes the director's bomb counts to the icon row, which does the pooling and layout: with a
 * maximum of 3 and 2 left, three icons are active and the first two full.
 */
#include "game/BombDisplay.h"

#include <new>

#include "game/GamePlay.h"

namespace Morvek {

BombDisplay* BombDisplay::create(int count, engine::Node* target) {
    BombDisplay* display = new (std::nothrow) BombDisplay();
    if (display != nullptr && display->init(count, target)) {
        display->autorelease();
        return display;
    }
    // Also reached with null after a failed allocation, where delete does nothing.
    delete display;
    return nullptr;
}

BombDisplay::BombDisplay() = default;

BombDisplay::~BombDisplay() = default;

void BombDisplay::updateState() {
    if (const GamePlay* director = GamePlay::getInstance()) {
        showCounts(director->maxBombCount(), director->bombCount());
    }
}

}  // namespace Morvek
