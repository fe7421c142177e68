#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// One TrueType face loaded with FreeType from a file's bytes. Glyphs are rendered on first use
// and kept per (size, outline), so re-laying out a text costs no rasterising. Laying out needs
// only a glyph's metrics and fill; its stroked outline, which costs several times the fill, is
// made the first time a picture asks for it, so texts that are laid out but never shown (the
// pages of popups not open yet) cost no stroking.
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
        Bitmap outline;        // the stroked glyph (fill plus a ring), empty without an outline
        bool stroked = false;  // the outline was made (or tried): only getGlyph() makes it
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
    // The same glyph with its advance, index and fill, and an outline bitmap only when one was
    // made already: what measuring a text needs.
    const Glyph* getGlyphMetrics(uint32_t codepoint, float pixelSize, int outlineSize);
    // Horizontal kerning between two glyph indices, pixels.
    float getKerning(unsigned int leftIndex, unsigned int rightIndex, float pixelSize);
    bool hasKerning() const;

    // Rendered glyphs held, and how many of them have had an outline made (tests).
    std::size_t getCachedGlyphCount() const { return glyphs_.size(); }
    std::size_t getStrokedGlyphCount() const { return strokedCount_; }

private:
    FontFace() = default;
    bool selectSize(float pixelSize);
    bool rendersItsOwnGlyphs(std::string& why);
    Glyph* findOrRender(uint32_t codepoint, float pixelSize, int outline);
    void stroke(Glyph& glyph, float pixelSize, int outline);

    std::string path_;
    std::vector<uint8_t> data_;                   // FreeType reads the face from this memory
    void* face_ = nullptr;                        // FT_Face
    void* library_ = nullptr;                     // FT_Library (process-wide)
    long selectedSize_ = -1;                      // 26.6
    std::unordered_map<uint64_t, Glyph> glyphs_;  // nodes: the pointers handed out stay valid
    std::size_t strokedCount_ = 0;
};

}  // namespace engine
