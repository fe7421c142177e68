/*
 * Builds named items and turns changes of their obtained flag into listener calls. The factories
 * run init before handing an item out; later, setObtained compares the derived unlocked state
 * before and after a write and reports a difference through the notify methods. The card picture
 * is not stored in the item but looked up by name in the tables of ItemManager.
 */
#include "game/Item.h"

#include <new>

#include "framework/assets/NameMatching.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"

namespace Morvek {

Item* Item::create(const char* name, bool obtainable, Rarities::Rarity rarity) {
    return create(std::string(name != nullptr ? name : ""), obtainable, rarity);
}

Item* Item::create(const std::string& name, bool obtainable, Rarities::Rarity rarity) {
    Item* item = new (std::nothrow) Item();
    if (item == nullptr) {
        return nullptr;
    }
    if (!item->init(name, obtainable, rarity)) {
        item->release();
        return nullptr;
    }
    // Handed to the autorelease pool only after init has succeeded, so the release on the failure
    // path is not followed by a second one. A caller that keeps the item must retain it.
    item->autorelease();
    return item;
}

Item::~Item() = default;

bool Item::init(const std::string& name, bool obtainable, Rarities::Rarity rarity) {
    std::string trimmed = KelUtilities::trimString(name);
    if (trimmed.empty()) {
        return false;
    }
    name_ = std::move(trimmed);
    obtainable_ = obtainable;
    rarity_ = Rarities::isValid(rarity) ? rarity : Rarities::Unobtainable;
    return true;
}

bool Item::setRarity(int rarity) {
    if (!Rarities::isValid(rarity)) {
        return false;
    }
    rarity_ = static_cast<Rarities::Rarity>(rarity);
    return true;
}

void Item::setObtained(bool obtained) {
    if (!obtainable_) {
        return;
    }
    // The unlocked state is derived from obtained_, so it is read on both sides of the write.
    // Going from false to true gives one unlock call; setting true again gives none.
    const bool wasUnlocked = isUnlocked();
    obtained_ = obtained;
    const bool unlocked = isUnlocked();
    if (unlocked && !wasUnlocked) {
        notifyItemUnlocked(UnlockTypes::Obtained);
    } else if (!unlocked && wasUnlocked) {
        notifyItemLocked();
    }
}

const char* Item::getCardImageFileName() const {
    return getCardImageFileName(name_);
}

const char* Item::getCardImageFileName(const char* name) {
    return name != nullptr ? getCardImageFileName(std::string(name)) : nullptr;
}

const char* Item::getCardImageFileName(const std::string& name) {
    // The index found in the name table is used on the picture table, so both must keep the same
    // order.
    const int index = NameMatching::indexOfName(name.c_str(), ItemManager::ITEM_NAMES,
                                                ItemManager::NUMBER_OF_ITEMS);
    return index >= 0 ? ItemManager::ITEM_CARD_IMAGE_FILE_NAMES[index] : nullptr;
}

void Item::notifyItemUnlocked(UnlockTypes::UnlockType unlockType) {
    itemListeners_.forEach(
        [this, unlockType](ItemListener* listener) { listener->itemUnlocked(this, unlockType); });
}

void Item::notifyItemLocked() {
    itemListeners_.forEach([this](ItemListener* listener) { listener->itemLocked(this); });
}

bool Item::operator==(const Item& other) const {
    return KelUtilities::compareStringsIgnoreCase(name_, other.name_) == 0;
}

}  // namespace Morvek
