/*
 * Checks the helper library: seeded random draws, scaling to the window, string and path handling,
 * parsing, formatting and small numeric functions. Most tests walk a table of inputs and expected
 * results, often feeding the C string form and the std::string form with the same row. The random
 * tests compare against srand48 and lrand48, the generator the helpers share with the whole
 * process, so the order of seeding and drawing matters in them. The scaling test depends on the
 * director's window, which a helper here sets up.
 */
#include "framework/core/KelUtilities.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"

namespace {

// The director's window in design points is the view's design resolution.
void setWindowSize(float width, float height) {
    // Drops the view of an earlier case first. A failed ASSERT in this helper ends the helper
    // alone, not the test that called it.
    engine::Director::resetForTests();
    engine::View* view = engine::View::create("test", engine::Size(width, height));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->setDesignResolutionSize(width, height, engine::ResolutionPolicy::EXACT_FIT));
    engine::Director::getInstance()->setView(view);
    ASSERT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(width, height));
}

// ---- Random numbers ----

TEST(KelUtilitiesRandom, EmptyOrWrappingRangesReturnMinimumWithoutSeeding) {
    // The span is maximum - minimum + 1. It is 1 for {5, 5}, negative for {7, 3}, 0 for {0, -1},
    // and for the full int range 2^32 wraps to 0. In each case the minimum comes back and the
    // generator stays untouched.
    struct Case {
        int minimum;
        int maximum;
    } cases[] = {{5, 5}, {7, 3}, {INT_MIN, INT_MAX}, {0, -1}};
    for (const Case& c : cases) {
        // Set again for each row, since the flag is shared by the process and a row that did seed
        // would clear it.
        KelUtilities::initialRandomize = true;
        EXPECT_EQ(KelUtilities::randomInteger(c.minimum, c.maximum), c.minimum)
            << c.minimum << ".." << c.maximum;
        EXPECT_TRUE(KelUtilities::initialRandomize)
            << "seeded for " << c.minimum << ".." << c.maximum;
    }
    KelUtilities::initialRandomize = true;
    EXPECT_EQ(KelUtilities::randomLongLong(9, 9), 9);
    // The full 64-bit range behaves alike: its span of 2^64 wraps to 0.
    EXPECT_EQ(KelUtilities::randomLongLong(LLONG_MIN, LLONG_MAX), LLONG_MIN);
    EXPECT_EQ(KelUtilities::randomFloat(2.5f, 1.0f), 2.5f);
    EXPECT_TRUE(KelUtilities::initialRandomize);
}

TEST(KelUtilitiesRandom, FirstRealDrawSeedsLazilyOnce) {
    // Forces the unseeded state, because an earlier test may already have drawn.
    KelUtilities::initialRandomize = true;
    KelUtilities::randomInteger(0, 10);
    EXPECT_FALSE(KelUtilities::initialRandomize);
}

TEST(KelUtilitiesRandom, ExplicitSeedIsNotReplacedByTheLazySeed) {
    // A test or a replay seeds first and must get the same sequence every time.
    KelUtilities::initialRandomize = true;
    KelUtilities::randomSeed(1234);
    // An explicit seed has to clear the flag, or the first draw would seed again and the sequence
    // would not repeat.
    EXPECT_FALSE(KelUtilities::initialRandomize);
    int first[8];
    for (int& value : first) {
        value = KelUtilities::randomInteger(0, 1000000);
    }
    // Restarts the sequence, so the eight values must come out again in the same order.
    KelUtilities::randomSeed(1234);
    for (int value : first) {
        EXPECT_EQ(KelUtilities::randomInteger(0, 1000000), value);
    }
}

TEST(KelUtilitiesRandom, AnInstalledSeedClockMakesReseedingRepeat) {
    // The start of play reseeds from the clock; with a fixed clock two runs draw alike, also
    // through the lazy first-draw seed and explicit reseeds.
    int calls = 0;
    // The lambda refers to a local variable, so this clock must be uninstalled before the test
    // ends, as happens further down.
    KelUtilities::setSeedClock([&calls] {
        ++calls;
        return 4242L;
    });
    std::vector<int> runs[2];
    for (std::vector<int>& run : runs) {
        KelUtilities::initialRandomize = true;
        run.push_back(KelUtilities::randomInteger(0, 1000000));  // lazy seed
        // Reseeds with the same 4242, so the draws that follow start the sequence from its
        // beginning again.
        KelUtilities::randomizeSeed();
        for (int i = 0; i < 5; ++i) {
            run.push_back(KelUtilities::randomInteger(0, 1000000));
        }
        // The third argument asks for a reseed before the draw, which reads the clock once more.
        run.push_back(KelUtilities::randomInteger(0, 1000000, true));
    }
    // Three readings in each of the two runs: the lazy seed, the explicit reseed and the reseeding
    // draw.
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(runs[0], runs[1]);
    srand48(4242);
    // The inclusive range 0 to 1000000 holds 1000001 values, hence the divisor.
    EXPECT_EQ(runs[0][0], lrand48() % 1000001);

    // Null restores the calendar clock.
    KelUtilities::setSeedClock(nullptr);
    // The calendar seed changes each second and cannot be read back. Each second from before to
    // after the call is tried instead, and one of them has to reproduce the draw.
    const long before = static_cast<long>(std::time(nullptr));
    KelUtilities::randomizeSeed();
    const int drawn = KelUtilities::randomInteger(0, 1000000);
    const long after = static_cast<long>(std::time(nullptr));
    bool matches = false;
    for (long t = before; t <= after; ++t) {
        srand48(t);
        matches = matches || lrand48() % 1000001 == drawn;
    }
    EXPECT_TRUE(matches);
    // Still 6, so the removed clock was not asked again.
    EXPECT_EQ(calls, 6);
}

