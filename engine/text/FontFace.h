#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// One TrueType face loaded with FreeType from a file's bytes. Glyphs are rendered on first use
// and kept per (size, outline), so re-laying out a text costs no rasterising.
class FontFace : public Ref {
public:
    // 8-bit coverage, rows from the top. left/top: the bitmap's top-left corner relative to the
    // pen on the baseline (y up), in pixels.
    struct Bitmap {
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        std::vector<uint8_t> coverage;
    };
    struct Glyph {
        float advance = 0.0f;  // pixels
        unsigned int index = 0;
        Bitmap fill;
        Bitmap outline;  // the stroked glyph (fill plus a ring), empty without an outline
    };
    struct Metrics {
        float ascender = 0.0f;   // above the baseline, pixels (positive)
        float descender = 0.0f;  // below the baseline, pixels (positive)
        float lineHeight = 0.0f;
    };

    // A face from an already resolved full path; null when the file is missing, not a font, or
    // a font that cannot draw its own glyphs (a few are rendered when it opens). `problem`, when
    // given, receives the reason in a few words.
    static FontFace* createWithFile(const std::string& fullPath, std::string* problem = nullptr);
    ~FontFace() override;

    const std::string& getPath() const { return path_; }

    Metrics getMetrics(float pixelSize);
    // The glyph of a code point (the face's missing-glyph box when it has none); null only when
    // FreeType fails on it. outlineSize <= 0: no outline bitmap.
    const Glyph* getGlyph(uint32_t codepoint, float pixelSize, int outlineSize);
    // Horizontal kerning between two glyph indices, pixels.
    float getKerning(unsigned int leftIndex, unsigned int rightIndex, float pixelSize);
    bool hasKerning() const;

    // Rendered glyphs held (tests).
    std::size_t getCachedGlyphCount() const { return glyphs_.size(); }

private:
    FontFace() = default;
    bool selectSize(float pixelSize);
    bool rendersItsOwnGlyphs(std::string& why);

    std::string path_;
    std::vector<uint8_t> data_;  // FreeType reads the face from this memory
    void* face_ = nullptr;       // FT_Face
    void* library_ = nullptr;    // FT_Library (process-wide)
    long selectedSize_ = -1;     // 26.6
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

}  // namespace engine
