#pragma once

#include <functional>
#include <string>

// Static helpers shared by the whole game: the process-wide random generator with lazy seeding,
// design-unit scaling, the string helpers the definition-file readers stand on, number formatting
// and small numeric helpers.
//
// Every helper that takes text has a C-string and a std::string overload (every combination for
// two texts); the std::string forms forward to the C-string forms so the two always agree. A null
// C string is accepted everywhere and behaves as documented per helper.
class KelUtilities {
public:
    KelUtilities() = delete;

    // True until the generator has been seeded, either explicitly or lazily by the first draw.
    static bool initialRandomize;

    static const char* const newLine;

    static constexpr float PI = 3.14159274f;
    static constexpr float HalfPI = 1.57079637f;
    static constexpr float QuarterPI = 0.785398185f;
    static constexpr float TwoPI = 6.28318548f;
    static constexpr float E = 2.71828175f;
    // Products ln 2 × e and ln 10 × e, kept for compatibility; nothing reads them.
    static constexpr float Log2E = 1.88416934f;
    static constexpr float Log10E = 6.25907516f;

    // ---- Random numbers (C library 48-bit generator) ----
    // Seeds from the seed clock: the calendar time in seconds, unless a clock was installed.
    static void randomizeSeed();
    // The clock randomizeSeed reads. A host option or a test installs a fixed one so that a
    // whole run, reseeding at the start of play included, repeats exactly; null restores the
    // calendar clock.
    using SeedClock = std::function<long()>;
    static void setSeedClock(SeedClock clock);
    static void randomSeed(unsigned int seed);
    // Both ends inclusive. An empty or reversed range returns minimum without drawing.
    static int randomInteger(int minimum, int maximum, bool reseed = false);
    static long long randomLongLong(long long minimum, long long maximum, bool reseed = false);
    // In [minimum, maximum].
    static float randomFloat(float minimum, float maximum, bool reseed = false);

    // ---- Screen scaling ----
    // Converts a length on the 768-point reference screen to the current window's shorter side.
    static float scaleValue(float value);

    // ---- Strings ----
    static int stringLength(const char* text);
    static int stringLength(const std::string& text);

    // Copies source with its terminator into destination (size bytes). False, with nothing
    // written, for a null pointer or a non-positive size. When source does not fit, the copy is
    // cut to size - 1 characters, terminated, and false is returned.
    static bool copyString(char* destination, int size, const char* source);
    static bool copyString(char* destination, int size, const std::string& source);
    // A new array (release with delete[]); null for a null source.
    static char* copyString(const char* source);
    static char* copyString(const std::string& source);
    // A new array without leading and trailing spaces and tabs (line breaks kept); null for null.
    static char* trimCopyString(const char* source);
    static char* trimCopyString(const std::string& source);

    static std::string trimString(const char* text, bool trimWhitespace = true,
                                  bool trimNewLines = true);
    static std::string trimString(const std::string& text, bool trimWhitespace = true,
                                  bool trimNewLines = true);

    static std::string substring(const char* text, int start, int end);
    static std::string substring(const std::string& text, int start, int end);

    static int compareStrings(const char* a, const char* b, bool caseSensitive = true);
    static int compareStrings(const char* a, const std::string& b, bool caseSensitive = true);
    static int compareStrings(const std::string& a, const char* b, bool caseSensitive = true);
    static int compareStrings(const std::string& a, const std::string& b,
                              bool caseSensitive = true);
    static int compareStringsIgnoreCase(const char* a, const char* b);
    static int compareStringsIgnoreCase(const char* a, const std::string& b);
    static int compareStringsIgnoreCase(const std::string& a, const char* b);
    static int compareStringsIgnoreCase(const std::string& a, const std::string& b);

    static int firstIndexOf(const char* text, char character);
    static int firstIndexOf(const std::string& text, char character);
    static int lastIndexOf(const char* text, char character);
    static int lastIndexOf(const std::string& text, char character);

    static bool isComment(const char* line);
    static bool isComment(const std::string& line);
    static bool isComment(const char* line, const char* commentPrefix);
    static bool isComment(const char* line, const std::string& commentPrefix);
    static bool isComment(const std::string& line, const char* commentPrefix);
    static bool isComment(const std::string& line, const std::string& commentPrefix);

    // Key and value of a "key: value" or "key = value" line, split at the first separator.
    static std::string getVariableID(const char* line);
    static std::string getVariableID(const std::string& line);
    static std::string getVariableValue(const char* line);
    static std::string getVariableValue(const std::string& line);

    // valid may be null; when not, it receives whether the text was accepted.
    static bool parseBoolean(const char* text, bool* valid = nullptr);
    static bool parseBoolean(const std::string& text, bool* valid = nullptr);
    static int parseInteger(const char* text, bool* valid = nullptr);
    static int parseInteger(const std::string& text, bool* valid = nullptr);
    static long parseLong(const char* text, bool* valid = nullptr);
    static long parseLong(const std::string& text, bool* valid = nullptr);
    static float parseFloat(const char* text, bool* valid = nullptr);
    static float parseFloat(const std::string& text, bool* valid = nullptr);
    static double parseDouble(const char* text, bool* valid = nullptr);
    static double parseDouble(const std::string& text, bool* valid = nullptr);

    static std::string generateFullPath(const char* directory, const char* fileName);
    static std::string generateFullPath(const char* directory, const std::string& fileName);
    static std::string generateFullPath(const std::string& directory, const char* fileName);
    static std::string generateFullPath(const std::string& directory, const std::string& fileName);

    // ---- Number formatting ----
    // The result lives in a buffer of its overload and stays valid until that overload is called
    // again.
    static const char* toString(int value);
    static const char* toString(long value);
    static const char* toString(double value);
    static std::string makeDistanceString(double metres);

    // ---- Digit counts (a leading minus sign counts) ----
    // A byte is signed, as Java's: plain char is unsigned on ARM and signed on x86.
    static int byteLength(signed char value);
    static int unsignedByteLength(unsigned char value);
    static int shortLength(short value);
    static int unsignedShortLength(unsigned short value);
    static int intLength(int value);
    // Digits of the value's magnitude (no sign).
    static int unsignedIntLength(int value);
    static int longLength(long value);
    static int unsignedLongLength(unsigned long value);
    static int longLongLength(long long value);
    static int unsignedLongLongLength(unsigned long long value);

    // ---- Numeric helpers ----
    static float min(float a, float b);
    static float max(float a, float b);
    static int clamp(int value, int minimum, int maximum);
    static float clamp(float value, float minimum, float maximum);
    // Snaps to the nearest multiple of increment (counted from 0) inside [minimum, maximum].
    static int snap(int value, int minimum, int maximum, int increment);
    static float snap(float value, float minimum, float maximum, int increment);
    static float abs(float value);
    static float distance(float a, float b);
    static float radiansToDegrees(float value);
    static float degreesToRadians(float value);
    static float lerp(float from, float to, float amount);
    static float normalize(float value, float minimum, float maximum);
    static float inverseSquareRoot(float value);
};
