/*
 * Checks the font styles of KelText in both directions: from a name to a style, and from a style
 * to its name and font file. Parsing trims white space at the ends and ignores case, and text that
 * matches no whole name gives Invalid.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/KelText.h"

namespace {

TEST(KelTextTest, ParsesStyleNamesTrimmedAndIgnoringCase) {
    struct Case {
        const char* text;
        KelText::FontStyle expected;
    };
    const Case cases[] = {
        {"Regular", KelText::Regular},   {"  bold ", KelText::Bold},
        {"SEMIBOLD", KelText::SemiBold}, {"\textrabold\n", KelText::ExtraBold},
        {"Heavy", KelText::Invalid},     {"", KelText::Invalid},
        {"   ", KelText::Invalid},       {"Bold Italic", KelText::Invalid},
    };
    for (const Case& c : cases) {
        // The two overloads must agree on every row. The quotes in the message make blank input
        // visible.
        EXPECT_EQ(KelText::parseFrom(c.text), c.expected) << "'" << c.text << "'";
        EXPECT_EQ(KelText::parseFrom(std::string(c.text)), c.expected) << "'" << c.text << "'";
    }
    EXPECT_EQ(KelText::parseFrom(static_cast<const char*>(nullptr)), KelText::Invalid);
}

TEST(KelTextTest, NamesAndFontFilesOfEveryStyleAndNoneForInvalidOnes) {
    EXPECT_STREQ(KelText::toString(KelText::Regular), "Regular");
    EXPECT_STREQ(KelText::toString(3), "ExtraBold");
    // Valid styles run from 0 to 3, so 4 and -1 are the nearest values outside. Their name is
    // still a printable string, but their font file is null.
    EXPECT_STREQ(KelText::toString(4), "Invalid");
    EXPECT_STREQ(KelText::toString(-1), "Invalid");
    EXPECT_STREQ(KelText::getFontFileName(KelText::SemiBold), "OpenSans-Semibold.ttf");
    EXPECT_EQ(KelText::getFontFileName(-1), nullptr);
    EXPECT_EQ(KelText::getFontFileName(4), nullptr);
    EXPECT_STREQ(KelText::getFontFileNameFromStyle(" extrabold"), "OpenSans-ExtraBold.ttf");
    EXPECT_EQ(KelText::getFontFileNameFromStyle("Heavy"), nullptr);
    // Every style round-trips through its name.
    for (int style = 0; style < KelText::numberOfFontStyles; style++) {
        // A style whose name did not parse back would come out as a different value and fail here.
        EXPECT_EQ(KelText::parseFrom(KelText::toString(style)), style);
    }
    EXPECT_STREQ(KelText::defaultFontFileName, KelText::fontFileNames[KelText::defaultFontStyle]);
    EXPECT_EQ(KelText::defaultTextColour, KelText::regularTextColour);
}

}  // namespace
