#pragma once

#include <string>

namespace engine {

// Which glyphs a label may draw. Glyphs are rasterised on demand, so every set behaves as
// DYNAMIC; the others are accepted for callers that name them.
enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

// A TrueType label's font settings.
struct TTFConfig {
    std::string fontFilePath;  // found through FileUtils' search paths, or absolute
    float fontSize = 12.0f;    // design points; must be > 0
    GlyphCollection glyphs = GlyphCollection::DYNAMIC;
    const char* customGlyphs = nullptr;  // may be null; not used (glyphs load on demand)
    bool distanceFieldEnabled = false;   // not supported: a config asking for it is refused
    int outlineSize = 0;                 // points; <= 0 = no outline

    TTFConfig() = default;
    explicit TTFConfig(const std::string& path, float size = 12.0f,
                       GlyphCollection glyphCollection = GlyphCollection::DYNAMIC,
                       const char* custom = nullptr, bool distanceField = false, int outline = 0)
        : fontFilePath(path),
          fontSize(size),
          glyphs(glyphCollection),
          customGlyphs(custom),
          distanceFieldEnabled(distanceField),
          outlineSize(outline) {}
};

}  // namespace engine
