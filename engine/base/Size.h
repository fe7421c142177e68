/*
 * Pairs a width with a height and gives them component-wise arithmetic. Signs are not checked, so
 * subtracting a larger size leaves negative dimensions.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// A width and height in design points (or pixels where a name says so).
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit both here and in the conversion back, so a point is not taken for a size unnoticed.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) {
        width = w;
        height = h;
    }
    constexpr explicit operator Vec2() const { return Vec2(width, height); }

    constexpr Size operator+(const Size& o) const {
        return Size(width + o.width, height + o.height);
    }
    constexpr Size operator-(const Size& o) const {
        return Size(width - o.width, height - o.height);
    }
    constexpr Size operator*(float s) const { return Size(width * s, height * s); }
    constexpr Size operator/(float s) const { return Size(width / s, height / s); }
    // Exact comparison, with no tolerance for rounding.
    constexpr bool operator==(const Size& o) const {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

// Defined after the struct because Size is incomplete inside its own body; inline lets every
// including file share one object.
inline constexpr Size Size::ZERO{0.0f, 0.0f};

}  // namespace engine
