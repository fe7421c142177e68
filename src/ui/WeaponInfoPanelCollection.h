#pragma once

#include <vector>

#include "framework/scene/LayoutLayer.h"

namespace Morvek {

class WeaponInfoPanel;

// The six rarity panels, Common to Exotic, in a grid of three columns and two rows that fills
// the parent.
class WeaponInfoPanelCollection : public LayoutLayer {
public:
    static WeaponInfoPanelCollection* create();

    bool init() override;
    void setParent(engine::Node* parent) override;
    void updateState() override {}
    void updateLayout() override;

    int numberOfPanels() const { return static_cast<int>(panels_.size()); }
    WeaponInfoPanel* getPanel(int index) const;

protected:
    WeaponInfoPanelCollection() = default;

private:
    bool initialised_ = false;
    std::vector<WeaponInfoPanel*> panels_;  // children, index = rarity
};

}  // namespace Morvek
