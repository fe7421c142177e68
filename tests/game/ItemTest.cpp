/*
 * Checks an item's rules through its public calls: name trimming, rarity fallback, lock state,
 * listener notification, equality and card image lookup. Tests get their items from the fixture's
 * make(), which retains each one and keeps it in held_, so raw pointers stay usable to the end of
 * the test, and TearDown gives the references back. Notifications are observed through
 * RecordingItemListener, which turns what it is told into lines of text that are compared with an
 * expected list. The lock-state table builds a new item for each row, so no row inherits another's
 * state or listeners.
 */
#include "game/Item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "support/RecordingItemListener.h"

namespace {

using Morvek::Item;
using Morvek::Rarities;
using morvek_test::RecordingItemListener;
using Events = std::vector<std::string>;

class ItemTest : public ::testing::Test {
protected:
    // Drops the references make() took, then empties the autorelease pool so that objects waiting
    // there do not carry over into the next test.
    void TearDown() override {
        for (Item* item : held_) {
            item->release();
        }
        engine::AutoreleasePool::getInstance()->clear();
    }

    // An item kept for the whole test.
    Item* make(const char* name, bool obtainable, Rarities::Rarity rarity = Rarities::Rare) {
        // A null from create() is passed on to the caller but not stored, so refused names can be
        // tested through make() too and TearDown never meets a null.
        Item* item = Item::create(name, obtainable, rarity);
        if (item != nullptr) {
            item->retain();
            held_.push_back(item);
        }
        return item;
    }

    // Each entry stands for one reference taken by make() and released in TearDown.
    std::vector<Item*> held_;
};

TEST_F(ItemTest, CreateTrimsTheNameAndRefusesBlankOnes) {
    struct Case {
        const char* given;
        const char* stored;  // null: creation fails
    };
    // Only the ends are trimmed: the two spaces inside "a  b" survive. A name made of nothing but
    // spaces, tabs or line breaks trims to nothing and is refused like an empty one.
    const Case cases[] = {
        {"Battle Axe", "Battle Axe"},
        {"  Battle Axe \t", "Battle Axe"},
        {"\r\nWave Z\n", "Wave Z"},
        {"a  b", "a  b"},
        {"", nullptr},
        {"   ", nullptr},
        {"\t\r\n", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given == nullptr ? "(null)" : c.given);
        Item* item = make(c.given, true);
        if (c.stored == nullptr) {
            EXPECT_EQ(item, nullptr);
            // A std::string cannot be built from a null pointer, so the null row is tried only
            // through make().
            if (c.given != nullptr) {
                EXPECT_EQ(Item::create(std::string(c.given), true, Rarities::Rare), nullptr);
            }
        } else {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getName(), c.stored);
            EXPECT_FALSE(item->isObtained());
        }
    }
}

TEST_F(ItemTest, RarityIsKeptWhenValidAndOtherwiseUnobtainable) {
    EXPECT_EQ(make("a", true, Rarities::Legendary)->getRarity(), Rarities::Legendary);
    // Neither Invalid nor the out-of-range 9 makes creation fail; both are stored as Unobtainable.
    EXPECT_EQ(make("b", true, Rarities::Invalid)->getRarity(), Rarities::Unobtainable);
    EXPECT_EQ(make("c", true, static_cast<Rarities::Rarity>(9))->getRarity(),
              Rarities::Unobtainable);

    Item* item = make("d", true, Rarities::Common);
    EXPECT_TRUE(item->setRarity(Rarities::Exotic));
    EXPECT_EQ(item->getRarity(), Rarities::Exotic);
    // Unlike create(), setRarity() does not replace a bad number: 7 and -1 return false and Exotic
    // stays.
    EXPECT_FALSE(item->setRarity(7));
    EXPECT_FALSE(item->setRarity(-1));
    EXPECT_EQ(item->getRarity(), Rarities::Exotic);
}

