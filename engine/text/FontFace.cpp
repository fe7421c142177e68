/*
 * Opens a font from memory, proves that it can draw, and then turns code points into coverage
 * bitmaps, advances and kerning in pixels. The FreeType face has one current size shared by all
 * callers, so code that loads glyphs or reads scaled values goes through selectSize() first.
 * Glyphs pass from findOrRender(), which caches the fill and metrics, to stroke(), which
 * getGlyph() calls to add an outline to the cached entry in place. Failures come back as null,
 * zero or an empty bitmap, not as exceptions.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/text/FontCache.h"

namespace engine {

namespace {
// Sizes are kept in FreeType's 26.6 fixed point; sizes beyond this are refused.
constexpr long MAX_SIZE_26_6 = 2048L * 64L;
// An outline width of at most 255 fits the eight bits it gets in the glyph cache key.
constexpr int MAX_OUTLINE = 255;

// Converts pixels to 26.6 units, with 0 meaning refused: 12.5 gives 800. Writing the test as !(x >
// 0) also refuses NaN. A size that rounds to nothing, such as 0.007 (0.448 units), comes out as 0
// too.
long toFixed(float pixelSize) {
    if (!(pixelSize > 0.0f)) {
        return 0;
    }
    const long fixed = std::lround(static_cast<double>(pixelSize) * 64.0);
    return fixed > MAX_SIZE_26_6 ? 0 : fixed;
}

FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

// Renders a glyph image to an 8-bit bitmap; consumes `glyph`.
bool renderBitmap(FT_Glyph glyph, FontFace::Bitmap* out) {
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        // FreeType frees the source glyph only when the conversion succeeds, so on failure it is
        // still ours to free.
        FT_Done_Glyph(glyph);
        return false;
    }
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out->width = static_cast<int>(bitmap.width);
    out->height = static_cast<int>(bitmap.rows);
    out->left = bitmapGlyph->left;
    out->top = bitmapGlyph->top;
    // Zero-filled first, so a glyph without pixels, such as a space, gives a valid empty bitmap.
    out->coverage.assign(static_cast<std::size_t>(out->width) * out->height, 0);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.buffer != nullptr) {
        for (int row = 0; row < out->height; ++row) {
            // FreeType's rows are pitch bytes apart, which may be more than the width; the copy
            // packs them tightly, so row r of coverage starts at r * width.
            const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
            std::copy(src, src + out->width,
                      out->coverage.begin() + static_cast<std::ptrdiff_t>(row) * out->width);
        }
    }
    FT_Done_Glyph(glyph);
    return true;
}
}  // namespace

FontFace* FontFace::createWithFile(const std::string& fullPath, std::string* problem) {
    std::string ignored;
    std::string& why = problem != nullptr ? *problem : ignored;
    FontCache* cache = FontCache::getInstance();
    auto library = static_cast<FT_Library>(cache->getLibrary());
    if (library == nullptr) {
        why = "the font library did not start";
        return nullptr;
    }
    FontFace* face = new (std::nothrow) FontFace();
    if (face == nullptr) {
        why = "out of memory";
        return nullptr;
    }
    face->path_ = fullPath;
    FT_Face ftFace = nullptr;
    if (!FileUtils::getInstance()->getContents(fullPath, &face->data_) || face->data_.empty()) {
        why = "font cannot be read or is empty";
        delete face;
        return nullptr;
    }
    // FreeType does not copy the bytes, so data_ must stay unchanged for as long as the face is
    // open.
    if (FT_New_Memory_Face(library, face->data_.data(), static_cast<FT_Long>(face->data_.size()), 0,
                           &ftFace) != 0) {
        why = "not a font FreeType can open";
        delete face;
        return nullptr;
    }
    face->library_ = library;
    // Stored before the remaining checks, so that deleting the object on a later failure also
    // closes the FreeType face.
    face->face_ = ftFace;
    if (FT_Select_Charmap(ftFace, FT_ENCODING_UNICODE) != 0 || !FT_IS_SCALABLE(ftFace)) {
        why = "not a scalable Unicode font";
        delete face;
        return nullptr;
    }
    if (!face->rendersItsOwnGlyphs(why)) {
        delete face;
        return nullptr;
    }
    face->autorelease();
    return face;
}

// A file cut short still opens when its tables' directory is intact, and then every glyph fails
// and labels come out empty. A few glyphs spread over the file are rendered up front so such a
// face fails here, where the caller can fall back and say so.
bool FontFace::rendersItsOwnGlyphs(std::string& why) {
    static constexpr float PROBE_SIZE = 32.0f;
    static constexpr uint32_t PROBE_CHARACTERS[] = {'A', 'a', '0', 'W', 'g'};
    if (!selectSize(PROBE_SIZE)) {
        why = "damaged font: no size can be set";
        return false;
    }
    FT_Face face = asFace(face_);
    const auto draws = [face](FT_UInt index) {
        return FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0 &&
               FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    };
    // FreeType gives an empty glyph, without an error, for outlines that lie past the end of a
    // cut file: a letter must come out with ink.
    int letters = 0;
    for (const uint32_t c : PROBE_CHARACTERS) {
        const FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 means the font has no glyph for this character. That alone is no damage, so the
        // letter is skipped, and only a font lacking all five is refused.
        if (index == 0) {
            continue;
        }
        ++letters;
        if (!draws(index) || face->glyph->bitmap.width == 0 || face->glyph->bitmap.rows == 0) {
            why = std::string("damaged font: the letter '") + static_cast<char>(c) +
                  "' cannot be drawn";
            return false;
        }
    }
    if (letters == 0) {
        why = "font has none of the letters A, a, 0, W, g";
        return false;
    }
    // The last and middle glyphs catch a file cut past the outlines of the letters above.
    if (face->num_glyphs > 1) {
        // For 100 glyphs this tries 99 and 50. They need only render without an error; ink is not
        // required, since a blank glyph can be legitimate here.
        for (const FT_Long index : {face->num_glyphs - 1, face->num_glyphs / 2}) {
            if (!draws(static_cast<FT_UInt>(index))) {
                why = "damaged font: glyph " + std::to_string(index) + " cannot be drawn";
                return false;
            }
        }
    }
    return true;
}

FontFace::~FontFace() {
    if (face_ != nullptr) {
        // Runs in the destructor body, before the members go, because the face still refers to the
        // memory in data_.
        FT_Done_Face(asFace(face_));
    }
}

bool FontFace::selectSize(float pixelSize) {
    const long fixed = toFixed(pixelSize);
    if (fixed == 0) {
        return false;
    }
    // The current size is remembered in fixed point, so 24 and 24.004, both 1536, count as the
    // same size and skip the FreeType call.
    if (fixed == selectedSize_) {
        return true;
    }
    // At 72 dpi one point is one pixel, so the size passed is the pixel size. selectedSize_
    // changes only after success.
    if (FT_Set_Char_Size(asFace(face_), 0, fixed, 72, 72) != 0) {
        return false;
    }
    selectedSize_ = fixed;
    return true;
}

FontFace::Metrics FontFace::getMetrics(float pixelSize) {
    Metrics metrics;
    // A refused size returns metrics that are all zero.
    if (!selectSize(pixelSize)) {
        return metrics;
    }
    const FT_Size_Metrics& m = asFace(face_)->size->metrics;
    metrics.ascender = static_cast<float>(m.ascender) / 64.0f;
    // FreeType's descender is normally negative below the baseline; the sign is turned, so -448
    // becomes 7 pixels.
    metrics.descender = static_cast<float>(-m.descender) / 64.0f;
    metrics.lineHeight = static_cast<float>(m.height) / 64.0f;
    if (metrics.lineHeight <= 0.0f) {
        metrics.lineHeight = metrics.ascender + metrics.descender;
    }
    return metrics;
}

const FontFace::Glyph* FontFace::getGlyph(uint32_t codepoint, float pixelSize, int outlineSize) {
    const int outline = std::clamp(outlineSize, 0, MAX_OUTLINE);
    Glyph* glyph = findOrRender(codepoint, pixelSize, outline);
    // The stroked flag makes this happen once per cached glyph. The entry is changed in place, so
    // a pointer got earlier from getGlyphMetrics() for the same key sees the outline too.
    if (glyph != nullptr && outline > 0 && !glyph->stroked) {
        stroke(*glyph, pixelSize, outline);
    }
    return glyph;
}

const FontFace::Glyph* FontFace::getGlyphMetrics(uint32_t codepoint, float pixelSize,
                                                 int outlineSize) {
    return findOrRender(codepoint, pixelSize, std::clamp(outlineSize, 0, MAX_OUTLINE));
}

FontFace::Glyph* FontFace::findOrRender(uint32_t codepoint, float pixelSize, int outline) {
    const long fixed = toFixed(pixelSize);
    if (fixed == 0 || codepoint > 0x10FFFF) {
        return nullptr;
    }
    // The key packs size, outline and code point without overlap: code points up to 0x10FFFF need
    // 21 bits and sit below bit 24, the outline fills bits 24 to 31, and the size starts at bit
    // 32. Size 32 with outline 2 and 'A' gives 2048, 2 and 0x41, or 0x80002000041.
    const uint64_t key = (static_cast<uint64_t>(fixed) << 32) |
                         (static_cast<uint64_t>(outline) << 24) | static_cast<uint64_t>(codepoint);
    const auto found = glyphs_.find(key);
    if (found != glyphs_.end()) {
        return &found->second;
    }
    if (!selectSize(pixelSize)) {
        return nullptr;
    }
    FT_Face face = asFace(face_);
    Glyph glyph;
    // A character the font lacks gets index 0, whose glyph is rendered and cached like the others.
    glyph.index = FT_Get_Char_Index(face, codepoint);
    if (FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) {
        // Failures are not cached, so the next request for this glyph tries again.
        return nullptr;
    }
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    FT_Glyph image = nullptr;
    if (FT_Get_Glyph(face->glyph, &image) != 0 || !renderBitmap(image, &glyph.fill)) {
        return nullptr;
    }
    return &glyphs_.emplace(key, std::move(glyph)).first->second;
}

// Loads the glyph again (FreeType gives the same outline for the same size) and strokes it.
// A glyph that cannot be stroked keeps an empty outline, as it would have from the start.
void FontFace::stroke(Glyph& glyph, float pixelSize, int outline) {
    // Set before anything can fail, so a glyph that cannot be stroked is not tried again on each
    // request; strokedCount_ therefore counts attempts.
    glyph.stroked = true;
    ++strokedCount_;
    FT_Face face = asFace(face_);
    FT_Glyph stroked = nullptr;
    if (!selectSize(pixelSize) ||
        FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &stroked) != 0) {
        return;
    }
    if (stroked->format != FT_GLYPH_FORMAT_OUTLINE) {
        FT_Done_Glyph(stroked);
        return;
    }
    FT_Stroker stroker = nullptr;
    if (FT_Stroker_New(static_cast<FT_Library>(library_), &stroker) == 0) {
        // The radius is in 26.6 units, so an outline of 2 is passed as 128 and reaches two pixels
        // out from the glyph's edge.
        FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outline) * 64, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        if (FT_Glyph_Stroke(&stroked, stroker, 1) == 0) {
            renderBitmap(stroked, &glyph.outline);
            // On success the stroker has replaced the glyph and renderBitmap() has consumed it, so
            // the pointer is cleared to keep the cleanup below from freeing it twice. If stroking
            // fails, it still holds the original, which that cleanup frees.
            stroked = nullptr;
        }
        FT_Stroker_Done(stroker);
    }
    if (stroked != nullptr) {
        FT_Done_Glyph(stroked);
    }
}

float FontFace::getKerning(unsigned int leftIndex, unsigned int rightIndex, float pixelSize) {
    // Index 0 is the missing-glyph box, which takes no kerning. The size must be selected because
    // FreeType scales the result to it; a delta of -64 comes back as -1 pixel, drawing the pair
    // closer.
    if (!hasKerning() || leftIndex == 0 || rightIndex == 0 || !selectSize(pixelSize)) {
        return 0.0f;
    }
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(asFace(face_), leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0.0f;
    }
    return static_cast<float>(delta.x) / 64.0f;
}

bool FontFace::hasKerning() const {
    return face_ != nullptr && FT_HAS_KERNING(asFace(face_));
}

}  // namespace engine
