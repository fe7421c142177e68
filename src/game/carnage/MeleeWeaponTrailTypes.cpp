/*
 * Turns trail kinds into display names and back through one array, whose order has to follow the
 * enumeration: a valid value is used directly as the index, and the index of a matched name is
 * cast straight back.
 */
#include "game/carnage/MeleeWeaponTrailTypes.h"

#include "framework/assets/NameMatching.h"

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
    // The cast yields Invalid only because a failed match is reported as -1.
    return static_cast<MeleeWeaponTrailType>(NameMatching::indexOfName(
        text.c_str(), meleeWeaponTrailTypeNames, numberOfMeleeWeaponTrailTypes));
}

}  // namespace Morvek
