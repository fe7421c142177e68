/*
 * Lays out text with a font face, paints it on the CPU into one RGBA texture and draws that as a
 * single quad. Changes to text, font or box run relayout at once, which decodes the string, breaks
 * lines, places glyphs and sets the content size. Painting waits until draw or getTexture finds
 * _pictureDirty set; the quad is rebuilt in draw when _quadDirty is set. Text and outline colours
 * are baked into the picture, while the node's own colour and opacity travel in the vertices and
 * need no repaint.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/FontCache.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {
// Two triangles sharing the edge between corners 1 and 2; this relies on rebuildQuad's order of
// bottom-left, bottom-right, top-left, top-right.
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Control characters have no picture of their own (fonts show the missing-glyph box for them):
// "\n" breaks lines, a tab counts as a space, the rest — such as the "\r" of "\r\n" — are dropped.
void pushPrintable(uint32_t cp, std::vector<uint32_t>* out) {
    // Besides the range below 0x20 this shuts out 0x7F and the second control block, 0x80 to 0x9F.
    if (cp == '\n' || (cp >= 0x20 && cp != 0x7F && (cp < 0x80 || cp > 0x9F))) {
        out->push_back(cp);
    } else if (cp == '\t') {
        out->push_back(' ');
    }
}

// Decodes UTF-8; malformed sequences become U+FFFD so no input can derail the layout.
void decodeUtf8(const std::string& text, std::vector<uint32_t>* out) {
    out->clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        // Number of continuation bytes the lead byte announces; the rest of the lead holds the top
        // bits. E2 82 AC announces two and starts with 2, which grows to 0x82 and then to 0x20AC.
        int extra = 0;
        uint32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            // A continuation byte without a lead, or a byte that can start no sequence, costs one
            // replacement character and one byte.
            out->push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the string is not
            // read past it.
            if (i + static_cast<std::size_t>(k) >= size || (bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        if (!valid) {
            out->push_back(REPLACEMENT_CHARACTER);
            // Only the lead is skipped, so a valid character right behind a broken sequence
            // survives: E2 82 41 gives two replacement characters and then "A".
            ++i;
            continue;
        }
        // Longer encodings than needed are refused, as are surrogates and values above 0x10FFFF.
        // Here the sequence is well formed in length, so it is consumed whole and yields a single
        // replacement.
        const bool overlong =
            (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = REPLACEMENT_CHARACTER;
        }
        pushPrintable(cp, out);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Straight-alpha "over": paints colour `c` at coverage `coverage` onto one RGBA pixel.
void blendOver(uint8_t* dst, const Color4B& c, uint8_t coverage) {
    const float srcA = (static_cast<float>(c.a) / 255.0f) * (static_cast<float>(coverage) / 255.0f);
    // Leaving early also keeps outA above zero, which the division below depends on when the
    // target pixel is empty too.
    if (srcA <= 0.0f) {
        return;
    }
    const float dstA = static_cast<float>(dst[3]) / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    const float srcRgb[3] = {static_cast<float>(c.r), static_cast<float>(c.g),
                             static_cast<float>(c.b)};
    for (int k = 0; k < 3; ++k) {
        // Dividing by outA keeps the colour unmultiplied. On an empty pixel dstA is 0, so the
        // source colour comes out unchanged and only the alpha carries the coverage; glyph edges
        // therefore don't darken.
        const float value =
            (srcRgb[k] * srcA + static_cast<float>(dst[k]) * dstA * (1.0f - srcA)) / outA;
        dst[k] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
    dst[3] = static_cast<uint8_t>(std::clamp(std::lround(outA * 255.0f), 0L, 255L));
}

// Clips pixel by pixel, because a box with fixed dimensions may be smaller than its text and
// glyphs can then start left of or above the canvas. Coverage is read as tightly packed rows of
// bitmap.width bytes.
void blitBitmap(std::vector<uint8_t>& canvas, int canvasW, int canvasH,
                const FontFace::Bitmap& bitmap, int originX, int originY, const Color4B& color) {
    for (int row = 0; row < bitmap.height; ++row) {
        const int y = originY + row;
        if (y < 0 || y >= canvasH) {
            continue;
        }
        for (int col = 0; col < bitmap.width; ++col) {
            const int x = originX + col;
            if (x < 0 || x >= canvasW) {
                continue;
            }
            const uint8_t coverage =
                bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
            if (coverage != 0) {
                blendOver(&canvas[(static_cast<std::size_t>(y) * canvasW + x) * 4], color,
                          coverage);
            }
        }
    }
}

// A no-break space (U+00A0) is not listed, so it holds its neighbours on one line.
bool isBreakableSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
}  // namespace

// --- creation --------------------------------------------------------------------------------

Label* Label::create() {
    // The label starts without a face: text set on it is stored, but takes no room until a font is
    // applied.
    Label* label = new (std::nothrow) Label();
    if (label != nullptr && label->init()) {
        label->autorelease();
        return label;
    }
    // Deleting null does nothing, so this path serves both a failed allocation and a failed init.
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
    // Checked up front so that a missing file is reported by its path; the other failures below
    // return null without a report.
    if (!FileUtils::getInstance()->isFileExist(fontFilePath)) {
        AssetWarnings::getInstance()->report(fontFilePath, "missing font");
        return nullptr;
    }
    Label* label = new (std::nothrow) Label();
    if (label == nullptr || !label->init() ||
        !label->setTTFConfig(TTFConfig(fontFilePath, fontSize))) {
        delete label;
        return nullptr;
    }
    // The fields are written directly rather than through the setters, so the text is laid out in
    // the one relayout below instead of once per property.
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    // Negative dimensions become 0, which means that side follows the text.
    label->_dimensionWidth = std::max(0.0f, dimensions.width);
    label->_dimensionHeight = std::max(0.0f, dimensions.height);
    label->_text = text;
    label->relayout();
    label->autorelease();
    return label;
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text,
                            TextHAlignment hAlignment, int maxLineWidth) {
    if (!FileUtils::getInstance()->isFileExist(config.fontFilePath)) {
        AssetWarnings::getInstance()->report(config.fontFilePath, "missing font");
        return nullptr;
    }
    Label* label = new (std::nothrow) Label();
    if (label == nullptr || !label->init() || !label->setTTFConfig(config)) {
        delete label;
        return nullptr;
    }
    label->_hAlignment = hAlignment;
    // A width of 0 leaves the lines unwrapped. The box has no fixed size in this overload, so it
    // shrinks to the text.
    label->_maxLineWidth = std::max(0.0f, static_cast<float>(maxLineWidth));
    label->_text = text;
    label->relayout();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    const std::string path = FontCache::getInstance()->resolveSystemFont(fontName);
    if (path.empty()) {
        return nullptr;
    }
    Label* label = new (std::nothrow) Label();
    if (label == nullptr || !label->init() || !label->setTTFConfig(TTFConfig(path, fontSize))) {
        delete label;
        return nullptr;
    }
    // Recorded separately because the configuration holds the resolved path, not the name that was
    // asked for.
    label->_systemFontName = fontName;
    label->_hAlignment = hAlignment;
    label->_vAlignment = vAlignment;
    label->_dimensionWidth = std::max(0.0f, dimensions.width);
    label->_dimensionHeight = std::max(0.0f, dimensions.height);
    label->_text = text;
    label->relayout();
    label->autorelease();
    return label;
}

Label::Label() = default;

Label::~Label() {
    safeRelease(_texture);
    safeRelease(_face);
}

bool Label::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

// --- font ------------------------------------------------------------------------------------

bool Label::setTTFConfig(const TTFConfig& config) {
    // Refuses zero, negative and NaN sizes and distance-field fonts. On any refusal here the label
    // keeps its previous font and layout.
    if (!(config.fontSize > 0.0f) || config.distanceFieldEnabled) {
        return false;
    }
    FontFace* face = FontCache::getInstance()->getFace(config.fontFilePath);
    if (face == nullptr) {
        return false;
    }
    return applyConfig(config, face);
}

// Both callers have checked the size and hold a non-null face; this step cannot fail.
bool Label::applyConfig(const TTFConfig& config, FontFace* face) {
    safeAssign(_face, face);
    _config = config;
    // The clamped outline size is kept in two places, _outlineSize for layout and painting and
    // _config for later copies of the configuration. enableOutline updates both as well, and they
    // must stay equal.
    _outlineSize = std::max(0, config.outlineSize);
    _config.outlineSize = _outlineSize;
    relayout();
    return true;
}

bool Label::setSystemFontName(const std::string& fontName) {
    const std::string path = FontCache::getInstance()->resolveSystemFont(fontName);
    if (path.empty()) {
        return false;
    }
    // Works on a copy, so size and outline carry over to the new font and a failure leaves the
    // label as it was.
    TTFConfig config = _config;
    config.fontFilePath = path;
    // setTTFConfig would refuse a size that isn't positive, so such a label gets 12.
    if (!(config.fontSize > 0.0f)) {
        config.fontSize = 12.0f;
    }
    if (!setTTFConfig(config)) {
        return false;
    }
    _systemFontName = fontName;
    return true;
}

void Label::setSystemFontSize(float size) {
    if (!(size > 0.0f) || size == _config.fontSize) {
        return;
    }
    // Without a face there is nothing to lay out; the size is kept for a later setSystemFontName.
    if (_face == nullptr) {
        _config.fontSize = size;
        return;
    }
    TTFConfig config = _config;
    config.fontSize = size;
    // The same face serves any size, so the font cache is not asked again.
    applyConfig(config, _face);
}

// --- text and layout -------------------------------------------------------------------------

void Label::setString(const std::string& text) {
    // Setting the same text again costs neither a layout nor a repaint.
    if (text == _text) {
        return;
    }
    _text = text;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != _hAlignment) {
        _hAlignment = alignment;
        relayout();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != _vAlignment) {
        _vAlignment = alignment;
        relayout();
    }
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (hAlignment != _hAlignment || vAlignment != _vAlignment) {
        _hAlignment = hAlignment;
        _vAlignment = vAlignment;
        relayout();
    }
}

void Label::setDimensions(float width, float height) {
    // NaN fails the comparison and becomes 0 too; stored as NaN it would differ from itself and
    // force a relayout on every call.
    width = width > 0.0f ? width : 0.0f;
    height = height > 0.0f ? height : 0.0f;
    if (width != _dimensionWidth || height != _dimensionHeight) {
        _dimensionWidth = width;
        _dimensionHeight = height;
        relayout();
    }
}

void Label::setMaxLineWidth(float width) {
    width = width > 0.0f ? width : 0.0f;
    if (width != _maxLineWidth) {
        _maxLineWidth = width;
        relayout();
    }
}

void Label::setAdditionalKerning(float space) {
    // Negative values are allowed and tighten the text. NaN and infinities are ignored, since they
    // would spoil every pen position after them.
    if (std::isfinite(space) && space != _additionalKerning) {
        _additionalKerning = space;
        relayout();
    }
}

// --- style -----------------------------------------------------------------------------------

void Label::setTextColor(const Color4B& color) {
    if (color != _textColor) {
        _textColor = color;
        // A colour doesn't move glyphs, so the layout stays and only the picture is repainted.
        _pictureDirty = true;
    }
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    const int size = outlineSize > 0 ? outlineSize : 0;
    const bool sizeChanged = size != _outlineSize;
    // A colour change counts even while the outline is off: it is stored for later, but causes no
    // repaint.
    if (!sizeChanged && color == _effectColor) {
        return;
    }
    _effectColor = color;
    _outlineSize = size;
    _config.outlineSize = size;
    // A new outline size changes the room available for wrapping and the size of the box, so it
    // needs a full layout.
    if (sizeChanged) {
        relayout();
    } else if (_outlineSize > 0) {
        _pictureDirty = true;
    }
}

void Label::disableEffect() {
    // Passing the current colour keeps it, and makes the call do nothing when there is no outline.
    enableOutline(_effectColor, 0);
}

void Label::updateColor() {
    // The displayed colour is written into the vertices, so fading or tinting leaves the texture
    // alone.
    _quadDirty = true;
}

// --- layout ----------------------------------------------------------------------------------

void Label::relayout() {
    // Both flags are set even when there is no face or text, so that an old picture is dropped on
    // the next draw.
    _pictureDirty = true;
    _quadDirty = true;
    _glyphs.clear();
    _lines.clear();
    decodeUtf8(_text, &_codepoints);
    _lineHeight = 0.0f;
    _ascender = 0.0f;
    _textBlockHeight = 0.0f;

    float textWidth = 0.0f;
    if (_face != nullptr && !_codepoints.empty()) {
        const FontFace::Metrics metrics = _face->getMetrics(_config.fontSize);
        // A whole line height keeps the distance between baselines the same for all lines after
        // rounding.
        _lineHeight = std::ceil(metrics.lineHeight);
        _ascender = metrics.ascender;
        // A fixed box width takes precedence over the maximum line width.
        const float wrapWidth = _dimensionWidth > 0.0f ? _dimensionWidth : _maxLineWidth;
        // The outline takes room on both sides: a width of 100 with outline 2 leaves 96 for the
        // text. The floor of 1 matters because layoutLines reads 0 as "do not wrap".
        layoutLines(wrapWidth > 0.0f ? std::max(1.0f, wrapWidth - 2.0f * _outlineSize) : 0.0f);
        for (const Line& line : _lines) {
            textWidth = std::max(textWidth, line.width);
        }
        textWidth = std::ceil(textWidth) + 2.0f * _outlineSize;
        _textBlockHeight = _lineHeight * static_cast<float>(_lines.size()) + 2.0f * _outlineSize;
    }

    const float width = _dimensionWidth > 0.0f ? _dimensionWidth : textWidth;
    const float height = _dimensionHeight > 0.0f ? _dimensionHeight : _textBlockHeight;

    // Place the lines in the box (x right, y down from the top-left).
    const float blockTop = _vAlignment == TextVAlignment::TOP ? 0.0f
                           : _vAlignment == TextVAlignment::CENTER
                               ? (height - _textBlockHeight) * 0.5f
                               : height - _textBlockHeight;
    // When the text is taller than a fixed box, blockTop is negative for centre and bottom
    // alignment; the lines still get positions and blitBitmap cuts what falls outside.
    for (std::size_t li = 0; li < _lines.size(); ++li) {
        const Line& line = _lines[li];
        const float inner = width - 2.0f * _outlineSize;
        const float lineLeft =
            _outlineSize + (_hAlignment == TextHAlignment::LEFT     ? 0.0f
                            : _hAlignment == TextHAlignment::CENTER ? (inner - line.width) * 0.5f
                                                                    : inner - line.width);
        // Baselines land on whole pixels. At the top with outline 2, line height 20 and ascender
        // 15.4, the second line gives 2 + 20 + 15.4 = 37.4 and sits at 37.
        const float baseline =
            std::round(blockTop + _outlineSize + _lineHeight * static_cast<float>(li) + _ascender);
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            // penX was relative to the line's start until now. Adding a rounded offset shifts the
            // line as a whole, without changing the fractions between its glyphs; it must be added
            // just once per layout.
            _glyphs[static_cast<std::size_t>(g)].penX += std::round(lineLeft);
            _glyphs[static_cast<std::size_t>(g)].baselineY = baseline;
        }
    }
    setContentSize(Size(width, height));
}

void Label::layoutLines(float wrapWidth) {
    const float size = _config.fontSize;
    const int outline = _outlineSize;
    const std::size_t count = _codepoints.size();

    // Pen positions of a run of code points laid on one line; returns its width (the further of
    // the last advance and the last ink edge) and appends the glyphs when `place` is set.
    auto measure = [&](std::size_t from, std::size_t to, bool place) {
        float pen = 0.0f;
        float right = 0.0f;
        unsigned int previous = 0;
        for (std::size_t i = from; i < to; ++i) {
            const FontFace::Glyph* glyph = _face->getGlyph(_codepoints[i], size, outline);
            // A code point without a glyph takes no room, and the next glyph is kerned against the
            // last one that was found.
            if (glyph == nullptr) {
                continue;
            }
            if (i > from) {
                pen += _face->getKerning(previous, glyph->index, size) + _additionalKerning;
            }
            if (place) {
                // The baseline stays at 0 here, because it depends on the alignment and the number
                // of lines; relayout fills it in.
                _glyphs.push_back(PlacedGlyph{_codepoints[i], pen, 0.0f});
            }
            right = std::max(right, pen + glyph->advance);
            // Ink may reach past the advance, as with slanted letters: pen 30, advance 8, left 1
            // and width 9 give 40 rather than 38, so the last letter isn't cut off.
            if (glyph->fill.width > 0) {
                right =
                    std::max(right, pen + static_cast<float>(glyph->fill.left + glyph->fill.width));
            }
            pen += glyph->advance;
            previous = glyph->index;
        }
        return std::max(0.0f, right);
    };
    // An empty range still adds a line with no glyphs, which is how blank lines keep their height.
    auto emit = [&](std::size_t from, std::size_t to) {
        Line line;
        line.firstGlyph = static_cast<int>(_glyphs.size());
        line.width = measure(from, to, true);
        line.glyphCount = static_cast<int>(_glyphs.size()) - line.firstGlyph;
        _lines.push_back(line);
    };

    std::size_t paragraphStart = 0;
    // The test includes count, so text ending in a line break gets a last empty line: "a\n" yields
    // the ranges [0,1) and [2,2).
    while (paragraphStart <= count) {
        std::size_t paragraphEnd = paragraphStart;
        while (paragraphEnd < count && _codepoints[paragraphEnd] != '\n') {
            ++paragraphEnd;
        }
        std::size_t lineStart = paragraphStart;
        if (wrapWidth > 0.0f) {
            // Greedy: extend the line one code point at a time; when it overflows, break after
            // the last space, or before the code point when the line is one long word.
            std::size_t lastSpace = SIZE_MAX;
            std::size_t i = lineStart;
            while (i < paragraphEnd) {
                // Spaces are noted but not measured, so a break is triggered only by a visible
                // code point; spaces may hang over the edge.
                if (isBreakableSpace(_codepoints[i])) {
                    lastSpace = i;
                    ++i;
                    continue;
                }
                // The first code point of a line is accepted even if it is too wide. Without that
                // a very narrow box would emit empty lines forever.
                if (i > lineStart && measure(lineStart, i + 1, false) > wrapWidth) {
                    std::size_t lineEnd = i;
                    std::size_t next = i;
                    // Take "ab  cd" at 10 per character and a width of 45: "c" reaches 50, the
                    // last space is at 3, so lineEnd is 3 and next is 4. Trimming moves lineEnd to
                    // 2, and the lines are "ab" and "cd".
                    if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                        lineEnd = lastSpace;
                        next = lastSpace + 1;
                    }
                    // Spaces before the break are left out of the line, as their width would shift
                    // centred and right-aligned text.
                    while (lineEnd > lineStart && isBreakableSpace(_codepoints[lineEnd - 1])) {
                        --lineEnd;
                    }
                    while (next < paragraphEnd && isBreakableSpace(_codepoints[next])) {
                        ++next;
                    }
                    emit(lineStart, lineEnd);
                    // The new line starts with no space remembered, since a break point from the
                    // line before lies behind it.
                    lineStart = next;
                    lastSpace = SIZE_MAX;
                    i = next;
                    continue;
                }
                ++i;
            }
        }
        // Emits what is left of the paragraph, or all of it when nothing was wrapped.
        emit(lineStart, paragraphEnd);
        paragraphStart = paragraphEnd + 1;
    }
}

// --- picture ---------------------------------------------------------------------------------

void Label::rasterize() {
    // Cleared before anything can fail, so a label that cannot be painted is not tried again on
    // each draw, but only after its next change.
    _pictureDirty = false;
    // A picture no texture can hold is not painted at all: its canvas alone could run to
    // gigabytes.
    const float maxSide = static_cast<float>(Image::MAX_DIMENSION);
    const float wide = std::ceil(_contentSize.width);
    const float high = std::ceil(_contentSize.height);
    // The limits are tested as floats, before the conversion to int, because converting a value
    // out of int's range is undefined.
    const bool fits = wide >= 1.0f && high >= 1.0f && wide <= maxSide && high <= maxSide;
    const int width = fits ? static_cast<int>(wide) : 0;
    const int height = fits ? static_cast<int>(high) : 0;
    bool anyInk = false;
    if (_face != nullptr && fits && !_glyphs.empty()) {
        const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
        // Starts fully transparent and reuses the buffer of the previous picture where it is large
        // enough.
        _canvas.assign(bytes, 0);
        const float size = _config.fontSize;
        // Outlines first for every glyph, so no ring covers a neighbour's fill.
        for (int pass = _outlineSize > 0 ? 0 : 1; pass < 2; ++pass) {
            // Pass 0 paints outlines and pass 1 fills; without an outline the loop begins at pass
            // 1. Glyphs are looked up with the same size and outline as in layoutLines, so the
            // bitmaps match the measured positions.
            for (const PlacedGlyph& placed : _glyphs) {
                const FontFace::Glyph* glyph =
                    _face->getGlyph(placed.codepoint, size, _outlineSize);
                if (glyph == nullptr) {
                    continue;
                }
                const FontFace::Bitmap& bitmap = pass == 0 ? glyph->outline : glyph->fill;
                if (bitmap.width == 0 || bitmap.height == 0) {
                    continue;
                }
                // Set by a bitmap with an area, not by a glyph as such, so text made of blanks
                // alone doesn't produce a texture.
                anyInk = true;
                const int x = static_cast<int>(std::lround(placed.penX)) + bitmap.left;
                // bitmap.top counts upwards from the baseline while canvas rows count downwards:
                // baseline 37 and top 12 start at row 25.
                const int y = static_cast<int>(std::lround(placed.baselineY)) - bitmap.top;
                blitBitmap(_canvas, width, height, bitmap, x, y,
                           pass == 0 ? _effectColor : _textColor);
            }
        }
    }
    // With no face, no ink or a size that doesn't fit, the old texture is given up so that
    // outdated text doesn't stay on screen.
    if (!anyInk) {
        safeRelease(_texture);
        return;
    }
    ++_rasterizeCount;
    if (_texture == nullptr) {
        _texture = Texture2D::createWithData(_canvas.data(), width, height);
        // A failed creation leaves the label without a texture; draw then skips it until a change
        // causes another attempt.
        if (_texture != nullptr) {
            _texture->retain();
        }
    } else {
        // The existing texture is refilled, even at another size, so a pointer obtained from
        // getTexture still shows the current text.
        _texture->updateData(_canvas.data(), width, height);
    }
    // The quad's corners come from the texture's size, which may just have changed.
    _quadDirty = true;
}

// May paint the picture as a side effect. The label keeps ownership of the result, which is null
// when there is nothing to show.
Texture2D* Label::getTexture() {
    if (_pictureDirty) {
        rasterize();
    }
    return _texture;
}

void Label::rebuildQuad(const AffineTransform& nodeToWorld) {
    // Needs a texture; draw checks for one before calling.
    const float w = static_cast<float>(_texture->getPixelsWide());
    const float h = static_cast<float>(_texture->getPixelsHigh());
    // The picture hangs from the top of the content box (the box may be fractional).
    const float top = _contentSize.height;
    // The texture was rounded up to whole pixels, so the excess goes below the box: a height of
    // 20.5 has a 21-pixel picture whose bottom edge lies at -0.5.
    const Vec2 corners[4] = {Vec2(0, top - h), Vec2(w, top - h), Vec2(0, top), Vec2(w, top)};
    const float us[4] = {0, 1, 0, 1};
    // The canvas was filled from the top row down, so v = 0 belongs to the upper corners.
    const float vs[4] = {1, 1, 0, 0};
    const Color4B color(_displayedColor, _displayedOpacity);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = nodeToWorld.apply(corners[i]);
        _vertices[i].x = p.x;
        _vertices[i].y = p.y;
        _vertices[i].u = us[i];
        _vertices[i].v = vs[i];
        _vertices[i].color = color;
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Noted before the early returns, so a move made while the label is fully transparent still
    // rebuilds the quad once it shows again.
    if (isWorldTransformDirtyInVisit()) {
        _quadDirty = true;
    }
    if (_displayedOpacity == 0) {
        return;
    }
    // Must come before the _quadDirty test, since painting a new picture sets that flag.
    Texture2D* texture = getTexture();
    if (texture == nullptr) {
        return;
    }
    if (_quadDirty) {
        rebuildQuad(nodeToWorld);
        _quadDirty = false;
    }
    renderer.drawTriangles(texture, _blendMode, _vertices, 4, QUAD_INDICES, 6);
}

}  // namespace engine
