#pragma once

#include "framework/scene/LayoutLayer.h"
#include "game/ListenerList.h"
#include "ui/WeaponButtonListener.h"

class KelButton;
namespace engine {
class Sprite;
}

namespace Morvek {

// One weapon of the rack: its silhouette, its picture over it (shown only once the weapon is
// unlocked, and the only part that takes taps) and the "equipped" marker.
class WeaponButton : public LayoutLayer {
public:
    static constexpr const char* EQUIPPED_MARKER_IMAGE_FILE_NAME = "mainMenuWeaponsEquipped.png";

    // null for an invalid weapon type or a missing picture.
    static WeaponButton* create(int type);

    int getWeaponType() const { return weaponType_; }
    KelButton* getButton() const { return button_; }
    engine::Sprite* getShadow() const { return shadow_; }
    engine::Sprite* getEquippedMarker() const { return equippedMarker_; }

    // The default weapon always; any other once its item is unlocked.
    bool isUnlocked() const;
    bool isEquipped() const { return equipped_; }
    void setEquipped(bool isEquipped);
    void equip() { setEquipped(true); }
    void unequip() { setEquipped(false); }
    bool toggleEquipped();

    int numberOfWeaponButtonListeners() const { return listeners_.size(); }
    bool hasWeaponButtonListener(const WeaponButtonListener* listener) const {
        return listeners_.contains(listener);
    }
    int indexOfWeaponButtonListener(const WeaponButtonListener* listener) const {
        return listeners_.indexOf(listener);
    }
    WeaponButtonListener* getWeaponButtonListener(int index) const { return listeners_.get(index); }
    bool addWeaponButtonListener(WeaponButtonListener* listener) {
        return listeners_.add(listener);
    }
    void clearWeaponButtonListeners() { listeners_.clear(); }
    bool removeWeaponButtonListener(const WeaponButtonListener* listener) {
        return listeners_.remove(listener);
    }
    bool removeWeaponButtonListener(int index) { return listeners_.removeAt(index); }
    // The picture's click: every listener hears weaponSelected(type), first to last.
    void notifyWeaponSelected();

    void setParent(engine::Node* parent) override;
    void updateState() override;
    void updateLayout() override;
    virtual bool init(int type);

protected:
    WeaponButton() = default;

private:
    using engine::LayerColor::init;

    bool initialised_ = false;
    int weaponType_ = -1;
    bool equipped_ = false;
    engine::Sprite* shadow_ = nullptr;
    KelButton* button_ = nullptr;
    engine::Sprite* equippedMarker_ = nullptr;
    ListenerList<WeaponButtonListener> listeners_;
};

}  // namespace Morvek
