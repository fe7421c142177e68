#pragma once

#include "game/UnlockTypes.h"

namespace Morvek {

class Item;

// Told about progress changes: the highest unlocked wave and items becoming unlocked or locked.
// Registered without ownership.
class ItemListener {
public:
    virtual ~ItemListener() = default;

    virtual void highestWaveUnlockedChanged(int wave) = 0;
    virtual void itemUnlocked(const Item* item, UnlockTypes::UnlockType unlockType) = 0;
    virtual void itemLocked(const Item* item) = 0;
};

}  // namespace Morvek
