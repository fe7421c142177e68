#include "game/UnlockTypes.h"

#include "framework/core/KelUtilities.h"

namespace Morvek {

const char* const UnlockTypes::unlockTypeNames[numberOfUnlockTypes] = {"Obtained"};

const char* UnlockTypes::toString(int type) {
    return isValid(type) ? unlockTypeNames[type] : "Invalid";
}

UnlockTypes::UnlockType UnlockTypes::parseFrom(const char* text) {
    if (text == nullptr) {
        return Invalid;
    }
    return parseFrom(std::string(text));
}

UnlockTypes::UnlockType UnlockTypes::parseFrom(const std::string& text) {
    const std::string trimmed = KelUtilities::trimString(text);
    if (trimmed.empty()) {
        return Invalid;
    }
    for (int i = 0; i < numberOfUnlockTypes; i++) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, unlockTypeNames[i]) == 0) {
            return static_cast<UnlockType>(i);
        }
    }
    return Invalid;
}

}  // namespace Morvek