// Listeners hear a change only when the item really moves between locked and unlocked; an item
// that cannot be obtained never changes and never notifies.
TEST_F(ItemTest, SetObtainedNotifiesOnlyRealLockChanges) {
    struct Case {
        bool obtainable;
        bool obtainedBefore;
        bool set;
        bool unlockedAfter;
        Events heard;
    };
    // In the last two rows the item is not obtainable, so it counts as unlocked whatever is set,
    // while isObtained() stays false.
    const Case cases[] = {
        {true, false, true, true, {"unlocked Axe (Obtained)"}},
        {true, true, false, false, {"locked Axe"}},
        {true, true, true, true, {}},
        {true, false, false, false, {}},
        {false, false, false, true, {}},
        {false, false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "obtainable " << c.obtainable << ", before "
                                          << c.obtainedBefore << ", set " << c.set);
        Item* item = make("Axe", c.obtainable);
        // The starting state is set before the listener is added, so that only the change made by
        // c.set can appear in what it heard.
        item->setObtained(c.obtainedBefore);
        RecordingItemListener listener;
        ASSERT_TRUE(item->addItemListener(&listener));

        item->setObtained(c.set);
        EXPECT_EQ(listener.take(), c.heard);
        EXPECT_EQ(item->isUnlocked(), c.unlockedAfter);
        EXPECT_EQ(item->isLocked(), !c.unlockedAfter);
        EXPECT_EQ(item->isObtained(), c.obtainable && c.set);
    }
}

TEST_F(ItemTest, ListenersAreOrderedNonOwningAndRefuseNullOrDuplicates) {
    Item* item = make("Axe", true);
    Events log;
    RecordingItemListener first("first"), second("second"), third("third");
    // One shared log shows the order in which the three listeners are told, which separate records
    // could not.
    first.shareLog(&log);
    second.shareLog(&log);
    third.shareLog(&log);

    EXPECT_FALSE(item->addItemListener(nullptr));
    EXPECT_TRUE(item->addItemListener(&first));
    EXPECT_TRUE(item->addItemListener(&second));
    EXPECT_FALSE(item->addItemListener(&first));
    EXPECT_TRUE(item->addItemListener(&third));
    // Of the five add calls, the null and the repeated first are refused, which leaves first,
    // second and third at indexes 0 to 2.
    EXPECT_EQ(item->numberOfItemListeners(), 3);
    EXPECT_EQ(item->indexOfItemListener(&third), 2);
    EXPECT_EQ(item->indexOfItemListener(nullptr), -1);
    EXPECT_EQ(item->getItemListener(1), &second);
    EXPECT_EQ(item->getItemListener(3), nullptr);
    EXPECT_EQ(item->getItemListener(-1), nullptr);

    item->setObtained(true);
    EXPECT_EQ(log, (Events{"first: unlocked Axe (Obtained)", "second: unlocked Axe (Obtained)",
                           "third: unlocked Axe (Obtained)"}));
    log.clear();

    EXPECT_TRUE(item->removeItemListener(&second));
    EXPECT_FALSE(item->removeItemListener(&second));
    // Two listeners remain, at indexes 0 and 1, so index 2 is now one past the end.
    EXPECT_FALSE(item->removeItemListener(2));
    EXPECT_FALSE(item->removeItemListener(-1));
    EXPECT_TRUE(item->hasItemListener(&third));
    EXPECT_FALSE(item->hasItemListener(&second));
    item->setObtained(false);
    EXPECT_EQ(log, (Events{"first: locked Axe", "third: locked Axe"}));
    log.clear();

    // Takes out first, which moves third from index 1 to index 0.
    EXPECT_TRUE(item->removeItemListener(0));
    EXPECT_EQ(item->getItemListener(0), &third);
    item->clearItemListeners();
    EXPECT_EQ(item->numberOfItemListeners(), 0);
    item->setObtained(true);
    EXPECT_TRUE(log.empty());
}

