/*
 * Gathers low-level helpers for random draws, screen scaling, strings, parsing, number formatting
 * and float arithmetic. The std::string overloads pass c_str() on to the const char* versions,
 * where the work and the null handling sit. The number parsers trim the text, check its characters
 * and only then convert, reporting through an optional flag. Random draws share the C library's
 * 48-bit generator and one flag that causes a seeding before the first draw. The toString
 * functions write into static buffers, so their results must be used or copied before the next
 * call.
 */
#include "framework/core/KelUtilities.h"

#include <strings.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "engine/runtime/Director.h"

// True until some seeding has happened. lazySeed() reads it at a draw, and both explicit seeding
// functions clear it.
bool KelUtilities::initialRandomize = true;
const char* const KelUtilities::newLine = "\n";

namespace {

// std::bit_cast where the standard library has it; the same bytes copied where it does not (the
// browser toolchain's libc++ predates it).
template <class To, class From>
To bitCast(const From& from) {
    // Both branches rely on this: with unequal sizes the memcpy would read past the source or
    // leave part of the target unset.
    static_assert(sizeof(To) == sizeof(From));
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    // Copying the bytes is the defined way to reinterpret them; reading through a cast pointer
    // would break the aliasing rules.
    To to;
    std::memcpy(&to, &from, sizeof(to));
    return to;
#endif
}

// Large enough for the longest "%f" of a double (309 integer digits, sign, point, 6 decimals).
char intBuffer[16];
// The lowest 64-bit value takes 20 characters, so 21 with the terminator; the lowest 32-bit int
// needs 12 of the 16 above.
char longBuffer[24];
// The longest text is 309 + 1 + 1 + 6 = 317 characters, 318 with the terminator.
char doubleBuffer[330];

// Blanks are the space and the tab only. Line breaks are a separate class, so that trimString()
// can strip either kind without the other.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// Called just before a draw. It seeds from the clock on the first draw of the program, or on any
// draw that asks for it, and otherwise lets the running sequence continue.
void lazySeed(bool reseed) {
    if (reseed || KelUtilities::initialRandomize) {
        KelUtilities::randomizeSeed();
        KelUtilities::initialRandomize = false;
    }
}

// Splits a definition line at its first ':' or '='; false when there is no separator.
bool splitVariableLine(const char* line, std::string& key, std::string& value) {
    // The outputs are left untouched when the split fails, so callers must look at the result
    // before using them.
    if (line == nullptr) {
        return false;
    }
    const std::string trimmed = KelUtilities::trimString(line, true, true);
    // Only the first separator counts, so a value may contain more of them: "path: a=b" gives the
    // key "path" and the value "a=b".
    const std::size_t separator = trimmed.find_first_of(":=");
    if (separator == std::string::npos) {
        return false;
    }
    // The key can be empty, as in "= 5"; that still counts as a split and returns true.
    key = KelUtilities::trimString(trimmed.substr(0, separator), true, true);
    value = KelUtilities::trimString(trimmed.substr(separator + 1), true, true);
    return true;
}

// The trimmed text when it consists only of digits, '-' and (when allowed) '.'; else false.
bool numericText(const char* text, bool allowPoint, std::string& trimmed) {
    // The output receives the trimmed text so that the parsers convert exactly what was checked. A
    // plus sign or an exponent disqualifies the text: "+5" and "1e3" are both refused.
    if (text == nullptr) {
        return false;
    }
    trimmed = KelUtilities::trimString(text, true, true);
    if (trimmed.empty()) {
        return false;
    }
    for (char c : trimmed) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '-' && !(allowPoint && c == '.')) {
            return false;
        }
    }
    return true;
}

// Lets the parsers report unconditionally although their callers may pass no flag.
void setValid(bool* valid, bool value) {
    if (valid != nullptr) {
        *valid = value;
    }
}

int countDigits(unsigned long long magnitude) {
    // Starting at 1 makes zero one digit long. For 250 the loop divides twice (25, 2) and gives 3.
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

// Signed values: the digits of the magnitude plus one for the minus sign; safe for the minimum.
int signedLength(long long value) {
    if (value < 0) {
        // The negation is done unsigned because the magnitude of the lowest long long does not fit
        // the signed type. For -128 this gives 1 + 3 = 4.
        return 1 + countDigits(0ULL - static_cast<unsigned long long>(value));
    }
    return countDigits(static_cast<unsigned long long>(value));
}

}  // namespace

