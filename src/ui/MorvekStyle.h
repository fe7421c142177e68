#pragma once

#include <string>

#include "engine/base/Color4B.h"

class KelButton;
class KelLabel;

namespace Morvek {

// The game's look shared by every screen: one display font with a dark-red outline, white text
// buttons, and the click sound the owners of buttons play after an action.
class MorvekStyle {
public:
    MorvekStyle() = delete;

    static const char* const FONT_FILE_NAME;
    static const char* const CLICK_SOUND_FILE_NAME;
    static const engine::Color4B OUTLINE_COLOUR;
    static const engine::Color4B DARK_TEXT_COLOUR;
    // The most of a picture button's width its text may take.
    static const float TEXT_WIDTH_SHARE;

    // A label in the game font: no dimensions, centred, top-aligned. Sizes are points (already
    // scaled); an outline size of 0 or less leaves the text without an outline. null when the
    // font is missing.
    static KelLabel* createLabel(const std::string& text, float fontSize,
                                 const engine::Color4B& textColour, float outlineSize,
                                 float additionalKerning);
    // The house style of a text button: white text of `fontSize` points with an outline of
    // `outlineSize`, kerning scaleValue(-5), then the text. Defaults are scaleValue(42) and
    // scaleValue(3) when negative. On a picture button the text is squeezed horizontally to stay
    // within TEXT_WIDTH_SHARE of its width. false when the label could not be made.
    static bool styleButton(KelButton* button, const std::string& text, float fontSize = -1.0f,
                            float outlineSize = -1.0f);
    static void playClickSound();
};

}  // namespace Morvek
