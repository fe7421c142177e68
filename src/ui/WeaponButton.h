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

    int getWeaponType() const { return weaponType; }
    KelButton* getButton() const { return button; }
    engine::Sprite* getShadow() const { return shadow; }
    engine::Sprite* getEquippedMarker() const { return equippedMarker; }

    // The default weapon always; any other once its item is unlocked.
    bool isUnlocked() const;
    bool isEquipped() const { return equipped; }
    void setEquipped(bool isEquipped);
    void equip() { setEquipped(true); }
    void unequip() { setEquipped(false); }
    bool toggleEquipped();

    int numberOfWeaponButtonListeners() const { return listeners.size(); }
    bool hasWeaponButtonListener(const WeaponButtonListener* listener) const {
        return listeners.contains(listener);
    }
    int indexOfWeaponButtonListener(const WeaponButtonListener* listener) const {
        return listeners.indexOf(listener);
    }
    WeaponButtonListener* getWeaponButtonListener(int index) const { return listeners.get(index); }
    bool addWeaponButtonListener(WeaponButtonListener* listener) { return listeners.add(listener); }
    void clearWeaponButtonListeners() { listeners.clear(); }
    bool removeWeaponButtonListener(const WeaponButtonListener* listener) {
        return listeners.remove(listener);
    }
    bool removeWeaponButtonListener(int index) { return listeners.removeAt(index); }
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

    bool initialised = false;
    int weaponType = -1;
    bool equipped = false;
    engine::Sprite* shadow = nullptr;
    KelButton* button = nullptr;
    engine::Sprite* equippedMarker = nullptr;
    ListenerList<WeaponButtonListener> listeners;
};

}  // namespace Morvek
