/*
 * Runs the item manager through its fixed table of ten items, name lookup, reference counting,
 * listeners, drop rolls, saving and loading, and its registered instance. The fixture gives each
 * of its tests a new, registered manager, which starts at wave 0 with nine items locked. The
 * expected table fixes the list order, and the drop tests rely on that order again to tell the two
 * items of a rarity apart. Drops draw from the random generator in KelUtilities that the tests
 * also use, so a test that predicts a drop seeds it right before the call. Listener tests compare
 * recorded text events, including their order.
 */
#include "game/ItemManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "framework/core/KelUtilities.h"
#include "framework/core/VariableCollection.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "support/RecordingItemListener.h"

namespace {

using Morvek::Item;
using Morvek::ItemManager;
using Morvek::MeleeWeaponTypes;
using Morvek::Rarities;
using morvek_test::RecordingItemListener;
using Events = std::vector<std::string>;

class ItemManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager_ = ItemManager::create();
        ASSERT_NE(manager_, nullptr);
        // create() leaves the manager to the autorelease pool. The fixture needs a reference of
        // its own, or clearing the pool in the middle of a test, as the registry test does, would
        // destroy manager_.
        manager_->retain();
        // Creating a manager does not replace one that is already registered, so the fixture
        // registers this one explicitly.
        manager_->updateInstance();
    }
    void TearDown() override {
        // Two references have to go: the fixture's here and the pool's in the clear below. After
        // both, nothing from this test is left for the next one to find.
        engine::safeRelease(manager_);
        engine::AutoreleasePool::getInstance()->clear();
    }

    Item* item(const char* name) const { return manager_->getItem(name); }
    // A null item becomes "none", so a missing drop shows up as a readable mismatch instead of a
    // null dereference.
    std::string nameOf(const Item* item) const {
        return item == nullptr ? "none" : item->getName();
    }

    ItemManager* manager_ = nullptr;
};

// One expected item. The obtainable flag also gives the expected start state, because an item that
// cannot be obtained starts out unlocked.
struct ItemRow {
    const char* name;
    Rarities::Rarity rarity;
    bool obtainable;
    const char* card;
};

// The rows stand in the manager's list order, so a row number is also the index for getItem. Rows
// 0 to 8 are weapons. Rows 0 to 7 hold two items for each rarity from Uncommon to Legendary, and
// the drop chance test computes row numbers from that pairing, so moving a row breaks more than
// the table test.
const ItemRow kItems[ItemManager::NUMBER_OF_ITEMS] = {
    {"Battle Axe", Rarities::Uncommon, true, "shopItemSword2.png"},
    {"Dragon Claws", Rarities::Uncommon, true, "shopItemSword3.png"},
    {"Eclipse Cutlass", Rarities::Unique, true, "shopItemSword4.png"},
    {"Buster Sword", Rarities::Unique, true, "shopItemSword8.png"},
    {"Lightning Blade", Rarities::Rare, true, "shopItemSword7.png"},
    {"Ice Blade", Rarities::Rare, true, "shopItemSword6.png"},
    {"Flame Blade", Rarities::Legendary, true, "shopItemSword5.png"},
    {"Hi-Tech Sword", Rarities::Legendary, true, "shopItemSword9.png"},
    {"Scimitar of Life", Rarities::Exotic, false, "shopItemSword10.png"},
    {"Wave Z", Rarities::Unobtainable, true, "shopItemWaveZ.png"},
};

