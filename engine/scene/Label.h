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
    const TTFConfig& getTTFConfig() const { return config_; }
    // Switches to the system font of that name (see FontCache::resolveSystemFont).
    bool setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return systemFontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return config_.fontSize; }
    bool hasFont() const { return face_ != nullptr; }

    // --- text and layout -----------------------------------------------------------------------

    // Setting the same text again changes nothing.
    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment hAlignment) { setHorizontalAlignment(hAlignment); }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // 0 × 0 sizes to the text; a width wraps; a height fixes the height. Negatives count as 0.
    void setDimensions(float width, float height);
    Size getDimensions() const { return Size(dimensionWidth_, dimensionHeight_); }
    void setWidth(float width) { setDimensions(width, dimensionHeight_); }
    void setHeight(float height) { setDimensions(dimensionWidth_, height); }
    float getWidth() const { return dimensionWidth_; }
    float getHeight() const { return dimensionHeight_; }
    // Wraps at this width without fixing the content width (used when no dimension width is
    // set). 0 = none.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    // Added to every advance between two letters (points, may be negative).
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return additionalKerning_; }

    // Lines laid out for the current text.
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    float getLineHeight() const { return lineHeight_; }

    // --- style ---------------------------------------------------------------------------------

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    // A ring of `outlineSize` points around the glyphs in `color`; a size <= 0 removes it.
    void enableOutline(const Color4B& color, int outlineSize = -1);
    // Removes the outline (and any other effect).
    void disableEffect();
    // The outline size in points; 0 without an outline.
    int getOutlineSize() const { return outlineSize_; }
    // The outline colour.
    const Color4B& getEffectColor() const { return effectColor_; }

    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    // --- picture -------------------------------------------------------------------------------

    // The rasterised text, brought up to date first; null while there is nothing to draw.
    Texture2D* getTexture();
    // How many times the text was rasterised (tests and profiling).
    uint64_t getRasterizeCount() const { return rasterizeCount_; }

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
    // Draws the laid-out glyphs (outlines, then fills) onto cleared RGBA pixels of this size.
    void paintGlyphs(uint8_t* rgba, int width, int height) const;
    void rebuildQuad(const AffineTransform& nodeToWorld);

    FontFace* face_ = nullptr;  // retained
    TTFConfig config_;
    std::string systemFontName_;
    std::string text_;
    std::vector<uint32_t> codepoints_;

    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float dimensionWidth_ = 0.0f;
    float dimensionHeight_ = 0.0f;
    float maxLineWidth_ = 0.0f;
    float additionalKerning_ = 0.0f;

    Color4B textColor_ = Color4B::WHITE;
    Color4B effectColor_ = Color4B::BLACK;
    int outlineSize_ = 0;

    // Layout results.
    std::vector<PlacedGlyph> glyphs_;
    std::vector<Line> lines_;
    float lineHeight_ = 0.0f;
    float ascender_ = 0.0f;
    float textBlockHeight_ = 0.0f;

    Texture2D* texture_ = nullptr;  // retained, reused across re-rasterising
    bool pictureDirty_ = true;
    uint64_t rasterizeCount_ = 0;

    BlendMode blendMode_ = BlendMode::Normal;
    Vertex vertices_[4];
    bool quadDirty_ = true;
};

}  // namespace engine
