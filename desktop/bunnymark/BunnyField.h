#pragma once

#include <cstdint>
#include <vector>

// The bunnymark's motion: N sprites of 32 × 32 pixels bouncing in a 1280 × 720 frame under a
// fixed per-frame step, from a fixed xorshift seed, so that every program given the same N does
// the same work. Positions are pixels of the sprite's top-left corner, y down.
class BunnyField {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 720;
    static constexpr int SIZE = 32;

    struct Bunny {
        float x, y, vx, vy;
        uint8_t r, g, b;
    };

    // `tinted`: each bunny gets its own colour; otherwise all are white.
    BunnyField(int count, bool tinted);

    void step();
    const std::vector<Bunny>& getBunnies() const { return bunnies_; }

    // The 32 × 32 bunny: a lit, anti-aliased white disc, RGBA rows from the top, straight alpha.
    static std::vector<uint8_t> makeDisc();

private:
    uint32_t next();
    float unit();

    uint32_t state_ = 0x12345678u;
    std::vector<Bunny> bunnies_;
};
