#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "game/Item.h"
#include "game/ItemListener.h"
#include "game/ListenerList.h"
#include "game/Rarities.h"

class VariableCollection;

namespace Morvek {

// The player's progress: the unlockable items, the highest wave reached, the end-of-wave drops and
// the "Obtained Items" part of the settings file. One manager is the process-wide instance.
class ItemManager : public engine::Ref {
public:
    static constexpr int NUMBER_OF_ITEMS = 10;
    static const char* const ITEM_NAMES[NUMBER_OF_ITEMS];
    static const char* const ITEM_CARD_IMAGE_FILE_NAMES[NUMBER_OF_ITEMS];
    static const Rarities::Rarity ITEM_RARITIES[NUMBER_OF_ITEMS];
    static const bool ITEM_OBTAINABLE[NUMBER_OF_ITEMS];

    // The last regular wave: the highest wave that can be unlocked and the last with drops.
    static constexpr int MAXIMUM_WAVE = 20;
    static const char* const OBTAINED_ITEMS_CATEGORY;
    static const char* const HIGHEST_WAVE_UNLOCKED_KEY;

    // Auto-released; null when the items cannot be made.
    static ItemManager* create();
    static ItemManager* getInstance();

    ItemManager();
    ~ItemManager() override;

    // Creates the ten items of the table, in order.
    virtual bool init();

    void updateInstance();

    // --- items ----------------------------------------------------------------------------------

    int numberOfItems() const { return static_cast<int>(items_.size()); }
    int numberOfUnlockedItems() const;
    int numberOfLockedItems() const;
    Item* getItem(int index) const;
    // The first item whose name equals the trimmed name ignoring case; null for a blank name.
    Item* getItem(const char* name) const;
    Item* getItem(const std::string& name) const;
    int indexOfItem(const char* name) const;
    int indexOfItem(const std::string& name) const;
    int indexOfItem(const Item* item) const;
    bool hasItem(const char* name) const;
    bool hasItem(const std::string& name) const;
    bool hasItem(const Item* item) const;
    // Null or an item equal to one already held is refused; otherwise it is retained and appended.
    bool addItem(Item* item);
    bool removeItem(int index);
    bool removeItem(const char* name);
    bool removeItem(const std::string& name);
    bool removeItem(const Item* item);
    void clearItems();

    // --- progress -------------------------------------------------------------------------------

    int getHighestWaveUnlocked() const { return highestWaveUnlocked_; }
    // Refused for a negative wave; listeners hear only a real change.
    bool setHighestWaveUnlocked(int wave);
    // Back to wave 0 with every obtainable item locked.
    void resetProgress();
    // Whether resetProgress() would change anything: a wave above 0 or an item obtained.
    bool hasProgress() const;
    void unlockAll();

    // --- listeners (registered on every item too) -----------------------------------------------

    int numberOfItemListeners() const { return itemListeners_.size(); }
    bool hasItemListener(const ItemListener* listener) const {
        return itemListeners_.contains(listener);
    }
    int indexOfItemListener(const ItemListener* listener) const {
        return itemListeners_.indexOf(listener);
    }
    ItemListener* getItemListener(int index) const { return itemListeners_.get(index); }
    bool addItemListener(ItemListener* listener);
    bool removeItemListener(const ItemListener* listener);
    bool removeItemListener(int index);
    void clearItemListeners();

    // --- drops ----------------------------------------------------------------------------------

    // The rarity of the drops at the end of a wave: Uncommon for waves 0 to 5, Unique for 6 to
    // 10, Rare for 11 to 15, Legendary for 16 to 20; Invalid outside 0 to 20.
    static Rarities::Rarity getRarityForWave(int wave);
    // One random locked item of exactly that rarity, or null when the roll fails or none is left.
    // extraChance is added to the rarity's chance in percentage points. With obtain, the item is
    // obtained (its listeners hear it).
    Item* getDrop(int rarity, float extraChance, bool obtain);
    Item* getDropForWave(int wave, float extraChance, bool obtain);

    // --- the settings file ----------------------------------------------------------------------

    // Values that are missing or do not parse leave the state as it was; null is ignored.
    void loadItemStates(const VariableCollection* collection);
    void saveItemStates(VariableCollection* collection) const;

private:
    static ItemManager* instance;

    void removeListenerFromItems(const ItemListener* listener);

    int highestWaveUnlocked_ = 0;
    std::vector<Item*> items_;
    ListenerList<ItemListener> itemListeners_;
};

}  // namespace Morvek
