/*
 * Checks the rarity and unlock-type lookups through their static functions. One table of expected
 * rows is run through the rarity lookups by number and by text, and both routes must agree.
 * Numbers and texts outside the table must then give the invalid results, and the single unlock
 * type gets the same treatment. No test leaves state behind for another.
 */
#include "game/Rarities.h"

#include <gtest/gtest.h>

#include <string>

#include "game/UnlockTypes.h"

namespace {

using Morvek::Rarities;
using Morvek::UnlockTypes;

struct RarityRow {
    int value;
    const char* name;
    int dropChance;
};

// The values run from 0 to 6 without a gap, so -1 and 7 in the next test are the nearest numbers
// outside the range.
const RarityRow kRarities[] = {
    {0, "Common", 80},   {1, "Uncommon", 40}, {2, "Unique", 20},      {3, "Rare", 10},
    {4, "Legendary", 5}, {5, "Exotic", 1},    {6, "Unobtainable", 0},
};

TEST(RaritiesTest, EveryRarityHasItsNameAndDropChanceByValueAndByName) {
    for (const RarityRow& row : kRarities) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(Rarities::isValid(row.value));
        EXPECT_STREQ(Rarities::toString(row.value), row.name);
        const Morvek::RarityInfo* info = Rarities::getRarityInfo(row.value);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->name, row.name);
        EXPECT_EQ(info->dropChance, row.dropChance);
        EXPECT_EQ(Rarities::getDropChance(row.value), row.dropChance);

        // For Rare the text is a blank, a tab, the name and two blanks, and it must still parse to
        // 3. The info lookups must return the very pointer found by value, not an equal copy.
        const std::string odd = std::string(" \t") + row.name + "  ";
        EXPECT_EQ(Rarities::parseFrom(odd), row.value);
        EXPECT_EQ(Rarities::parseFrom(odd.c_str()), row.value);
        EXPECT_EQ(Rarities::getRarityInfo(odd), info);
        EXPECT_EQ(Rarities::getRarityInfo(odd.c_str()), info);
        EXPECT_EQ(Rarities::getDropChance(odd), row.dropChance);
        EXPECT_EQ(Rarities::getDropChance(odd.c_str()), row.dropChance);
    }
}

TEST(RaritiesTest, InvalidValuesAndUnknownNamesGiveNothing) {
    for (int value : {-1, 7, 100}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(Rarities::isValid(value));
        EXPECT_STREQ(Rarities::toString(value), "Invalid");
        EXPECT_EQ(Rarities::getRarityInfo(value), nullptr);
        // Unobtainable also has a drop chance of 0, so 0 alone does not mark a bad value; isValid
        // does.
        EXPECT_EQ(Rarities::getDropChance(value), 0);
    }
    // "Commons" begins with a real name: a matching prefix is not enough.
    const char* texts[] = {"", "  ", "Epic", "Commons", "Invalid"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Rarities::parseFrom(text), Rarities::Invalid);
        EXPECT_EQ(Rarities::parseFrom(std::string(text)), Rarities::Invalid);
        EXPECT_EQ(Rarities::getRarityInfo(text), nullptr);
        EXPECT_EQ(Rarities::getDropChance(text), 0);
    }
    EXPECT_EQ(Rarities::parseFrom(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(Rarities::parseFrom("LEGENDARY"), Rarities::Legendary);
    EXPECT_EQ(Rarities::parseFrom("unobtainable"), Rarities::Unobtainable);
}

TEST(UnlockTypesTest, TheOneUnlockTypeIsObtained) {
    EXPECT_EQ(UnlockTypes::defaultUnlockType, UnlockTypes::Obtained);
    EXPECT_EQ(static_cast<int>(UnlockTypes::Obtained), 0);
    EXPECT_TRUE(UnlockTypes::isValid(0));
    EXPECT_FALSE(UnlockTypes::isValid(1));
    EXPECT_FALSE(UnlockTypes::isValid(-1));
    EXPECT_STREQ(UnlockTypes::toString(0), "Obtained");
    EXPECT_STREQ(UnlockTypes::toString(1), "Invalid");
    // Blanks around the name are skipped, a line feed included.
    EXPECT_EQ(UnlockTypes::parseFrom(" obtained\n"), UnlockTypes::Obtained);
    EXPECT_EQ(UnlockTypes::parseFrom(std::string("OBTAINED")), UnlockTypes::Obtained);
    EXPECT_EQ(UnlockTypes::parseFrom("Bought"), UnlockTypes::Invalid);
    EXPECT_EQ(UnlockTypes::parseFrom(""), UnlockTypes::Invalid);
    EXPECT_EQ(UnlockTypes::parseFrom(static_cast<const char*>(nullptr)), UnlockTypes::Invalid);
}

}  // namespace