// ---- Random numbers ----

namespace {
KelUtilities::SeedClock& seedClock() {
    // A local static is built at the first call, so a clock can be installed even while other
    // static objects are still being initialised.
    static KelUtilities::SeedClock clock;
    return clock;
}
}  // namespace

// Only stores the clock; it takes effect at the next seeding. An empty function restores the
// system time.
void KelUtilities::setSeedClock(SeedClock clock) {
    seedClock() = std::move(clock);
}

void KelUtilities::randomizeSeed() {
    const SeedClock& clock = seedClock();
    // The system time counts whole seconds, so without an installed clock two seedings within one
    // second start the same sequence.
    srand48(clock ? clock() : static_cast<long>(std::time(nullptr)));
    // An explicit seed counts as seeding: the lazy seed must not replace it at the first draw.
    initialRandomize = false;
}

// The same seed repeats the same sequence of draws, provided that no later draw asks for a reseed.
void KelUtilities::randomSeed(unsigned int seed) {
    srand48(static_cast<long>(seed));
    initialRandomize = false;
}

int KelUtilities::randomInteger(int minimum, int maximum, bool reseed) {
    // Both bounds are inclusive. An empty or one-value range returns here, before any seeding, and
    // leaves the sequence where it was.
    if (maximum <= minimum) {
        return minimum;
    }
    // The span in wrapping 32-bit arithmetic (computed unsigned, so it never overflows), taken
    // back as signed. A span of up to INT_MAX values is drawn over whole. A wider one becomes
    // negative, 2^32 minus the span in magnitude, and the signed remainder stays below that
    // magnitude: such a range yields only its lowest 2^32 - span values (-2e9..2e9 gives
    // -2e9..-1705032706; INT_MIN..INT_MAX - 1 always gives INT_MIN). INT_MIN..INT_MAX wraps to 0
    // and gives minimum without drawing. Every result lies inside [minimum, maximum].
    const auto range = static_cast<std::int32_t>(static_cast<std::uint32_t>(maximum) -
                                                 static_cast<std::uint32_t>(minimum) + 1U);
    if (range == 0) {
        return minimum;
    }
    lazySeed(reseed);
    // lrand48() yields 0 to 2^31 - 1. Held in 64 bits, the remainder and the sum with minimum
    // cannot overflow; for 1..6 the range is 6, so a draw of 15 gives 1 + 3 = 4.
    const std::int64_t r = lrand48();
    return static_cast<int>(static_cast<std::int64_t>(minimum) + r % range);
}

long long KelUtilities::randomLongLong(long long minimum, long long maximum, bool reseed) {
    if (maximum <= minimum) {
        return minimum;
    }
    // As randomInteger, in wrapping 64-bit arithmetic.
    const auto range = static_cast<std::int64_t>(static_cast<std::uint64_t>(maximum) -
                                                 static_cast<std::uint64_t>(minimum) + 1U);
    if (range == 0) {
        return minimum;
    }
    lazySeed(reseed);
    // The draw has 31 bits here too, so the result lies at most 2^31 - 1 above minimum, however
    // wide the span is.
    const std::int64_t r = lrand48();
    // r is non-negative, so the remainder is too, and below both the span and |range|.
    const std::int64_t offset = r % range;
    return static_cast<long long>(static_cast<std::uint64_t>(minimum) +
                                  static_cast<std::uint64_t>(offset));
}

float KelUtilities::randomFloat(float minimum, float maximum, bool reseed) {
    if (maximum <= minimum) {
        return minimum;
    }
    const float difference = maximum - minimum;
    lazySeed(reseed);
    const long r = lrand48();
    // The factor is about 1 / 2^31 and maps the draw to 0..1. For 2..4 a draw of 2^30 gives 0.5 *
    // 2 + 2 = 3. The conversion to float may round the largest draws up to 2^31.
    const float result = (static_cast<float>(r) * 4.656613e-10f) * difference + minimum;
    // Rounding of the last multiply-add can land a hair outside the range.
    return result > maximum ? maximum : (result < minimum ? minimum : result);
}

