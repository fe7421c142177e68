#pragma once

#include <string>
#include "engine/base/Ref.h"
#include "game/ItemListener.h"
#include "game/ListenerList.h"
#include "game/Rarities.h"
#include "game/UnlockTypes.h"

namespace Morvek {

// One unlockable thing the player keeps between runs: a weapon or a game mode. An item that can
// be won in play ("obtainable") is unlocked once obtained; one that cannot is always unlocked.
class Item : public engine::Ref {
public:
    // Auto-released; null when the name is blank.
    static Item* create(const char* name, bool obtainable, Rarities::Rarity rarity);
    static Item* create(const std::string& name, bool obtainable, Rarities::Rarity rarity);

    ~Item() override;

    // The name is trimmed of blanks and line breaks; a blank name fails. An invalid rarity is
    // stored as Unobtainable.
    virtual bool init(const std::string& name, bool obtainable, Rarities::Rarity rarity);

    const std::string& getName() const { return name_; }
    bool isObtainable() const { return obtainable_; }
    bool isObtained() const { return obtained_; }
    Rarities::Rarity getRarity() const { return rarity_; }
    // Refused (false, unchanged) for an invalid rarity.
    bool setRarity(int rarity);

    bool isUnlocked() const { return !obtainable_ || obtained_; }
    bool isLocked() const { return !isUnlocked(); }
    // Does nothing for an item that cannot be obtained. Listeners hear only real changes between
    // locked and unlocked.
    void setObtained(bool obtained);

    // The card picture of this item, or null when its name is not in the item table.
    const char* getCardImageFileName() const;
    // The card picture of the item of that name (trimmed, ignoring case), or null.
    static const char* getCardImageFileName(const char* name);
    static const char* getCardImageFileName(const std::string& name);

    int numberOfItemListeners() const { return itemListeners_.size(); }
    bool hasItemListener(const ItemListener* listener) const {
        return itemListeners_.contains(listener);
    }
    int indexOfItemListener(const ItemListener* listener) const {
        return itemListeners_.indexOf(listener);
    }
    ItemListener* getItemListener(int index) const { return itemListeners_.get(index); }
    // Null or an already registered listener is refused.
    bool addItemListener(ItemListener* listener) { return itemListeners_.add(listener); }
    bool removeItemListener(const ItemListener* listener) {
        return itemListeners_.remove(listener);
    }
    bool removeItemListener(int index) { return itemListeners_.removeAt(index); }
    void clearItemListeners() { itemListeners_.clear(); }

    void notifyItemUnlocked(UnlockTypes::UnlockType unlockType);
    void notifyItemLocked();

    // Items are equal when their names are equal ignoring case.
    bool operator==(const Item& other) const;
    bool operator!=(const Item& other) const { return !(*this == other); }

protected:
    Item() = default;

private:
    std::string name_;
    bool obtainable_ = false;
    bool obtained_ = false;
    Rarities::Rarity rarity_ = Rarities::Unobtainable;
    ListenerList<ItemListener> itemListeners_;
};

}  // namespace Morvek
