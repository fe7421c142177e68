// artgen: draws the families of pictures that are easier to describe by rule than by hand.
//   artgen <picture name> <out.svg> <hand-drawn svg folder>
// Every family is deterministic (own seeded generator), so an unchanged recipe gives a
// byte-identical file and the bake after it can be skipped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Standard C++ has no pi macro such as M_PI, so the value is spelled out here.
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kInk = "#1e1a16";  // the house outline colour

// Small portable generator: the same seed gives the same art on every platform.
class Random {
public:
    // The xorshift below can never leave a state of 0. The added constant keeps seed 0 away from
    // it, and the multiplication, which wraps at 32 bits, spreads neighbouring seeds such as 101
    // and 102 far apart.
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    double next() {
        // Three xorshift steps whose shifts and order define the sequence; changing one of them
        // redraws every picture that uses the generator.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Keeps the low 24 bits and divides by 2^24, so the result is at least 0 and below 1. For
        // example 0x800000 gives 0.5.
        return (state_ & 0xFFFFFF) / static_cast<double>(0x1000000);
    }
    // Takes exactly one draw and returns a value from lo up to, but not including, hi. Adding or
    // removing a call in a recipe shifts all the later draws from the same generator and so
    // changes the rest of that picture.
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t state_;
};

// A position in SVG user units, where y grows downwards, so a negative sine points up.
struct Point {
    double x;
    double y;
};

// Fixed two decimals keep the text short and repeatable: 3.14159 becomes 3.14. The recipes pass
// canvas-sized values, which fit the buffer easily.
std::string num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
    return buffer;
}

// The viewBox equals the size, so one user unit is one pixel at natural size. It opens the svg
// element and leaves the closing tag to the caller.
std::string header(double w, double h) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + num(w) + "' height='" + num(h) +
           "' viewBox='0 0 " + num(w) + " " + num(h) + "'>\n";
}

