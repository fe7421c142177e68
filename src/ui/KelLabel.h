#pragma once

#include <string>

#include "engine/base/Color4B.h"
#include "engine/scene/Label.h"

// The framework's text label: creation refuses a missing font file, an optional maximum width
// squeezes the label horizontally, and removeOrphans() narrows a wrapped label so its last line
// is not left with a lone word.
class KelLabel : public engine::Label {
public:
    // null when the font file does not exist or the label cannot be made with it.
    static KelLabel* createWithTTF(const std::string& text, const std::string& fontFilePath,
                                   int fontSize, const engine::Size& dimensions,
                                   engine::TextHAlignment horizontalAlignment,
                                   engine::TextVAlignment verticalAlignment);
    static KelLabel* createWithTTF(const engine::TTFConfig& ttfConfig, const std::string& text,
                                   engine::TextHAlignment horizontalAlignment, int maxLineWidth);
    static KelLabel* createWithSystemFont(const std::string& text, const std::string& fontName,
                                          int fontSize, const engine::Size& dimensions,
                                          engine::TextHAlignment horizontalAlignment,
                                          engine::TextVAlignment verticalAlignment);

    bool init() override;
    void setString(const std::string& text) override;

    float getOutlineSize() const { return static_cast<float>(engine::Label::getOutlineSize()); }
    const engine::Color4B& getEffectColour() const { return getEffectColor(); }

    int getMaxWidth() const { return maxWidth_; }
    // Width the label may not exceed on screen; negative means no limit.
    void setMaxWidth(float width);
    void setScaleForMaxWidth();
    // Narrows a wrapped label to the smallest width that keeps its number of lines.
    void removeOrphans();

protected:
    KelLabel() = default;

private:
    int maxWidth_ = -1;
};
