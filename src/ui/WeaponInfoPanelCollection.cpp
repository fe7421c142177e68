/*
 * Keeps one panel per rarity in a grid, filled row by row from the top left. init() adds the
 * panels as children and stores them in panels_, which the other methods index or walk. The grid
 * is laid out again when the parent or the area changes; it fills the area if one is set,
 * otherwise the parent. Before init() has succeeded a layout request does nothing.
 */
#include "ui/WeaponInfoPanelCollection.h"

#include <algorithm>
#include <new>

#include "framework/core/KelUtilities.h"
#include "game/Rarities.h"
#include "ui/WeaponInfoPanel.h"

namespace Morvek {

WeaponInfoPanelCollection* WeaponInfoPanelCollection::create() {
    WeaponInfoPanelCollection* collection = new (std::nothrow) WeaponInfoPanelCollection();
    if (collection == nullptr || !collection->init()) {
        delete collection;
        return nullptr;
    }
    collection->autorelease();
    return collection;
}

bool WeaponInfoPanelCollection::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    for (int rarity = Rarities::Common; rarity <= Rarities::Exotic; rarity++) {
        WeaponInfoPanel* panel = WeaponInfoPanel::create(rarity);
        if (panel == nullptr) {
            continue;
        }
        addChild(panel);
        panels_.push_back(panel);
    }
    // Set before the call below, because updateLayout() returns at once while the flag is false.
    initialised_ = true;
    updateLayout();
    return true;
}

WeaponInfoPanel* WeaponInfoPanelCollection::getPanel(int index) const {
    return index >= 0 && index < numberOfPanels() ? panels_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

void WeaponInfoPanelCollection::setArea(const engine::Size& area) {
    // Negative sides become 0, and a single side of 0 is enough for updateLayout() to take both
    // from the parent.
    area_ = engine::Size(std::max(0.0f, area.width), std::max(0.0f, area.height));
    updateLayout();
}

void WeaponInfoPanelCollection::setMinimumCardScale(float scale) {
    for (WeaponInfoPanel* panel : panels_) {
        panel->setMinimumCardScale(scale);
    }
}

void WeaponInfoPanelCollection::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void WeaponInfoPanelCollection::updateLayout() {
    if (!initialised_ || panels_.empty()) {
        return;
    }
    engine::Size parent = area_;
    if (parent.width <= 0.0f || parent.height <= 0.0f) {
        parent = getParent() == nullptr ? engine::Size(0.0f, 0.0f) : getParent()->getContentSize();
    }
    const float g = KelUtilities::scaleValue(10.0f);
    const int count = numberOfPanels();
    // Six panels give 3 columns and (6 + 2) / 3 = 2 rows. The max keeps a single panel from giving
    // 0 columns and a division by zero.
    const int columns = std::max(1, count / 2);
    const int rows = (count + columns - 1) / columns;
    // The gaps come off before the division: a width of 320 with g = 10 leaves (320 - 20) / 3 =
    // 100 per cell.
    const engine::Size cell(
        (parent.width - g * static_cast<float>(columns - 1)) / static_cast<float>(columns),
        (parent.height - g * static_cast<float>(rows - 1)) / static_cast<float>(rows));
    engine::LayerColor::setContentSize(
        engine::Size(static_cast<float>(columns) * cell.width + g * static_cast<float>(columns - 1),
                     static_cast<float>(rows) * cell.height + g * static_cast<float>(rows - 1)));
    const float height = getContentSize().height;
    for (int i = 0; i < count; i++) {
        WeaponInfoPanel* panel = panels_[static_cast<std::size_t>(i)];
        const int column = i % columns;
        const int row = i / columns;
        panel->setContentSize(std::max(0.0f, cell.width), std::max(0.0f, cell.height));
        // Each position is the centre of a cell. Rows count downwards while y grows upwards, hence
        // the subtraction: with a height of 210, cells 100 high and g = 10, row 0 lies at y = 160
        // and row 1 at y = 50.
        panel->setPosition(cell.width * static_cast<float>(column) + cell.width * 0.5f +
                               g * static_cast<float>(column),
                           height - (cell.height * static_cast<float>(row) + cell.height * 0.5f +
                                     g * static_cast<float>(row)));
    }
}

}  // namespace Morvek