TEST_F(ItemManagerTest, InitCreatesTheTenItemsInTableOrderAllLockedButTheScimitar) {
    ASSERT_EQ(manager_->numberOfItems(), ItemManager::NUMBER_OF_ITEMS);
    for (int i = 0; i < ItemManager::NUMBER_OF_ITEMS; i++) {
        const ItemRow& row = kItems[i];
        SCOPED_TRACE(row.name);
        const Item* it = manager_->getItem(i);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->getName(), row.name);
        EXPECT_EQ(it->getRarity(), row.rarity);
        EXPECT_EQ(it->isObtainable(), row.obtainable);
        EXPECT_FALSE(it->isObtained());
        // Unlocked and obtained are separate: the Scimitar is unlocked here although isObtained()
        // is false for it, while the other nine stay locked until they are obtained.
        EXPECT_EQ(it->isUnlocked(), !row.obtainable);
        ASSERT_NE(it->getCardImageFileName(), nullptr);
        EXPECT_STREQ(it->getCardImageFileName(), row.card);
        // Weapon items are found from their weapon type's display name; Wave Z is no weapon.
        if (i < 9) {
            // Weapon types run one ahead of the index: Battle Axe at index 0 has type 1, and the
            // Scimitar at index 8 has type 9.
            EXPECT_EQ(MeleeWeaponTypes::parseFrom(it->getName()), i + 1);
        } else {
            EXPECT_FALSE(MeleeWeaponTypes::isValid(MeleeWeaponTypes::parseFrom(it->getName())));
        }
    }
    // Valid indexes are 0 to 9. One step outside on either side gives null.
    EXPECT_EQ(manager_->getItem(10), nullptr);
    EXPECT_EQ(manager_->getItem(-1), nullptr);
    EXPECT_EQ(manager_->numberOfUnlockedItems(), 1);
    EXPECT_EQ(manager_->numberOfLockedItems(), 9);
    EXPECT_EQ(manager_->getHighestWaveUnlocked(), 0);
    EXPECT_EQ(item("Dagger"), nullptr);  // always available, so it has no item
}

