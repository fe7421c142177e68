/*
 * Moves a field of sprites under gravity and draws the picture they share. The constructor and
 * step() take their random numbers from one xorshift state, so the number and order of draws
 * decide every later frame. A tinted field makes three more draws per bunny, so its motion differs
 * from that of an untinted one.
 */
#include "BunnyField.h"

#include <algorithm>
#include <cmath>

BunnyField::BunnyField(int count, bool tinted) : bunnies_(static_cast<std::size_t>(count)) {
    for (Bunny& b : bunnies_) {
        b.x = unit() * (WIDTH - SIZE);
        b.y = unit() * (HEIGHT - SIZE);
        b.vx = unit() * 10.0f - 5.0f;
        b.vy = unit() * 10.0f - 5.0f;
        b.r = tinted ? static_cast<uint8_t>(64 + next() % 192) : 255;
        b.g = tinted ? static_cast<uint8_t>(64 + next() % 192) : 255;
        b.b = tinted ? static_cast<uint8_t>(64 + next() % 192) : 255;
    }
}

uint32_t BunnyField::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

float BunnyField::unit() {
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and never rounds up to 1.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

void BunnyField::step() {
    const float maxX = WIDTH - SIZE;
    const float maxY = HEIGHT - SIZE;
    for (Bunny& b : bunnies_) {
        b.x += b.vx;
        b.y += b.vy;
        // Added after the move, so gravity first shows in the next frame's position.
        b.vy += 0.5f;
        if (b.x > maxX) {
            b.vx = -b.vx;
            b.x = maxX;
        } else if (b.x < 0.0f) {
            b.vx = -b.vx;
            b.x = 0.0f;
        }
        if (b.y > maxY) {
            // The floor gives back 85% of the speed: 10 down becomes 8.5 up.
            b.vy *= -0.85f;
            b.y = maxY;
            // A random kick off the floor now and then keeps the field lively.
            if (unit() > 0.5f) {
                b.vy -= 3.0f + unit() * 4.0f;
            }
        } else if (b.y < 0.0f) {
            b.vy = 0.0f;
            b.y = 0.0f;
        }
    }
}

std::vector<uint8_t> BunnyField::makeDisc() {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(SIZE) * SIZE * 4);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - SIZE / 2.0f;
            const float dy = static_cast<float>(y) + 0.5f - SIZE / 2.0f;
            // One pixel of soft edge; lit from the top-left.
            const float alpha = std::clamp(SIZE / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // For 32 pixels dx + dy runs from -31 to 31, which gives shades from 254 down to 200.
            const auto shade = static_cast<uint8_t>(
                200 + static_cast<int>(55.0f * (1.0f - (dx + dy + SIZE) / (2.0f * SIZE))));
            uint8_t* p = &rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4];
            p[0] = shade;
            p[1] = shade;
            p[2] = shade;
            p[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
        }
    }
    return rgba;
}
