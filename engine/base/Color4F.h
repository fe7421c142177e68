/*
 * Holds a colour as four floats and builds it from byte colours by dividing by 255, so a byte of
 * 51 becomes 0.2. Nothing is clamped on the way in: a channel of 1.5 stays 1.5 until toColor4B
 * limits it.
 */
#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/Color4B.h"

namespace engine {

// A colour with alpha, channels 0..1 (straight alpha).
struct Color4F {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}
    // Only the bytes are divided; alpha is already on the 0..1 scale.
    constexpr Color4F(const Color3B& c, float alpha)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}

    // Channels are clamped to 0..1 and rounded to the nearest byte.
    Color4B toColor4B() const;

    // The comparison is exact, so channels that differ by a rounding error are unequal.
    constexpr bool operator==(const Color4F& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F BLACK;
    static const Color4F TRANSPARENT_BLACK;
};

inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::TRANSPARENT_BLACK{0, 0, 0, 0};

}  // namespace engine
