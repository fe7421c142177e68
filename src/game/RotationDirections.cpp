/*
 * Converts spin directions to and from their names and draws random ones. The name table and both
 * draws rely on the enumeration running from Stationary at 0 without gaps.
 */
#include "game/RotationDirections.h"

#include <cstdlib>

#include "framework/assets/NameMatching.h"

namespace Morvek {

const char* const RotationDirections::rotationDirectionNames[numberOfRotationDirections] = {
    "Stationary",
    "Clockwise",
    "Counter-Clockwise",
};

const char* RotationDirections::toString(int direction) {
    return isValid(direction) ? rotationDirectionNames[direction] : "Invalid";
}

RotationDirections::RotationDirection RotationDirections::parseFrom(const char* text) {
    return static_cast<RotationDirection>(
        NameMatching::indexOfName(text, rotationDirectionNames, numberOfRotationDirections));
}

RotationDirections::RotationDirection RotationDirections::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

RotationDirections::RotationDirection RotationDirections::getRandomRotationDirection() {
    return static_cast<RotationDirection>(lrand48() % numberOfRotationDirections);
}

RotationDirections::RotationDirection
RotationDirections::getRandomNonStationaryRotationDirection() {
    // lrand48 is never negative, so the remainder is 0 or 1 and the sum 1 or 2: Clockwise or
    // CounterClockwise. A further direction would need a larger divisor here.
    return static_cast<RotationDirection>(lrand48() % 2 + 1);
}

}  // namespace Morvek
