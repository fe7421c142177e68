#pragma once

#include "game/carnage/MeleeWeaponTypes.h"

namespace Morvek {

// Told whenever a melee weapon's type changes. Registered without ownership.
class MeleeWeaponListener {
public:
    virtual ~MeleeWeaponListener() = default;

    virtual void meleeWeaponTypeChanged(MeleeWeaponTypes::MeleeWeaponType type) = 0;
};

}  // namespace Morvek
