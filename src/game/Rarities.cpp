/*
 * Answers questions about a rarity from one constant table indexed by the enumeration value. The
 * overloads taking a name first turn it into a value with parseFrom, and an unknown name becomes
 * Invalid, which isValid rejects before the table is read.
 */
#include "game/Rarities.h"

#include "framework/assets/NameMatching.h"

namespace Morvek {

// Row order must match the Rarity values: Rare is 3, so row 3 holds its 10 percent. The chances
// add up to 156, so they are not shares of one draw.
const RarityInfo Rarities::rarityInfo[numberOfRarities] = {
    {"Common", 80},   {"Uncommon", 40}, {"Unique", 20},      {"Rare", 10},
    {"Legendary", 5}, {"Exotic", 1},    {"Unobtainable", 0},
};

const char* Rarities::toString(int rarity) {
    return isValid(rarity) ? rarityInfo[rarity].name : "Invalid";
}

Rarities::Rarity Rarities::parseFrom(const char* text) {
    // Checked first because building a std::string from null is undefined.
    if (text == nullptr) {
        return Invalid;
    }
    return parseFrom(std::string(text));
}

Rarities::Rarity Rarities::parseFrom(const std::string& text) {
    return static_cast<Rarity>(NameMatching::indexOfName(text.c_str(), numberOfRarities,
                                                         [](int i) { return rarityInfo[i].name; }));
}

const RarityInfo* Rarities::getRarityInfo(int rarity) {
    return isValid(rarity) ? &rarityInfo[rarity] : nullptr;
}

const RarityInfo* Rarities::getRarityInfo(const char* name) {
    return getRarityInfo(parseFrom(name));
}

const RarityInfo* Rarities::getRarityInfo(const std::string& name) {
    return getRarityInfo(parseFrom(name));
}

int Rarities::getDropChance(int rarity) {
    return isValid(rarity) ? rarityInfo[rarity].dropChance : 0;
}

int Rarities::getDropChance(const char* name) {
    return getDropChance(parseFrom(name));
}

int Rarities::getDropChance(const std::string& name) {
    return getDropChance(parseFrom(name));
}

}  // namespace Morvek
