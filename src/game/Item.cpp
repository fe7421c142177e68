#include "game/Item.h"

#include <algorithm>
#include <new>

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
    if (name.empty()) {
        return nullptr;
    }
    const std::string trimmed = KelUtilities::trimString(name);
    for (int i = 0; i < ItemManager::NUMBER_OF_ITEMS; i++) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, ItemManager::ITEM_NAMES[i]) == 0) {
            return ItemManager::ITEM_CARD_IMAGE_FILE_NAMES[i];
        }
    }
    return nullptr;
}

bool Item::hasItemListener(const ItemListener* listener) const {
    return indexOfItemListener(listener) >= 0;
}

int Item::indexOfItemListener(const ItemListener* listener) const {
    if (listener == nullptr) {
        return -1;
    }
    const auto found = std::find(itemListeners_.begin(), itemListeners_.end(), listener);
    return found == itemListeners_.end() ? -1 : static_cast<int>(found - itemListeners_.begin());
}

ItemListener* Item::getItemListener(int index) const {
    if (index < 0 || index >= numberOfItemListeners()) {
        return nullptr;
    }
    return itemListeners_[index];
}

bool Item::addItemListener(ItemListener* listener) {
    if (listener == nullptr || hasItemListener(listener)) {
        return false;
    }
    itemListeners_.push_back(listener);
    return true;
}

bool Item::removeItemListener(const ItemListener* listener) {
    return removeItemListener(indexOfItemListener(listener));
}

bool Item::removeItemListener(int index) {
    if (index < 0 || index >= numberOfItemListeners()) {
        return false;
    }
    itemListeners_.erase(itemListeners_.begin() + index);
    return true;
}

void Item::clearItemListeners() {
    itemListeners_.clear();
}

void Item::notifyItemUnlocked(UnlockTypes::UnlockType unlockType) {
    // Index loop: a listener may remove itself while being told.
    for (size_t i = 0; i < itemListeners_.size(); i++) {
        itemListeners_[i]->itemUnlocked(this, unlockType);
    }
}

void Item::notifyItemLocked() {
    for (size_t i = 0; i < itemListeners_.size(); i++) {
        itemListeners_[i]->itemLocked(this);
    }
}

bool Item::operator==(const Item& other) const {
    return KelUtilities::compareStringsIgnoreCase(name_, other.name_) == 0;
}

}  // namespace Morvek