TEST_F(ItemManagerTest, ItemsAreFoundByTrimmedNameIgnoringCase) {
    EXPECT_EQ(item(" battle axe "), manager_->getItem(0));
    // Tabs and newlines are trimmed as well as spaces, and the std::string overload follows the
    // same rule as the one for C strings.
    EXPECT_EQ(manager_->getItem(std::string("\tWAVE Z\n")), manager_->getItem(9));
    EXPECT_EQ(manager_->indexOfItem("hi-tech sword"), 7);
    EXPECT_EQ(manager_->indexOfItem(std::string("Ice Blade")), 5);
    EXPECT_EQ(manager_->indexOfItem(manager_->getItem(3)), 3);
    EXPECT_TRUE(manager_->hasItem("Scimitar of Life"));
    EXPECT_TRUE(manager_->hasItem(manager_->getItem(8)));
    // The first two names have nothing left after trimming and match no item. "Battle" shows that
    // the start of a name is not enough; the whole name has to match.
    for (const char* missing : {"", "  ", "Battle", "Dagger"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(item(missing), nullptr);
        EXPECT_EQ(manager_->indexOfItem(missing), -1);
        EXPECT_FALSE(manager_->hasItem(std::string(missing)));
    }
    EXPECT_EQ(manager_->getItem(static_cast<const char*>(nullptr)), nullptr);
    // indexOfItem accepts a name or an item pointer, so a bare nullptr would be ambiguous. The
    // cast selects the item overload.
    EXPECT_EQ(manager_->indexOfItem(static_cast<const Item*>(nullptr)), -1);
}

TEST_F(ItemManagerTest, AddingAndRemovingItemsHoldsAndGivesUpReferences) {
    EXPECT_FALSE(manager_->addItem(nullptr));

    // Equal to a held item by name (ignoring case): refused, not retained.
    Item* twin = Item::create("BATTLE AXE", true, Rarities::Rare);
    ASSERT_NE(twin, nullptr);
    // The count is compared with its own earlier value, so this check does not depend on how many
    // references create() leaves behind.
    const unsigned int before = twin->getReferenceCount();
    EXPECT_FALSE(manager_->addItem(twin));
    EXPECT_EQ(twin->getReferenceCount(), before);

    Item* extra = Item::create("Golden Spoon", true, Rarities::Common);
    ASSERT_NE(extra, nullptr);
    // With a reference of our own, the count can still be read after the manager has let go,
    // whatever the pool does.
    extra->retain();
    ASSERT_TRUE(manager_->addItem(extra));
    EXPECT_EQ(extra->getReferenceCount(), 3u);  // ours, the pool's, the manager's
    EXPECT_EQ(manager_->indexOfItem("golden spoon"), 10);
    EXPECT_TRUE(manager_->removeItem(extra));
    EXPECT_EQ(extra->getReferenceCount(), 2u);
    // The item is no longer in the list, so a second removal is refused.
    EXPECT_FALSE(manager_->removeItem(extra));
    extra->release();

    // Removing an item closes the gap. Without Eclipse Cutlass at index 2, Buster Sword moves down
    // from 3 to 2. Nine items are left, then eight once index 0 is removed, so index 8 is one past
    // the end and is refused.
    EXPECT_TRUE(manager_->removeItem("eclipse cutlass"));
    EXPECT_EQ(manager_->getItem(2)->getName(), "Buster Sword");
    EXPECT_TRUE(manager_->removeItem(0));
    EXPECT_FALSE(manager_->removeItem(8));
    EXPECT_FALSE(manager_->removeItem(std::string("Eclipse Cutlass")));
    EXPECT_EQ(manager_->numberOfItems(), 8);
    manager_->clearItems();
    EXPECT_EQ(manager_->numberOfItems(), 0);
}

TEST_F(ItemManagerTest, HighestWaveListenersHearOnlyRealChanges) {
    Events log;
    RecordingItemListener first("first"), second("second");
    // Both listeners write to one log. Separate logs would show what each heard, but not that the
    // first one added is told first.
    first.shareLog(&log);
    second.shareLog(&log);
    ASSERT_TRUE(manager_->addItemListener(&first));
    ASSERT_TRUE(manager_->addItemListener(&second));

    // Setting the wave it already has counts as success but tells nobody, and a negative wave is
    // refused in silence. Of the four calls only 5 and the final 0 are changes, which makes two
    // events for each of the two listeners.
    EXPECT_TRUE(manager_->setHighestWaveUnlocked(5));
    EXPECT_TRUE(manager_->setHighestWaveUnlocked(5));
    EXPECT_FALSE(manager_->setHighestWaveUnlocked(-1));
    EXPECT_TRUE(manager_->setHighestWaveUnlocked(0));
    EXPECT_EQ(manager_->getHighestWaveUnlocked(), 0);
    EXPECT_EQ(log, (Events{"first: wave 5", "second: wave 5", "first: wave 0", "second: wave 0"}));
}

// The manager passes its listeners on to every item, and the items report their own changes to
// them. Adding, removing and clearing therefore have to keep the manager's list and the lists of
// all ten items in step.
TEST_F(ItemManagerTest, ManagerListenersReachEveryItemOnceAndLeaveThemAgain) {
    RecordingItemListener listener, other;
    EXPECT_FALSE(manager_->addItemListener(nullptr));
    ASSERT_TRUE(manager_->addItemListener(&listener));
    EXPECT_FALSE(manager_->addItemListener(&listener));
    ASSERT_TRUE(manager_->addItemListener(&other));
    EXPECT_EQ(manager_->numberOfItemListeners(), 2);
    EXPECT_EQ(manager_->indexOfItemListener(&other), 1);
    EXPECT_EQ(manager_->getItemListener(0), &listener);
    EXPECT_EQ(manager_->getItemListener(2), nullptr);
    // A count of exactly two on each item shows that the refused null and the refused duplicate
    // were not passed on either.
    for (int i = 0; i < manager_->numberOfItems(); i++) {
        EXPECT_EQ(manager_->getItem(i)->numberOfItemListeners(), 2)
            << manager_->getItem(i)->getName();
    }

    // An item unlock reaches the listener directly, exactly once.
    item("Ice Blade")->setObtained(true);
    // take() returns the events so far and empties the record, so the later check for an empty
    // record covers only what happens after the removal.
    EXPECT_EQ(listener.take(), (Events{"unlocked Ice Blade (Obtained)"}));

    EXPECT_TRUE(manager_->removeItemListener(&listener));
    EXPECT_FALSE(manager_->removeItemListener(&listener));
    EXPECT_FALSE(manager_->hasItemListener(&listener));
    item("Ice Blade")->setObtained(false);
    manager_->setHighestWaveUnlocked(3);
    EXPECT_TRUE(listener.events().empty());
    // This record has not been read before, so it holds the unlock from before the other listener
    // left as well as the two changes after it.
    EXPECT_EQ(other.take(),
              (Events{"unlocked Ice Blade (Obtained)", "locked Ice Blade", "wave 3"}));
    for (int i = 0; i < manager_->numberOfItems(); i++) {
        EXPECT_FALSE(manager_->getItem(i)->hasItemListener(&listener));
    }

    // Only one listener remains and it has moved to index 0, so index 1 is now out of range.
    EXPECT_FALSE(manager_->removeItemListener(1));
    EXPECT_TRUE(manager_->removeItemListener(0));
    item("Ice Blade")->setObtained(true);
    EXPECT_TRUE(other.events().empty());

    ASSERT_TRUE(manager_->addItemListener(&listener));
    manager_->clearItemListeners();
    EXPECT_EQ(manager_->numberOfItemListeners(), 0);
    // Clearing has to reach the items too. A listener left on an item would go on hearing its
    // unlocks although the manager no longer knows it.
    for (int i = 0; i < manager_->numberOfItems(); i++) {
        EXPECT_EQ(manager_->getItem(i)->numberOfItemListeners(), 0);
    }
}

TEST_F(ItemManagerTest, UnlockAllAndResetProgressTellOnlyWhatChanged) {
    // Battle Axe is obtained before the listener joins, so this unlock is not recorded and
    // unlockAll has no change to report for it.
    item("Battle Axe")->setObtained(true);
    RecordingItemListener listener;
    manager_->addItemListener(&listener);

    manager_->unlockAll();
    EXPECT_EQ(manager_->getHighestWaveUnlocked(), 20);
    EXPECT_EQ(manager_->numberOfLockedItems(), 0);
    // The wave is announced first, then the items in list order. Battle Axe and the Scimitar were
    // already unlocked, so eight of the ten items are heard.
    EXPECT_EQ(listener.take(),
              (Events{"wave 20", "unlocked Dragon Claws (Obtained)",
                      "unlocked Eclipse Cutlass (Obtained)", "unlocked Buster Sword (Obtained)",
                      "unlocked Lightning Blade (Obtained)", "unlocked Ice Blade (Obtained)",
                      "unlocked Flame Blade (Obtained)", "unlocked Hi-Tech Sword (Obtained)",
                      "unlocked Wave Z (Obtained)"}));

    // Locking Flame Blade by hand makes it the one obtainable item that the reset does not change.
    // The take() below throws away the event for this step, so only the reset is compared.
    item("Flame Blade")->setObtained(false);
    listener.take();
    manager_->resetProgress();
    EXPECT_EQ(manager_->getHighestWaveUnlocked(), 0);
    EXPECT_EQ(manager_->numberOfLockedItems(), 9);
    EXPECT_TRUE(item("Scimitar of Life")->isUnlocked());
    EXPECT_EQ(listener.take(),
              (Events{"wave 0", "locked Battle Axe", "locked Dragon Claws",
                      "locked Eclipse Cutlass", "locked Buster Sword", "locked Lightning Blade",
                      "locked Ice Blade", "locked Hi-Tech Sword", "locked Wave Z"}));
}

// Waves go up one rarity for every five: 1 to 5 is Uncommon, 6 to 10 Unique, 11 to 15 Rare and 16
// to 20 Legendary. Wave 0 belongs to the first band, and a wave below 0 or above 20 gives -1. The
// cases stand on both sides of each band's edge.
TEST(ItemManagerRarityTest, EachWaveHasItsRarity) {
    struct Case {
        int wave;
        int rarity;
    };
    const Case cases[] = {
        {INT_MIN, -1},
        {-1, -1},
        {0, Rarities::Uncommon},
        {1, Rarities::Uncommon},
        {5, Rarities::Uncommon},
        {6, Rarities::Unique},
        {10, Rarities::Unique},
        {11, Rarities::Rare},
        {15, Rarities::Rare},
        {16, Rarities::Legendary},
        {20, Rarities::Legendary},
        {21, -1},
        {INT_MAX, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ItemManager::getRarityForWave(c.wave), c.rarity) << "wave " << c.wave;
    }
}

// The first roll a seed gives, as the drop would see it.
float firstRoll(unsigned int seed) {
    // Seeding starts the sequence again, and the draw below moves it on by one. A caller has to
    // seed again before getDrop if the drop is to see this same roll.
    KelUtilities::randomSeed(seed);
    return KelUtilities::randomFloat(0.0f, 100.0f);
}

// The roll decides against the rarity's chance plus the extra chance: just above the roll drops,
// just below does not, for the same seeded draw.
TEST_F(ItemManagerTest, DropRollIsComparedWithChancePlusExtra) {
    int checked = 0;
    for (unsigned int seed = 1; seed < 200 && checked < 5; seed++) {
        const float roll = firstRoll(seed);
        // The Uncommon chance is 40. A roll of at least 45 keeps both extras below positive, which
        // matters because getDrop gives nothing for a negative extra whatever the roll. With a
        // roll of at most 95, the chance plus extra stays under 100.
        if (roll < 45.0f || roll > 95.0f) {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "seed " << seed << ", roll " << roll);
        // For a roll of 60 this is 20. An extra of 19.75 makes the chance 59.75, below the roll,
        // and nothing drops; 20.25 makes it 60.25 and an item drops. The quarter on each side
        // keeps rounding and exact equality out of the test.
        const float missing = roll - 40.0f;
        KelUtilities::randomSeed(seed);
        // The false leaves a dropped item locked, so every seed starts with the same two Uncommon
        // candidates.
        EXPECT_EQ(manager_->getDrop(Rarities::Uncommon, missing - 0.25f, false), nullptr);
        KelUtilities::randomSeed(seed);
        EXPECT_NE(manager_->getDrop(Rarities::Uncommon, missing + 0.25f, false), nullptr);
        checked++;
    }
    EXPECT_EQ(checked, 5) << "no seed gave a roll between 45 and 95";
}

// After the roll, one locked item of the rarity is picked with randomInteger over the candidates
// in list order.
TEST_F(ItemManagerTest, DropPicksAmongLockedItemsOfThatRarityInListOrder) {
    bool sawFirst = false, sawSecond = false;
    for (unsigned int seed = 1; seed < 50; seed++) {
        KelUtilities::randomSeed(seed);
        // This draw is thrown away on purpose. getDrop rolls for the chance first and picks
        // second, so the pick has to be the second draw here too; without this line it would come
        // from a different place in the sequence.
        KelUtilities::randomFloat(0.0f, 100.0f);
        const int pick = KelUtilities::randomInteger(0, 1);
        KelUtilities::randomSeed(seed);
        // An extra of 100 on top of the Legendary chance of 5 makes 105, more than any roll from 0
        // to 100, so only the pick is left to chance.
        const Item* drop = manager_->getDrop(Rarities::Legendary, 100.0f, false);
        EXPECT_EQ(nameOf(drop), pick == 0 ? "Flame Blade" : "Hi-Tech Sword") << "seed " << seed;
        (pick == 0 ? sawFirst : sawSecond) = true;
    }
    // Both picks have to occur among the seeds, or the comparison above would have covered only
    // one of the two items.
    EXPECT_TRUE(sawFirst && sawSecond);

    // With one of the two obtained, the other is the only candidate.
    item("Flame Blade")->setObtained(true);
    for (unsigned int seed = 1; seed < 50; seed++) {
        KelUtilities::randomSeed(seed);
        EXPECT_EQ(nameOf(manager_->getDrop(Rarities::Legendary, 100.0f, false)), "Hi-Tech Sword");
    }
}

TEST_F(ItemManagerTest, DropChancesMatchTheRarityOverManyRolls) {
    struct Case {
        int rarity;
        float extra;
        // A fraction, while the chances and extras are in percent: Legendary with 5 extra is 5 + 5
        // = 10 percent, so 0.10.
        double expected;
    };
    const Case cases[] = {
        {Rarities::Uncommon, 0.0f, 0.40},  {Rarities::Unique, 0.0f, 0.20},
        {Rarities::Rare, 0.0f, 0.10},      {Rarities::Legendary, 0.0f, 0.05},
        {Rarities::Legendary, 5.0f, 0.10}, {Rarities::Uncommon, 5.0f, 0.45},
    };
    // Seeding once with a fixed number makes the whole run repeatable, so a failure comes back on
    // the next run.
    KelUtilities::randomSeed(20240607);
    const int rolls = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << Rarities::toString(c.rarity) << " +" << c.extra);
        int drops = 0;
        int firstCandidate = 0;
        for (int i = 0; i < rolls; i++) {
            const Item* drop = manager_->getDrop(c.rarity, c.extra, false);
            if (drop != nullptr) {
                drops++;
                EXPECT_EQ(drop->getRarity(), c.rarity);
                // The rarity gives the first row of its pair: Rare is 3, and 3 * 2 - 2 = 4 is
                // Lightning Blade. The formula holds only for the rarities with two rows, which
                // are the ones in the cases.
                if (drop ==
                    manager_->getItem(manager_->indexOfItem(kItems[c.rarity * 2 - 2].name))) {
                    firstCandidate++;
                }
            }
        }
        // With 20000 rolls the tolerance of 0.015 is 300 drops: for 0.40 about 8000 are expected,
        // and 7700 to 8300 pass.
        EXPECT_NEAR(static_cast<double>(drops) / rolls, c.expected, 0.015);
        // Both candidates of a rarity are about equally likely.
        EXPECT_NEAR(static_cast<double>(firstCandidate) / drops, 0.5, 0.05);
    }
    EXPECT_EQ(manager_->numberOfLockedItems(), 9) << "a drop without obtain changed an item";
}

