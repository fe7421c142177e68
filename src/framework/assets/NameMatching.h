#pragma once

#include <strings.h>

#include <string_view>

// Registry names are trimmed of blanks and line breaks and compared ignoring case. These do both
// on views, so the look-ups made while the game plays allocate nothing.
namespace NameMatching {

inline bool isTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline std::string_view trimmed(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

inline std::string_view trimmed(const char* text) {
    return text == nullptr ? std::string_view() : trimmed(std::string_view(text));
}

inline bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The index of the first of `count` names (nameAt(i) for i in order, each a C string or null)
// that equals the trimmed text ignoring case; -1 for a blank text or when none matches. The rule
// by which registries, enumeration holders and item tables read a name.
template <typename NameAt>
int indexOfName(const char* text, int count, NameAt nameAt) {
    const std::string_view wanted = trimmed(text);
    if (wanted.empty()) {
        return -1;
    }
    for (int i = 0; i < count; ++i) {
        const char* name = nameAt(i);
        if (name != nullptr && sameName(name, wanted)) {
            return i;
        }
    }
    return -1;
}

// The same over a table of C strings.
inline int indexOfName(const char* text, const char* const* names, int count) {
    return indexOfName(text, count, [names](int i) { return names[i]; });
}

}  // namespace NameMatching
