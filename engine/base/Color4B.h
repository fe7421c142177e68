/*
 * Holds a colour as four bytes that default to opaque white. Alpha stays independent of the other
 * channels: rgb() drops it, and nothing here multiplies the channels by it.
 */
#pragma once

#include <cstdint>

#include "engine/base/Color3B.h"

namespace engine {

// A colour with alpha, one byte per channel (straight alpha).
struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}

    constexpr Color3B rgb() const { return Color3B(r, g, b); }

    constexpr bool operator==(const Color4B& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B BLACK;
    // The colour channels are zero too, so this differs under == from a white whose alpha is zero.
    static const Color4B TRANSPARENT_BLACK;
};

inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::TRANSPARENT_BLACK{0, 0, 0, 0};

}  // namespace engine