// ---- Screen scaling ----

float KelUtilities::scaleValue(float value) {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // Using the shorter side makes the result the same in portrait and landscape. With a shorter
    // side of 1000, a value of 10 becomes about 13.02.
    const float shorter = size.width > size.height ? size.height : size.width;
    return (value * shorter) * 0.0013021f;
}

// ---- Strings ----

int KelUtilities::stringLength(const char* text) {
    // Null counts as length 0, which lets substring() and the index searches work without a null
    // check of their own.
    return text == nullptr ? 0 : static_cast<int>(std::strlen(text));
}

// The length ends at the first zero character, not at size(); this holds for the other overloads
// that go through c_str() too.
int KelUtilities::stringLength(const std::string& text) {
    return stringLength(text.c_str());
}

// True means that the whole text fitted. A cut copy also returns false but is still terminated:
// "abcdef" into size 4 leaves "abc". With a null pointer or a size below 1 nothing is written. The
// two areas must not overlap.
bool KelUtilities::copyString(char* destination, int size, const char* source) {
    if (destination == nullptr || source == nullptr || size <= 0) {
        return false;
    }
    const std::size_t length = std::strlen(source);
    // The terminator needs a place of its own, so a buffer of size 4 holds at most 3 characters.
    if (length + 1 > static_cast<std::size_t>(size)) {
        std::memcpy(destination, source, static_cast<std::size_t>(size) - 1);
        destination[size - 1] = '\0';
        return false;
    }
    std::memcpy(destination, source, length + 1);
    return true;
}

bool KelUtilities::copyString(char* destination, int size, const std::string& source) {
    return copyString(destination, size, source.c_str());
}

// The caller owns the copy and must release it with delete[]. Null comes back for a null source
// and also when memory runs out, because the allocation does not throw.
char* KelUtilities::copyString(const char* source) {
    if (source == nullptr) {
        return nullptr;
    }
    const std::size_t length = std::strlen(source);
    char* copy = new (std::nothrow) char[length + 1];
    if (copy != nullptr) {
        std::memcpy(copy, source, length + 1);
    }
    return copy;
}

char* KelUtilities::copyString(const std::string& source) {
    return copyString(source.c_str());
}

// Strips blanks but keeps line breaks, and a break at the end also shields the blanks before it: "
// a \n" becomes "a \n". Ownership is as for copyString().
char* KelUtilities::trimCopyString(const char* source) {
    if (source == nullptr) {
        return nullptr;
    }
    return copyString(trimString(source, true, false).c_str());
}

char* KelUtilities::trimCopyString(const std::string& source) {
    return trimCopyString(source.c_str());
}

std::string KelUtilities::trimString(const char* text, bool trimWhitespace, bool trimNewLines) {
    if (text == nullptr) {
        return std::string();
    }
    const std::size_t length = std::strlen(text);
    // With nothing to strip the text is copied as it is.
    if (!trimWhitespace && !trimNewLines) {
        return std::string(text, length);
    }
    // With both flags set, blanks and line breaks are stripped in any mixture; characters inside
    // the text stay.
    auto trimmed = [&](char c) {
        return (trimWhitespace && isBlank(c)) || (trimNewLines && isLineBreak(c));
    };
    std::size_t start = 0;
    while (start < length && trimmed(text[start])) {
        ++start;
    }
    std::size_t end = length;
    // Stopping at start keeps the length from going negative. For text of blanks only, start has
    // already reached length and the result is empty.
    while (end > start && trimmed(text[end - 1])) {
        --end;
    }
    return std::string(text + start, end - start);
}

std::string KelUtilities::trimString(const std::string& text, bool trimWhitespace,
                                     bool trimNewLines) {
    return trimString(text.c_str(), trimWhitespace, trimNewLines);
}

std::string KelUtilities::substring(const char* text, int start, int end) {
    const int length = stringLength(text);
    // The end index is exclusive: "hello" from 1 to 3 gives "el". Bounds outside the text are
    // pulled in, so -2 to 2 gives "he".
    if (length == 0 || end < start) {
        return std::string();
    }
    if (start < 0) {
        start = 0;
    }
    if (end > length) {
        end = length;
    }
    // Needed after the clamping: for "hello" from 7 to 9, end becomes 5, and the negative
    // difference would turn into a huge unsigned length.
    if (start >= end) {
        return std::string();
    }
    return std::string(text + start, static_cast<std::size_t>(end - start));
}