TEST_F(ItemManagerTest, NoDropForUnobtainableRaritiesNegativeExtraOrWhenAllAreObtained) {
    // Each call in the loop asks to obtain the drop, so one that slipped through would also lower
    // the locked count checked afterwards.
    KelUtilities::randomSeed(77);
    for (int i = 0; i < 500; i++) {
        // Chance 0 (Wave Z is Unobtainable and still locked), invalid rarities, no item of that
        // rarity (Common) or none locked (the Scimitar is Exotic and always unlocked).
        EXPECT_EQ(manager_->getDrop(Rarities::Unobtainable, 100.0f, true), nullptr);
        EXPECT_EQ(manager_->getDrop(Rarities::Invalid, 100.0f, true), nullptr);
        EXPECT_EQ(manager_->getDrop(7, 100.0f, true), nullptr);
        EXPECT_EQ(manager_->getDrop(Rarities::Common, 100.0f, true), nullptr);
        EXPECT_EQ(manager_->getDrop(Rarities::Exotic, 100.0f, true), nullptr);
        // A negative extra rules out a drop altogether; it is not just subtracted. Subtracting
        // would leave a chance of 39.5, and 500 rounds would almost surely show a drop.
        EXPECT_EQ(manager_->getDrop(Rarities::Uncommon, -0.5f, true), nullptr);
        EXPECT_EQ(manager_->getDropForWave(21, 100.0f, true), nullptr);
        EXPECT_EQ(manager_->getDropForWave(-1, 100.0f, true), nullptr);
    }
    EXPECT_EQ(manager_->numberOfLockedItems(), 9);
    EXPECT_TRUE(item("Wave Z")->isLocked());

    // Both Uncommon weapons obtained: a roll that succeeds still gives nothing.
    item("Battle Axe")->setObtained(true);
    item("Dragon Claws")->setObtained(true);
    for (int i = 0; i < 100; i++) {
        EXPECT_EQ(manager_->getDrop(Rarities::Uncommon, 100.0f, true), nullptr);
        // Wave 3 is in the Uncommon band, so it meets the same empty set of candidates. No other
        // rarity is tried in its place.
        EXPECT_EQ(manager_->getDropForWave(3, 100.0f, true), nullptr);
    }
    manager_->unlockAll();
    for (int wave = 0; wave <= 20; wave++) {
        EXPECT_EQ(manager_->getDropForWave(wave, 100.0f, true), nullptr) << "wave " << wave;
    }
}

