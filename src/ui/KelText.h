#pragma once

#include <string>

#include "engine/base/Color4B.h"

// The framework's text vocabulary: font styles with their names and files, the standard sizes
// (design points, passed through KelUtilities::scaleValue before use), the outline size and the
// standard colours.
class KelText {
public:
    KelText() = delete;

    enum FontStyle : int {
        Invalid = -1,
        Regular = 0,
        SemiBold,
        Bold,
        ExtraBold,
    };
    static constexpr int numberOfFontStyles = 4;

    static const char* const fontStyleNames[numberOfFontStyles];
    static const char* const fontFileNames[numberOfFontStyles];

    static const FontStyle defaultFontStyle;
    static const char* const defaultFontStyleName;
    static const char* const defaultFontFileName;

    static const int defaultFontSize;
    static const int fontSizeHuge;
    static const int fontSizeExtraLarge;
    static const int fontSizeLarge;
    static const int fontSizeMedium;
    static const int fontSizeSmall;
    static const int fontSizeTiny;
    static const float defaultTextOutlineSize;

    static const engine::Color4B regularTextColour;
    static const engine::Color4B alternateTextColour;
    static const engine::Color4B defaultTextColour;
    static const engine::Color4B defaultTextOutlineColour;
    static const engine::Color4B defaultBackgroundColour;

    static bool isValid(FontStyle style) { return isValid(static_cast<int>(style)); }
    static bool isValid(int style) { return style >= 0 && style < numberOfFontStyles; }
    static const char* toString(FontStyle style) { return toString(static_cast<int>(style)); }
    static const char* toString(int style);
    // null for an invalid style.
    static const char* getFontFileName(FontStyle style) {
        return getFontFileName(static_cast<int>(style));
    }
    static const char* getFontFileName(int style);
    // Trimmed, ignoring case; Invalid for null, empty or unknown text.
    static FontStyle parseFrom(const char* text);
    static FontStyle parseFrom(const std::string& text);
    static const char* getFontFileNameFromStyle(const char* text);
    static const char* getFontFileNameFromStyle(const std::string& text);
};
