#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color4B.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/text/TTFConfig.h"
#include "engine/text/TextAlignment.h"

namespace engine {

class FontFace;
class Texture2D;

// A TrueType text label. The text (UTF-8; "\n" breaks lines, a tab is a space, other control
// characters draw nothing) is laid out with the face's real metrics — advances, kerning plus
// the additional kerning, line height, and the outline around everything — and the content size
// follows it at once. With dimensions 0 × 0 the label sizes
// itself to its text; a dimension width (or a max line width) wraps lines at spaces (a word
// longer than the width is broken), and a dimension height fixes the height, the text placed
// by the vertical alignment. The picture is rasterised into the label's own texture only when
// text or style changed, at the next draw (or getTexture()).
//
// One point is one texture pixel. The text colour and outline are baked into the texture; the
// node's colour and opacity tint the quad.
class Label : public Node {
public:
    // A label without a font (draws nothing until a font is set).
    static Label* create();
    // null when the font file does not exist or is not a font, or the size is not positive.
    static Label* createWithTTF(const std::string& text, const std::string& fontFilePath,
                                float fontSize, const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlignment = TextHAlignment::LEFT,
                                int maxLineWidth = 0);
    // A label in the default font of ours (see FontCache::resolveSystemFont); null when no font
    // can be found.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);
    ~Label() override;

    bool init() override;

    // --- font ----------------------------------------------------------------------------------

    // false (label unchanged) when the font cannot be loaded, the size is not positive or a
    // distance field is asked for.
    virtual bool setTTFConfig(const TTFConfig& config);
    const TTFConfig& getTTFConfig() const { return _config; }
    // Switches to the system font of that name (see FontCache::resolveSystemFont).
    bool setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return _systemFontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return _config.fontSize; }
    bool hasFont() const { return _face != nullptr; }

    // --- text and layout -----------------------------------------------------------------------

    // Setting the same text again changes nothing.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // 0 × 0 sizes to the text; a width wraps; a height fixes the height. Negatives count as 0.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(_dimensionWidth, _dimensionHeight); }
    void setWidth(float width) { setDimensions(width, _dimensionHeight); }
    void setHeight(float height) { setDimensions(_dimensionWidth, height); }
    float getWidth() const { return _dimensionWidth; }
    float getHeight() const { return _dimensionHeight; }
    // Wraps at this width without fixing the content width (used when no dimension width is
    // set). 0 = none.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }

    // Added to every advance between two letters (points, may be negative).
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }

    // Lines laid out for the current text.
    int getStringNumLines() const { return static_cast<int>(_lines.size()); }
    float getLineHeight() const { return _lineHeight; }

    // --- style ---------------------------------------------------------------------------------

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // A ring of `outlineSize` points around the glyphs in `color`; a size <= 0 removes it.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    // Removes the outline (and any other effect).
    void disableEffect();
    // The outline size in points; 0 without an outline.
    int getOutlineSize() const { return _outlineSize; }
    // The outline colour.
    const Color4B& getEffectColor() const { return _effectColor; }

    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    BlendMode getBlendMode() const { return _blendMode; }

    // --- picture -------------------------------------------------------------------------------

    // The rasterised text, brought up to date first; null while there is nothing to draw.
    Texture2D* getTexture();
    // How many times the text was rasterised (tests and profiling).
    uint64_t getRasterizeCount() const { return _rasterizeCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label();
    void updateColor() override;

private:
    // One laid-out glyph: the pen position of its origin in the text block, block coordinates
    // (x right, y down from the block's top-left, pixels).
    struct PlacedGlyph {
        uint32_t codepoint;
        float penX;
        float baselineY;
    };
    struct Line {
        int firstGlyph;
        int glyphCount;
        float width;
    };

    bool applyConfig(const TTFConfig& config, FontFace* face);
    // Re-lays out the text and sets the content size; marks the picture stale.
    void relayout();
    void layoutLines(float wrapWidth);
    void rasterize();
    void rebuildQuad(const AffineTransform& nodeToWorld);

    FontFace* _face = nullptr;  // retained
    TTFConfig _config;
    std::string _systemFontName;
    std::string _text;
    std::vector<uint32_t> _codepoints;

    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
    float _dimensionWidth = 0.0f;
    float _dimensionHeight = 0.0f;
    float _maxLineWidth = 0.0f;
    float _additionalKerning = 0.0f;

    Color4B _textColor = Color4B::WHITE;
    Color4B _effectColor = Color4B::BLACK;
    int _outlineSize = 0;

    // Layout results.
    std::vector<PlacedGlyph> _glyphs;
    std::vector<Line> _lines;
    float _lineHeight = 0.0f;
    float _ascender = 0.0f;
    float _textBlockHeight = 0.0f;

    Texture2D* _texture = nullptr;  // retained, reused across re-rasterising
    std::vector<uint8_t> _canvas;   // RGBA scratch, kept to avoid re-allocating
    bool _pictureDirty = true;
    uint64_t _rasterizeCount = 0;

    BlendMode _blendMode = BlendMode::Normal;
    Vertex _vertices[4];
    bool _quadDirty = true;
};

}  // namespace engine