// Wave 12 is Rare, which has two locked items. Each obtained drop takes its item out of the
// candidates, so the first two calls give both items in either order and the third gives none. The
// locked count falls from 9 to 7.
TEST_F(ItemManagerTest, AnObtainedDropIsUnlockedAndHeardAndNotOfferedAgain) {
    RecordingItemListener listener;
    manager_->addItemListener(&listener);
    KelUtilities::randomSeed(5);
    std::vector<std::string> dropped;
    for (int i = 0; i < 3; i++) {
        const Item* drop = manager_->getDropForWave(12, 100.0f, true);  // Rare, always rolls
        dropped.push_back(nameOf(drop));
        if (drop != nullptr) {
            EXPECT_TRUE(drop->isObtained());
            EXPECT_EQ(listener.take(), (Events{"unlocked " + drop->getName() + " (Obtained)"}));
        }
    }
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_NE(dropped[0], dropped[1]);
    EXPECT_TRUE((dropped[0] == "Lightning Blade" && dropped[1] == "Ice Blade") ||
                (dropped[0] == "Ice Blade" && dropped[1] == "Lightning Blade"))
        << dropped[0] << ", " << dropped[1];
    EXPECT_EQ(dropped[2], "none");
    EXPECT_EQ(manager_->numberOfLockedItems(), 7);
    EXPECT_EQ(manager_->getHighestWaveUnlocked(), 0);  // drops never raise the wave
}

