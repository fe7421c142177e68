/*
 * Keeps style names and font files in two tables indexed by the FontStyle value, and goes from
 * text to style to file through them. parseFrom() yields an index or Invalid, and isValid() guards
 * each table read, so unknown text ends as a null file name instead of a read outside the array.
 */
#include "ui/KelText.h"

#include "framework/core/KelUtilities.h"

// Entries stand in FontStyle order, and fontFileNames must keep the same order. The length is
// fixed by numberOfFontStyles, so a left-out entry would become a null pointer.
const char* const KelText::fontStyleNames[numberOfFontStyles] = {"Regular", "SemiBold", "Bold",
                                                                 "ExtraBold"};
const char* const KelText::fontFileNames[numberOfFontStyles] = {
    "OpenSans-Regular.ttf", "OpenSans-Semibold.ttf", "OpenSans-Bold.ttf", "OpenSans-ExtraBold.ttf"};
static_assert(sizeof(KelText::fontStyleNames) / sizeof(KelText::fontStyleNames[0]) ==
              KelText::numberOfFontStyles);

const KelText::FontStyle KelText::defaultFontStyle = KelText::Regular;
// These two repeat the Regular entries of the tables and must change together with
// defaultFontStyle.
const char* const KelText::defaultFontStyleName = "Regular";
const char* const KelText::defaultFontFileName = "OpenSans-Regular.ttf";

const int KelText::defaultFontSize = 30;
const int KelText::fontSizeHuge = 52;
const int KelText::fontSizeExtraLarge = 40;
const int KelText::fontSizeLarge = 30;
const int KelText::fontSizeMedium = 26;
const int KelText::fontSizeSmall = 22;
const int KelText::fontSizeTiny = 16;
const float KelText::defaultTextOutlineSize = 2.0f;

const engine::Color4B KelText::regularTextColour(0, 0, 0, 255);
const engine::Color4B KelText::alternateTextColour(255, 255, 255, 255);
const engine::Color4B KelText::defaultTextColour(0, 0, 0, 255);
const engine::Color4B KelText::defaultTextOutlineColour(255, 255, 255, 255);
const engine::Color4B KelText::defaultBackgroundColour(0, 0, 0, 0);

const char* KelText::toString(int style) {
    return isValid(style) ? fontStyleNames[style] : "Invalid";
}

const char* KelText::getFontFileName(int style) {
    return isValid(style) ? fontFileNames[style] : nullptr;
}

KelText::FontStyle KelText::parseFrom(const char* text) {
    // Building a std::string from a null pointer is undefined, so null has to stop here.
    if (text == nullptr) {
        return Invalid;
    }
    return parseFrom(std::string(text));
}

KelText::FontStyle KelText::parseFrom(const std::string& text) {
    const std::string trimmed = KelUtilities::trimString(text);
    if (trimmed.empty()) {
        return Invalid;
    }
    // For example " bold " is trimmed to "bold", matches entry 2 and returns Bold, which
    // getFontFileName() turns into "OpenSans-Bold.ttf".
    for (int i = 0; i < numberOfFontStyles; i++) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, fontStyleNames[i]) == 0) {
            return static_cast<FontStyle>(i);
        }
    }
    return Invalid;
}

const char* KelText::getFontFileNameFromStyle(const char* text) {
    return getFontFileName(parseFrom(text));
}

const char* KelText::getFontFileNameFromStyle(const std::string& text) {
    return getFontFileName(parseFrom(text));
}
