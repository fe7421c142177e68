/*
 * Supplies the two-component arithmetic for points and vectors, along with named anchor constants.
 * The arithmetic operators return new values, while set, normalize and the compound assignments
 * change the object in place. Distances are built from subtraction and length, and normalize from
 * getNormalized.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or vector in design points (origin bottom-left, y up).
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    void set(float xValue, float yValue) {
        x = xValue;
        y = yValue;
    }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when lengths are only compared; the limit must then be squared too, so
    // 5 becomes 25.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& other) const { return (*this - other).length(); }
    float distanceSquared(const Vec2& other) const { return (*this - other).lengthSquared(); }
    float dot(const Vec2& other) const { return x * other.x + y * other.y; }
    // Positive when the other vector lies counter-clockwise from this one: (1, 0) with (0, 1)
    // gives 1.
    float cross(const Vec2& other) const { return x * other.y - y * other.x; }
    // Angle of the vector in radians, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    // The unit vector in the same direction; the zero vector stays zero.
    Vec2 getNormalized() const {
        const float len = length();
        // The test keeps a zero length from being a divisor. It also fails for NaN, which
        // therefore gives the zero vector.
        return len > 0.0f ? Vec2(x / len, y / len) : Vec2();
    }
    void normalize() { *this = getNormalized(); }
    // Alpha is not clamped: from 0 to 10, 0.25 gives 2.5 and 1.5 overshoots to 15.
    Vec2 lerp(const Vec2& target, float alpha) const { return *this + (target - *this) * alpha; }
    // Each axis is tested by itself, so the tolerance is a square: with epsilon 1, an offset of
    // (1, 1) passes although its length is about 1.41.
    bool fuzzyEquals(const Vec2& other, float epsilon) const {
        return std::fabs(x - other.x) <= epsilon && std::fabs(y - other.y) <= epsilon;
    }

    constexpr Vec2 operator+(const Vec2& o) const { return Vec2(x + o.x, y + o.y); }
    constexpr Vec2 operator-(const Vec2& o) const { return Vec2(x - o.x, y - o.y); }
    constexpr Vec2 operator-() const { return Vec2(-x, -y); }
    constexpr Vec2 operator*(float s) const { return Vec2(x * s, y * s); }
    constexpr Vec2 operator/(float s) const { return Vec2(x / s, y / s); }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
    // Exact comparison; use fuzzyEquals for computed values.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    // Anchors are fractions of a width and height, with y up, so the top is y = 1.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the scalar stand on the left; the member operator covers only the vector first.
constexpr Vec2 operator*(float s, const Vec2& v) {
    return Vec2(v.x * s, v.y * s);
}

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
// Here MIDDLE is the vertical centre, while in the TOP and BOTTOM pair below it is the horizontal
// one.
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

}  // namespace engine