std::string categoryOf(const VariableCollection& collection, const Variable* variable) {
    const char* name = collection.getCategory(variable->getCategory());
    // A std::string must not be built from a null pointer, so a category without a name becomes an
    // empty string.
    return name == nullptr ? "" : name;
}

TEST_F(ItemManagerTest, SavingWritesTheWaveAndEveryObtainableItemInOrder) {
    manager_->setHighestWaveUnlocked(13);
    item("Dragon Claws")->setObtained(true);
    item("Wave Z")->setObtained(true);
    VariableCollection collection;
    manager_->saveItemStates(&collection);
    manager_->saveItemStates(nullptr);  // ignored

    // Ten entries: the wave first, then the nine obtainable items in list order. The Scimitar has
    // no entry because it cannot be obtained.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Highest Wave Unlocked", "13"}, {"Battle Axe", "false"},
        {"Dragon Claws", "true"},        {"Eclipse Cutlass", "false"},
        {"Buster Sword", "false"},       {"Lightning Blade", "false"},
        {"Ice Blade", "false"},          {"Flame Blade", "false"},
        {"Hi-Tech Sword", "false"},      {"Wave Z", "true"},
    };
    ASSERT_EQ(collection.numberOfVariables(), static_cast<int>(expected.size()));
    for (int i = 0; i < collection.numberOfVariables(); i++) {
        const Variable* v = collection.getVariable(i);
        EXPECT_EQ(v->getID(), expected[i].first);
        EXPECT_EQ(v->getValue(), expected[i].second) << v->getID();
        EXPECT_EQ(categoryOf(collection, v), "Obtained Items");
    }
    EXPECT_FALSE(collection.hasVariable("Scimitar of Life"));

    // Saving again updates in place rather than adding.
    item("Dragon Claws")->setObtained(false);
    manager_->saveItemStates(&collection);
    // Dragon Claws was stored as "true" by the first save. The second save changes that entry to
    // "false", and the count stays at ten.
    EXPECT_EQ(collection.numberOfVariables(), static_cast<int>(expected.size()));
    EXPECT_STREQ(collection.getValue("Dragon Claws", "Obtained Items"), "false");
}

