/*
 * Makes the row of hearts, fills it from the director's life counts and places it near its
 * parent's top-right corner.
 */
#include "game/LifeDisplay.h"

#include <new>

#include "framework/core/KelUtilities.h"
#include "game/GamePlay.h"

namespace Morvek {

LifeDisplay* LifeDisplay::create(int count, engine::Node* target) {
    LifeDisplay* display = new (std::nothrow) LifeDisplay();
    if (display != nullptr && display->init(count, target)) {
        display->autorelease();
        return display;
    }
    // Serves both failures, as deleting null does nothing.
    delete display;
    return nullptr;
}

LifeDisplay::LifeDisplay() = default;

LifeDisplay::~LifeDisplay() = default;

void LifeDisplay::updateState() {
    // Without a director the row keeps what it shows.
    if (const GamePlay* director = GamePlay::getInstance()) {
        showCounts(director->maxNumberOfLives(), director->numberOfLives());
    }
}

void LifeDisplay::placeInParent() {
    const engine::Size parent =
        getParent() != nullptr ? getParent()->getContentSize() : engine::Size();
    // With a scaled inset of 20, a parent of 800 x 600 puts the row at (780, 580).
    const float inset = KelUtilities::scaleValue(20.0f);
    setPosition(parent.width - inset, parent.height - inset);
}

}  // namespace Morvek