TEST(KelUtilitiesRandom, DrawsFollowTheCLibraryGenerator) {
    // minimum + lrand48() mod range, and the float formula, on the sequence of srand48.
    long draws[20];
    // Records the raw sequence first. The helpers draw from the same process-wide generator, so
    // each check has to seed with 77 again to line up with it.
    srand48(77);
    for (long& r : draws) {
        r = lrand48();
    }
    KelUtilities::randomSeed(77);
    for (long r : draws) {
        // -3 to 40 inclusive holds 44 values. A raw draw of 45, for example, leaves 1 and gives
        // -2.
        EXPECT_EQ(KelUtilities::randomInteger(-3, 40), -3 + static_cast<int>(r % 44)) << r;
    }
    KelUtilities::randomSeed(77);
    for (long r : draws) {
        EXPECT_EQ(KelUtilities::randomLongLong(10, 19), 10 + r % 10) << r;
    }
    KelUtilities::randomSeed(77);
    for (long r : draws) {
        // lrand48 gives values from 0 to below 2^31, and 2^31 × 4.656613e-10 is about 1. The draw
        // thus becomes a fraction, which is stretched over the width 10 and moved up by 5.
        const float expected = (static_cast<float>(r) * 4.656613e-10f) * 10.0f + 5.0f;
        EXPECT_FLOAT_EQ(KelUtilities::randomFloat(5.0f, 15.0f), expected) << r;
    }
}

