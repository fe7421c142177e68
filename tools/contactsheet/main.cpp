// contactsheet: writes a labelled grid of pictures as SVG for review.
//   contactsheet <out.svg> <title> <picture>...
// Pictures are embedded as data URIs (the rasteriser reads no files outside the SVG's folder),
// scaled down to fit their cell, never up, over a checkerboard so that white and
// transparent parts stay visible.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each cell is 200 wide around a picture box of 184, which leaves 8 on either side. Of its height
// of 196, the box takes 160 and the rest holds the caption and the gaps, so a larger box needs a
// larger cell too.
constexpr int kColumns = 10;
constexpr int kCellW = 200;
constexpr int kCellH = 196;
constexpr int kPictureW = 184;
constexpr int kPictureH = 160;
constexpr int kHeader = 56;

// Packs three bytes into 24 bits and emits them as four 6-bit table indexes. Adding 2 to i, rather
// than subtracting from size(), keeps the unsigned comparison from wrapping on input shorter than
// two bytes.
std::string base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The cast to unsigned char stops bytes from 0x80 up being sign-extended, which would set
        // the bits of their neighbours.
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += table[(v >> 6) & 63];
        out += table[v & 63];
    }
    // One or two leftover bytes are padded with zero bits and the missing characters become '='.
    // The single byte 'M' (77) gives indexes 19 and 16, hence "TQ==".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) {
            v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        }
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Apostrophes pass through unchanged, so the result suits element text, where main puts it, but
// not the single-quoted attributes used in this SVG.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: contactsheet <out.svg> <title> <picture>...\n");
        return 2;
    }
    const fs::path outPath = fs::absolute(argv[1]);
    const int count = argc - 3;
    // Rounds up so that a partly filled last row still gets its height: 23 pictures give (23 + 9)
    // / 10 = 3 rows and a height of 56 + 3 * 196 + 16 = 660.
    const int rows = (count + kColumns - 1) / kColumns;
    const int width = kColumns * kCellW + 16;
    const int height = kHeader + rows * kCellH + 16;

    std::ofstream out(outPath, std::ios::binary);
    out << "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
        << "width='" << width << "' height='" << height << "'>\n"
        << "<defs><pattern id='checker' width='16' height='16' patternUnits='userSpaceOnUse'>"
        << "<rect width='16' height='16' fill='#b8bcc4'/><rect width='8' height='8' "
           "fill='#9ea3ad'/><rect x='8' y='8' width='8' height='8' fill='#9ea3ad'/></pattern>"
           "</defs>\n"
        << "<rect width='100%' height='100%' fill='#2b2d33'/>\n"
        << "<text x='16' y='38' font-family='DejaVu Sans, sans-serif' font-size='26' "
           "font-weight='bold' fill='#ffffff'>"
        << escapeXml(argv[2]) << " (" << count << " pictures)</text>\n";
    for (int i = 0; i < count; ++i) {
        const fs::path picture = fs::absolute(argv[i + 3]);
        int w = 0, h = 0, n = 0;
        // Only the size is needed here, and stbi_info gets it without decoding the pixels. The
        // file's own bytes are embedded further down.
        if (stbi_info(picture.string().c_str(), &w, &h, &n) == 0) {
            std::fprintf(stderr, "contactsheet: cannot read %s\n", picture.string().c_str());
            return 1;
        }
        // Cells fill left to right, then down. Picture 23 lands in column 3, row 2, at cx = 608
        // and cy = 448.
        const int cx = 8 + (i % kColumns) * kCellW;
        const int cy = kHeader + (i / kColumns) * kCellH;
        // The tighter side decides the scale, and the 1.0 keeps small pictures at their own size.
        // A 368x160 picture gets min(1, 0.5, 1) = 0.5 and is drawn 184x80.
        const double scale =
            std::min({1.0, static_cast<double>(kPictureW) / w, static_cast<double>(kPictureH) / h});
        const double dw = w * scale, dh = h * scale;
        // Half of the unused space goes on each side to centre the picture, so the 184x80 example
        // moves down by 40 within its box.
        const double dx = cx + 8 + (kPictureW - dw) / 2, dy = cy + 4 + (kPictureH - dh) / 2;
        std::ifstream in(picture, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const bool jpeg = picture.extension() == ".jpg";
        const std::string href =
            std::string("data:image/") + (jpeg ? "jpeg" : "png") + ";base64," + base64(bytes);
        // SVG paints in document order, so the checkerboard must come before the image to lie
        // beneath it. It reaches 4 beyond the picture box on every side.
        out << "<rect x='" << cx + 4 << "' y='" << cy << "' width='" << kCellW - 8 << "' height='"
            << kPictureH + 8 << "' fill='url(#checker)'/>\n"
            << "<image x='" << dx << "' y='" << dy << "' width='" << dw << "' height='" << dh
            << "' preserveAspectRatio='none' xlink:href='" << href << "'/>\n"
            << "<text x='" << cx + kCellW / 2 << "' y='" << cy + kPictureH + 26
            << "' text-anchor='middle' font-family='DejaVu Sans, sans-serif' font-size='11' "
               "fill='#f0f0f0'>"
            << escapeXml(picture.filename().string()) << " " << w << "x" << h << "</text>\n";
    }
    out << "</svg>\n";
    // A stream keeps its failure state, so this one check also catches a failed open or an earlier
    // failed write.
    return out.good() ? 0 : 1;
}