// A closed smooth outline through the points (quadratic curves between midpoints).
std::string smoothPath(const std::vector<Point>& p) {
    // The list must not be empty, since indexes are taken modulo n. The points act as control
    // points: the curve touches the midpoints of the sides and is only pulled towards the corners,
    // so it stays inside the polygon they span.
    const size_t n = p.size();
    auto mid = [&](size_t i) {
        const Point& a = p[i % n];
        const Point& b = p[(i + 1) % n];
        return Point{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    std::string d = "M" + num(mid(0).x) + "," + num(mid(0).y);
    // Runs to n inclusive so that the last curve ends at the midpoint it started from. With three
    // points the path is mid(0), then p1 to mid(1), p2 to mid(2) and p0 back to mid(0), which
    // leaves no straight closing edge.
    for (size_t i = 1; i <= n; ++i) {
        const Point& c = p[i % n];
        const Point m = mid(i);
        d += " Q" + num(c.x) + "," + num(c.y) + " " + num(m.x) + "," + num(m.y);
    }
    return d + " Z";
}

// Places points around a circle at even angles with some jitter, each at a radius between lo and
// hi times r. The angles can move towards each other by 0.3 at most, so up to 20 points (a step of
// 0.314) they keep their order and the outline does not fold over itself. The caller's generator
// advances by two draws per point.
std::vector<Point> blob(Random& rng, double cx, double cy, double r, int points, double lo,
                        double hi) {
    std::vector<Point> p;
    for (int i = 0; i < points; ++i) {
        // Angle and radius are drawn in separate statements, which fixes their order and with it
        // the picture for a given seed.
        const double a = 2 * kPi * i / points + rng.range(-0.15, 0.15);
        const double rr = r * rng.range(lo, hi);
        p.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    return p;
}

// Builds the value of a points attribute; the trailing space is allowed there.
std::string polygon(const std::vector<Point>& p) {
    std::string s;
    for (const Point& q : p) {
        s += num(q.x) + "," + num(q.y) + " ";
    }
    return s;
}

// ---- blood splats ------------------------------------------------------------------------

std::string splat(int index) {
    // The index is the only input, so each splat has its own fixed sequence. Streaks, drops, body
    // and inner patch draw from it in that order, and moving one of them would change the others.
    Random rng(100 + index);
    // Varies the canvas between 150 and 250 without using the generator: index 1 gives 197 and
    // index 2 gives 150 + 94 = 244.
    const double size = 150 + (index * 47) % 101;
    const double c = size / 2;
    std::ostringstream s;
    s << header(size, size);
    // Collected apart from the main stream because the same shapes are written twice, once for the
    // outline and once for the fill.
    std::ostringstream drops, streaks;
    const int streakCount = 3 + index % 4;
    for (int i = 0; i < streakCount; ++i) {
        const double a = rng.range(0, 2 * kPi);
        // Half the width of the streak at its base, and the measure for the drop at its tip. On a
        // canvas of 200 a value of 12 gives a drop of radius 15.6, and the length is capped at 100
        // - 15.6 - 4 = 80.4. The 4 covers the 2.5 units by which the outline stroke sticks out.
        const double wdt = size * rng.range(0.03, 0.06);
        // The drop at the tip, with its outline, stays inside the canvas.
        const double len = std::min(c * rng.range(0.55, 0.92), c - wdt * 1.3 - 4);
        const Point tip{c + std::cos(a) * len, c + std::sin(a) * len};
        // The streak direction turned by 90 degrees. Adding and subtracting it at the centre gives
        // the two base corners of a triangle that narrows to the tip.
        const Point n{-std::sin(a) * wdt, std::cos(a) * wdt};
        streaks << "<path d='M" << num(c + n.x) << "," << num(c + n.y) << " L" << num(tip.x) << ","
                << num(tip.y) << " L" << num(c - n.x) << "," << num(c - n.y) << " Z'/>\n";
        drops << "<circle cx='" << num(tip.x) << "' cy='" << num(tip.y) << "' r='" << num(wdt * 1.3)
              << "'/>\n";
    }
    const int dropCount = 6 + index % 5;
    for (int i = 0; i < dropCount; ++i) {
        const double a = rng.range(0, 2 * kPi);
        const double d0 = c * rng.range(0.5, 0.9);
        const double r = size * rng.range(0.012, 0.04);
        // The same limit as for the streak tips: radius, outline and a small margin must fit
        // between the drop's centre and the canvas edge.
        const double d = std::min(d0, c - r - 4);
        drops << "<circle cx='" << num(c + std::cos(a) * d) << "' cy='" << num(c + std::sin(a) * d)
              << "' r='" << num(r) << "'/>\n";
    }
    const std::string body = smoothPath(blob(rng, c, c, c * 0.5, 14 + index % 6, 0.65, 1.1));
    // Shifted up and to the left of the body, so the darker red stays visible as shade at the
    // lower right.
    const std::string inner =
        smoothPath(blob(rng, c - c * 0.06, c - c * 0.08, c * 0.3, 10, 0.7, 1.0));
    // Outline first (a wider stroke under the fill gives one clean ink edge around everything).
    s << "<g fill='#3a0306' stroke='#3a0306' stroke-width='5' stroke-linejoin='round'>\n"
      << streaks.str() << drops.str() << "<path d='" << body << "'/>\n</g>\n"
      << "<g fill='#9c0b12'>\n"
      << streaks.str() << drops.str() << "<path d='" << body << "'/>\n</g>\n"
      << "<path d='" << inner << "' fill='#c21a22'/>\n"
      << "<ellipse cx='" << num(c - c * 0.18) << "' cy='" << num(c - c * 0.2) << "' rx='"
      << num(c * 0.09) << "' ry='" << num(c * 0.05) << "' fill='#f06a6a' opacity='0.7'/>\n"
      << "</svg>\n";
    return s.str();
}

// ---- trail bits --------------------------------------------------------------------------

std::string softGlow(double size, const std::string& inner, const std::string& outer) {
    // Returns an unfinished picture: the header is already written and the closing tag is not, so
    // callers add their shapes and then close it. The gradient is fully transparent at the rim,
    // which lets the circle touch the canvas edge without a visible cut.
    const double c = size / 2;
    return header(size, size) + "<defs><radialGradient id='g'><stop offset='0' stop-color='" +
           inner + "'/><stop offset='0.45' stop-color='" + outer +
           "' stop-opacity='0.8'/><stop offset='1' stop-color='" + outer +
           "' stop-opacity='0'/></radialGradient></defs>\n<circle cx='" + num(c) + "' cy='" +
           num(c) + "' r='" + num(c) + "' fill='url(#g)'/>\n";
}

std::string star(double cx, double cy, double outer, double inner, int points, double turn) {
    std::vector<Point> p;
    // Vertices alternate between the two radii, so five points make ten vertices 36 degrees apart.
    // The quarter turn taken off puts the first tip straight up when turn is 0. Equal radii give a
    // regular polygon with twice as many sides as points.
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        const double a = turn + kPi * i / points - kPi / 2;
        p.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return polygon(p);
}

// Each case writes its own header, since the canvas sizes differ, and the closing tag is shared at
// the end. Letters other than 'a' to 'e' fall to the crystal, so the caller limits the range.
std::string iceBit(char letter) {
    const std::string fill = "#c8f2ff", edge = "#1f5f8f", shine = "#ffffff";
    std::ostringstream s;
    switch (letter) {
        case 'a': {  // six-armed snowflake
            s << header(44, 44) << "<g stroke-linecap='round'>";
            // All arms are drawn in the dark wide stroke before any is drawn in the light narrow
            // one. Finishing one arm at a time would lay dark edges across the light arms already
            // there.
            for (int pass = 0; pass < 2; ++pass) {
                const std::string colour = pass == 0 ? edge : fill;
                // An arm ends at 22 + 18 = 40, and half of the 7 wide stroke takes it to 43.5,
                // just inside the canvas of 44.
                const double width = pass == 0 ? 7 : 3.5;
                for (int i = 0; i < 6; ++i) {
                    const double a = kPi * i / 3;
                    const double ex = 22 + std::cos(a) * 18, ey = 22 + std::sin(a) * 18;
                    const double bx = 22 + std::cos(a) * 11, by = 22 + std::sin(a) * 11;
                    s << "<g stroke='" << colour << "' stroke-width='" << width << "'>"
                      << "<line x1='22' y1='22' x2='" << num(ex) << "' y2='" << num(ey) << "'/>";
                    // Two twigs per arm, one on either side, branching off at 0.7 radians (about
                    // 40 degrees) from a spot 11 units out along the 18 unit arm.
                    for (int side = -1; side <= 1; side += 2) {
                        const double b = a + side * 0.7;
                        s << "<line x1='" << num(bx) << "' y1='" << num(by) << "' x2='"
                          << num(bx + std::cos(b) * 6) << "' y2='" << num(by + std::sin(b) * 6)
                          << "'/>";
                    }
                    s << "</g>";
                }
            }
            s << "</g><circle cx='22' cy='22' r='3' fill='" << shine << "'/>\n";
            break;
        }
        case 'b':  // long shard
            s << header(24, 48) << "<polygon points='12,2 21,20 12,46 3,20' fill='" << fill
              << "' stroke='" << edge << "' stroke-width='3' stroke-linejoin='round'/>"
              << "<polygon points='12,6 16,20 12,38' fill='" << shine << "' opacity='0.8'/>\n";
            break;
        case 'c':  // chipped triangle
            s << header(36, 34) << "<polygon points='4,30 18,3 33,26 20,31' fill='" << fill
              << "' stroke='" << edge << "' stroke-width='3' stroke-linejoin='round'/>"
              << "<polygon points='12,24 18,10 22,24' fill='" << shine << "' opacity='0.75'/>\n";
            break;
        case 'd':  // soft glint, also the ice particle texture (tinted by the emitter)
            // Writes no header of its own because softGlow already starts the svg element.
            s << softGlow(40, "#ffffff", "#9fe3ff") << "<polygon points='"
              << star(20, 20, 17, 3.5, 4, 0) << "' fill='#ffffff' opacity='0.9'/>\n";
            break;
        case 'e':  // cluster of three shards
            s << header(42, 42) << "<g fill='" << fill << "' stroke='" << edge
              << "' stroke-width='3' stroke-linejoin='round'>"
              << "<polygon points='21,2 27,22 21,30 15,22'/>"
              << "<polygon points='6,14 19,26 15,32 4,24'/>"
              << "<polygon points='36,14 38,24 27,32 23,26'/></g>"
              << "<polygon points='21,6 24,21 21,25' fill='" << shine << "'/>\n";
            break;
        default:  // 'f': hexagonal crystal
            // Three points with equal radii make a hexagon. The turn of 30 degrees moves the first
            // vertex away from the top, so the crystal has a flat top and bottom and points left
            // and right.
            s << header(38, 38) << "<polygon points='" << star(19, 19, 16, 16, 3, kPi / 6)
              << "' fill='" << fill << "' stroke='" << edge
              << "' stroke-width='3' stroke-linejoin='round'/>"
              << "<polygon points='" << star(19, 19, 9, 9, 3, kPi / 6) << "' fill='#e8fbff'/>"
              << "<circle cx='15' cy='14' r='2.5' fill='" << shine << "'/>\n";
            break;
    }
    s << "</svg>\n";
    return s.str();
}

std::string lifeBit(char letter) {
    std::ostringstream s;
    switch (letter) {
        case 'a':  // heart
            s << header(40, 38)
              << "<path d='M20,35 C8,26 2,19 3,11 C4,4 12,1 17,5 Q19,7 20,9 Q21,7 23,5 C28,1 "
                 "36,4 37,11 C38,19 32,26 20,35 Z' fill='#ff3df0' stroke='#4d0052' "
                 "stroke-width='3' stroke-linejoin='round'/>"
              << "<ellipse cx='12' cy='11' rx='4' ry='2.6' fill='#ffd1fb' "
                 "transform='rotate(-30 12 11)'/>\n";
            break;
        case 'b':  // soft sparkle, also the particle texture
            // The turn of 45 degrees makes the four rays run along the diagonals instead of
            // straight up and across.
            s << softGlow(40, "#ffffff", "#ff6af5") << "<polygon points='"
              << star(20, 20, 18, 4, 4, kPi / 4) << "' fill='#ffe6fd' opacity='0.9'/>\n";
            break;
        default:  // 'c': five-pointed star
            // Centred at 21 rather than 20 because such a star reaches 18 units up but only about
            // 14.6 down; the shift evens out the margins.
            s << header(40, 40) << "<polygon points='" << star(20, 21, 18, 8, 5, 0)
              << "' fill='#f45cff' stroke='#4d0052' stroke-width='3' stroke-linejoin='round'/>"
              << "<polygon points='" << star(20, 21, 8, 4, 5, 0) << "' fill='#ffd6ff'/>\n";
            break;
    }
    s << "</svg>\n";
    return s.str();
}

// 5 x 7 cell glyphs of a made-up machine script: digits, brackets and angular signs.
const char* const kGlyphs[21] = {
    "01110100011001110101110011000101110",  // 0
    "00100011000010000100001000010001110",  // 1
    "01110100010000100110010001000011111",  // 2
    "11111000100010000010000011000101110",  // 3
    "00010001100101010010111110001000010",  // 4
    "11111100001111000001000011000101110",  // 5
    "00110010001000011110100011000101110",  // 6
    "11111000010001000100010000100001000",  // 7
    "01110100011000101110100011000101110",  // 8
    "01110100011000101111000010001001100",  // 9
    "11111001000010000100001000010000100",  // T
    "10001010100010000100010101000100000",  // X-like
    "00100001001111100100010001000100000",  // angular sign
    "11110000100001011110000100001011110",  // hooked sign
    "00100111110010000100011101010100100",  // crossed sign
    "10000111100010000111000010000111110",  // stair
    "01000111110100001000111110001000010",  // zigzag
    "00011000100111100010001000100011000",  // bracket
    "11000010000111100010000100001000011",  // open bracket
    "10101010101010101010101010101010101",  // dots column
    "11111100011010110101100011000111111",  // boxed sign
};

// Draws one 35 character bitmap as lit cells, five to a row from the top left.
std::string codeGlyph(int index) {
    // Indexes count from 1 and wrap after 21, so 22 would give the first glyph again. Values below
    // 1 are not allowed, as they would index before the table.
    const char* bits = kGlyphs[(index - 1) % 21];
    const double cell = 6, gap = 1;
    // Five by seven cells of 6 units plus a margin of 3 on each side: 36 by 48.
    const double w = 5 * cell + 6, h = 7 * cell + 6;
    std::ostringstream s;
    // The backdrop is inset by a point so that its rounded edge lies inside the canvas.
    s << header(w, h) << "<rect x='1' y='1' width='" << num(w - 2) << "' height='" << num(h - 2)
      << "' rx='5' fill='#0d3b18' opacity='0.55'/>\n";
    // The dark halos of all cells go down first, so that no halo covers a bright cell next to it.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 35; ++i) {
            if (bits[i] != '1') {
                continue;
            }
            // Turns the running index into column and row: i = 7 is column 2 of row 1, so x is 15
            // and y is 9.
            const double x = 3 + (i % 5) * cell, y = 3 + (i / 5) * cell;
            if (pass == 0) {
                // Half a unit larger than the cell on every side, so the halos of neighbouring
                // cells overlap and merge into one dark shape.
                s << "<rect x='" << num(x - 0.5) << "' y='" << num(y - 0.5) << "' width='"
                  << num(cell + 1) << "' height='" << num(cell + 1)
                  << "' rx='1.5' fill='#0a4d1c'/>";
            } else {
                // Half a gap smaller on every side, which leaves a dark line of one unit between
                // lit neighbours. The colour depends on the glyph and not on the cell: every third
                // glyph is paler throughout.
                s << "<rect x='" << num(x + gap / 2) << "' y='" << num(y + gap / 2) << "' width='"
                  << num(cell - gap) << "' height='" << num(cell - gap) << "' rx='1.2' fill='"
                  << (index % 3 == 0 ? "#b8ffc8" : "#3dff72") << "'/>";
            }
        }
        s << "\n";
    }
    s << "</svg>\n";
    return s.str();
}

// ---- effect frames -----------------------------------------------------------------------

std::string explosionFrame(int frame, int count) {
    // Mid-frame times, so the first frame is already lit and the last still shows a wisp.
    const double t = (frame - 0.5) / count;
    // Frames count from 1 to count. With 12 frames the first lies at t = 0.042 and the last at
    // 0.958, and the thresholds below are fractions of that same 0 to 1 span.
    const double size = 256, c = 128;
    Random rng(7);  // the same lobes in every frame, so the ball grows rather than flickers
    std::ostringstream s;
    s << header(size, size)
      << "<defs><radialGradient id='fire'><stop offset='0' stop-color='#fffbe0'/>"
         "<stop offset='0.35' stop-color='#ffd23a'/><stop offset='0.7' stop-color='#ff7a12'/>"
         "<stop offset='1' stop-color='#c8240c'/></radialGradient>"
         "<radialGradient id='smoke'><stop offset='0' stop-color='#6b625c'/>"
         "<stop offset='1' stop-color='#3b3532'/></radialGradient></defs>\n";
    // Smoke puffs rise and spread in the second half.
    const double smoke = t < 0.25 ? 0 : std::min(1.0, (t - 0.25) / 0.35);
    // The smoke starts at t = 0.25, is fully spread at 0.6, and fades from 0.7 towards nothing at
    // 1. Frame 6 of 12 lies at 0.458, where the spread is about 0.6 and the fade has not begun.
    const double smokeFade = t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3;
    if (smoke > 0) {
        s << "<g fill='url(#smoke)' stroke='" << kInk << "' stroke-width='4' opacity='"
          << num(0.9 * smokeFade) << "'>";
        for (int i = 0; i < 8; ++i) {
            const double a = 2 * kPi * i / 8 + 0.3;
            const double d = 32 + 42 * smoke;
            // The puffs get three sizes in turn. Fully spread, the largest has a radius of 42 at
            // distance 74, so with half its stroke it reaches 118 of the 128 units to the edge.
            const double r = 16 + 18 * smoke + 4 * (i % 3);
            // The ring of puffs is flattened to 85 percent of its height and drifts upwards by as
            // much as 12 units as time passes.
            s << "<circle cx='" << num(c + std::cos(a) * d) << "' cy='"
              << num(c + std::sin(a) * d * 0.85 - 12 * t) << "' r='" << num(r) << "'/>";
        }
        s << "</g>\n";
    }
    // Fireball: grows fast, then shrinks and darkens.
    const double grow = t < 0.35 ? t / 0.35 : 1 - (t - 0.35) / 0.65 * 0.55;
    // The radius climbs from 30 to 92 at t = 0.35 and then falls back towards 58. Frame 4 of 12
    // has about 82 and frame 5 about 91.
    const double radius = 30 + 62 * grow;
    const double fireFade = t < 0.55 ? 1 : std::max(0.0, 1 - (t - 0.55) / 0.45);
    if (fireFade > 0) {
        // Alternating long and short points give the ball a puffy, scalloped edge.
        std::vector<Point> outline;
        // Each pass takes two draws whatever the time is, so a given lobe keeps its angle and
        // relative length from frame to frame. The step of 20 degrees is far larger than the
        // jitter, which keeps the points in order.
        for (int i = 0; i < 18; ++i) {
            const double a = 2 * kPi * i / 18 + rng.range(-0.05, 0.05);
            const double r = radius * (i % 2 == 0 ? rng.range(1.0, 1.1) : rng.range(0.8, 0.88));
            outline.push_back({c + std::cos(a) * r, c + std::sin(a) * r});
        }
        s << "<path d='" << smoothPath(outline) << "' fill='url(#fire)' stroke='" << kInk
          << "' stroke-width='5' stroke-linejoin='round' opacity='" << num(fireFade) << "'/>\n";
        // A generator of its own keeps the bright core's shape independent of how many draws the
        // outline takes.
        Random inner(11);
        s << "<path d='" << smoothPath(blob(inner, c, c + 4, radius * 0.55, 9, 0.8, 1.1))
          << "' fill='#fff3a8' opacity='" << num(fireFade * (1 - 0.6 * t)) << "'/>\n";
    }
    // Sparks and debris fly outward early on.
    if (t < 0.7) {
        Random sparks(23);
        s << "<g stroke='#ffcf33' stroke-width='5' stroke-linecap='round' opacity='"
          << num(1 - t / 0.7) << "'>";
        for (int i = 0; i < 10; ++i) {
            // Angle first, then length below: two draws per spark in every frame, so each spark
            // keeps its direction while it flies outwards.
            const double a = sparks.range(0, 2 * kPi);
            // The inner end follows the edge of the fireball and moves away from it over time.
            const double d0 = radius * 0.9 + 60 * t, d1 = d0 + 14 + 16 * sparks.next();
            // The outer end stops at 124, which leaves room for half of the 5 wide stroke inside
            // the 128 units. The inner end stays below about 109, so the cap shortens a spark but
            // cannot turn it round.
            s << "<line x1='" << num(c + std::cos(a) * d0) << "' y1='" << num(c + std::sin(a) * d0)
              << "' x2='" << num(c + std::cos(a) * std::min(d1, 124.0)) << "' y2='"
              << num(c + std::sin(a) * std::min(d1, 124.0)) << "'/>";
        }
        s << "</g>\n";
    }
    // A white flash ring in the first frames.
    if (t < 0.2) {
        // With 12 frames only the first two fall before t = 0.2. The width shrinks from 10 towards
        // 2 over that time, so it stays positive while the ring is drawn.
        s << "<circle cx='" << num(c) << "' cy='" << num(c) << "' r='" << num(radius + 10 + 60 * t)
          << "' fill='none' stroke='#ffffff' stroke-width='" << num(10 - 40 * t) << "' opacity='"
          << num(1 - t / 0.2) << "'/>\n";
    }
    s << "</svg>\n";
    return s.str();
}

std::string fizzleFrame(int frame, int count) {
    // Frame times are taken at the middle of each frame, as in the explosion: with 10 frames they
    // run from 0.05 to 0.95.
    const double t = (frame - 0.5) / count;
    const double c = 80;
    std::ostringstream s;
    s << header(160, 160);
    // A grey puff that swells and thins out, a few dying sparks, and a wisp rising.
    const double fade = t < 0.5 ? 1 : 1 - (t - 0.5) / 0.5;
    Random rng(5);
    s << "<g fill='#8d9094' stroke='" << kInk << "' stroke-width='4' opacity='" << num(0.95 * fade)
      << "'>";
    for (int i = 0; i < 6; ++i) {
        const double a = 2 * kPi * i / 6 + rng.range(-0.2, 0.2);
        // Distance grows from 14 to 40 and radius from 15 to 27. With the upward drift of 10 and
        // half the stroke, the top puff stays within 79 of the 80 units above the centre.
        const double d = 14 + 26 * t;
        s << "<circle cx='" << num(c + std::cos(a) * d) << "' cy='"
          << num(c + std::sin(a) * d - 10 * t) << "' r='" << num(15 + 12 * t) << "'/>";
    }
    s << "</g>\n<g fill='#c3c6ca' opacity='" << num(0.9 * fade) << "'>";
    // Three lighter circles without an outline lie over the puff as highlights. They take no
    // random draws, so they do not affect any other shape.
    for (int i = 0; i < 3; ++i) {
        const double a = 2 * kPi * i / 3 + 0.5;
        s << "<circle cx='" << num(c + std::cos(a) * 10 * (1 + t)) << "' cy='"
          << num(c + std::sin(a) * 10 * (1 + t) - 10 * t) << "' r='" << num(9 + 6 * t) << "'/>";
    }
    s << "</g>\n";
    if (t < 0.6) {
        Random sparks(9);
        s << "<g stroke='#ffb22e' stroke-width='4' stroke-linecap='round' opacity='"
          << num(1 - t / 0.6) << "'>";
        for (int i = 0; i < 6; ++i) {
            // Only the angle is random here, since all sparks share one length, and the fixed seed
            // keeps each on its line as it moves away from the centre.
            const double a = sparks.range(0, 2 * kPi);
            const double d0 = 26 + 40 * t, d1 = d0 + 8;
            s << "<line x1='" << num(c + std::cos(a) * d0) << "' y1='" << num(c + std::sin(a) * d0)
              << "' x2='" << num(c + std::cos(a) * d1) << "' y2='" << num(c + std::sin(a) * d1)
              << "'/>";
        }
        s << "</g>\n";
    }
    // The wisp rises less than its own height so that its tip never leaves the canvas.
    s << "<path d='M" << num(c) << "," << num(c - 16 - 14 * t) << " q8,-12 0,-22 q-8,-10 2,-20'"
      << " fill='none' stroke='#d9dbde' stroke-width='5' stroke-linecap='round' opacity='"
      << num(0.8 * fade) << "'/>\n</svg>\n";
    return s.str();
}

std::string plasmaFrame(int frame, int count) {
    // With 8 frames this runs from 0 to 7/8. Unlike the two one-shot effects, it begins at the
    // start of a frame rather than in its middle.
    const double phase = (frame - 1) / static_cast<double>(count);  // loops: no frame repeats 0
    const double c = 128;
    std::ostringstream s;
    s << header(256, 256)
      << "<defs><radialGradient id='core'><stop offset='0' stop-color='#ffffff'/>"
         "<stop offset='0.3' stop-color='#c9ffff'/><stop offset='0.65' stop-color='#1fe3ff' "
         "stop-opacity='0.85'/><stop offset='1' stop-color='#0077cc' stop-opacity='0'/>"
         "</radialGradient></defs>\n"
      << "<circle cx='128' cy='128' r='120' fill='url(#core)'/>\n";
    // Two rings turning in opposite directions; one turn of the dashes per loop.
    s << "<circle cx='128' cy='128' r='86' fill='none' stroke='#0a4f7a' stroke-width='10' "
         "stroke-dasharray='40 14' transform='rotate("
      << num(phase * 54) << " 128 128)'/>\n"
      << "<circle cx='128' cy='128' r='86' fill='none' stroke='#7ff6ff' stroke-width='5' "
         "stroke-dasharray='40 14' transform='rotate("
      << num(phase * 54) << " 128 128)'/>\n"
      << "<circle cx='128' cy='128' r='60' fill='none' stroke='#e8ffff' stroke-width='4' "
         "stroke-dasharray='18 10' transform='rotate("
      << num(-phase * 28) << " 128 128)'/>\n";
    // Jagged arcs from the core to the rim, new each frame like real sparks.
    Random rng(31 + frame);
    for (int arc = 0; arc < 4; ++arc) {
        // The arcs start a quarter turn apart and advance by a quarter turn over the loop, so each
        // one arrives roughly where its neighbour began.
        const double a0 = 2 * kPi * (arc / 4.0 + phase / 4) + rng.range(-0.3, 0.3);
        std::string d = "M128,128";
        // Six steps of 18 units, each nudged in and out and sideways, make the zigzag. The last
        // point lies at most 112 from the centre, within the glow's radius of 120.
        for (int k = 1; k <= 6; ++k) {
            const double r = 18.0 * k + rng.range(-4, 4);
            const double a = a0 + rng.range(-0.25, 0.25);
            d += " L" + num(c + std::cos(a) * r) + "," + num(c + std::sin(a) * r);
        }
        // The same path twice: the wide dark stroke forms an edge around the narrow white one on
        // top of it.
        s << "<path d='" << d
          << "' fill='none' stroke='#0a4f7a' stroke-width='7' "
             "stroke-linejoin='round' stroke-linecap='round'/>\n"
          << "<path d='" << d
          << "' fill='none' stroke='#ffffff' stroke-width='3' "
             "stroke-linejoin='round' stroke-linecap='round'/>\n";
    }
    // Drawn last to cover the spot where the four arcs meet.
    s << "<circle cx='128' cy='128' r='22' fill='#ffffff'/>\n</svg>\n";
    return s.str();
}

// ---- weapon cards and silhouettes --------------------------------------------------------

// The hand-drawn weapon's inner markup (everything inside its <svg> element) and, when asked
// for, its viewBox (some weapons widen it to keep their tips off the canvas edge).
bool readInner(const std::string& folder, const std::string& name, std::string& inner,
               std::string* viewBox = nullptr) {
    // Opened in binary so that line endings pass through unchanged and the result has the same
    // bytes on every platform.
    std::ifstream in(folder + "/" + name + ".svg", std::ios::binary);
    if (!in) {
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Skips whatever stands before the root element, such as an XML declaration. The content
    // begins after the first '>' that follows and ends at the last closing tag, so nested svg
    // elements stay part of it.
    const size_t open = text.find("<svg");
    const size_t start = open == std::string::npos ? open : text.find('>', open);
    const size_t end = text.rfind("</svg>");
    // A missing start or end tag counts as a failure, and inner keeps its old value.
    if (start == std::string::npos || end == std::string::npos || end < start) {
        return false;
    }
    inner = text.substr(start + 1, end - start - 1);
    if (viewBox != nullptr) {
        // Only the opening tag is searched, so a viewBox on an element inside the drawing cannot
        // be picked up by mistake.
        const std::string tag = text.substr(open, start - open);
        const size_t at = tag.find("viewBox=");
        // The value may stand in single or double quotes. This takes whichever character follows
        // the eight of "viewBox=", and the search for its partner starts one further on. Without a
        // complete attribute the plain canvas of 95 by 200 is used.
        const char quote = at == std::string::npos ? '\0' : tag[at + 8];
        const size_t close = at == std::string::npos ? at : tag.find(quote, at + 9);
        *viewBox = close == std::string::npos ? "0 0 95 200" : tag.substr(at + 9, close - at - 9);
    }
    return true;
}

// The weapon's shape in one dark tone. The filter region is the whole canvas in user units: a
// region relative to the bounding box would leave out the outline strokes and cut the shape.
std::string silhouette(const std::string& inner, const std::string& viewBox) {
    // In the colour matrix the red, green and blue rows ignore the source and give constants,
    // while the alpha row keeps 0.9 of the source alpha: every colour becomes the same dark tone
    // and the shape survives. The sRGB setting stops the constants from being read as linear
    // light, the SVG default, which would look brighter. The viewBox is passed on so that a
    // widened drawing is not cropped.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='95' height='200' viewBox='" + viewBox +
           "'>\n<defs><filter id='shadow' filterUnits='userSpaceOnUse' x='-50' y='-50' "
           "width='195' height='300' color-interpolation-filters='sRGB'>"
           "<feColorMatrix type='matrix' values='0 0 0 0 0.13  0 0 0 0 0.12  0 0 0 0 0.16  "
           "0 0 0 0.9 0'/></filter></defs>\n<g filter='url(#shadow)'>" +
           inner + "</g>\n</svg>\n";
}

// The look of a card: gradient colours from top to bottom, and the number of stars in the top
// strip. The pointers refer to string literals, so nothing has to be freed.
struct Rarity {
    const char* light;
    const char* dark;
    int stars;
};

std::string card(const std::string& inner, const Rarity& rarity) {
    std::ostringstream s;
    // The weapon's markup is pasted into this same document, so the gradient ids here must differ
    // from those in the hand-drawn files. The longer names lower that risk.
    s << header(260, 360) << "<defs><linearGradient id='cardBack' x1='0' y1='0' x2='0' y2='1'>"
      << "<stop offset='0' stop-color='" << rarity.light << "'/><stop offset='1' stop-color='"
      << rarity.dark << "'/></linearGradient>"
      << "<radialGradient id='cardGlow'><stop offset='0' stop-color='#fff6c8' "
         "stop-opacity='0.9'/><stop offset='1' stop-color='#fff6c8' stop-opacity='0'/>"
         "</radialGradient></defs>\n"
      << "<rect x='4' y='4' width='252' height='352' rx='22' fill='url(#cardBack)' stroke='" << kInk
      << "' stroke-width='6'/>\n"
      << "<rect x='18' y='46' width='224' height='296' rx='14' fill='#3a2414' stroke='" << kInk
      << "' stroke-width='4'/>\n"
      << "<ellipse cx='130' cy='192' rx='100' ry='130' fill='url(#cardGlow)'/>\n";
    for (int i = 0; i < rarity.stars; ++i) {
        // Centres the row on 130 with 30 units between stars: four stars land at 85, 115, 145 and
        // 175, three at 100, 130 and 160. Dividing by 2.0 keeps the half steps that an even number
        // needs.
        const double x = 130 + (i - (rarity.stars - 1) / 2.0) * 30;
        s << "<polygon points='" << star(x, 25, 12, 5, 5, 0) << "' fill='#ffe14d' stroke='" << kInk
          << "' stroke-width='2.5' stroke-linejoin='round'/>\n";
    }
    // Scaled by 1.3, the 95 by 200 drawing measures 123.5 by 260 and fills y from 56 to 316,
    // inside the panel that spans 46 to 342. A widened viewBox is not applied here, so parts
    // beyond the plain canvas just reach further into the card.
    s << "<g transform='translate(70 56) scale(1.3)'>" << inner << "</g>\n</svg>\n";
    return s.str();
}

// Built entirely from shapes given here, so it needs no file from the drawing folder. Frame and
// panel repeat the measurements of the other cards to make them match in a row.
std::string waveZCard() {
    std::ostringstream s;
    s << header(260, 360)
      << "<defs><linearGradient id='zBack' x1='0' y1='0' x2='0' y2='1'><stop offset='0' "
         "stop-color='#5a0d10'/><stop offset='1' stop-color='#16080a'/></linearGradient></defs>\n"
      << "<rect x='4' y='4' width='252' height='352' rx='22' fill='url(#zBack)' stroke='" << kInk
      << "' stroke-width='6'/>\n"
      << "<rect x='18' y='46' width='224' height='296' rx='14' fill='#2a1a14' stroke='" << kInk
      << "' stroke-width='4'/>\n"
      << "<g fill='#6c8f3a' stroke='" << kInk << "' stroke-width='4' stroke-linejoin='round'>"
      << "<path d='M40,342 L52,268 Q50,250 60,246 L64,226 Q70,218 76,228 L78,246 L84,214 "
         "Q90,206 96,216 L94,250 L104,226 Q112,220 114,232 L104,272 L112,342 Z'/>"
      << "<path d='M150,342 L160,280 Q158,262 168,258 L172,240 Q178,232 184,242 L186,258 "
         "L194,232 Q200,226 204,236 L200,266 L210,250 Q218,246 218,258 L208,290 L214,342 Z'/>"
      << "</g>\n"
      << "<path d='M62,74 L200,74 L200,106 L112,214 L204,214 L204,250 L56,250 L56,218 L142,110 "
         "L62,110 Z' fill='#e2231a' stroke='"
      << kInk << "' stroke-width='7' stroke-linejoin='round'/>\n"
      << "<path d='M70,82 L190,82 L190,90 L76,90 Z' fill='#ff8a7a'/>\n";
    for (int i = 0; i < 5; ++i) {
        // These are the positions that card() gives five stars, 70 to 190 in steps of 30.
        s << "<polygon points='" << star(70 + i * 30, 25, 12, 5, 5, 0)
          << "' fill='#8c8c8c' stroke='" << kInk << "' stroke-width='2.5'/>\n";
    }
    s << "</svg>\n";
    return s.str();
}

// A text shorter than the prefix compares as different, so no length check is needed first.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The text must already be known to start with the prefix. Anything but plain digits after it,
// including nothing at all or a minus sign, gives -1, which fails the callers' test for at least
// 1.
int trailingNumber(const std::string& text, const std::string& prefix) {
    const std::string rest = text.substr(prefix.size());
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) {
        return -1;
    }
    return std::stoi(rest);
}

// Returns false when the name is not one of the generated families.
bool draw(const std::string& name, const std::string& svgFolder, std::string& out) {
    // Set inside the conditions below. The prefix test stands first in each, because
    // trailingNumber may only run after it succeeds; a failed match moves on to the next family.
    // When the result is false, out is left untouched.
    int n = -1;
    // The prefix has three o's, and requested names must be spelled the same way to match.
    if (startsWith(name, "blooodSplat") && (n = trailingNumber(name, "blooodSplat")) >= 1) {
        out = splat(n);
    } else if (name.size() == 7 && startsWith(name, "trail6") && name[6] >= 'a' && name[6] <= 'f') {
        out = iceBit(name[6]);
    } else if (name.size() == 8 && startsWith(name, "trail10") && name[7] >= 'a' &&
               name[7] <= 'c') {
        out = lifeBit(name[7]);
    } else if (startsWith(name, "weaponMatrix") &&
               (n = trailingNumber(name, "weaponMatrix")) >= 1 && n <= 21) {
        // The limit of 21 is the size of the glyph table, so each accepted name has a glyph of its
        // own and the wrap in codeGlyph is not reached.
        out = codeGlyph(n);
    } else if (startsWith(name, "explosion") && (n = trailingNumber(name, "explosion")) >= 1) {
        // The second argument is the length of the whole animation, which sets each frame's time.
        // It has to change together with the number of frames requested, or the effect ends too
        // early or is cut off.
        out = explosionFrame(n, 12);
    } else if (startsWith(name, "fizzle") && (n = trailingNumber(name, "fizzle")) >= 1) {
        out = fizzleFrame(n, 10);
    } else if (startsWith(name, "plasmaDisc") && (n = trailingNumber(name, "plasmaDisc")) >= 1) {
        out = plasmaFrame(n, 8);
    } else if (startsWith(name, "swordBack") && (n = trailingNumber(name, "swordBack")) >= 1) {
        std::string inner, viewBox;
        // The silhouette is derived from the drawing with the same number: swordBack3 reads
        // sword3.svg. If that cannot be read, the request fails just like an unknown name.
        if (!readInner(svgFolder, "sword" + std::to_string(n), inner, &viewBox)) {
            return false;
        }
        out = silhouette(inner, viewBox);
    } else if (name == "shopItemWaveZ") {
        out = waveZCard();
    } else if (startsWith(name, "shopItemSword") &&
               (n = trailingNumber(name, "shopItemSword")) >= 2 && n <= 10) {
        // Card colours follow the weapon's rarity: uncommon green, rare blue, unique violet,
        // legendary orange, exotic magenta.
        static const Rarity uncommon{"#7fd04a", "#2f6b1c", 2}, rare{"#4aa8f0", "#1a3f8a", 3},
            unique{"#b57bff", "#4b1f8c", 3}, legendary{"#ffb433", "#a04a0c", 4},
            exotic{"#ff5ad2", "#7a0f5c", 5};
        // Indexed directly by the picture number. The first two entries are null and the condition
        // above starts at 2, so they are not dereferenced. Picture 4, for example, gets the violet
        // card with three stars. Raising the upper limit of 10 needs a new entry here too.
        static const Rarity* const byPicture[11] = {nullptr, nullptr,    &uncommon, &uncommon,
                                                    &unique, &legendary, &rare,     &rare,
                                                    &unique, &legendary, &exotic};
        std::string inner;
        if (!readInner(svgFolder, "sword" + std::to_string(n), inner)) {
            return false;
        }
        out = card(inner, *byPicture[n]);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Exit codes: 2 for a wrong number of arguments, 1 when no picture could be made or written, and 0
// when the file is written or already up to date.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: artgen <picture name> <out.svg> <hand-drawn svg folder>\n");
        return 2;
    }
    // The whole picture is built in memory before the output file is touched, so a failed recipe
    // leaves an existing file as it was.
    std::string svg;
    if (!draw(argv[1], argv[3], svg)) {
        std::fprintf(stderr, "artgen: no recipe for %s\n", argv[1]);
        return 1;
    }
    // Rewrite only on change so that the rasterising step after it stays up to date.
    {
        // The enclosing block closes this stream before the same path is opened for writing. A
        // file that does not exist yet fails to open and goes straight on to being written.
        std::ifstream old(argv[2], std::ios::binary);
        if (old) {
            const std::string text((std::istreambuf_iterator<char>(old)),
                                   std::istreambuf_iterator<char>());
            // Returns without opening the file for writing, since that alone would empty it and
            // change its modification time.
            if (text == svg) {
                return 0;
            }
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << svg;
    // If the file could not be opened, the write above fails as well, and both cases end up here
    // as exit code 1.
    return out.good() ? 0 : 1;
}