std::string KelUtilities::substring(const std::string& text, int start, int end) {
    return substring(text.c_str(), start, end);
}

// Null sorts before every text, even the empty one, and two nulls are equal. Otherwise only the
// sign of the result has a meaning, not its size.
int KelUtilities::compareStrings(const char* a, const char* b, bool caseSensitive) {
    if (a == nullptr && b == nullptr) {
        return 0;
    }
    if (a == nullptr) {
        return -1;
    }
    if (b == nullptr) {
        return 1;
    }
    return caseSensitive ? std::strcmp(a, b) : strcasecmp(a, b);
}

int KelUtilities::compareStrings(const char* a, const std::string& b, bool caseSensitive) {
    return compareStrings(a, b.c_str(), caseSensitive);
}

int KelUtilities::compareStrings(const std::string& a, const char* b, bool caseSensitive) {
    return compareStrings(a.c_str(), b, caseSensitive);
}

int KelUtilities::compareStrings(const std::string& a, const std::string& b, bool caseSensitive) {
    return compareStrings(a.c_str(), b.c_str(), caseSensitive);
}

int KelUtilities::compareStringsIgnoreCase(const char* a, const char* b) {
    return compareStrings(a, b, false);
}

int KelUtilities::compareStringsIgnoreCase(const char* a, const std::string& b) {
    return compareStrings(a, b.c_str(), false);
}

int KelUtilities::compareStringsIgnoreCase(const std::string& a, const char* b) {
    return compareStrings(a.c_str(), b, false);
}

int KelUtilities::compareStringsIgnoreCase(const std::string& a, const std::string& b) {
    return compareStrings(a.c_str(), b.c_str(), false);
}

// Gives -1 for null and for a character that does not occur. The terminator is not part of the
// search, so looking for '\0' gives -1 as well.
int KelUtilities::firstIndexOf(const char* text, char character) {
    const int length = stringLength(text);
    for (int i = 0; i < length; ++i) {
        if (text[i] == character) {
            return i;
        }
    }
    return -1;
}

int KelUtilities::firstIndexOf(const std::string& text, char character) {
    return firstIndexOf(text.c_str(), character);
}

int KelUtilities::lastIndexOf(const char* text, char character) {
    for (int i = stringLength(text) - 1; i >= 0; --i) {
        if (text[i] == character) {
            return i;
        }
    }
    return -1;
}

int KelUtilities::lastIndexOf(const std::string& text, char character) {
    return lastIndexOf(text.c_str(), character);
}

bool KelUtilities::isComment(const char* line) {
    return isComment(line, "//");
}

bool KelUtilities::isComment(const std::string& line) {
    return isComment(line.c_str(), "//");
}

bool KelUtilities::isComment(const char* line, const char* commentPrefix) {
    // An empty prefix is refused, because a comparison over zero characters would make every line
    // a comment.
    if (line == nullptr || commentPrefix == nullptr || commentPrefix[0] == '\0') {
        return false;
    }
    // Leading blanks do not count, so an indented comment is recognised. The terminator is no
    // blank, which ends the loop on a blank line.
    while (isBlank(*line)) {
        ++line;
    }
    if (*line == '\0' || *line != commentPrefix[0]) {
        return false;
    }
    const std::size_t prefixLength = std::strlen(commentPrefix);
    if (std::strlen(line) < prefixLength) {
        return false;
    }
    return std::strncmp(line, commentPrefix, prefixLength) == 0;
}

bool KelUtilities::isComment(const char* line, const std::string& commentPrefix) {
    return isComment(line, commentPrefix.c_str());
}

bool KelUtilities::isComment(const std::string& line, const char* commentPrefix) {
    return isComment(line.c_str(), commentPrefix);
}

bool KelUtilities::isComment(const std::string& line, const std::string& commentPrefix) {
    return isComment(line.c_str(), commentPrefix.c_str());
}

// An empty result means either no separator or an empty key. "speed = 5" gives "speed" here and
// "5" from getVariableValue(); each of the two splits the line anew.
std::string KelUtilities::getVariableID(const char* line) {
    std::string key;
    std::string value;
    return splitVariableLine(line, key, value) ? key : std::string();
}

