/*
 * Turns UTF-8 text into a textured quad in three stages: layout, picture and quad. relayout() runs
 * at once: it decodes the text, breaks it into lines, places the glyphs and sets the content size.
 * The picture waits until getTexture() finds pictureDirty_ set and calls rasterize(); the quad
 * waits until draw() finds quadDirty_ set. Setters that move glyphs call relayout(), a colour
 * baked into the picture marks just the picture, and the node's tint marks just the quad. A new
 * picture also makes the quad stale, so draw() has to fetch the texture before it tests
 * quadDirty_.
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
// Two triangles sharing the edge 1-2. They rely on the corner order of rebuildQuad(): bottom-left,
// bottom-right, top-left, top-right.
constexpr uint16_t QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
constexpr uint32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Control characters have no picture of their own (fonts show the missing-glyph box for them):
// "\n" breaks lines, a tab counts as a space, the rest — such as the "\r" of "\r\n" — are dropped.
void pushPrintable(uint32_t cp, std::vector<uint32_t>* out) {
    // The upper range 0x80 to 0x9F holds the second block of control characters, dropped like
    // those below 0x20. A newline passes through because layoutLines() splits paragraphs on it.
    if (cp == '\n' || (cp >= 0x20 && cp != 0x7F && (cp < 0x80 || cp > 0x9F))) {
        out->push_back(cp);
    } else if (cp == '\t') {
        out->push_back(' ');
    }
}

// Decodes UTF-8; malformed sequences become U+FFFD so no input can derail the layout.
void decodeUtf8(const std::string& text, std::vector<uint32_t>* out) {
    // The lead byte gives the number of continuation bytes and the top bits; each continuation
    // byte then adds six bits. For E2 82 AC the value goes 0x02, 0x82, 0x20AC, and i moves on by
    // three.
    out->clear();
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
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
            out->push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            // The bounds test comes first, so a sequence cut off by the end of the text is never
            // read past its last byte.
            if (i + static_cast<std::size_t>(k) >= size || (bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (bytes[i + k] & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is skipped, so decoding picks up again at the very next byte and
            // a good character after a broken one survives. A text ending in E2 82 yields two
            // replacement characters, one for each byte.
            out->push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        // A value that would have fitted in fewer bytes is refused: C0 80 decodes to 0 with one
        // continuation byte, below 0x80. Such a sequence is well formed in length, so it is
        // consumed whole and gives one replacement character, as do surrogates and values above
        // 0x10FFFF.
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
    if (srcA <= 0.0f) {
        return;
    }
    if (srcA == 1.0f || dst[3] == 0) {
        // What the formula below comes to, byte for byte (checked over every input): colour
        // that covers fully, or lands on a pixel nothing covers yet, is the colour itself. Most
        // pixels of a label take this road, which halves the cost of painting one.
        dst[0] = c.r;
        dst[1] = c.g;
        dst[2] = c.b;
        dst[3] = static_cast<uint8_t>(std::clamp(std::lround(srcA * 255.0f), 0L, 255L));
        return;
    }
    // The stored colour is not multiplied by its alpha, so the weighted sum is divided by the
    // resulting alpha. outA cannot be zero here, since srcA is above zero. Coverage 128 of an
    // opaque colour over a pixel of alpha 128 gives 0.502 + 0.502 * 0.498 = 0.752, stored as 192.
    const float dstA = static_cast<float>(dst[3]) / 255.0f;
    const float outA = srcA + dstA * (1.0f - srcA);
    const float srcRgb[3] = {static_cast<float>(c.r), static_cast<float>(c.g),
                             static_cast<float>(c.b)};
    for (int k = 0; k < 3; ++k) {
        const float value =
            (srcRgb[k] * srcA + static_cast<float>(dst[k]) * dstA * (1.0f - srcA)) / outA;
        dst[k] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
    dst[3] = static_cast<uint8_t>(std::clamp(std::lround(outA * 255.0f), 0L, 255L));
}

// Paints one glyph bitmap with its top-left at (originX, originY), clipped to the canvas. Clipping
// is needed in normal use: a fixed dimension smaller than the text puts glyphs partly or wholly
// outside the box. The canvas is tightly packed, four bytes a pixel, row 0 at the top.
void blitBitmap(uint8_t* canvas, int canvasW, int canvasH, const FontFace::Bitmap& bitmap,
                int originX, int originY, const Color4B& color) {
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

// A no-break space (U+00A0) does not count, so it holds its two words on one line.
bool isBreakableSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}
}  // namespace

// --- creation --------------------------------------------------------------------------------

Label* Label::create() {
    Label* label = new (std::nothrow) Label();
    // Until autorelease() the label belongs to this function alone, which is why a failed init()
    // can delete it directly.
    if (label != nullptr && label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFilePath,
                            float fontSize, const Size& dimensions, TextHAlignment hAlignment,
                            TextVAlignment vAlignment) {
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
    // The fields are written directly instead of through the setters, so the text is laid out once
    // with all of them in place. The relayout() inside setTTFConfig() ran on an empty text.
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->dimensionWidth_ = std::max(0.0f, dimensions.width);
    label->dimensionHeight_ = std::max(0.0f, dimensions.height);
    label->text_ = text;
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
    // An outline size in the config has already been taken over by applyConfig(), so the layout
    // below leaves room for the ring.
    label->hAlignment_ = hAlignment;
    label->maxLineWidth_ = std::max(0.0f, static_cast<float>(maxLineWidth));
    label->text_ = text;
    label->relayout();
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, const Size& dimensions,
                                   TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The name is resolved to a file path first; from there the label is built like any TrueType
    // label. The path ends up in config_, while systemFontName_ keeps the name the caller asked
    // for.
    const std::string path = FontCache::getInstance()->resolveSystemFont(fontName);
    if (path.empty()) {
        return nullptr;
    }
    Label* label = new (std::nothrow) Label();
    if (label == nullptr || !label->init() || !label->setTTFConfig(TTFConfig(path, fontSize))) {
        delete label;
        return nullptr;
    }
    label->systemFontName_ = fontName;
    label->hAlignment_ = hAlignment;
    label->vAlignment_ = vAlignment;
    label->dimensionWidth_ = std::max(0.0f, dimensions.width);
    label->dimensionHeight_ = std::max(0.0f, dimensions.height);
    label->text_ = text;
    label->relayout();
    label->autorelease();
    return label;
}

Label::Label() = default;

Label::~Label() {
    // Tested while the label still holds its own reference, so a count above 1 means another
    // holder. This has to come before the release below.
    if (texture_ != nullptr && texture_->getReferenceCount() > 1) {
        texture_->keepPaintedPixels();  // someone else keeps the picture; it cannot ask us
    }
    safeRelease(texture_);
    safeRelease(face_);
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
    // Written as a negated comparison so that a NaN size is refused too. Every check runs before a
    // member is touched, which keeps the label unchanged on failure.
    if (!(config.fontSize > 0.0f) || config.distanceFieldEnabled) {
        return false;
    }
    FontFace* face = FontCache::getInstance()->getFace(config.fontFilePath);
    if (face == nullptr) {
        return false;
    }
    return applyConfig(config, face);
}

bool Label::applyConfig(const TTFConfig& config, FontFace* face) {
    safeAssign(face_, face);
    config_ = config;
    // outlineSize_ and config_.outlineSize must stay equal: layout and painting read the first,
    // callers of getTTFConfig() see the second. A negative size is stored as 0 in both.
    outlineSize_ = std::max(0, config.outlineSize);
    config_.outlineSize = outlineSize_;
    relayout();
    return true;
}

bool Label::setSystemFontName(const std::string& fontName) {
    const std::string path = FontCache::getInstance()->resolveSystemFont(fontName);
    if (path.empty()) {
        return false;
    }
    // Works on a copy, so the current size and outline carry over to the new font and a refusal
    // leaves config_ alone. A size that is not positive becomes 12, because setTTFConfig() would
    // turn it down.
    TTFConfig config = config_;
    config.fontFilePath = path;
    if (!(config.fontSize > 0.0f)) {
        config.fontSize = 12.0f;
    }
    if (!setTTFConfig(config)) {
        return false;
    }
    // Recorded only after the switch succeeded, so a failed call keeps the old name.
    systemFontName_ = fontName;
    return true;
}

void Label::setSystemFontSize(float size) {
    if (!(size > 0.0f) || size == config_.fontSize) {
        return;
    }
    // Without a face there is nothing to lay out. The size is just remembered, and
    // setSystemFontName() picks it up from config_ later.
    if (face_ == nullptr) {
        config_.fontSize = size;
        return;
    }
    TTFConfig config = config_;
    config.fontSize = size;
    // The face in use is passed straight back in; only the size differs, so no font has to be
    // looked up.
    applyConfig(config, face_);
}

// --- text and layout -------------------------------------------------------------------------

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment != hAlignment_) {
        hAlignment_ = alignment;
        relayout();
    }
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment != vAlignment_) {
        vAlignment_ = alignment;
        relayout();
    }
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // Compares both values first so that changing the two together costs one layout.
    if (hAlignment != hAlignment_ || vAlignment != vAlignment_) {
        hAlignment_ = hAlignment;
        vAlignment_ = vAlignment;
        relayout();
    }
}

void Label::setDimensions(float width, float height) {
    // NaN fails the comparison and becomes 0 as well; stored as it is, it would differ from itself
    // and force a layout on every call.
    width = width > 0.0f ? width : 0.0f;
    height = height > 0.0f ? height : 0.0f;
    if (width != dimensionWidth_ || height != dimensionHeight_) {
        dimensionWidth_ = width;
        dimensionHeight_ = height;
        relayout();
    }
}

void Label::setMaxLineWidth(float width) {
    width = width > 0.0f ? width : 0.0f;
    if (width != maxLineWidth_) {
        maxLineWidth_ = width;
        relayout();
    }
}

void Label::setAdditionalKerning(float space) {
    // The value is added into every later pen position of a line, so one infinity or NaN would
    // spoil the whole layout.
    if (std::isfinite(space) && space != additionalKerning_) {
        additionalKerning_ = space;
        relayout();
    }
}

// --- style -----------------------------------------------------------------------------------

void Label::setTextColor(const Color4B& color) {
    if (color != textColor_) {
        textColor_ = color;
        // Colour moves no glyph, so the layout stands and only the picture is painted again.
        pictureDirty_ = true;
    }
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    const int size = outlineSize > 0 ? outlineSize : 0;
    // A new size changes wrapping, line positions and content size, so it needs a full layout. A
    // new colour alone needs a repaint, and with no outline showing it is merely stored for later.
    const bool sizeChanged = size != outlineSize_;
    if (!sizeChanged && color == effectColor_) {
        return;
    }
    effectColor_ = color;
    outlineSize_ = size;
    config_.outlineSize = size;
    if (sizeChanged) {
        relayout();
    } else if (outlineSize_ > 0) {
        pictureDirty_ = true;
    }
}

void Label::disableEffect() {
    enableOutline(effectColor_, 0);
}

void Label::updateColor() {
    // The node's tint travels in the vertices, so a fade or colour change leaves the texture as it
    // is.
    quadDirty_ = true;
}

// --- layout ----------------------------------------------------------------------------------

void Label::relayout() {
    pictureDirty_ = true;
    quadDirty_ = true;
    // The old results go first, so a label without a face or text ends with no lines and no
    // glyphs. Its content size is then the fixed dimensions, or 0 where none is set.
    glyphs_.clear();
    lines_.clear();
    decodeUtf8(text_, &codepoints_);
    lineHeight_ = 0.0f;
    ascender_ = 0.0f;
    textBlockHeight_ = 0.0f;

    float textWidth = 0.0f;
    if (face_ != nullptr && !codepoints_.empty()) {
        const FontFace::Metrics metrics = face_->getMetrics(config_.fontSize);
        lineHeight_ = std::ceil(metrics.lineHeight);
        ascender_ = metrics.ascender;
        const float wrapWidth = dimensionWidth_ > 0.0f ? dimensionWidth_ : maxLineWidth_;
        // A dimension width takes precedence over the maximum line width. The outline uses up room
        // on both sides: a width of 100 with outline 2 leaves 96 for the glyphs. The floor of 1
        // matters because layoutLines() takes 0 as "do not wrap".
        layoutLines(wrapWidth > 0.0f ? std::max(1.0f, wrapWidth - 2.0f * outlineSize_) : 0.0f);
        for (const Line& line : lines_) {
            textWidth = std::max(textWidth, line.width);
        }
        textWidth = std::ceil(textWidth) + 2.0f * outlineSize_;
        textBlockHeight_ = lineHeight_ * static_cast<float>(lines_.size()) + 2.0f * outlineSize_;
    }

    // Example: a widest line of 40.3 with outline 2 gives 41 + 4 = 45. A centred line of width 21
    // then starts at 2 + (41 - 21) / 2 = 12.
    const float width = dimensionWidth_ > 0.0f ? dimensionWidth_ : textWidth;
    const float height = dimensionHeight_ > 0.0f ? dimensionHeight_ : textBlockHeight_;

    // Place the lines in the box (x right, y down from the top-left).
    const float blockTop = vAlignment_ == TextVAlignment::TOP ? 0.0f
                           : vAlignment_ == TextVAlignment::CENTER
                               ? (height - textBlockHeight_) * 0.5f
                               : height - textBlockHeight_;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& line = lines_[li];
        const float inner = width - 2.0f * outlineSize_;
        const float lineLeft =
            outlineSize_ + (hAlignment_ == TextHAlignment::LEFT     ? 0.0f
                            : hAlignment_ == TextHAlignment::CENTER ? (inner - line.width) * 0.5f
                                                                    : inner - line.width);
        // Baselines are rounded to whole pixels, and lineHeight_ was rounded up, so the lines of a
        // block are evenly spaced. With a fixed height below the block height blockTop turns
        // negative unless the text is aligned to the top, and the overflow is clipped when
        // painting.
        const float baseline =
            std::round(blockTop + outlineSize_ + lineHeight_ * static_cast<float>(li) + ascender_);
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            // layoutLines() measured pens from the line's own left edge; this moves them into the
            // box. Only the shift is rounded, so the fractions between letters last until
            // painting.
            glyphs_[static_cast<std::size_t>(g)].penX += std::round(lineLeft);
            glyphs_[static_cast<std::size_t>(g)].baselineY = baseline;
        }
    }
    setContentSize(Size(width, height));
}

void Label::layoutLines(float wrapWidth) {
    const float size = config_.fontSize;
    const int outline = outlineSize_;
    const std::size_t count = codepoints_.size();

    // Pen positions of a run of code points laid on one line; returns its width (the further of
    // the last advance and the last ink edge) and appends the glyphs when `place` is set.
    auto measure = [&](std::size_t from, std::size_t to, bool place) {
        float pen = 0.0f;
        float right = 0.0f;
        unsigned int previous = 0;
        for (std::size_t i = from; i < to; ++i) {
            // Measuring and placing go through the same steps, so a line emitted later has exactly
            // the width the wrapping decision was based on.
            const FontFace::Glyph* glyph = face_->getGlyphMetrics(codepoints_[i], size, outline);
            if (glyph == nullptr) {
                continue;
            }
            if (i > from) {
                pen += face_->getKerning(previous, glyph->index, size) + additionalKerning_;
            }
            if (place) {
                glyphs_.push_back(PlacedGlyph{codepoints_[i], pen, 0.0f});
            }
            // The maximum is kept because a negative kerning can pull the pen back, and because
            // ink may reach past the advance, as in slanted letters.
            right = std::max(right, pen + glyph->advance);
            if (glyph->fill.width > 0) {
                right =
                    std::max(right, pen + static_cast<float>(glyph->fill.left + glyph->fill.width));
            }
            pen += glyph->advance;
            previous = glyph->index;
        }
        return std::max(0.0f, right);
    };
    auto emit = [&](std::size_t from, std::size_t to) {
        Line line;
        // Lines refer to ranges of glyphs_, not of codepoints_. The two can differ, since a code
        // point without a glyph is left out.
        line.firstGlyph = static_cast<int>(glyphs_.size());
        line.width = measure(from, to, true);
        line.glyphCount = static_cast<int>(glyphs_.size()) - line.firstGlyph;
        lines_.push_back(line);
    };

    std::size_t paragraphStart = 0;
    // The test includes count itself so that a text ending in a newline gets a last, empty line:
    // "a\n" gives the lines [0, 1) and [2, 2).
    while (paragraphStart <= count) {
        std::size_t paragraphEnd = paragraphStart;
        while (paragraphEnd < count && codepoints_[paragraphEnd] != '\n') {
            ++paragraphEnd;
        }
        std::size_t lineStart = paragraphStart;
        if (wrapWidth > 0.0f) {
            // Greedy: extend the line one code point at a time; when it overflows, break after
            // the last space, or before the code point when the line is one long word.
            std::size_t lastSpace = SIZE_MAX;
            std::size_t i = lineStart;
            while (i < paragraphEnd) {
                // A space never triggers a break; it only marks a place for one. Spaces at the end
                // of a paragraph therefore stay on its last line, even past the wrap width.
                if (isBreakableSpace(codepoints_[i])) {
                    lastSpace = i;
                    ++i;
                    continue;
                }
                // Example: "ab cd" with advances of 10, no kerning and width 45. "ab c" measures
                // 40 and fits, "ab cd" measures 50, so the line ends at the space and the next
                // starts at "c". Requiring i > lineStart puts at least one code point on a line;
                // without it, a glyph wider than the limit would loop forever.
                if (i > lineStart && measure(lineStart, i + 1, false) > wrapWidth) {
                    std::size_t lineEnd = i;
                    std::size_t next = i;
                    if (lastSpace != SIZE_MAX && lastSpace >= lineStart) {
                        lineEnd = lastSpace;
                        next = lastSpace + 1;
                    }
                    // The whole run of spaces around a break disappears: those before it are cut
                    // from the line, those after it are skipped. Otherwise they would shift
                    // centred and right-aligned lines.
                    while (lineEnd > lineStart && isBreakableSpace(codepoints_[lineEnd - 1])) {
                        --lineEnd;
                    }
                    while (next < paragraphEnd && isBreakableSpace(codepoints_[next])) {
                        ++next;
                    }
                    emit(lineStart, lineEnd);
                    lineStart = next;
                    lastSpace = SIZE_MAX;
                    i = next;
                    continue;
                }
                ++i;
            }
        }
        emit(lineStart, paragraphEnd);
        paragraphStart = paragraphEnd + 1;
    }
}

// --- picture ---------------------------------------------------------------------------------

void Label::rasterize() {
    // Cleared up front so that each early return counts as up to date; a blank label is not
    // examined again on every draw.
    pictureDirty_ = false;
    // A picture no texture can hold is not painted at all: its canvas alone could run to
    // gigabytes.
    const float maxSide = static_cast<float>(Image::MAX_DIMENSION);
    const float wide = std::ceil(contentSize_.width);
    const float high = std::ceil(contentSize_.height);
    const bool fits = wide >= 1.0f && high >= 1.0f && wide <= maxSide && high <= maxSide;
    const int width = fits ? static_cast<int>(wide) : 0;
    const int height = fits ? static_cast<int>(high) : 0;
    // Pass 0 is the outline, pass 1 the fill; without an outline the first is skipped.
    const int firstPass = outlineSize_ > 0 ? 0 : 1;
    bool anyInk = false;
    if (face_ != nullptr && fits) {
        for (const PlacedGlyph& placed : glyphs_) {
            const FontFace::Glyph* glyph =
                face_->getGlyph(placed.codepoint, config_.fontSize, outlineSize_);
            if (glyph == nullptr) {
                continue;
            }
            // Looks for a single bitmap with pixels before touching the texture. A text of spaces
            // has glyphs and a size but no ink, and needs no texture.
            for (int pass = firstPass; pass < 2 && !anyInk; ++pass) {
                const FontFace::Bitmap& bitmap = pass == 0 ? glyph->outline : glyph->fill;
                anyInk = bitmap.width != 0 && bitmap.height != 0;
            }
            if (anyInk) {
                break;
            }
        }
    }
    if (!anyInk) {
        safeRelease(texture_);
        return;
    }
    // An existing texture is painted over, so anyone holding it sees the new text.
    if (texture_ == nullptr) {
        texture_ = Texture2D::create();
        if (texture_ == nullptr) {
            return;
        }
        texture_->retain();
    }
    // Painted straight into the texture's storage: a label holds one copy of its picture.
    const auto paint = [](uint8_t* rgba, int w, int h, void* label) {
        static_cast<Label*>(label)->paintGlyphs(rgba, w, h);
    };
    if (!texture_->paintPixels(width, height, paint, this)) {
        safeRelease(texture_);
        return;
    }
    ++rasterizeCount_;
    // The new picture may have another size, and rebuildQuad() takes the corners from the texture.
    quadDirty_ = true;
}

void Label::paintGlyphs(uint8_t* rgba, int width, int height) const {
    const float size = config_.fontSize;
    // Outlines first for every glyph, so no ring covers a neighbour's fill.
    for (int pass = outlineSize_ > 0 ? 0 : 1; pass < 2; ++pass) {
        for (const PlacedGlyph& placed : glyphs_) {
            // face_ is used unchecked: rasterize() starts painting only after finding ink, which
            // takes a face.
            const FontFace::Glyph* glyph = face_->getGlyph(placed.codepoint, size, outlineSize_);
            if (glyph == nullptr) {
                continue;
            }
            const FontFace::Bitmap& bitmap = pass == 0 ? glyph->outline : glyph->fill;
            if (bitmap.width == 0 || bitmap.height == 0) {
                continue;
            }
            // left and top are offsets from the pen on the baseline, with top counted upwards. A
            // baseline at 20 and a top of 15 put the bitmap's first row at 5.
            const int x = static_cast<int>(std::lround(placed.penX)) + bitmap.left;
            const int y = static_cast<int>(std::lround(placed.baselineY)) - bitmap.top;
            blitBitmap(rgba, width, height, bitmap, x, y, pass == 0 ? effectColor_ : textColor_);
        }
    }
}

Texture2D* Label::getTexture() {
    if (pictureDirty_) {
        rasterize();
    }
    return texture_;
}

// Needs a texture, so draw() calls it only after the null test.
void Label::rebuildQuad(const AffineTransform& nodeToWorld) {
    const float w = static_cast<float>(texture_->getPixelsWide());
    const float h = static_cast<float>(texture_->getPixelsHigh());
    // The picture hangs from the top of the content box (the box may be fractional).
    const float top = contentSize_.height;
    // A box 20.5 high gets a picture of 21 rows, so the quad runs from -0.5 to 20.5. Anchoring it
    // at the top keeps whole texture rows in place, with the excess below the box.
    const Vec2 corners[4] = {Vec2(0, top - h), Vec2(w, top - h), Vec2(0, top), Vec2(w, top)};
    const float us[4] = {0, 1, 0, 1};
    // v runs downwards because the first painted row is the top of the text, while node
    // coordinates run upwards.
    const float vs[4] = {1, 1, 0, 0};
    const Color4B color(displayedColor_, displayedOpacity_);
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = nodeToWorld.apply(corners[i]);
        vertices_[i].x = p.x;
        vertices_[i].y = p.y;
        vertices_[i].u = us[i];
        vertices_[i].v = vs[i];
        vertices_[i].color = color;
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Noted before the returns below: a label moved while fully transparent, or while it has no
    // picture, would otherwise reappear with its old corners.
    if (isWorldTransformDirtyInVisit()) {
        quadDirty_ = true;
    }
    if (displayedOpacity_ == 0) {
        return;
    }
    Texture2D* texture = getTexture();
    if (texture == nullptr) {
        return;
    }
    if (quadDirty_) {
        rebuildQuad(nodeToWorld);
        quadDirty_ = false;
    }
    renderer.drawTriangles(texture, blendMode_, vertices_, 4, QUAD_INDICES, 6);
}

}  // namespace engine
