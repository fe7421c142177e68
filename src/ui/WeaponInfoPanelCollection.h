#pragma once

#include <vector>

#include "framework/scene/LayoutLayer.h"

namespace Morvek {

class WeaponInfoPanel;

// The six rarity panels, Common to Exotic, in a grid of three columns and two rows that fills
// the parent, or the area it is given.
class WeaponInfoPanelCollection : public LayoutLayer {
public:
    static WeaponInfoPanelCollection* create();

    bool init() override;
    void setParent(engine::Node* parent) override;
    void updateState() override {}
    void updateLayout() override;

    // The size the grid fills instead of the parent's; a zero size (the default) follows the
    // parent. Laid out again at once.
    void setArea(const engine::Size& area);
    // Passed on to every panel (see WeaponInfoPanel::setMinimumCardScale).
    void setMinimumCardScale(float scale);

    int numberOfPanels() const { return static_cast<int>(panels_.size()); }
    WeaponInfoPanel* getPanel(int index) const;

protected:
    WeaponInfoPanelCollection() = default;

private:
    bool initialised_ = false;
    engine::Size area_;
    std::vector<WeaponInfoPanel*> panels_;  // children, index = rarity
};

}  // namespace Morvek
