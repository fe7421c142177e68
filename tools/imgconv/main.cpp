// imgconv: small picture conversions the vector rasteriser cannot do itself.
//   imgconv jpeg <in.png> <out.jpg> [quality]   opaque RGB JPEG (alpha composited over black)
//   imgconv blank <out.png>                     one fully transparent pixel
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Asking stb for four channels gives every input the same layout. Pictures without alpha come back
// with 255 there and keep their colours.
int toJpeg(const char* in, const char* out, int quality) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(in, &w, &h, &n, 4);
    if (rgba == nullptr) {
        std::fprintf(stderr, "imgconv: cannot read %s: %s\n", in, stbi_failure_reason());
        return 1;
    }
    // Widening w first makes the whole product size_t, so a large picture does not overflow int.
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
    for (size_t i = 0, count = static_cast<size_t>(w) * h; i < count; ++i) {
        const unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c) {
            // Multiplying before dividing keeps the precision: 200 at alpha 128 becomes 25600 /
            // 255 = 100, and alpha 255 leaves the value as it was.
            rgb[i * 3 + c] = static_cast<unsigned char>(rgba[i * 4 + c] * a / 255);
        }
    }
    stbi_image_free(rgba);
    if (stbi_write_jpg(out, w, h, 3, rgb.data(), quality) == 0) {
        std::fprintf(stderr, "imgconv: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

int blank(const char* out) {
    const unsigned char pixel[4] = {0, 0, 0, 0};
    // The last argument is the row stride in bytes, here one pixel of four channels.
    if (stbi_write_png(out, 1, 1, 4, pixel, 4) == 0) {
        std::fprintf(stderr, "imgconv: cannot write %s\n", out);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "jpeg") == 0) {
        // atoi returns 0 for text that is not a number, so such input falls back to 88 as well.
        // Values out of range are replaced, not clamped: 150 also gives 88.
        const int quality = argc >= 5 ? std::atoi(argv[4]) : 88;
        return toJpeg(argv[2], argv[3], quality < 1 || quality > 100 ? 88 : quality);
    }
    if (argc == 3 && std::strcmp(argv[1], "blank") == 0) {
        return blank(argv[2]);
    }
    std::fprintf(stderr, "usage: imgconv jpeg <in.png> <out.jpg> [quality] | blank <out.png>\n");
    return 2;
}