std::string KelUtilities::getVariableID(const std::string& line) {
    return getVariableID(line.c_str());
}

std::string KelUtilities::getVariableValue(const char* line) {
    std::string key;
    std::string value;
    return splitVariableLine(line, key, value) ? value : std::string();
}

std::string KelUtilities::getVariableValue(const std::string& line) {
    return getVariableValue(line.c_str());
}

bool KelUtilities::parseBoolean(const char* text, bool* valid) {
    // Set to false first so that each early return below reports unrecognised text; only the
    // recognised forms set it to true. The flag is what tells a parsed false from a failure.
    setValid(valid, false);
    if (text == nullptr) {
        return false;
    }
    const std::string trimmed = trimString(text, true, true);
    if (trimmed.empty()) {
        return false;
    }
    // Single characters are compared exactly, whereas the words below ignore case.
    if (trimmed.size() == 1) {
        const char c = trimmed[0];
        if (c == 't' || c == '1' || c == 'y') {
            setValid(valid, true);
            return true;
        }
        if (c == 'f' || c == '0' || c == 'n') {
            setValid(valid, true);
        }
        return false;
    }
    const char* value = trimmed.c_str();
    if (strcasecmp(value, "true") == 0 || strcasecmp(value, "on") == 0 ||
        strcasecmp(value, "yes") == 0) {
        setValid(valid, true);
        return true;
    }
    if (strcasecmp(value, "false") == 0 || strcasecmp(value, "off") == 0 ||
        strcasecmp(value, "no") == 0) {
        setValid(valid, true);
    }
    return false;
}

bool KelUtilities::parseBoolean(const std::string& text, bool* valid) {
    return parseBoolean(text.c_str(), valid);
}

