#pragma once

#include <vector>

#include "framework/scene/LayoutLayer.h"
#include "ui/WeaponButtonListener.h"

namespace Morvek {

class WeaponButton;

// The row of the ten weapons under "GET EQUIPPED". Tapping an unlocked weapon equips it at once
// (swipe weapon and settings); the equipped weapon always is an unlocked one, falling back to
// the default weapon when the stored or equipped one is locked.
class WeaponRack : public LayoutLayer, public WeaponButtonListener {
public:
    static WeaponRack* create();

    bool init() override;
    void setParent(engine::Node* parent) override;

    // false for an invalid or locked weapon (nothing changes); true otherwise.
    bool weaponSelected(int type) override;
    void updateState() override;
    void updateLayout() override;

    int getEquippedType() const { return equippedType_; }
    int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
    WeaponButton* getButton(int index) const;
    // The button of a weapon type, or null when that slot was left out.
    WeaponButton* getButtonForType(int type) const;

protected:
    WeaponRack() = default;

private:
    void fallBackToDefault(WeaponButton* lockedButton);

    bool initialised_ = false;
    int equippedType_ = 0;
    std::vector<WeaponButton*> buttons_;  // children, in type order
};

}  // namespace Morvek