TEST(KelUtilitiesRandom, IntegersCoverTheWholeInclusiveRange) {
    KelUtilities::randomSeed(42);
    std::set<int> seen;
    // 400 draws for four values make a gap practically impossible, and the fixed seed makes the
    // outcome the same in each run.
    for (int i = 0; i < 400; ++i) {
        const int value = KelUtilities::randomInteger(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

    std::set<long long> seenLong;
    for (int i = 0; i < 400; ++i) {
        // A negative minimum: the remainder 0, 1 or 2 is added to -1.
        const long long value = KelUtilities::randomLongLong(-1, 1);
        ASSERT_GE(value, -1);
        ASSERT_LE(value, 1);
        seenLong.insert(value);
    }
    EXPECT_EQ(seenLong, (std::set<long long>{-1, 0, 1}));
}

TEST(KelUtilitiesRandom, HugeRangesStayInsideTheirBounds) {
    // Spans wider than int: the arithmetic must not overflow (and must stay in range).
    KelUtilities::randomSeed(5);
    for (int i = 0; i < 2000; ++i) {
        const int value = KelUtilities::randomInteger(-2000000000, 2000000000);
        ASSERT_GE(value, -2000000000);
        ASSERT_LE(value, 2000000000);
        const long long wide = KelUtilities::randomLongLong(LLONG_MIN + 1, LLONG_MAX);
        // The upper bound is LLONG_MAX, which no long long can exceed, so the lower bound alone is
        // worth checking.
        ASSERT_GE(wide, LLONG_MIN + 1);
    }
}

TEST(KelUtilitiesRandom, SpansBeyondTheSignedRangeYieldOnlyTheirLowestValues) {
    // The span is computed in wrapping arithmetic and used with the signed remainder: a span
    // wider than the type's maximum wraps negative and only offsets below its magnitude occur.
    long draws[200];
    // Two hundred raw draws serve as the reference for the blocks below, each of which seeds with
    // 31 again.
    srand48(31);
    for (long& r : draws) {
        r = lrand48();
    }
    // -2e9..2e9: 4000000001 wraps to -294967295.
    KelUtilities::randomSeed(31);
    // 4000000001 - 2^32 is -294967295. The remainder takes the sign of the draw, which is not
    // negative, so dividing by the negative span gives the same offset as dividing by its
    // magnitude.
    for (long r : draws) {
        const int value = KelUtilities::randomInteger(-2000000000, 2000000000);
        EXPECT_EQ(value, -2000000000 + static_cast<int>(r % 294967295L)) << r;
    }
    // INT_MIN..INT_MAX-1: the span 2^32 - 1 wraps to -1, so every offset is 0.
    KelUtilities::randomSeed(31);
    for (int i = 0; i < 50; ++i) {
        // Anything modulo -1 is 0, so the minimum is the single possible result.
        ASSERT_EQ(KelUtilities::randomInteger(INT_MIN, INT_MAX - 1), INT_MIN);
    }
    // The same in 64 bits.
    KelUtilities::randomSeed(31);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(KelUtilities::randomLongLong(LLONG_MIN, LLONG_MAX - 1), LLONG_MIN);
    }
    // A span of exactly 2^31 does not wrap below the draw: the offset is the draw itself.
    KelUtilities::randomSeed(31);
    for (long r : draws) {
        // From -1 to INT_MAX - 1 there are 2^31 values. As an int that span wraps to INT_MIN,
        // whose magnitude is larger than any draw, so the remainder leaves the draw unchanged.
        EXPECT_EQ(KelUtilities::randomInteger(-1, INT_MAX - 1), -1 + static_cast<int>(r)) << r;
    }
}

TEST(KelUtilitiesRandom, FloatsStayInsideTheirBounds) {
    KelUtilities::randomSeed(9);
    // The two trackers start at the opposite ends, so the first draw replaces them.
    float lowest = 360.0f;
    float highest = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float value = KelUtilities::randomFloat(0.0f, 360.0f);
        ASSERT_GE(value, 0.0f);
        // The maximum is included: a draw just below 2^31 rounds up to 2^31 as a float and the
        // fraction becomes 1.
        ASSERT_LE(value, 360.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // Spread over the range, not stuck at one end.
    EXPECT_LT(lowest, 1.0f);
    EXPECT_GT(highest, 359.0f);
}

// ---- Screen scaling ----

TEST(KelUtilitiesScale, ScalesByTheShorterSideOfTheWindow) {
    // The expected length is value × shorter side × 0.0013021. The first two rows swap width and
    // height and must agree; the row with -50 shows that the sign is kept.
    struct Case {
        float width;
        float height;
        float value;
        float expected;
    } cases[] = {
        {1024, 768, 768, 768.0f * 768.0f * 0.0013021f},
        {768, 1024, 768, 768.0f * 768.0f * 0.0013021f},
        {1920, 1080, 100, 100.0f * 1080.0f * 0.0013021f},
        {1080, 1920, -50, -50.0f * 1080.0f * 0.0013021f},
    };
    for (const Case& c : cases) {
        setWindowSize(c.width, c.height);
        EXPECT_FLOAT_EQ(KelUtilities::scaleValue(c.value), c.expected)
            << c.width << "x" << c.height << " value " << c.value;
    }
    setWindowSize(1024, 768);
    // The factor is not exactly 1/768: the reference length comes out a little larger.
    EXPECT_GT(KelUtilities::scaleValue(768), 768.0f);
    setWindowSize(1920, 1080);
    // 100 × 1080 × 0.0013021 is about 140.63.
    EXPECT_NEAR(KelUtilities::scaleValue(100), 140.6f, 0.05f);
    // Removes the last window, so that later tests do not run with its size.
    engine::Director::resetForTests();
}

// ---- Strings ----

TEST(KelUtilitiesStrings, TrimStringTable) {
    // The two flags choose separate sets: the first covers spaces and tabs, the second carriage
    // returns and line feeds. Trimming stops at the first character outside the chosen sets, so
    // "\nx\n" stays whole when line breaks are not chosen. Blanks inside the text are kept. In the
    // first rows \tab is a tab followed by the letters ab.
    struct Case {
        const char* text;
        bool whitespace;
        bool newLines;
        const char* expected;
    } cases[] = {
        {"  \tab c\r\n", true, true, "ab c"},
        {"  \tab c\r\n", true, false, "ab c\r\n"},
        {"  \tab c\r\n", false, true, "  \tab c"},
        {"  \tab c\r\n", false, false, "  \tab c\r\n"},
        {" ", true, false, ""},
        {"\r\n \t", true, true, ""},
        {"", true, true, ""},
        {"a  b", true, true, "a  b"},
        {"\nx\n", true, false, "\nx\n"},
        {" \n x \n ", true, true, "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::trimString(c.text, c.whitespace, c.newLines), c.expected)
            << "'" << c.text << "' " << c.whitespace << c.newLines;
        EXPECT_EQ(KelUtilities::trimString(std::string(c.text), c.whitespace, c.newLines),
                  c.expected);
    }
    // The cast selects the C string overload; null gives an empty string.
    EXPECT_EQ(KelUtilities::trimString(static_cast<const char*>(nullptr), true, true), "");
}

TEST(KelUtilitiesStrings, CopiesAreOwnedAndTerminated) {
    // The result belongs to the caller and is an array, so it has to be freed with delete[].
    char* copy = KelUtilities::copyString("abc");
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy, "abc");
    EXPECT_EQ(copy[3], '\0');
    delete[] copy;
    EXPECT_EQ(KelUtilities::copyString(static_cast<const char*>(nullptr)), nullptr);

    char* trimmed = KelUtilities::trimCopyString(" \tline\r\n \t");
    ASSERT_NE(trimmed, nullptr);
    // The trailing space and tab go, and trimming then stops at the line feed.
    EXPECT_STREQ(trimmed, "line\r\n");  // line breaks are kept
    delete[] trimmed;
    // A blank text gives an empty string that is owned and must be freed, whereas null input gives
    // null. Callers can therefore tell the two apart.
    char* blank = KelUtilities::trimCopyString("  \t ");
    ASSERT_NE(blank, nullptr);
    EXPECT_STREQ(blank, "");
    delete[] blank;
    EXPECT_EQ(KelUtilities::trimCopyString(static_cast<const char*>(nullptr)), nullptr);
}

TEST(KelUtilitiesStrings, CopyIntoBufferRefusesBadArgumentsAndNeverOverflows) {
    char buffer[8];
    // Fills the buffer with a known letter, so that a write by a refused call would show.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(KelUtilities::copyString(nullptr, 8, "a"));
    EXPECT_FALSE(KelUtilities::copyString(buffer, 8, static_cast<const char*>(nullptr)));
    EXPECT_FALSE(KelUtilities::copyString(buffer, 0, "a"));
    EXPECT_FALSE(KelUtilities::copyString(buffer, -3, "a"));
    EXPECT_EQ(buffer[0], 'x');  // nothing written

    // Seven characters and the terminator fill the eight bytes exactly.
    EXPECT_TRUE(KelUtilities::copyString(buffer, 8, "seven77"));
    EXPECT_STREQ(buffer, "seven77");
    // Too long: cut to fit, still terminated, and reported.
    EXPECT_FALSE(KelUtilities::copyString(buffer, 4, std::string("overflowing")));
    // Of the four bytes one is kept for the terminator, which leaves three characters. A false
    // result can therefore mean that the buffer was changed as well as that nothing was written.
    EXPECT_STREQ(buffer, "ove");
}

TEST(KelUtilitiesStrings, SubstringTable) {
    // The range is half open: start is included, end is not. A start of -5 counts as 0 and an end
    // of 99 as the length, while an end at or before the start, or a start past the text, gives an
    // empty string.
    struct Case {
        const char* text;
        int start;
        int end;
        const char* expected;
    } cases[] = {
        {"abcdef", 1, 4, "bcd"}, {"abcdef", -5, 2, "ab"}, {"abcdef", 3, 99, "def"},
        {"abcdef", 4, 2, ""},    {"abcdef", 2, 2, ""},    {"", 0, 3, ""},
        {"abc", 7, 9, ""},       {nullptr, 0, 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::substring(c.text, c.start, c.end), c.expected)
            << (c.text ? c.text : "(null)") << " [" << c.start << "," << c.end << ")";
        // A std::string must not be built from a null pointer, so the null row skips this form.
        if (c.text != nullptr) {
            EXPECT_EQ(KelUtilities::substring(std::string(c.text), c.start, c.end), c.expected);
        }
    }
}

// Reduces a comparison result to -1, 0 or 1, because the table fixes just the sign and not the
// size of the difference.
int sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(KelUtilitiesStrings, CompareStringsTable) {
    // Null equals null and sorts before a text. With case respected, "abc" follows "ABC" since
    // lower-case letters have the higher codes.
    struct Case {
        const char* a;
        const char* b;
        bool caseSensitive;
        int expectedSign;
    } cases[] = {
        {nullptr, nullptr, true, 0},
        {"a", nullptr, true, 1},
        {nullptr, "a", false, -1},
        {"abc", "abc", true, 0},
        {"abc", "ABC", true, 1},
        {"abc", "ABC", false, 0},
        {"Zombie", "zombie", false, 0},
        {"abc", "abd", false, -1},
        {"b", "A", false, 1},
        {"", "", true, 0},
        {"", "a", true, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(KelUtilities::compareStrings(c.a, c.b, c.caseSensitive)), c.expectedSign)
            << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
        // Rows that ignore case also go through the shortcut, which must agree with the flag.
        if (!c.caseSensitive) {
            EXPECT_EQ(sign(KelUtilities::compareStringsIgnoreCase(c.a, c.b)), c.expectedSign);
        }
        // The mixed overloads build strings from both columns, which needs both to be non-null.
        if (c.a != nullptr && c.b != nullptr) {
            const std::string a(c.a);
            const std::string b(c.b);
            EXPECT_EQ(sign(KelUtilities::compareStrings(a, b, c.caseSensitive)), c.expectedSign);
            EXPECT_EQ(sign(KelUtilities::compareStrings(a, c.b, c.caseSensitive)), c.expectedSign);
            EXPECT_EQ(sign(KelUtilities::compareStrings(c.a, b, c.caseSensitive)), c.expectedSign);
        }
    }
}

TEST(KelUtilitiesStrings, IndexOfTable) {
    // -1 stands for not found, and a null text is treated like an empty one. With a single
    // occurrence, as in "x", first and last are the same index.
    struct Case {
        const char* text;
        char character;
        int first;
        int last;
    } cases[] = {
        {"a:b:c", ':', 1, 3},   {"abc", 'x', -1, -1}, {"", 'a', -1, -1},
        {nullptr, 'a', -1, -1}, {"x", 'x', 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::firstIndexOf(c.text, c.character), c.first);
        EXPECT_EQ(KelUtilities::lastIndexOf(c.text, c.character), c.last);
    }
    EXPECT_EQ(KelUtilities::lastIndexOf(std::string("a/b/c"), '/'), 3);
    EXPECT_EQ(KelUtilities::stringLength(static_cast<const char*>(nullptr)), 0);
    EXPECT_EQ(KelUtilities::stringLength("four"), 4);
}

TEST(KelUtilitiesStrings, IsCommentTable) {
    // Leading spaces and tabs are skipped, then the whole prefix has to follow directly. A prefix
    // later in the line does not count, so "Name: // not a comment" is data. An empty or null
    // prefix gives false; matching it literally would turn each line into a comment.
    struct Case {
        const char* line;
        const char* prefix;
        bool expected;
    } cases[] = {
        {"\t// x", "//", true},   {"// x", "//", true},
        {"   //", "//", true},    {"/", "//", false},
        {"  /", "//", false},     {"", "//", false},
        {"  \t ", "//", false},   {"Name: // not a comment", "//", false},
        {"/x/ y", "//", false},   {"# hash", "#", true},
        {"x", "", false},         {nullptr, "//", false},
        {"// x", nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::isComment(c.line, c.prefix), c.expected)
            << "'" << (c.line ? c.line : "(null)") << "' prefix '"
            << (c.prefix ? c.prefix : "(null)") << "'";
        if (c.line != nullptr && c.prefix != nullptr) {
            EXPECT_EQ(KelUtilities::isComment(std::string(c.line), std::string(c.prefix)),
                      c.expected);
        }
    }
    // Without a second argument the prefix is the double slash, so the line with # is not a
    // comment.
    EXPECT_TRUE(KelUtilities::isComment("  // default prefix"));
    EXPECT_FALSE(KelUtilities::isComment(std::string("# not with the default")));
}

TEST(KelUtilitiesStrings, VariableLineSplitTable) {
    // The line is split at the first colon or equals sign, whichever comes earlier, so a later one
    // stays in the value: "Name: a=b" gives "Name" and "a=b". Both parts are trimmed, line breaks
    // included. Without a separator both are empty, even though the line has text.
    struct Case {
        const char* line;
        const char* id;
        const char* value;
    } cases[] = {
        {"  Sound Duration = 1.5 ", "Sound Duration", "1.5"},
        {"Name: a=b", "Name", "a=b"},
        {"Key=Value:More", "Key", "Value:More"},
        {"\tKey :\tvalue with spaces \r\n", "Key", "value with spaces"},
        {"no separator here", "", ""},
        {"", "", ""},
        {": value only", "", "value only"},
        {"Key only:", "Key only", ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::getVariableID(c.line), c.id) << (c.line ? c.line : "(null)");
        EXPECT_EQ(KelUtilities::getVariableValue(c.line), c.value) << (c.line ? c.line : "(null)");
        if (c.line != nullptr) {
            EXPECT_EQ(KelUtilities::getVariableID(std::string(c.line)), c.id);
            EXPECT_EQ(KelUtilities::getVariableValue(std::string(c.line)), c.value);
        }
    }
}

TEST(KelUtilitiesParse, BooleanTable) {
    // Whole words are accepted in the mixed spellings listed, but the one-letter forms in lower
    // case alone: "y" and "t" are valid, "Y" and "T" are not. Unknown text gives false, so a
    // caller who must tell it from a real "no" needs the validity flag.
    struct Case {
        const char* text;
        bool value;
        bool valid;
    } cases[] = {
        {"Yes", true, true},     {"Y", false, false},        {"y", true, true},
        {"0", false, true},      {"1", true, true},          {"t", true, true},
        {"f", false, true},      {"n", false, true},         {"T", false, false},
        {"x", false, false},     {" TRUE \r\n", true, true}, {"on", true, true},
        {"Off", false, true},    {"no", false, true},        {"false", false, true},
        {"truth", false, false}, {"", false, false},         {"  \t", false, false},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so the row fails unless the function writes
        // it.
        bool valid = !c.valid;
        EXPECT_EQ(KelUtilities::parseBoolean(c.text, &valid), c.value)
            << "'" << (c.text ? c.text : "(null)") << "'";
        EXPECT_EQ(valid, c.valid) << "'" << (c.text ? c.text : "(null)") << "'";
        if (c.text != nullptr) {
            EXPECT_EQ(KelUtilities::parseBoolean(std::string(c.text)), c.value);
        }
    }
}

TEST(KelUtilitiesParse, IntegerTable) {
    // Surrounding blanks are trimmed. A plus sign, a point, a letter or an inner space makes the
    // text invalid with value 0. A minus sign in the middle does not: "1-2" is read up to it and
    // gives 1. "007" is decimal 7.
    struct Case {
        const char* text;
        int value;
        bool valid;
    } cases[] = {
        {" 42 ", 42, true},
        {"4 2", 0, false},
        {"+4", 0, false},
        {"-17", -17, true},
        {"1-2", 1, true},
        {"1.5", 0, false},
        {"0x10", 0, false},
        {"", 0, false},
        {"\t\r\n", 0, false},
        {"007", 7, true},
        {nullptr, 0, false},
        // Out of range: clamped, not wrapped.
        {"99999999999", INT_MAX, true},
        {"-99999999999", INT_MIN, true},
    };
    for (const Case& c : cases) {
        bool valid = !c.valid;
        EXPECT_EQ(KelUtilities::parseInteger(c.text, &valid), c.value)
            << "'" << (c.text ? c.text : "(null)") << "'";
        EXPECT_EQ(valid, c.valid) << "'" << (c.text ? c.text : "(null)") << "'";
        bool validLong = !c.valid;
        // The clamped rows are left out because a 64-bit long can hold 99999999999 itself, so its
        // result would differ.
        if (c.valid && c.value != INT_MAX && c.value != INT_MIN) {
            EXPECT_EQ(KelUtilities::parseLong(std::string(c.text), &validLong), c.value);
            EXPECT_TRUE(validLong);
        }
    }
    // Larger than INT_MAX, so this shows that the value does not pass through int. It relies on a
    // 64-bit long.
    EXPECT_EQ(KelUtilities::parseLong("4000000000"), 4000000000L);
    EXPECT_EQ(KelUtilities::parseInteger(" 12 ", nullptr), 12);  // null out-parameter is fine
}

TEST(KelUtilitiesParse, FloatAndDoubleTable) {
    // A point and a minus sign are accepted, an exponent, a plus sign and an inner space are not.
    // In "1.5.2" reading stops at the second point and gives 1.5, still marked valid.
    struct Case {
        const char* text;
        double value;
        bool valid;
    } cases[] = {
        {"1e3", 0, false},  {"-.5", -0.5, true},  {" 1.25\r\n", 1.25, true},
        {"3", 3, true},     {"1.5.2", 1.5, true}, {"+1", 0, false},
        {"1 .5", 0, false}, {"", 0, false},       {nullptr, 0, false},
    };
    for (const Case& c : cases) {
        // Separate flags, both preset to the wrong answer, so each function has to write its own.
        bool validFloat = !c.valid;
        bool validDouble = !c.valid;
        EXPECT_FLOAT_EQ(KelUtilities::parseFloat(c.text, &validFloat), static_cast<float>(c.value))
            << "'" << (c.text ? c.text : "(null)") << "'";
        EXPECT_DOUBLE_EQ(KelUtilities::parseDouble(c.text, &validDouble), c.value);
        EXPECT_EQ(validFloat, c.valid) << "'" << (c.text ? c.text : "(null)") << "'";
        EXPECT_EQ(validDouble, c.valid);
    }
    // Beyond the float range the narrowing gives an infinity rather than undefined behaviour.
    const std::string huge = "1" + std::string(60, '0');
    // The text is 1e60. The largest float is about 3.4e38, while a double holds the value as a
    // finite number.
    EXPECT_TRUE(std::isinf(KelUtilities::parseFloat(huge)));
    EXPECT_DOUBLE_EQ(KelUtilities::parseDouble(huge), 1e60);
}

TEST(KelUtilitiesStrings, GenerateFullPathTable) {
    // A slash is put between the parts unless the directory already ends in a slash or a
    // backslash. A lone "." is dropped, but "./" is kept. Both parts are trimmed, and when one is
    // empty or null the other comes back alone.
    struct Case {
        const char* directory;
        const char* file;
        const char* expected;
    } cases[] = {
        {"dir", "file.txt", "dir/file.txt"},
        {"dir/", "file.txt", "dir/file.txt"},
        {"dir\\", "f", "dir\\f"},
        {".", "file.txt", "file.txt"},
        {"./", "f", "./f"},
        {"", "file.txt", "file.txt"},
        {"dir", "", "dir"},
        {" dir \n", "\tfile ", "dir/file"},
        {nullptr, "f", "f"},
        {"d", nullptr, "d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::generateFullPath(c.directory, c.file), c.expected)
            << (c.directory ? c.directory : "(null)") << " + " << (c.file ? c.file : "(null)");
    }
    EXPECT_EQ(KelUtilities::generateFullPath(std::string("a"), std::string("b")), "a/b");
    EXPECT_EQ(KelUtilities::generateFullPath(std::string("a/"), "b"), "a/b");
}

// ---- Formatting ----

TEST(KelUtilitiesFormat, ToStringUsesItsOwnBufferPerOverload) {
    EXPECT_STREQ(KelUtilities::toString(-42), "-42");
    EXPECT_STREQ(KelUtilities::toString(INT_MIN), "-2147483648");
    EXPECT_STREQ(KelUtilities::toString(LONG_MIN), std::to_string(LONG_MIN).c_str());
    EXPECT_STREQ(KelUtilities::toString(0.5), "0.500000");
    // The longest "%f" of a double fits.
    const std::string longest = KelUtilities::toString(-std::numeric_limits<double>::max());
    // One minus sign, the 309 digits of the largest double, and seven characters for the point and
    // six decimals: 317 in all, the room the buffer needs besides its terminator.
    EXPECT_EQ(longest.size(), 1u + 309u + 7u);
    EXPECT_EQ(longest.substr(longest.size() - 7), ".000000");

    // Each overload has its own buffer: a result survives calls of the others.
    const char* asInt = KelUtilities::toString(7);
    // These pointers lead into the functions' own buffers. A second call of the same overload
    // would overwrite the text, so a result that must last has to be copied, as was done for the
    // longest value above.
    const char* asLong = KelUtilities::toString(8L);
    const char* asDouble = KelUtilities::toString(9.25);
    EXPECT_STREQ(asInt, "7");
    EXPECT_STREQ(asLong, "8");
    EXPECT_STREQ(asDouble, "9.250000");
}

TEST(KelUtilitiesFormat, DistanceStringTable) {
    // The unit is chosen before rounding: 999.6 is still below 1000 and prints as "1000 m", while
    // 1000 itself prints as "1.00 km". Metres have no decimals, kilometres have two. Negative
    // values and NaN give "0 m".
    struct Case {
        double metres;
        const char* expected;
    } cases[] = {
        {0, "0 m"},        {-5, "0 m"},       {1, "1 m"},
        {999.4, "999 m"},  {999.6, "1000 m"}, {1000, "1.00 km"},
        {1234, "1.23 km"}, {2500, "2.50 km"}, {std::nan(""), "0 m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::makeDistanceString(c.metres), c.expected) << c.metres;
    }
}

TEST(KelUtilitiesFormat, DigitCountsIncludeTheSign) {
    // The length is that of the printed number: 0 takes one character and -100 takes four, three
    // digits and the sign.
    struct Case {
        long long value;
        int expected;
    } cases[] = {{0, 1},  {-5, 2},          {-100, 4},          {9, 1},
                 {10, 2}, {2147483647, 10}, {-2147483648LL, 11}};
    for (const Case& c : cases) {
        // Each value in the table fits into an int, so these casts lose nothing.
        EXPECT_EQ(KelUtilities::intLength(static_cast<int>(c.value)), c.expected) << c.value;
        EXPECT_EQ(KelUtilities::longLength(static_cast<long>(c.value)), c.expected) << c.value;
        EXPECT_EQ(KelUtilities::longLongLength(c.value), c.expected) << c.value;
    }
    // The same byte whatever the signedness of plain char (unsigned on ARM, signed on x86).
    EXPECT_EQ(KelUtilities::byteLength(static_cast<char>(-128)), 4);
    // The byte 0xFF read as signed is -1, two characters. The unsigned form below reads the same
    // bits as 255, three characters.
    EXPECT_EQ(KelUtilities::byteLength(static_cast<char>(0xFF)), 2);
    EXPECT_EQ(KelUtilities::byteLength(127), 3);
    EXPECT_EQ(KelUtilities::unsignedByteLength(255), 3);
    EXPECT_EQ(KelUtilities::shortLength(-32768), 6);
    EXPECT_EQ(KelUtilities::unsignedShortLength(65535), 5);
    EXPECT_EQ(KelUtilities::unsignedIntLength(12345), 5);
    EXPECT_EQ(KelUtilities::unsignedIntLength(0), 1);
    EXPECT_EQ(KelUtilities::unsignedLongLength(4294967295UL), 10);
    // LLONG_MIN has 19 digits and a sign. It has no positive counterpart in long long, so a count
    // that first negates the value would overflow.
    EXPECT_EQ(KelUtilities::longLongLength(LLONG_MIN), 20);
    EXPECT_EQ(KelUtilities::unsignedLongLongLength(ULLONG_MAX), 20);
}

// ---- Numeric helpers ----

TEST(KelUtilitiesNumbers, SnapIntegerTable) {
    // The value is first limited to the range, then moved to the nearest multiple of the increment
    // counted from 0: 7 leaves a remainder of 2 and goes down to 5, 8 leaves 3 and goes up to 10.
    // The result may pass the maximum, as 8 in the range 1 to 9 becomes 10. Increments 0 and 1
    // leave the 7 alone. Equal or reversed limits give 10, the maximum in both rows.
    struct Case {
        int value, minimum, maximum, increment, expected;
    } cases[] = {
        {7, 0, 20, 5, 5},   {8, 0, 20, 5, 10},  {19, 0, 20, 5, 20}, {3, 5, 20, 5, 5},
        {25, 0, 20, 5, 20}, {5, 10, 10, 5, 10}, {9, 20, 10, 5, 10}, {7, 0, 20, 1, 7},
        {7, 0, 20, 0, 7},   {6, 0, 20, 4, 4},  // remainder exactly half snaps down
        {8, 1, 9, 5, 10},                      // multiples from 0, not re-clamped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KelUtilities::snap(c.value, c.minimum, c.maximum, c.increment), c.expected)
            << "snap(" << c.value << ", " << c.minimum << ", " << c.maximum << ", " << c.increment
            << ")";
    }
}

TEST(KelUtilitiesNumbers, SnapFloatTable) {
    // Same rules with fractions: 7.5 leaves exactly half of 5 and goes down to 5, while 12.6
    // leaves 2.6, just over half, and goes up to 15. -1 and 30 are limited to 0 and 20 first.
    struct Case {
        float value, minimum, maximum;
        int increment;
        float expected;
    } cases[] = {
        {7.0f, 0, 20, 5, 5.0f}, {8.0f, 0, 20, 5, 10.0f},  {7.5f, 0, 20, 5, 5.0f},
        {2.4f, 0, 20, 0, 2.4f}, {-1.0f, 0, 20, 5, 0.0f},  {30.0f, 0, 20, 5, 20.0f},
        {3.0f, 4, 4, 5, 4.0f},  {12.6f, 0, 20, 5, 15.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(KelUtilities::snap(c.value, c.minimum, c.maximum, c.increment), c.expected)
            << "snap(" << c.value << ", " << c.minimum << ", " << c.maximum << ", " << c.increment
            << ")";
    }
}

TEST(KelUtilitiesNumbers, LerpIsExactAtItsEndsAndUnclamped) {
    // The general formula would miss `to` for these values; the ends are exact.
    EXPECT_EQ(KelUtilities::lerp(0.1f, 1e8f, 1.0f), 1e8f);
    // At 0 the start comes back unchanged, so the comparison can be exact.
    EXPECT_EQ(KelUtilities::lerp(-3.3f, 7.7f, 0.0f), -3.3f);
    EXPECT_FLOAT_EQ(KelUtilities::lerp(2.5f, 5.0f, 0.5f), 3.75f);
    // Fractions outside 0 to 1 continue the line past its ends. A caller who needs a result
    // between the two values has to clamp first.
    EXPECT_FLOAT_EQ(KelUtilities::lerp(0.0f, 10.0f, 1.5f), 15.0f);
    EXPECT_FLOAT_EQ(KelUtilities::lerp(0.0f, 10.0f, -0.5f), -5.0f);
    // The reverse of lerp: 15 lies (15 - 10) / (20 - 10) of the way from 10 to 20.
    EXPECT_FLOAT_EQ(KelUtilities::normalize(15.0f, 10.0f, 20.0f), 0.5f);
}

TEST(KelUtilitiesNumbers, SmallHelpersTable) {
    EXPECT_EQ(KelUtilities::clamp(-1, 0, 10), 0);
    EXPECT_EQ(KelUtilities::clamp(11, 0, 10), 10);
    EXPECT_EQ(KelUtilities::clamp(4, 0, 10), 4);
    // Below the lower limit, so the limit itself comes back.
    EXPECT_FLOAT_EQ(KelUtilities::clamp(0.5f, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(KelUtilities::clamp(2.5f, 1.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(KelUtilities::min(3.0f, -1.0f), -1.0f);
    EXPECT_FLOAT_EQ(KelUtilities::max(3.0f, -1.0f), 3.0f);
    EXPECT_FLOAT_EQ(KelUtilities::abs(-2.5f), 2.5f);
    // The absolute difference, so the order of the two arguments does not change it.
    EXPECT_FLOAT_EQ(KelUtilities::distance(-2.0f, 3.0f), 5.0f);
    EXPECT_FLOAT_EQ(KelUtilities::radiansToDegrees(KelUtilities::PI), 180.0f);
    EXPECT_FLOAT_EQ(KelUtilities::degreesToRadians(90.0f), KelUtilities::HalfPI);
    EXPECT_STREQ(KelUtilities::newLine, "\n");
}

TEST(KelUtilitiesNumbers, InverseSquareRootIsCloseToTheTrueValue) {
    // Spreads the inputs over six orders of magnitude, because the error depends on the bit
    // pattern and not just on the size.
    for (float x : {0.01f, 0.25f, 1.0f, 2.0f, 100.0f, 12345.0f}) {
        const float exact = 1.0f / std::sqrt(x);
        // One Newton step: within 0.2 % of the true value.
        EXPECT_NEAR(KelUtilities::inverseSquareRoot(x), exact, exact * 0.002f) << x;
    }
    // The true value is 0.5, so this is about 0.17 % low. The test pins the approximation itself;
    // a more exact formula would fail here.
    EXPECT_FLOAT_EQ(KelUtilities::inverseSquareRoot(4.0f), 0.49915358f);
}

// The bit trick as a 64-bit signed reference (no overflow possible there; C++20 shifts signed
// values arithmetically), to check that the unsigned form yields the very same bits.
float referenceInverseSquareRoot(float x) {
    // Widening the signed 32-bit pattern keeps its sign, so the shift below also works for
    // negative inputs.
    const std::int64_t i = std::bit_cast<std::int32_t>(x);
    // Keeps the low 32 bits. For 1.0 the pattern 0x3F800000 is halved to 0x1FC00000, and the
    // difference is 0x3F7759DF, a first guess of about 0.966.
    const auto bits = static_cast<std::uint32_t>(0x5F3759DFLL - (i >> 1));
    const float y = std::bit_cast<float>(bits);
    // One Newton step takes that guess to about 0.998. The grouping matters: another order of the
    // multiplications could round differently and break the comparison of bits.
    return y * (1.5f - ((0.5f * x) * y) * y);
}

TEST(KelUtilitiesNumbers, InverseSquareRootOfNegativeAndTinyInputsIsDefined) {
    // Negative inputs overflowed a signed 32-bit subtraction (UBSan in the asan build reports
    // it); zero, denormals and infinities are the other ends of the bit range.
    const float inputs[] = {-0.0f,
                            0.0f,
                            -1.0f,
                            -4.0f,
                            -1e-30f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float x : inputs) {
        const float got = KelUtilities::inverseSquareRoot(x);
        const float want = referenceInverseSquareRoot(x);
        // NaN is not equal to itself and its payload bits are not fixed, so both sides are just
        // required to be NaN.
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << x;
        } else {
            // Comparing bits is stricter than comparing floats, where 0.0 and -0.0 would count as
            // equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(want)) << x;
        }
    }
    // Positive inputs keep their old results bit for bit.
    for (float x : {0.01f, 1.0f, 2.0f, 3.5f, 1e20f}) {
        // The same reference formula is used here, since for these inputs the signed and unsigned
        // forms have to agree.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(KelUtilities::inverseSquareRoot(x)),
                  std::bit_cast<std::uint32_t>(referenceInverseSquareRoot(x)))
            << x;
    }
}

}  // namespace