// The integer forms use strtol/strtoll and clamp to the type's range: the plain conversions have
// undefined results for numbers that do not fit.
int KelUtilities::parseInteger(const char* text, bool* valid) {
    std::string trimmed;
    if (!numericText(text, false, trimmed)) {
        setValid(valid, false);
        return 0;
    }
    // The flag stays true for a number that is clamped: "3000000000" is valid and gives INT_MAX.
    setValid(valid, true);
    // strtoll itself saturates at the long long limits, so text of any length still ends in one of
    // the two clamps below.
    const long long value = std::strtoll(trimmed.c_str(), nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

int KelUtilities::parseInteger(const std::string& text, bool* valid) {
    return parseInteger(text.c_str(), valid);
}

long KelUtilities::parseLong(const char* text, bool* valid) {
    std::string trimmed;
    if (!numericText(text, false, trimmed)) {
        setValid(valid, false);
        return 0;
    }
    setValid(valid, true);
    // strtol saturates at the limits of long, whose width depends on the platform, so no further
    // clamp is needed.
    return std::strtol(trimmed.c_str(), nullptr, 10);
}

long KelUtilities::parseLong(const std::string& text, bool* valid) {
    return parseLong(text.c_str(), valid);
}

float KelUtilities::parseFloat(const char* text, bool* valid) {
    std::string trimmed;
    if (!numericText(text, true, trimmed)) {
        setValid(valid, false);
        return 0.0f;
    }
    setValid(valid, true);
    // Converted as double first so that the range can be tested before narrowing. A 1 followed by
    // 39 zeros exceeds FLT_MAX and becomes infinity, still reported as valid.
    const double value = std::strtod(trimmed.c_str(), nullptr);
    // Narrowing a double beyond the float range is undefined; give the infinity IEEE would.
    if (value > FLT_MAX) {
        return HUGE_VALF;
    }
    if (value < -FLT_MAX) {
        return -HUGE_VALF;
    }
    return static_cast<float>(value);
}

float KelUtilities::parseFloat(const std::string& text, bool* valid) {
    return parseFloat(text.c_str(), valid);
}

double KelUtilities::parseDouble(const char* text, bool* valid) {
    std::string trimmed;
    if (!numericText(text, true, trimmed)) {
        setValid(valid, false);
        return 0.0;
    }
    setValid(valid, true);
    // Nothing is narrowed here; for a number too large for a double, strtod returns an infinity by
    // itself.
    return std::strtod(trimmed.c_str(), nullptr);
}

double KelUtilities::parseDouble(const std::string& text, bool* valid) {
    return parseDouble(text.c_str(), valid);
}

std::string KelUtilities::generateFullPath(const char* directory, const char* fileName) {
    // A null part becomes empty text here and is then treated like a blank one.
    const std::string dir = trimString(directory, true, true);
    const std::string file = trimString(fileName, true, true);
    if (dir.empty()) {
        return file;
    }
    if (file.empty()) {
        return dir;
    }
    // The current directory adds nothing to a path, so "." and "a.txt" give "a.txt". A blank file
    // name was handled earlier and returns the directory, even this one.
    if (dir == ".") {
        return file;
    }
    // The directory is not empty at this point, which back() requires. "data" and "data/" with
    // "x.txt" both give "data/x.txt".
    const char last = dir.back();
    if (last == '/' || last == '\\') {
        return dir + file;
    }
    return dir + "/" + file;
}

std::string KelUtilities::generateFullPath(const char* directory, const std::string& fileName) {
    return generateFullPath(directory, fileName.c_str());
}

std::string KelUtilities::generateFullPath(const std::string& directory, const char* fileName) {
    return generateFullPath(directory.c_str(), fileName);
}

std::string KelUtilities::generateFullPath(const std::string& directory,
                                           const std::string& fileName) {
    return generateFullPath(directory.c_str(), fileName.c_str());
}

// ---- Number formatting ----

const char* KelUtilities::toString(int value) {
    // The text lasts until the next call of this overload: two int conversions within one
    // expression would both show the value written last. The long and double overloads have
    // buffers of their own.
    std::snprintf(intBuffer, sizeof intBuffer, "%d", value);
    return intBuffer;
}

const char* KelUtilities::toString(long value) {
    std::snprintf(longBuffer, sizeof longBuffer, "%ld", value);
    return longBuffer;
}

const char* KelUtilities::toString(double value) {
    std::snprintf(doubleBuffer, sizeof doubleBuffer, "%f", value);
    return doubleBuffer;
}

std::string KelUtilities::makeDistanceString(double metres) {
    char buffer[340];
    // Written as a negation so that NaN, which fails every comparison, ends here together with
    // zero and negative distances.
    if (!(metres > 0.0)) {
        return "0 m";
    }
    if (metres < 1000.0) {
        std::snprintf(buffer, sizeof buffer, "%.0f m", metres);
    } else {
        // Two decimals are kept from one kilometre upwards: 1500 gives "1.50 km", while 250 stays
        // "250 m". The buffer has room for the largest double.
        std::snprintf(buffer, sizeof buffer, "%.2f km", metres / 1000.0);
    }
    return buffer;
}

// ---- Digit counts ----

int KelUtilities::byteLength(signed char value) {
    // The value is widened to long long without loss, so one routine serves all the signed widths.
    return signedLength(value);
}

int KelUtilities::unsignedByteLength(unsigned char value) {
    return countDigits(value);
}

int KelUtilities::shortLength(short value) {
    return signedLength(value);
}

int KelUtilities::unsignedShortLength(unsigned short value) {
    return countDigits(value);
}

int KelUtilities::intLength(int value) {
    return signedLength(value);
}

int KelUtilities::unsignedIntLength(int value) {
    // The sign is left out of the count: -250 gives 3 here and 4 from intLength(). Widening comes
    // first because the magnitude of INT_MIN does not fit an int.
    const long long wide = value;
    return countDigits(static_cast<unsigned long long>(wide < 0 ? -wide : wide));
}

int KelUtilities::longLength(long value) {
    return signedLength(value);
}

int KelUtilities::unsignedLongLength(unsigned long value) {
    return countDigits(value);
}

int KelUtilities::longLongLength(long long value) {
    return signedLength(value);
}

int KelUtilities::unsignedLongLongLength(unsigned long long value) {
    return countDigits(value);
}

// ---- Numeric helpers ----

float KelUtilities::min(float a, float b) {
    // When either argument is NaN the comparison fails and b is returned; max() behaves the same
    // way.
    return b > a ? a : b;
}

float KelUtilities::max(float a, float b) {
    return a > b ? a : b;
}

int KelUtilities::clamp(int value, int minimum, int maximum) {
    // The lower bound is tested first, so with crossed bounds a value below minimum gives minimum.
    if (value < minimum) {
        return minimum;
    }
    if (value > maximum) {
        return maximum;
    }
    return value;
}

float KelUtilities::clamp(float value, float minimum, float maximum) {
    // NaN fails both tests and comes back unchanged.
    if (value < minimum) {
        return minimum;
    }
    if (value > maximum) {
        return maximum;
    }
    return value;
}

int KelUtilities::snap(int value, int minimum, int maximum, int increment) {
    // An empty range gives maximum before the value is looked at.
    if (minimum >= maximum) {
        return maximum;
    }
    if (value <= minimum) {
        return minimum;
    }
    if (value >= maximum) {
        return maximum;
    }
    if (increment <= 1) {
        return value;
    }
    // Steps are counted from zero, not from minimum. With an increment of 5 in 0..100, 17 leaves 2
    // and goes down to 15, while 18 leaves 3 and goes up to 20. An exact half goes down: 15 with
    // an increment of 10 gives 10.
    const int remainder = value % increment;
    if (remainder > increment / 2) {
        // Rounding up may pass maximum by less than one increment; keep it inside int.
        const long long up = static_cast<long long>(value) + (increment - remainder);
        return up > INT_MAX ? INT_MAX : static_cast<int>(up);
    }
    return value - remainder;
}

float KelUtilities::snap(float value, float minimum, float maximum, int increment) {
    if (minimum >= maximum) {
        return maximum;
    }
    if (value <= minimum) {
        return minimum;
    }
    if (value >= maximum) {
        return maximum;
    }
    const float step = static_cast<float>(increment);
    // A step of zero would make fmod return NaN, so the value passes through. Unlike in the int
    // version, a step of 1 does round: 2.7 becomes 3.
    if (step <= 0.0f) {
        return value;
    }
    const float remainder = std::fmod(value, step);
    // An exact half goes down here as well: 2.5 with a step of 1 gives 2.
    if (step * 0.5f >= remainder) {
        return value - remainder;
    }
    return value + (step - remainder);
}

float KelUtilities::abs(float value) {
    return std::fabs(value);
}

float KelUtilities::distance(float a, float b) {
    return std::fabs(a - b);
}

float KelUtilities::radiansToDegrees(float value) {
    // The factor is 180 / pi; the inverse below uses pi / 180.
    return value * 57.2957764f;
}

float KelUtilities::degreesToRadians(float value) {
    return value * 0.0174532924f;
}

float KelUtilities::lerp(float from, float to, float amount) {
    // The end points are returned directly because from + (to - from) can miss the target by a
    // rounding error. Amounts outside 0..1 are not clamped: 10 to 20 by 1.5 gives 25.
    if (amount == 0.0f) {
        return from;
    }
    if (amount == 1.0f) {
        return to;
    }
    return from + (to - from) * amount;
}

float KelUtilities::normalize(float value, float minimum, float maximum) {
    // The inverse of lerp(): 15 within 10..20 gives 0.5, and values outside the range give results
    // outside 0..1. The bounds must differ, since their difference is the divisor.
    return (value - minimum) / (maximum - minimum);
}

float KelUtilities::inverseSquareRoot(float value) {
    // The classic bit trick reads the bits as a signed integer and shifts arithmetically. Done in
    // signed arithmetic, the subtraction overflows for negative inputs (and the shift of a
    // negative value is the implementation's choice), so it is computed in unsigned arithmetic:
    // the arithmetic shift is the logical one with the sign bit copied back in, and the
    // subtraction wraps exactly as two's complement would. The result bits are the same.
    const std::uint32_t bits = bitCast<std::uint32_t>(value);
    const std::uint32_t halved = (bits >> 1) | (bits & 0x80000000U);
    // Halving the bits roughly halves the exponent, and the subtraction negates it, which gives a
    // first estimate. For 4 it is about 0.483.
    const float y = bitCast<float>(0x5F3759DFU - halved);
    // One Newton step refines the estimate: for 4 it moves from 0.483 to about 0.4992, where the
    // exact value is 0.5. The result is an approximation and should not be compared for equality.
    return y * (1.5f - ((0.5f * value) * y) * y);
}
