#pragma once

#include <string>
#include <vector>

#include "framework/scene/LayoutLayer.h"

class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

class WeaponInfo;

// One rarity class on the information screen: a framed panel with the class name, the waves
// that roll it, its unlock chance and the cards of its weapons.
class WeaponInfoPanel : public LayoutLayer {
public:
    // The frame picture's wooden border (24 of its 300 x 420 points on each side, as drawn),
    // as shares of the panel's width and height, and the air kept inside it: texts and cards
    // stay within the parchment.
    static constexpr float FRAME_SIDE = 24.0f / 300.0f;
    static constexpr float FRAME_INSET = 24.0f / 420.0f;
    static constexpr float FRAME_AIR = 0.02f;

    static WeaponInfoPanel* create(int rarity);

    // The texts a panel shows for a rarity: "0 - 5" … "16 - 20" or "N/A", and "(Free)",
    // "(40% chance)" … or "".
    static std::string rangeText(int rarity);
    static std::string chanceText(int rarity);

    void setParent(engine::Node* parent) override;
    void updateState() override {}
    void updateLayout() override;
    virtual bool init(int rarity);

    // The smallest scale its cards may be drawn at, so their texts stay readable: cards that
    // would have to shrink further keep this scale and shrink their pictures instead. 0 (the
    // default) lets whole cards shrink as far as the room asks.
    void setMinimumCardScale(float scale);
    float getMinimumCardScale() const { return minimumCardScale_; }

    engine::Sprite* getBackground() const { return background_; }
    KelLabel* getLevelLabel() const { return levelLabel_; }
    KelLabel* getRangeLabel() const { return rangeLabel_; }
    KelLabel* getRarityLabel() const { return rarityLabel_; }
    KelLabel* getChanceLabel() const { return chanceLabel_; }
    int numberOfWeaponInfos() const { return static_cast<int>(weaponInfos_.size()); }
    WeaponInfo* getWeaponInfo(int index) const;

protected:
    WeaponInfoPanel() = default;

private:
    using engine::LayerColor::init;
    // The scale at which the cards, side by side, fit `cardHeight` and `room` (at most 1).
    float cardScale(float cardHeight, float room) const;

    bool initialised_ = false;
    float minimumCardScale_ = 0.0f;
    engine::Sprite* background_ = nullptr;
    KelLabel* levelLabel_ = nullptr;
    KelLabel* rangeLabel_ = nullptr;
    KelLabel* rarityLabel_ = nullptr;
    KelLabel* chanceLabel_ = nullptr;
    std::vector<WeaponInfo*> weaponInfos_;  // children
};

}  // namespace Morvek
