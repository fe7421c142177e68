#pragma once

#include <string>

namespace Morvek {

// How an item became unlocked; told to item listeners.
class UnlockTypes {
public:
    UnlockTypes() = delete;

    enum UnlockType : int {
        Invalid = -1,
        Obtained = 0,
    };

    static constexpr int numberOfUnlockTypes = 1;
    static constexpr UnlockType defaultUnlockType = Obtained;
    static const char* const unlockTypeNames[numberOfUnlockTypes];

    static bool isValid(int type) { return type >= 0 && type < numberOfUnlockTypes; }
    // The name, or "Invalid".
    static const char* toString(int type);
    // Trimmed, compared ignoring case; Invalid for null, empty or unknown text.
    static UnlockType parseFrom(const char* text);
    static UnlockType parseFrom(const std::string& text);
};

}  // namespace Morvek
