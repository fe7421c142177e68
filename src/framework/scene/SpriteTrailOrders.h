#pragma once

#include <string>

// In which order a sprite trail uses the images of its pool for new elements.
class SpriteTrailOrders {
public:
    SpriteTrailOrders() = delete;

    enum SpriteTrailOrder : int {
        Invalid = -1,
        // Always the first image.
        Single = 0,
        // The next image, wrapping to the first.
        OrderedAscending,
        // The previous image, wrapping to the last.
        OrderedDescending,
        // A uniformly random image.
        Random,
    };

    static constexpr int numberOfSpriteTrailOrders = 4;
    static constexpr SpriteTrailOrder defaultSpriteTrailOrder = Single;
    static const char* const spriteTrailOrderNames[numberOfSpriteTrailOrders];

    static bool isValid(int order) { return order >= 0 && order < numberOfSpriteTrailOrders; }
    // The name, or "Invalid".
    static const char* toString(int order);
    // Trimmed, compared ignoring case in value order; Invalid for null, empty or unknown text.
    static SpriteTrailOrder parseFrom(const char* text);
    static SpriteTrailOrder parseFrom(const std::string& text);
    static SpriteTrailOrder getRandomSpriteTrailOrder();
};
