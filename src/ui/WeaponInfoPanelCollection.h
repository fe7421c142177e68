#pragma once

#include <vector>

#include "engine/scene/LayerColor.h"

namespace Morvek {

class WeaponInfoPanel;

// The six rarity panels, Common to Exotic, in a grid of three columns and two rows that fills
// the parent.
class WeaponInfoPanelCollection : public engine::LayerColor {
public:
    static WeaponInfoPanelCollection* create();

    bool init() override;
    void setParent(engine::Node* parent) override;
    void setContentSize(const engine::Size& size) override;
    virtual bool setContentSize(float width, float height);
    using engine::LayerColor::setAnchorPoint;
    virtual void setAnchorPoint(float x, float y);
    virtual void updateElement();
    virtual void updateState() {}
    virtual void updateLayout();

    int numberOfPanels() const { return static_cast<int>(panels.size()); }
    WeaponInfoPanel* getPanel(int index) const;

protected:
    WeaponInfoPanelCollection() = default;

private:
    bool initialised = false;
    std::vector<WeaponInfoPanel*> panels;  // children, index = rarity
};

}  // namespace Morvek
