#pragma once

#include "framework/scene/LayoutLayer.h"

class KelButton;
class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

// The panel over the play field that announces a dropped weapon between waves: "YOU UNLOCKED
// THE...", the weapon's card and an "EQUIP IT" button that makes it the swipe weapon at once.
class ItemDropDisplay : public LayoutLayer {
public:
    static constexpr float CARD_SCALE = 0.75f;

    static ItemDropDisplay* create();

    bool init() override;
    // Showing offers the EQUIP IT button anew.
    void setVisible(bool visible) override;
    void setParent(engine::Node* parent) override;

    int getUnlockedWeaponType() const { return unlockedWeaponType_; }
    // An invalid type is stored as -1 (none); a change rebuilds the card.
    void setUnlockedWeaponType(int type);
    void clearUnlockedWeaponType() { setUnlockedWeaponType(-1); }
    // Equips the shown weapon, plays the click and hides the button; nothing without a weapon.
    void equipWeaponButtonPressed();

    void updateState() override;
    void updateLayout() override;

    KelLabel* getUnlockedLabel() const { return unlockedLabel_; }
    engine::Sprite* getCard() const { return card_; }
    KelButton* getEquipButton() const { return equipButton_; }

protected:
    ItemDropDisplay() = default;

private:
    bool initialised_ = false;
    int unlockedWeaponType_ = -1;
    KelLabel* unlockedLabel_ = nullptr;
    engine::Sprite* card_ = nullptr;
    KelButton* equipButton_ = nullptr;
};

}  // namespace Morvek
