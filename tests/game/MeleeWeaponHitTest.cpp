// The stroke's hit test against heads: a sweep of segments and circles checked against a
// brute-force reference, the boundary cases, and what a tap can cut.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/carnage/MeleeWeapon.h"

namespace {

using engine::Vec2;
using Morvek::MeleeWeapon;

// The distance from p to the segment, by walking it in small steps.
double bruteForceDistance(Vec2 from, Vec2 to, Vec2 p, int steps) {
    double best = std::numeric_limits<double>::max();
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        const double x = from.x + (to.x - from.x) * t;
        const double y = from.y + (to.y - from.y) * t;
        best = std::min(best, std::hypot(x - p.x, y - p.y));
    }
    return best;
}

struct HitCase {
    const char* what;
    Vec2 from, to, centre;
    float radius;
    bool cuts;
};

TEST(MeleeWeaponHitTest, FiguresAndBoundaries) {
    const HitCase cases[] = {
        {"passes 20 from a head of radius 25", {0, 0}, {100, 0}, {50, 20}, 25.0f, true},
        {"exactly at the radius is no cut", {0, 0}, {100, 0}, {50, 20}, 20.0f, false},
        {"just inside the radius", {0, 0}, {100, 0}, {50, 20}, 20.01f, true},
        {"past the end, 30 from it", {0, 0}, {100, 0}, {130, 0}, 25.0f, false},
        {"past the end, exactly at the radius", {0, 0}, {100, 0}, {125, 0}, 25.0f, false},
        {"past the end, just inside", {0, 0}, {100, 0}, {124, 0}, 25.0f, true},
        {"before the start", {0, 0}, {100, 0}, {-30, 0}, 25.0f, false},
        {"the stroke drawn the other way", {100, 0}, {0, 0}, {50, 20}, 25.0f, true},
        {"vertical stroke, at the radius", {0, 0}, {0, 100}, {20, 50}, 20.0f, false},
        {"vertical stroke, inside", {0, 0}, {0, 100}, {20, 50}, 21.0f, true},
        {"diagonal stroke through the centre", {0, 0}, {100, 100}, {50, 50}, 1.0f, true},
        {"diagonal stroke, beside the far end", {0, 0}, {100, 100}, {130, 100}, 25.0f, false},
        {"a tap: no length, no cut", {50, 50}, {50, 50}, {50, 50}, 40.0f, false},
        {"no radius", {0, 0}, {100, 0}, {50, 0}, 0.0f, false},
        {"negative radius", {0, 0}, {100, 0}, {50, 0}, -5.0f, false},
    };
    for (const HitCase& c : cases) {
        EXPECT_EQ(MeleeWeapon::segmentCutsCircle(c.from, c.to, c.centre.x, c.centre.y, c.radius),
                  c.cuts)
            << c.what;
    }
}

// Random segments and circles on a play field; the fast inverse square root may move the closest
// point by a fraction of a percent along the stroke, so cases that close to the boundary are
// left out and every other case must agree with the reference.
TEST(MeleeWeaponHitTest, AgreesWithABruteForceReferenceOverASweep) {
    uint32_t state = 12345u;
    auto next = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    int compared = 0;
    int cut = 0;
    constexpr int CASES = 4000;
    constexpr int STEPS = 4000;
    for (int i = 0; i < CASES; ++i) {
        const Vec2 from(next(0, 1024), next(0, 768));
        // Short flicks and long strokes, some axis-aligned.
        Vec2 to(from.x + next(-300, 300), from.y + next(-300, 300));
        if (i % 7 == 0) {
            to.y = from.y;
        } else if (i % 11 == 0) {
            to.x = from.x;
        }
        // Half the heads somewhere on the field, half near the stroke (before, along or past it).
        const float u = next(-0.5f, 1.5f);
        const Vec2 centre = i % 2 == 0
                                ? Vec2(next(0, 1024), next(0, 768))
                                : from + (to - from) * u + Vec2(next(-150, 150), next(-150, 150));
        const float radius = next(5, 120);
        const double length = from.distance(to);
        const double reference = bruteForceDistance(from, to, centre, STEPS);
        const double margin = 0.004 * length + length / STEPS + 1e-3;
        if (std::fabs(reference - radius) <= margin) {
            continue;
        }
        ++compared;
        const bool expected = reference < radius;
        cut += expected ? 1 : 0;
        ASSERT_EQ(MeleeWeapon::segmentCutsCircle(from, to, centre.x, centre.y, radius), expected)
            << "segment (" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y
            << "), circle (" << centre.x << ", " << centre.y << ") radius " << radius
            << ", reference distance " << reference;
    }
    // The sweep means something only when nearly all of it was compared, both ways.
    EXPECT_GT(compared, CASES * 9 / 10);
    EXPECT_GT(cut, CASES / 20);
    EXPECT_LT(cut, compared - CASES / 20);
}

}  // namespace
