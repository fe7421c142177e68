/*
 * Turns unlock types into text and back; the name table is indexed by the enum's value, so both
 * must keep the same order.
 */
#include "game/UnlockTypes.h"

#include "framework/assets/NameMatching.h"

namespace Morvek {

const char* const UnlockTypes::unlockTypeNames[numberOfUnlockTypes] = {"Obtained"};

const char* UnlockTypes::toString(int type) {
    return isValid(type) ? unlockTypeNames[type] : "Invalid";
}

UnlockTypes::UnlockType UnlockTypes::parseFrom(const char* text) {
    // Building a std::string from null is undefined, so null stops here.
    if (text == nullptr) {
        return Invalid;
    }
    return parseFrom(std::string(text));
}

UnlockTypes::UnlockType UnlockTypes::parseFrom(const std::string& text) {
    return static_cast<UnlockType>(
        NameMatching::indexOfName(text.c_str(), unlockTypeNames, numberOfUnlockTypes));
}

}  // namespace Morvek
