#pragma once

namespace Morvek {

// One rarity class of the item drops.
struct RarityInfo {
    const char* name;
    // Percent chance that a drop of this rarity happens at all.
    int dropChance;
};

}  // namespace Morvek
