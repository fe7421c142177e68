// sheetpack: packs PNG frames into one sheet (shelf packing, tallest first) and writes the
// JSON-hash definition the engine's sprite-frame cache reads. Frames keep their full size
// (not trimmed, not rotated) so that anchors and collision sizes match the single pictures.
//   sheetpack <out.png> <out.json> <image name> <max side> <frame.png>...
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr int kPadding = 2;  // transparent gap so filtering never bleeds between frames

struct Frame {
    std::string name;
    int w = 0;
    int h = 0;
    int x = 0;
    int y = 0;
    std::vector<unsigned char> pixels;
};

// Places the frames on shelves for a sheet of the given width; returns the height used.
int placeOnShelves(std::vector<Frame*>& order, int width) {
    int x = kPadding, y = kPadding, shelf = 0;
    for (Frame* f : order) {
        if (x + f->w + kPadding > width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        if (f->w + 2 * kPadding > width) {
            return -1;
        }
        f->x = x;
        f->y = y;
        x += f->w + kPadding;
        shelf = std::max(shelf, f->h);
    }
    return y + shelf + kPadding;
}

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) {
        p <<= 1;
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(
            stderr,
            "usage: sheetpack <out.png> <out.json> <image name> <max side> <frame.png>...\n");
        return 2;
    }
    const std::string outPng = argv[1], outJson = argv[2], imageName = argv[3];
    const int maxSide = std::atoi(argv[4]);
    std::vector<Frame> frames;
    for (int i = 5; i < argc; ++i) {
        Frame f;
        f.name = std::filesystem::path(argv[i]).filename().string();
        int n = 0;
        unsigned char* data = stbi_load(argv[i], &f.w, &f.h, &n, 4);
        if (data == nullptr) {
            std::fprintf(stderr, "sheetpack: cannot read %s: %s\n", argv[i], stbi_failure_reason());
            return 1;
        }
        f.pixels.assign(data, data + static_cast<size_t>(f.w) * f.h * 4);
        stbi_image_free(data);
        frames.push_back(std::move(f));
    }
    std::vector<Frame*> order;
    for (Frame& f : frames) {
        order.push_back(&f);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Frame* a, const Frame* b) { return a->h > b->h; });

    // Try power-of-two widths and keep the smallest power-of-two area that fits.
    int bestW = 0, bestH = 0;
    for (int w = 64; w <= maxSide; w <<= 1) {
        const int used = placeOnShelves(order, w);
        if (used < 0) {
            continue;
        }
        const int h = nextPowerOfTwo(used);
        if (h > maxSide) {
            continue;
        }
        const long area = static_cast<long>(w) * h, bestArea = static_cast<long>(bestW) * bestH;
        // Smallest area first, then the squarest (some devices limit the longer side).
        if (bestW == 0 || area < bestArea ||
            (area == bestArea && std::max(w, h) < std::max(bestW, bestH))) {
            bestW = w;
            bestH = h;
        }
    }
    if (bestW == 0) {
        std::fprintf(stderr, "sheetpack: frames do not fit in %d x %d for %s\n", maxSide, maxSide,
                     outPng.c_str());
        return 1;
    }
    placeOnShelves(order, bestW);

    std::vector<unsigned char> sheet(static_cast<size_t>(bestW) * bestH * 4, 0);
    nlohmann::ordered_json json;
    json["frames"] = nlohmann::ordered_json::object();
    for (const Frame& f : frames) {
        for (int row = 0; row < f.h; ++row) {
            std::copy_n(&f.pixels[static_cast<size_t>(row) * f.w * 4], static_cast<size_t>(f.w) * 4,
                        &sheet[(static_cast<size_t>(f.y + row) * bestW + f.x) * 4]);
        }
        json["frames"][f.name] = {
            {"frame", {{"x", f.x}, {"y", f.y}, {"w", f.w}, {"h", f.h}}},
            {"rotated", false},
            {"trimmed", false},
            {"spriteSourceSize", {{"x", 0}, {"y", 0}, {"w", f.w}, {"h", f.h}}},
            {"sourceSize", {{"w", f.w}, {"h", f.h}}},
        };
    }
    json["meta"] = {{"image", imageName},
                    {"format", "RGBA8888"},
                    {"size", {{"w", bestW}, {"h", bestH}}},
                    {"scale", "1"}};
    if (stbi_write_png(outPng.c_str(), bestW, bestH, 4, sheet.data(), bestW * 4) == 0) {
        std::fprintf(stderr, "sheetpack: cannot write %s\n", outPng.c_str());
        return 1;
    }
    std::ofstream out(outJson, std::ios::binary);
    out << json.dump(1) << '\n';
    return out.good() ? 0 : 1;
}
