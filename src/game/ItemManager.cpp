/*
 * Builds a fixed set of items from parallel tables, holds them together with the highest wave
 * reached, and draws random drops from the items still locked. A held item is retained when added
 * and released when removed or cleared. Listeners are kept twice: in the manager's own list, which
 * reports wave changes, and on the items, which report their own locking and unlocking. Progress
 * is read from and written to one settings category, with the item names as keys.
 */
#include "game/ItemManager.h"

#include <algorithm>
#include <new>

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"
#include "framework/core/VariableCollection.h"
#include "game/SettingsManager.h"

namespace Morvek {

// The weapon items carry the display names of their weapon types.
const char* const ItemManager::ITEM_NAMES[NUMBER_OF_ITEMS] = {
    "Battle Axe", "Dragon Claws", "Eclipse Cutlass", "Buster Sword",     "Lightning Blade",
    "Ice Blade",  "Flame Blade",  "Hi-Tech Sword",   "Scimitar of Life", "Wave Z",
};

// Entry i belongs to ITEM_NAMES[i], so the numbers in the file names follow no order: entry 3, the
// Buster Sword, uses shopItemSword8.png.
const char* const ItemManager::ITEM_CARD_IMAGE_FILE_NAMES[NUMBER_OF_ITEMS] = {
    "shopItemSword2.png",  "shopItemSword3.png", "shopItemSword4.png", "shopItemSword8.png",
    "shopItemSword7.png",  "shopItemSword6.png", "shopItemSword5.png", "shopItemSword9.png",
    "shopItemSword10.png", "shopItemWaveZ.png",
};

// Parallel to ITEM_NAMES. Uncommon to Legendary, the rarities that waves give, have two items
// each; the last two items have rarities that getRarityForWave() does not yield, so
// getDropForWave() does not hand them out.
const Rarities::Rarity ItemManager::ITEM_RARITIES[NUMBER_OF_ITEMS] = {
    Rarities::Uncommon, Rarities::Uncommon,     Rarities::Unique,    Rarities::Unique,
    Rarities::Rare,     Rarities::Rare,         Rarities::Legendary, Rarities::Legendary,
    Rarities::Exotic,   Rarities::Unobtainable,
};

// The Scimitar of Life is there from the start; everything else is won in play.
const bool ItemManager::ITEM_OBTAINABLE[NUMBER_OF_ITEMS] = {
    true, true, true, true, true, true, true, true, false, true,
};

// Loading and saving share these two texts, so changing one leaves values already saved under the
// old text unread.
const char* const ItemManager::OBTAINED_ITEMS_CATEGORY = "Obtained Items";
const char* const ItemManager::HIGHEST_WAVE_UNLOCKED_KEY = "Highest Wave Unlocked";

// A plain pointer that is not retained: it does not keep the manager alive, so the destructor has
// to clear it.
ItemManager* ItemManager::instance = nullptr;

ItemManager* ItemManager::create() {
    ItemManager* manager = new (std::nothrow) ItemManager();
    if (manager == nullptr) {
        return nullptr;
    }
    if (!manager->init()) {
        // The destructor releases the items that were added before init() failed.
        manager->release();
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

ItemManager* ItemManager::getInstance() {
    return instance;
}

ItemManager::ItemManager() {
    // The first manager registers itself; one made while it is registered takes over only through
    // updateInstance().
    if (instance == nullptr) {
        instance = this;
    }
}

ItemManager::~ItemManager() {
    // Must come before clearItems(), because listeners are taken off by walking items_. An item
    // retained elsewhere outlives the manager and would otherwise keep pointers to listeners it
    // does not own.
    clearItemListeners();
    clearItems();
    // A destroyed manager must not stay reachable through the registry.
    if (instance == this) {
        instance = nullptr;
    }
}

bool ItemManager::init() {
    for (int i = 0; i < NUMBER_OF_ITEMS; i++) {
        Item* item = Item::create(ITEM_NAMES[i], ITEM_OBTAINABLE[i], ITEM_RARITIES[i]);
        // A null item from a failed create() is refused here too, so one check covers both cases.
        // A second init() also fails, since the first name is already held.
        if (!addItem(item)) {
            return false;
        }
    }
    return true;
}

void ItemManager::updateInstance() {
    instance = this;
}

int ItemManager::numberOfUnlockedItems() const {
    // Items that cannot be obtained count as unlocked, so a fresh manager reports 1 unlocked and 9
    // locked.
    return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                          [](const Item* item) { return item->isUnlocked(); }));
}

int ItemManager::numberOfLockedItems() const {
    return numberOfItems() - numberOfUnlockedItems();
}

Item* ItemManager::getItem(int index) const {
    if (index < 0 || index >= numberOfItems()) {
        return nullptr;
    }
    return items_[index];
}

Item* ItemManager::getItem(const char* name) const {
    return getItem(indexOfItem(name));
}

Item* ItemManager::getItem(const std::string& name) const {
    return getItem(indexOfItem(name));
}

int ItemManager::indexOfItem(const char* name) const {
    // Constructing a std::string from null is undefined, so null is answered here with -1, which
    // getItem() and removeItem() treat as out of range.
    return name != nullptr ? indexOfItem(std::string(name)) : -1;
}

int ItemManager::indexOfItem(const std::string& name) const {
    return NameMatching::indexOfName(name.c_str(), numberOfItems(),
                                     [this](int i) { return items_[i]->getName().c_str(); });
}

int ItemManager::indexOfItem(const Item* item) const {
    if (item == nullptr) {
        return -1;
    }
    for (int i = 0; i < numberOfItems(); i++) {
        // Compares by name ignoring case, not by address, so a different object with the same name
        // also matches.
        if (*items_[i] == *item) {
            return i;
        }
    }
    return -1;
}

bool ItemManager::hasItem(const char* name) const {
    return indexOfItem(name) >= 0;
}

bool ItemManager::hasItem(const std::string& name) const {
    return indexOfItem(name) >= 0;
}

bool ItemManager::hasItem(const Item* item) const {
    return indexOfItem(item) >= 0;
}

bool ItemManager::addItem(Item* item) {
    // Refusing equal names keeps each name, and so each settings key, tied to a single item.
    if (item == nullptr || hasItem(item)) {
        return false;
    }
    item->retain();
    items_.push_back(item);
    return true;
}

bool ItemManager::removeItem(int index) {
    if (index < 0 || index >= numberOfItems()) {
        return false;
    }
    Item* item = items_[index];
    // The pointer leaves the vector before the release, which may destroy the item.
    items_.erase(items_.begin() + index);
    item->release();
    return true;
}

bool ItemManager::removeItem(const char* name) {
    return removeItem(indexOfItem(name));
}

bool ItemManager::removeItem(const std::string& name) {
    return removeItem(indexOfItem(name));
}

bool ItemManager::removeItem(const Item* item) {
    return removeItem(indexOfItem(item));
}

void ItemManager::clearItems() {
    for (Item* item : items_) {
        item->release();
    }
    items_.clear();
}

bool ItemManager::setHighestWaveUnlocked(int wave) {
    if (wave < 0) {
        return false;
    }
    if (wave != highestWaveUnlocked_) {
        // Stored before the listeners are told, so one that asks the manager during the call
        // already gets the new wave.
        highestWaveUnlocked_ = wave;
        itemListeners_.forEach(
            [wave](ItemListener* listener) { listener->highestWaveUnlockedChanged(wave); });
    }
    return true;
}

void ItemManager::resetProgress() {
    setHighestWaveUnlocked(0);
    for (Item* item : items_) {
        item->setObtained(false);
    }
}

bool ItemManager::hasProgress() const {
    if (highestWaveUnlocked_ > 0) {
        return true;
    }
    for (const Item* item : items_) {
        // Testing isUnlocked() instead would count the item that is unlocked from the start and
        // report progress in a new game.
        if (item->isObtainable() && item->isObtained()) {
            return true;
        }
    }
    return false;
}

void ItemManager::unlockAll() {
    setHighestWaveUnlocked(MAXIMUM_WAVE);
    for (Item* item : items_) {
        item->setObtained(true);
    }
}

bool ItemManager::addItemListener(ItemListener* listener) {
    if (listener == nullptr || hasItemListener(listener)) {
        return false;
    }
    // The items get the listener as well, because unlocking and locking are reported by the item
    // itself.
    for (Item* item : items_) {
        item->addItemListener(listener);
    }
    return itemListeners_.add(listener);
}

bool ItemManager::removeItemListener(const ItemListener* listener) {
    return removeItemListener(indexOfItemListener(listener));
}

bool ItemManager::removeItemListener(int index) {
    // Fetched first, since the items are searched by pointer and the index is only meaningful in
    // the manager's own list.
    const ItemListener* listener = itemListeners_.get(index);
    if (listener == nullptr) {
        return false;
    }
    removeListenerFromItems(listener);
    return itemListeners_.removeAt(index);
}

void ItemManager::clearItemListeners() {
    // The call changes only the items' lists, so the list being walked stays intact until it is
    // cleared afterwards.
    itemListeners_.forEach(
        [this](const ItemListener* listener) { removeListenerFromItems(listener); });
    itemListeners_.clear();
}

void ItemManager::removeListenerFromItems(const ItemListener* listener) {
    for (Item* item : items_) {
        item->removeItemListener(listener);
    }
}

Rarities::Rarity ItemManager::getRarityForWave(int wave) {
    if (wave < 0 || wave > MAXIMUM_WAVE) {
        return Rarities::Invalid;
    }
    // Integer division groups the waves in fives: wave 5 gives 4 / 5 + 1 = 1, wave 6 gives 5 / 5 +
    // 1 = 2 and wave 20 gives 19 / 5 + 1 = 4. Wave 0 also gives 1, because -1 / 5 is cut towards
    // zero.
    return static_cast<Rarities::Rarity>((wave - 1) / 5 + 1);
}

Item* ItemManager::getDrop(int rarity, float extraChance, bool obtain) {
    const int dropChance = Rarities::getDropChance(rarity);
    // A rarity with no chance of its own is turned down before the roll, so extraChance cannot
    // make it drop.
    if (!Rarities::isValid(rarity) || dropChance <= 0 || extraChance < 0.0f) {
        return nullptr;
    }
    const float roll = KelUtilities::randomFloat(0.0f, 100.0f);
    // With a chance of 30 and an extra 5, a roll of 35 still wins and 35.5 loses. A sum of 100 or
    // more wins on each roll.
    if (roll > static_cast<float>(dropChance) + extraChance) {
        return nullptr;
    }
    // Counted rather than collected, so a drop allocates nothing.
    auto isCandidate = [rarity](const Item* item) {
        return item->getRarity() == rarity && item->isLocked();
    };
    const int candidates =
        static_cast<int>(std::count_if(items_.begin(), items_.end(), isCandidate));
    if (candidates == 0) {
        return nullptr;
    }
    // A zero-based position among the candidates, not an index into items_.
    int chosen = KelUtilities::randomInteger(0, candidates - 1);
    for (Item* item : items_) {
        // The countdown moves only on candidates, as && skips it for other items. With chosen at
        // 1, the first candidate lowers it to 0 and the second is returned.
        if (isCandidate(item) && chosen-- == 0) {
            // Without obtain the item stays locked and can be drawn again.
            if (obtain) {
                item->setObtained(true);
            }
            return item;
        }
    }
    return nullptr;
}

Item* ItemManager::getDropForWave(int wave, float extraChance, bool obtain) {
    return getDrop(getRarityForWave(wave), extraChance, obtain);
}

void ItemManager::loadItemStates(const VariableCollection* collection) {
    if (collection == nullptr) {
        return;
    }
    bool valid = false;
    const int wave = KelUtilities::parseInteger(
        collection->getValue(HIGHEST_WAVE_UNLOCKED_KEY, OBTAINED_ITEMS_CATEGORY), &valid);
    // A hand-edited wave below 0 would break the starting-wave choice; one above the last
    // regular wave means everything was reached.
    if (valid && wave >= 0) {
        // Assigned directly, so loading a wave does not call highestWaveUnlockedChanged(); a
        // stored 25 becomes 20.
        highestWaveUnlocked_ = std::min(wave, MAXIMUM_WAVE);
    }
    for (Item* item : items_) {
        // Such an item has no saved key, and setObtained() would ignore it anyway.
        if (!item->isObtainable()) {
            continue;
        }
        const bool obtained = KelUtilities::parseBoolean(
            collection->getValue(item->getName().c_str(), OBTAINED_ITEMS_CATEGORY), &valid);
        if (valid) {
            // Unlike the wave, this goes through the item, so its listeners hear a change made by
            // loading.
            item->setObtained(obtained);
        }
    }
}

void ItemManager::saveItemStates(VariableCollection* collection) const {
    if (collection == nullptr) {
        return;
    }
    // With the category in place every key lands in it, even when a hand-made file held the key
    // without a category (which is then dropped rather than left to shadow nothing).
    collection->addCategory(OBTAINED_ITEMS_CATEGORY);
    SettingsManager::dropUncategorisedCopy(*collection, HIGHEST_WAVE_UNLOCKED_KEY);
    collection->setValue(HIGHEST_WAVE_UNLOCKED_KEY, highestWaveUnlocked_, OBTAINED_ITEMS_CATEGORY);
    for (const Item* item : items_) {
        if (item->isObtainable()) {
            const char* key = item->getName().c_str();
            SettingsManager::dropUncategorisedCopy(*collection, key);
            // False is written as well as true, so loading the file later also locks an item that
            // has been obtained in the meantime.
            collection->setValue(key, item->isObtained(), OBTAINED_ITEMS_CATEGORY);
        }
    }
}

}  // namespace Morvek
