#include "game/carnage/MeleeWeaponTrailTypes.h"

#include "framework/core/KelUtilities.h"

namespace Morvek {

const char* const MeleeWeaponTrailTypes::meleeWeaponTrailTypeNames[numberOfMeleeWeaponTrailTypes] =
    {
        "None",
        "Motion Streak",
        "Particle System",
        "Sprite Trail",
        "Particle System and Motion Streak",
        "Particle System and Sprite Trail",
};

bool MeleeWeaponTrailTypes::isValid(int type) {
    return type >= 0 && type < numberOfMeleeWeaponTrailTypes;
}

const char* MeleeWeaponTrailTypes::toString(int type) {
    return isValid(type) ? meleeWeaponTrailTypeNames[type] : "Invalid";
}

MeleeWeaponTrailTypes::MeleeWeaponTrailType MeleeWeaponTrailTypes::parseFrom(const char* text) {
    if (text == nullptr) {
        return Invalid;
    }
    return parseFrom(std::string(text));
}

MeleeWeaponTrailTypes::MeleeWeaponTrailType MeleeWeaponTrailTypes::parseFrom(
    const std::string& text) {
    if (text.empty()) {
        return Invalid;
    }
    const std::string trimmed = KelUtilities::trimString(text);
    if (trimmed.empty()) {
        return Invalid;
    }
    for (int i = 0; i < numberOfMeleeWeaponTrailTypes; i++) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, meleeWeaponTrailTypeNames[i]) == 0) {
            return static_cast<MeleeWeaponTrailType>(i);
        }
    }
    return Invalid;
}

}  // namespace Morvek
