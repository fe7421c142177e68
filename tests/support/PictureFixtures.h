#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace morvek_test {

// RGBA of one pixel (x from the left, y from the top) for generated fixtures.
struct Rgba {
    uint8_t r, g, b, a;
};
using PixelFn = std::function<Rgba(int x, int y)>;

// Writes a generated PNG (or JPEG) to a full path through the engine's image writer. false on
// failure.
bool writePng(const std::string& fullPath, int width, int height, const PixelFn& pixel);
bool writeJpeg(const std::string& fullPath, int width, int height, const PixelFn& pixel);
// The bytes of a generated PNG, or of a JPEG (quality 90).
std::string pngBytes(int width, int height, const PixelFn& pixel);
std::string jpegBytes(int width, int height, const PixelFn& pixel);

// A picture made of four coloured quadrants (red top-left, green top-right, blue bottom-left,
// white bottom-right), handy to see which part of a texture a quad shows.
Rgba quadrants(int x, int y, int width, int height);

// Forgets the engine's file, texture, frame and font caches and the asset warnings already
// given, so tests stay independent.
void resetPictureCaches();

// A TrueType font shipped by the system's font packages (DejaVu Sans), or "" when absent.
std::string systemTestFont();

}  // namespace morvek_test
