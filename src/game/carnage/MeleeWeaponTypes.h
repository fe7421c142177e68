/*
 * Declares the weapon types and a purely static interface to their records, so no object is ever
 * created. The type is the key to everything: as a number it selects the table row, and as text it
 * is first matched against the display names. A by-name call therefore searches the names each
 * time, so code that asks several questions about one weapon does better to parse once and keep
 * the type, or to fetch the whole record.
 */
#pragma once

#include <string>

#include "engine/base/Vec2.h"
#include "game/carnage/MeleeWeaponInfo.h"
#include "game/carnage/MeleeWeaponTrailTypes.h"

namespace Morvek {

// The ten melee weapons and their static table. Every look-up exists by type (enumeration or
// plain int) and by name; the by-name forms parse the name first, so an unknown name behaves as an
// invalid type: null texts, -1 trail type, (0, 0) offset and 0 for every number.
class MeleeWeaponTypes {
public:
    // The class serves as a named scope for the enumeration, the table and its look-ups.
    MeleeWeaponTypes() = delete;

    // The values are row indices of meleeWeaponInfo. Inserting or moving a type means doing the
    // same to its row, and its case in the weapon's effects has to exist too.
    enum MeleeWeaponType : int {
        // Lies outside the table on purpose, so it can never select a row; isValid rejects it.
        Invalid = -1,
        Dagger = 0,
        BattleAxe,
        DragonClaws,
        EclipseCutlass,
        BusterSword,
        LightningBlade,
        IceBlade,
        FlameBlade,
        HiTechSword,
        ScimitarOfLife,
    };

    // Sets the table's size, the range check and the random draw. It has to grow with the
    // enumeration: too small and the last types count as invalid, too large and the extra rows are
    // zero-filled with a null name.
    static constexpr int numberOfMeleeWeaponTypes = 10;
    static constexpr MeleeWeaponType defaultMeleeWeaponType = Dagger;
    static const MeleeWeaponInfo meleeWeaponInfo[numberOfMeleeWeaponTypes];

    // The cast selects the int overload. Without it, the call would match this same function and
    // recurse without end.
    static bool isValid(MeleeWeaponType type) { return isValid(static_cast<int>(type)); }
    static bool isValid(int type);
    // The weapon's display name, or "Invalid".
    static const char* toString(MeleeWeaponType type) { return toString(static_cast<int>(type)); }
    static const char* toString(int type);
    // Trimmed, compared ignoring case in type order; Invalid for null, empty or unknown text.
    static MeleeWeaponType parseFrom(const char* text);
    // A null pointer goes to the const char* form, which tests for it; this one always has a real
    // string to work on.
    static MeleeWeaponType parseFrom(const std::string& text);

    // Uniform over the ten types.
    static MeleeWeaponType getRandomMeleeWeaponType();

    // Null for an invalid type.
    static const MeleeWeaponInfo* getMeleeWeaponInfo(int type);
    // The by-name forms return the same table pointer as the by-type form, and null when the name
    // is not recognised.
    static const MeleeWeaponInfo* getMeleeWeaponInfo(const char* name);
    static const MeleeWeaponInfo* getMeleeWeaponInfo(const std::string& name);

    static MeleeWeaponTrailTypes::MeleeWeaponTrailType getMeleeWeaponTrailType(int type);
    static MeleeWeaponTrailTypes::MeleeWeaponTrailType getMeleeWeaponTrailType(const char* name);
    static MeleeWeaponTrailTypes::MeleeWeaponTrailType getMeleeWeaponTrailType(
        const std::string& name);

    static const char* getMeleeWeaponImageFileName(int type);
    static const char* getMeleeWeaponImageFileName(const char* name);
    static const char* getMeleeWeaponImageFileName(const std::string& name);
    static const char* getMeleeWeaponShadowImageFileName(int type);
    static const char* getMeleeWeaponShadowImageFileName(const char* name);
    static const char* getMeleeWeaponShadowImageFileName(const std::string& name);
    static const char* getMeleeWeaponHitSoundGroupName(int type);
    static const char* getMeleeWeaponHitSoundGroupName(const char* name);
    static const char* getMeleeWeaponHitSoundGroupName(const std::string& name);
    static const char* getMeleeWeaponActivateSoundGroupName(int type);
    static const char* getMeleeWeaponActivateSoundGroupName(const char* name);
    static const char* getMeleeWeaponActivateSoundGroupName(const std::string& name);
    static const char* getMeleeWeaponLoopSoundFileName(int type);
    static const char* getMeleeWeaponLoopSoundFileName(const char* name);
    static const char* getMeleeWeaponLoopSoundFileName(const std::string& name);

    // A fraction of the weapon's content size, not a distance, so it has to be multiplied by that
    // size before use.
    static engine::Vec2 getRelativeMeleeWeaponCollisionOffset(int type);
    static engine::Vec2 getRelativeMeleeWeaponCollisionOffset(const char* name);
    static engine::Vec2 getRelativeMeleeWeaponCollisionOffset(const std::string& name);
    static float getMeleeWeaponCollisionRadius(int type);
    static float getMeleeWeaponCollisionRadius(const char* name);
    static float getMeleeWeaponCollisionRadius(const std::string& name);

    static int numberOfExtraHearts(int type);
    static int numberOfExtraHearts(const char* name);
    static int numberOfExtraHearts(const std::string& name);
    static int damagePerSlice(int type);
    static int damagePerSlice(const char* name);
    static int damagePerSlice(const std::string& name);
    // For this factor, speedMultiplier and zombieHeadScale, the invalid result 0 is not neutral,
    // unlike for the added bonuses, where 0 changes nothing.
    static float scoreMultiplier(int type);
    static float scoreMultiplier(const char* name);
    static float scoreMultiplier(const std::string& name);
    static float speedMultiplier(int type);
    static float speedMultiplier(const char* name);
    static float speedMultiplier(const std::string& name);
    static float additionalDropChance(int type);
    static float additionalDropChance(const char* name);
    static float additionalDropChance(const std::string& name);
    static int bombIgnoreCount(int type);
    static int bombIgnoreCount(const char* name);
    static int bombIgnoreCount(const std::string& name);
    static float zombieHeadScale(int type);
    static float zombieHeadScale(const char* name);
    static float zombieHeadScale(const std::string& name);
};

}  // namespace Morvek
