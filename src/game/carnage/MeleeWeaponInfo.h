#pragma once

#include "engine/base/Vec2.h"
#include "game/carnage/MeleeWeaponTrailTypes.h"

namespace Morvek {

// Everything that makes one melee weapon differ from another in play. Texts are null where a
// weapon has none (no activate sound group, no loop sound).
struct MeleeWeaponInfo {
    // Display name; also the key of the weapon in the settings file and the name of its item.
    const char* name;
    MeleeWeaponTrailTypes::MeleeWeaponTrailType trailType;
    const char* imageFileName;
    // Silhouette shown by the weapon rack.
    const char* shadowImageFileName;
    const char* hitSoundGroupName;
    // Played when a touch begins; may be null.
    const char* activateSoundGroupName;
    // Looped while the finger is down; may be null.
    const char* loopSoundFileName;
    // Design units, scaled to the screen before use.
    float collisionRadius;
    // Fraction of the weapon's content size.
    engine::Vec2 relativeCollisionOffset;
    // Lives added to the default maximum.
    int numberOfExtraHearts;
    // Hit points taken from a head by one slice.
    int damagePerSlice;
    float scoreMultiplier;
    // Factor on the frame time of heads and carnage; below 1 slows them.
    float speedMultiplier;
    // Percentage points added to the end-of-wave drop chance.
    float additionalDropChance;
    // Bombs that can be sliced without losing a life.
    int bombIgnoreCount;
    float zombieHeadScale;
};

}  // namespace Morvek