// The main menu may unregister from inside a notification; the listener after it is still told.
TEST_F(ItemTest, AListenerRemovingItselfWhileToldDoesNotMakeTheNextMissIt) {
    // Takes itself off the item's list while the item is still going through it. The base class
    // records the call first, so the notification is on record before the removal.
    class Leaving : public RecordingItemListener {
    public:
        explicit Leaving(Item* item) : item_(item) {}
        void itemUnlocked(const Item* item, Morvek::UnlockTypes::UnlockType type) override {
            RecordingItemListener::itemUnlocked(item, type);
            item_->removeItemListener(this);
        }

    private:
        Item* item_;
    };
    Item* item = make("Axe", true);
    Leaving leaving(item);
    RecordingItemListener staying;
    // leaving has to be registered ahead of staying: its removal moves staying from index 1 to
    // index 0, where a plain walk by index would step past it.
    item->addItemListener(&leaving);
    item->addItemListener(&staying);

    item->setObtained(true);
    EXPECT_EQ(leaving.take(), (Events{"unlocked Axe (Obtained)"}));
    EXPECT_EQ(staying.take(), (Events{"unlocked Axe (Obtained)"}));
    EXPECT_EQ(item->numberOfItemListeners(), 1);
    item->setObtained(false);
    // take() emptied the record above, so an entry here would mean the removed listener was still
    // being told.
    EXPECT_TRUE(leaving.events().empty());
    EXPECT_EQ(staying.take(), (Events{"locked Axe"}));
}

TEST_F(ItemTest, ItemsAreEqualByNameIgnoringCase) {
    Item* a = make("Battle Axe", true, Rarities::Uncommon);
    Item* b = make("  battle AXE", false, Rarities::Rare);
    Item* c = make("Battle Axes", true, Rarities::Uncommon);
    // a and b differ in rarity and obtainability, so only the name can make them equal; the spaces
    // in front of b's name were trimmed at creation. One extra letter is enough to set c apart.
    EXPECT_TRUE(*a == *b);
    EXPECT_FALSE(*a != *b);
    EXPECT_FALSE(*a == *c);
    EXPECT_TRUE(*a != *c);
}

TEST_F(ItemTest, CardImageIsFoundByTrimmedNameIgnoringCase) {
    struct Case {
        const char* name;
        const char* card;
    };
    // The whole name has to match: "Battle" is the start of a listed name but finds no card.
    const Case cases[] = {
        {"Battle Axe", "shopItemSword2.png"},
        {" battle axe ", "shopItemSword2.png"},
        {"BUSTER SWORD", "shopItemSword8.png"},
        {"Lightning Blade", "shopItemSword7.png"},
        {"Flame Blade", "shopItemSword5.png"},
        {"Hi-Tech Sword", "shopItemSword9.png"},
        {"\tScimitar of Life\n", "shopItemSword10.png"},
        {"wave z", "shopItemWaveZ.png"},
        {"Dagger", nullptr},
        {"Battle", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* fromC = Item::getCardImageFileName(c.name);
        const char* fromString = Item::getCardImageFileName(std::string(c.name));
        if (c.card == nullptr) {
            EXPECT_EQ(fromC, nullptr);
            EXPECT_EQ(fromString, nullptr);
        } else {
            ASSERT_NE(fromC, nullptr);
            ASSERT_NE(fromString, nullptr);
            EXPECT_STREQ(fromC, c.card);
            EXPECT_STREQ(fromString, c.card);
        }
    }
    // The typed null reaches the overload for C strings, which answers null instead of reading the
    // name.
    EXPECT_EQ(Item::getCardImageFileName(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_STREQ(make("ice blade", true)->getCardImageFileName(), "shopItemSword6.png");
    EXPECT_EQ(make("Unknown Thing", true)->getCardImageFileName(), nullptr);
}

}  // namespace
