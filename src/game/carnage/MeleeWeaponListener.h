#pragma once

#include "game/carnage/MeleeWeaponTypes.h"

namespace Morvek {

// Told when the melee weapon's type has changed (the game director re-applies the perks).
class MeleeWeaponListener {
public:
    virtual ~MeleeWeaponListener() = default;
    virtual void meleeWeaponTypeChanged(MeleeWeaponTypes::MeleeWeaponType type) = 0;
};

}  // namespace Morvek
