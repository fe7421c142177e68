#pragma once

#include <string>

namespace Morvek {

// Which way a head spins.
class RotationDirections {
public:
    RotationDirections() = delete;

    enum RotationDirection : int {
        Invalid = -1,
        Stationary = 0,
        Clockwise,
        CounterClockwise,
    };

    static constexpr int numberOfRotationDirections = 3;
    static const char* const rotationDirectionNames[numberOfRotationDirections];

    static bool isValid(int direction) {
        return direction >= 0 && direction < numberOfRotationDirections;
    }
    // The name, or "Invalid".
    static const char* toString(int direction);
    // Trimmed, compared ignoring case in value order; Invalid for null, empty or unknown text.
    static RotationDirection parseFrom(const char* text);
    static RotationDirection parseFrom(const std::string& text);

    // These two draw from the C library's generator directly, without the utilities' lazy
    // seeding, as the heads always have.
    static RotationDirection getRandomRotationDirection();
    static RotationDirection getRandomNonStationaryRotationDirection();
};

using RotationDirection = RotationDirections::RotationDirection;

}  // namespace Morvek