TEST_F(ItemManagerTest, LoadingKeepsWhatCannotBeReadAndTellsOnlyItemChanges) {
    struct Case {
        const char* wave;  // null: key absent
        int startWave;
        int expectedWave;
    };
    // Spaces around the number are accepted, so " 12 " loads as 12. A sign, trailing letters, an
    // empty text or a missing key leave the start wave as it was: "-3" keeps 6. A number above the
    // last wave is cut down to it, so "99" becomes 20.
    const Case waves[] = {
        {"7", 0, 7},  {" 12 ", 3, 12}, {"0", 5, 0},     {"twelve", 4, 4}, {"", 4, 4},
        {"7x", 4, 4}, {"+7", 4, 4},    {nullptr, 9, 9}, {"-3", 6, 6},     {"99", 0, 20},
    };
    for (const Case& c : waves) {
        SCOPED_TRACE(c.wave == nullptr ? "(absent)" : c.wave);
        // The start wave is set before the listener joins. This setter announces changes, and its
        // event would spoil the check that loading stays silent.
        manager_->setHighestWaveUnlocked(c.startWave);
        RecordingItemListener listener;
        manager_->addItemListener(&listener);
        VariableCollection collection;
        if (c.wave != nullptr) {
            collection.setValue("Highest Wave Unlocked", c.wave, "Obtained Items");
        }
        manager_->loadItemStates(&collection);
        EXPECT_EQ(manager_->getHighestWaveUnlocked(), c.expectedWave);
        EXPECT_TRUE(listener.events().empty()) << "the loaded wave is not announced";
        manager_->removeItemListener(&listener);
    }

    struct ItemCase {
        const char* value;
        bool before;
        bool after;
    };
    // Words that are understood start from the opposite state, so the change proves they were
    // read. "maybe" is tried from both states, since keeping the old value can only be told from a
    // fixed default that way. "Y" on its own is not understood.
    const ItemCase items[] = {
        {"true", false, true},   {"yes", false, true}, {"1", false, true},
        {"FALSE", true, false},  {"no", true, false},  {"maybe", true, true},
        {"maybe", false, false}, {"", true, true},     {"Y", false, false},
    };
    for (const ItemCase& c : items) {
        SCOPED_TRACE(::testing::Message() << "'" << c.value << "' from " << c.before);
        Item* axe = item("Battle Axe");
        axe->setObtained(c.before);
        VariableCollection collection;
        collection.setValue("Battle Axe", c.value, "Obtained Items");
        manager_->loadItemStates(&collection);
        EXPECT_EQ(axe->isObtained(), c.after);
    }

    // An item change on load is heard; keys of items that cannot be obtained are not read.
    manager_->resetProgress();
    // The listener is made and added after the reset, so the locks caused by the reset are not in
    // its record.
    RecordingItemListener listener;
    manager_->addItemListener(&listener);
    VariableCollection collection;
    // The key is in lower case on purpose: a saved name finds its item regardless of case.
    collection.setValue("ice blade", "true", "Obtained Items");
    collection.setValue("Scimitar of Life", "false", "Obtained Items");
    manager_->loadItemStates(&collection);
    manager_->loadItemStates(nullptr);
    EXPECT_EQ(listener.take(), (Events{"unlocked Ice Blade (Obtained)"}));
    EXPECT_TRUE(item("Scimitar of Life")->isUnlocked());
}

// Only updateInstance() moves the registration to another manager. When the registered one is
// destroyed the registry is left empty; it does not fall back to the older manager, although that
// one is still alive.
TEST_F(ItemManagerTest, TheRegistryFollowsUpdateInstanceAndForgetsADestroyedManager) {
    EXPECT_EQ(ItemManager::getInstance(), manager_);
    ItemManager* second = ItemManager::create();
    ASSERT_NE(second, nullptr);
    second->retain();
    EXPECT_EQ(ItemManager::getInstance(), manager_) << "a later manager does not take over";
    second->updateInstance();
    EXPECT_EQ(ItemManager::getInstance(), second);
    // This gives up the test's reference, and clearing the pool gives up the last one, which
    // destroys the second manager. The first survives the same clear through the reference taken
    // in SetUp.
    second->release();
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(ItemManager::getInstance(), nullptr);
    manager_->updateInstance();
}

}  // namespace
