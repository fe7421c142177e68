/*
 * Pins down how a Variable is parsed from a line of text, trimmed, given values of several types
 * and compared. Each test builds its own objects, so none depends on another having run. Parsed
 * variables arrive as raw pointers and go into a unique_ptr, which frees them even when an
 * assertion ends the test early. Values are checked as text, whatever type was set.
 */
#include "framework/core/Variable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Rows with parsed false hold null for id and value, so these may be read only after parsed is
// checked.
struct ParseCase {
    const char* line;
    bool parsed;
    const char* id;
    const char* value;
};

TEST(VariableTest, ParseFromSplitsAtTheFirstSeparatorAndTrimsBothSides) {
    // In "  Key = a: b  " the '=' comes before the ':', so the split falls there and the colon
    // stays in the value; "Key:a=b" shows the reverse. Either side may be empty, but a line
    // without a separator gives null.
    const ParseCase cases[] = {
        {"Key: value", true, "Key", "value"},
        {"  Key = a: b  ", true, "Key", "a: b"},
        {"Key:a=b", true, "Key", "a=b"},
        {"\tKey\t:\t spaced value \t", true, "Key", "spaced value"},
        {"Key:", true, "Key", ""},
        {": value", true, "", "value"},
        {"=", true, "", ""},
        {"no separator here", false, nullptr, nullptr},
        {"", false, nullptr, nullptr},
        {" \t ", false, nullptr, nullptr},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("line '") + c.line + "'");
        std::unique_ptr<Variable> variable(Variable::parseFrom(c.line));
        // Fatal on a mismatch, because the checks below would dereference a null variable.
        ASSERT_EQ(variable != nullptr, c.parsed);
        if (c.parsed) {
            EXPECT_STREQ(variable->getID(), c.id);
            EXPECT_STREQ(variable->getValue(), c.value);
            EXPECT_EQ(variable->getCategory(), Variable::NO_CATEGORY);
        }
    }
    EXPECT_EQ(Variable::parseFrom(static_cast<const char*>(nullptr)), nullptr);
}

TEST(VariableTest, StandardStringParseAlsoDropsLineBreaksWhileTheCFormKeepsThem) {
    std::unique_ptr<Variable> fromString(Variable::parseFrom(std::string("Key: value\r\n")));
    ASSERT_NE(fromString, nullptr);
    EXPECT_STREQ(fromString->getValue(), "value");

    std::unique_ptr<Variable> fromC(Variable::parseFrom("Key: value\r"));
    ASSERT_NE(fromC, nullptr);
    EXPECT_STREQ(fromC->getValue(), "value\r");

    EXPECT_EQ(Variable::parseFrom(std::string("\r\n")), nullptr);
}

TEST(VariableTest, ValuesAreFormattedAndTextIsTrimmed) {
    Variable variable(" id ", "\t v \t", 3);
    EXPECT_STREQ(variable.getID(), "id");
    EXPECT_STREQ(variable.getValue(), "v");
    EXPECT_EQ(variable.getCategory(), 3);

    variable.setValue(-42);
    EXPECT_STREQ(variable.getValue(), "-42");
    variable.setValue(0.5);
    EXPECT_STREQ(variable.getValue(), "0.500000");
    variable.setValue(1e300);
    EXPECT_EQ(std::string(variable.getValue()).size(), 301u + 7u);  // 301 digits, ".000000"
    variable.setValue(true);
    EXPECT_STREQ(variable.getValue(), "true");
    variable.setValue(false);
    EXPECT_STREQ(variable.getValue(), "false");
    variable.setValue(static_cast<const char*>(nullptr));
    EXPECT_STREQ(variable.getValue(), "");
    variable.setID(std::string("  other\t"));
    EXPECT_STREQ(variable.getID(), "other");

    // A negative category is not kept as given: -7 reads back as the same state removeCategory
    // leaves.
    variable.setCategory(-7);
    EXPECT_EQ(variable.getCategory(), Variable::NO_CATEGORY);
    variable.setCategory(2);
    variable.removeCategory();
    EXPECT_EQ(variable.getCategory(), Variable::NO_CATEGORY);
}

TEST(VariableTest, EqualityComparesIdIgnoringCaseAndCategoryButNotValue) {
    const Variable a("High Score", "1", 1);
    EXPECT_EQ(a, Variable("high score", "2", 1));
    EXPECT_NE(a, Variable("High Score", "1", 2));
    EXPECT_NE(a, Variable("High Scores", "1", 1));

    Variable copy(a);
    // The copy must own its text, or this change would show through in the original.
    copy.setValue("changed");
    EXPECT_STREQ(a.getValue(), "1");
    EXPECT_STREQ(copy.getID(), "High Score");
    EXPECT_EQ(copy.getCategory(), 1);
}

}  // namespace
