/*
 * Holds the fixed table of weapon records and answers every question about a weapon from it. A
 * type's number is its row index, so the rows have to stay in enumeration order. By-name calls
 * turn the text into a type with parseFrom and hand it to the by-type form, which reads one field
 * through fieldOf. fieldOf in turn goes through getMeleeWeaponInfo, where the range check is made,
 * so a bad number or name ends in a fallback value instead of a read outside the table. Nothing
 * here changes after start-up.
 */
#include "game/carnage/MeleeWeaponTypes.h"

#include <type_traits>

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"

namespace Morvek {

// clang-format off
// Columns: name, trail, image, shadow image, hit sounds, activate sounds, loop sound, radius,
// offset, extra hearts, damage, score x, speed x, drop chance +, bomb ignore, head scale.
const MeleeWeaponInfo MeleeWeaponTypes::meleeWeaponInfo[numberOfMeleeWeaponTypes] = {
    {"Dagger", MeleeWeaponTrailTypes::MotionStreak, "sword1.png", "swordBack1.png", "Dagger Hit Sounds", nullptr, nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 0, 1, 1.0f, 1.0f, 0.0f, 0, 1.0f},
    {"Battle Axe", MeleeWeaponTrailTypes::MotionStreak, "sword2.png", "swordBack2.png", "Battle Axe Hit Sounds", nullptr, nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 0, 1, 2.0f, 1.0f, 0.0f, 0, 1.0f},
    {"Dragon Claws", MeleeWeaponTrailTypes::MotionStreak, "sword3.png", "swordBack3.png", "Dragon Claws Hit Sounds", nullptr, nullptr, 30.0f, engine::Vec2(0.0f, 0.0f), 0, 1, 1.0f, 1.0f, 0.0f, 0, 1.0f},
    {"Eclipse Cutlass", MeleeWeaponTrailTypes::SpriteTrail, "sword4.png", "swordBack4.png", "Eclipse Cutlass Hit Sounds", nullptr, nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 1, 1, 1.0f, 1.0f, 0.0f, 0, 1.0f},
    {"Buster Sword", MeleeWeaponTrailTypes::ParticleSystemAndMotionStreak, "sword8.png", "swordBack8.png", "Buster Sword Hit Sounds", nullptr, nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 0, 1, 1.0f, 1.0f, 0.0f, 0, 1.75f},
    {"Lightning Blade", MeleeWeaponTrailTypes::MotionStreak, "sword7.png", "swordBack7.png", "Lightning Blade Hit Sounds", "Lightning Blade Activate Sounds", nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 0, 2, 1.0f, 1.0f, 0.0f, 0, 1.0f},
    {"Ice Blade", MeleeWeaponTrailTypes::ParticleSystemAndSpriteTrail, "sword6.png", "swordBack6.png", "Ice Blade Hit Sounds", "Ice Blade Activate Sounds", nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 0, 1, 1.0f, 0.5f, 0.0f, 0, 1.0f},
    {"Flame Blade", MeleeWeaponTrailTypes::ParticleSystem, "sword5.png", "swordBack5.png", "Flame Blade Hit Sounds", "Flame Blade Activate Sounds", "Fire_Loop.wav", 10.0f, engine::Vec2(0.0f, 0.0f), 0, 1, 1.0f, 1.0f, 5.0f, 0, 1.0f},
    {"Hi-Tech Sword", MeleeWeaponTrailTypes::SpriteTrail, "sword9.png", "swordBack9.png", "Hi-Tech Sword Hit Sounds", nullptr, nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 0, 2, 1.0f, 1.0f, 0.0f, 3, 1.0f},
    {"Scimitar of Life", MeleeWeaponTrailTypes::ParticleSystemAndSpriteTrail, "sword10.png", "swordBack10.png", "Scimitar of Life Hit Sounds", nullptr, nullptr, 10.0f, engine::Vec2(0.0f, 0.0f), 1, 9000, 2.0f, 1.0f, 5.0f, 4, 1.0f},
};
// clang-format on

namespace {

// One field of a weapon's record, or `none` for an invalid type.
template <typename T>
T fieldOf(int type, T MeleeWeaponInfo::*field, std::type_identity_t<T> none) {
    // The type_identity_t on `none` keeps it out of template deduction, so T comes from the member
    // pointer alone. Without it, passing nullptr for a text field would deduce a second,
    // conflicting type and fail to compile.
    const MeleeWeaponInfo* info = MeleeWeaponTypes::getMeleeWeaponInfo(type);
    // The field is returned by value. For text that means the pointer is copied, and it still
    // refers to the table's string literal.
    return info != nullptr ? info->*field : none;
}

}  // namespace

bool MeleeWeaponTypes::isValid(int type) {
    // Accepts 0 to 9. Invalid (-1) fails the first test and 10, one past the last row, fails the
    // second.
    return type >= 0 && type < numberOfMeleeWeaponTypes;
}

const char* MeleeWeaponTypes::toString(int type) {
    // The check has to come before the indexing, since -1 would read ahead of the table.
    return isValid(type) ? meleeWeaponInfo[type].name : "Invalid";
}

MeleeWeaponTypes::MeleeWeaponType MeleeWeaponTypes::parseFrom(const char* text) {
    // Constructing a std::string from a null pointer is undefined, so null is handled before the
    // other overload is called.
    if (text == nullptr) {
        return Invalid;
    }
    return parseFrom(std::string(text));
}

MeleeWeaponTypes::MeleeWeaponType MeleeWeaponTypes::parseFrom(const std::string& text) {
    // The names sit inside the records, not in an array of their own, so a small function supplies
    // the name for each index. The matching index is the type: "Ice Blade" is found in row 6,
    // which is IceBlade.
    return static_cast<MeleeWeaponType>(NameMatching::indexOfName(
        text.c_str(), numberOfMeleeWeaponTypes, [](int i) { return meleeWeaponInfo[i].name; }));
}

MeleeWeaponTypes::MeleeWeaponType MeleeWeaponTypes::getRandomMeleeWeaponType() {
    // Both bounds are included, hence the - 1: the draw is from 0 to 9. The cast relies on the
    // types being numbered without gaps from 0.
    return static_cast<MeleeWeaponType>(
        KelUtilities::randomInteger(0, numberOfMeleeWeaponTypes - 1));
}

const MeleeWeaponInfo* MeleeWeaponTypes::getMeleeWeaponInfo(int type) {
    // Points into the static table, so the caller must not free it and may keep it for as long as
    // the program runs.
    return isValid(type) ? &meleeWeaponInfo[type] : nullptr;
}

const MeleeWeaponInfo* MeleeWeaponTypes::getMeleeWeaponInfo(const char* name) {
    // An unknown or null name parses to Invalid, which converts to -1 and gives null.
    return getMeleeWeaponInfo(parseFrom(name));
}

const MeleeWeaponInfo* MeleeWeaponTypes::getMeleeWeaponInfo(const std::string& name) {
    return getMeleeWeaponInfo(parseFrom(name));
}

MeleeWeaponTrailTypes::MeleeWeaponTrailType MeleeWeaponTypes::getMeleeWeaponTrailType(int type) {
    // The fallback is the trail enumeration's own Invalid, distinct from NoTrail, which would be a
    // legitimate answer for a weapon.
    return fieldOf(type, &MeleeWeaponInfo::trailType, MeleeWeaponTrailTypes::Invalid);
}

MeleeWeaponTrailTypes::MeleeWeaponTrailType MeleeWeaponTypes::getMeleeWeaponTrailType(
    const char* name) {
    return getMeleeWeaponTrailType(parseFrom(name));
}

MeleeWeaponTrailTypes::MeleeWeaponTrailType MeleeWeaponTypes::getMeleeWeaponTrailType(
    const std::string& name) {
    return getMeleeWeaponTrailType(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponImageFileName(int type) {
    // Each row has an image, so null here means that the type is invalid.
    return fieldOf(type, &MeleeWeaponInfo::imageFileName, nullptr);
}

const char* MeleeWeaponTypes::getMeleeWeaponImageFileName(const char* name) {
    return getMeleeWeaponImageFileName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponImageFileName(const std::string& name) {
    return getMeleeWeaponImageFileName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(int type) {
    return fieldOf(type, &MeleeWeaponInfo::shadowImageFileName, nullptr);
}

const char* MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(const char* name) {
    return getMeleeWeaponShadowImageFileName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(const std::string& name) {
    return getMeleeWeaponShadowImageFileName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(int type) {
    return fieldOf(type, &MeleeWeaponInfo::hitSoundGroupName, nullptr);
}

const char* MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(const char* name) {
    return getMeleeWeaponHitSoundGroupName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(const std::string& name) {
    return getMeleeWeaponHitSoundGroupName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(int type) {
    // Null has two meanings: an invalid type, or a weapon without such a group, such as the
    // Dagger. Callers have to accept null even for valid types.
    return fieldOf(type, &MeleeWeaponInfo::activateSoundGroupName, nullptr);
}

const char* MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(const char* name) {
    return getMeleeWeaponActivateSoundGroupName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(const std::string& name) {
    return getMeleeWeaponActivateSoundGroupName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(int type) {
    // Of the ten rows, just the Flame Blade names a loop, so null is the usual result.
    return fieldOf(type, &MeleeWeaponInfo::loopSoundFileName, nullptr);
}

const char* MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(const char* name) {
    return getMeleeWeaponLoopSoundFileName(parseFrom(name));
}

const char* MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(const std::string& name) {
    return getMeleeWeaponLoopSoundFileName(parseFrom(name));
}

engine::Vec2 MeleeWeaponTypes::getRelativeMeleeWeaponCollisionOffset(int type) {
    // Every row currently holds (0, 0) too, so the result does not show whether the type was
    // valid.
    return fieldOf(type, &MeleeWeaponInfo::relativeCollisionOffset, engine::Vec2(0.0f, 0.0f));
}

engine::Vec2 MeleeWeaponTypes::getRelativeMeleeWeaponCollisionOffset(const char* name) {
    return getRelativeMeleeWeaponCollisionOffset(parseFrom(name));
}

engine::Vec2 MeleeWeaponTypes::getRelativeMeleeWeaponCollisionOffset(const std::string& name) {
    return getRelativeMeleeWeaponCollisionOffset(parseFrom(name));
}

float MeleeWeaponTypes::getMeleeWeaponCollisionRadius(int type) {
    // Returned in design units, so the caller still has to scale it. The rows hold 10, or 30 for
    // the Dragon Claws; 0 comes only from an invalid type.
    return fieldOf(type, &MeleeWeaponInfo::collisionRadius, 0.0f);
}

float MeleeWeaponTypes::getMeleeWeaponCollisionRadius(const char* name) {
    return getMeleeWeaponCollisionRadius(parseFrom(name));
}

float MeleeWeaponTypes::getMeleeWeaponCollisionRadius(const std::string& name) {
    return getMeleeWeaponCollisionRadius(parseFrom(name));
}

int MeleeWeaponTypes::numberOfExtraHearts(int type) {
    // 0 is both the fallback and the ordinary value; the Eclipse Cutlass and the Scimitar of Life
    // give 1.
    return fieldOf(type, &MeleeWeaponInfo::numberOfExtraHearts, 0);
}

int MeleeWeaponTypes::numberOfExtraHearts(const char* name) {
    return numberOfExtraHearts(parseFrom(name));
}

int MeleeWeaponTypes::numberOfExtraHearts(const std::string& name) {
    return numberOfExtraHearts(parseFrom(name));
}

int MeleeWeaponTypes::damagePerSlice(int type) {
    // No row holds 0, so an invalid type is the only case in which a slice would take nothing.
    return fieldOf(type, &MeleeWeaponInfo::damagePerSlice, 0);
}

int MeleeWeaponTypes::damagePerSlice(const char* name) {
    return damagePerSlice(parseFrom(name));
}

int MeleeWeaponTypes::damagePerSlice(const std::string& name) {
    return damagePerSlice(parseFrom(name));
}

float MeleeWeaponTypes::scoreMultiplier(int type) {
    // The fallback is 0, not the neutral 1. Multiplying by it would wipe out a score, so check the
    // type first if it may be invalid.
    return fieldOf(type, &MeleeWeaponInfo::scoreMultiplier, 0.0f);
}

float MeleeWeaponTypes::scoreMultiplier(const char* name) {
    return scoreMultiplier(parseFrom(name));
}

float MeleeWeaponTypes::scoreMultiplier(const std::string& name) {
    return scoreMultiplier(parseFrom(name));
}

float MeleeWeaponTypes::speedMultiplier(int type) {
    // With the Ice Blade's 0.5, a frame of 0.02 seconds counts as 0.01 for heads and carnage. The
    // fallback 0 would stop them altogether.
    return fieldOf(type, &MeleeWeaponInfo::speedMultiplier, 0.0f);
}

float MeleeWeaponTypes::speedMultiplier(const char* name) {
    return speedMultiplier(parseFrom(name));
}

float MeleeWeaponTypes::speedMultiplier(const std::string& name) {
    return speedMultiplier(parseFrom(name));
}

float MeleeWeaponTypes::additionalDropChance(int type) {
    // Added, not multiplied, so 0 is neutral here: the Flame Blade's 5 turns a chance of 20
    // percent into 25.
    return fieldOf(type, &MeleeWeaponInfo::additionalDropChance, 0.0f);
}

float MeleeWeaponTypes::additionalDropChance(const char* name) {
    return additionalDropChance(parseFrom(name));
}

float MeleeWeaponTypes::additionalDropChance(const std::string& name) {
    return additionalDropChance(parseFrom(name));
}

int MeleeWeaponTypes::bombIgnoreCount(int type) {
    // The Hi-Tech Sword gives 3 and the Scimitar of Life 4; the other weapons give 0, the same as
    // an invalid type.
    return fieldOf(type, &MeleeWeaponInfo::bombIgnoreCount, 0);
}

int MeleeWeaponTypes::bombIgnoreCount(const char* name) {
    return bombIgnoreCount(parseFrom(name));
}

int MeleeWeaponTypes::bombIgnoreCount(const std::string& name) {
    return bombIgnoreCount(parseFrom(name));
}

float MeleeWeaponTypes::zombieHeadScale(int type) {
    // The Buster Sword enlarges heads to 1.75 and the other weapons keep 1. The fallback 0 would
    // shrink a head to nothing.
    return fieldOf(type, &MeleeWeaponInfo::zombieHeadScale, 0.0f);
}

float MeleeWeaponTypes::zombieHeadScale(const char* name) {
    return zombieHeadScale(parseFrom(name));
}

float MeleeWeaponTypes::zombieHeadScale(const std::string& name) {
    return zombieHeadScale(parseFrom(name));
}

}  // namespace Morvek
