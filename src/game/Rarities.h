#pragma once

#include <string>

#include "game/RarityInfo.h"

namespace Morvek {

// The rarity classes of the unlockable items and their drop chances.
class Rarities {
public:
    Rarities() = delete;

    enum Rarity : int {
        Invalid = -1,
        Common = 0,
        Uncommon,
        Unique,
        Rare,
        Legendary,
        Exotic,
        Unobtainable,
    };

    static constexpr int numberOfRarities = 7;
    static const RarityInfo rarityInfo[numberOfRarities];

    static bool isValid(int rarity) { return rarity >= 0 && rarity < numberOfRarities; }
    // The name, or "Invalid".
    static const char* toString(int rarity);
    // Trimmed, compared ignoring case in value order; Invalid for null, empty or unknown text.
    static Rarity parseFrom(const char* text);
    static Rarity parseFrom(const std::string& text);

    // Null for an invalid rarity or an unknown name.
    static const RarityInfo* getRarityInfo(int rarity);
    static const RarityInfo* getRarityInfo(const char* name);
    static const RarityInfo* getRarityInfo(const std::string& name);
    // 0 for an invalid rarity or an unknown name.
    static int getDropChance(int rarity);
    static int getDropChance(const char* name);
    static int getDropChance(const std::string& name);
};

}  // namespace Morvek
