#pragma once

#include <string>

#include "framework/core/KelUtilities.h"

namespace Morvek {

// The index of the first of `count` names (nameAt(i) for i in order) that equals the text
// trimmed at both ends, ignoring case; -1 for a blank text or when none matches. The one rule by
// which every enumeration holder and item table reads a name.
template <typename NameAt>
int findName(const std::string& text, int count, NameAt nameAt) {
    const std::string trimmed = KelUtilities::trimString(text);
    if (trimmed.empty()) {
        return -1;
    }
    for (int i = 0; i < count; i++) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, nameAt(i)) == 0) {
            return i;
        }
    }
    return -1;
}

// The same over a table of C strings.
inline int findName(const std::string& text, const char* const* names, int count) {
    return findName(text, count, [names](int i) { return names[i]; });
}

}  // namespace Morvek
