#pragma once

#include <string>
#include <vector>

#include "framework/scene/LayoutLayer.h"

class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

struct MeleeWeaponInfo;

// One weapon's card on the information screen: its name, its picture and one short line per
// perk. With three or more perks the lines stand in a column right of the picture; otherwise
// they sit centred under it.
class WeaponInfo : public LayoutLayer {
public:
    // The font size of the card's texts, in the units of KelUtilities::scaleValue.
    static constexpr float TEXT_SIZE = 26.0f;
    static constexpr float PICTURE_SCALE = 0.625f;
    // The smallest a picture shrinks to when a card must fit a short panel.
    static constexpr float MIN_PICTURE_SCALE = 0.25f;
    // Unscaled space between the name and the perk column of a card with three or more perks.
    static constexpr float COLUMN_GAP = 8.0f;

    // null for an invalid weapon type.
    static WeaponInfo* create(int type);

    // The perk lines of a weapon type, in display order (empty for an invalid type).
    static std::vector<std::string> perkLines(int type);
    static std::vector<std::string> perkLines(const MeleeWeaponInfo& info);

    void setParent(engine::Node* parent) override;
    void updateState() override {}
    void updateLayout() override;
    virtual bool init(int type);

    // The picture's scale (PICTURE_SCALE unless the card was fitted); setting it measures the
    // card again, so its natural size follows.
    void setPictureScale(float scale);
    float getPictureScale() const;
    // Shrinks the picture (never the texts, never below MIN_PICTURE_SCALE) until the card's
    // natural height is at most `height`, or restores it towards PICTURE_SCALE when there is
    // room.
    void fitHeight(float height);

    // The width its name and a lone perk line may take before wrapping (a card given its share
    // of a panel); 0, the default, wraps them at the picture's width. A word is never broken,
    // and a card with three or more perks keeps its name at the picture's width.
    void setTextWidth(float width);
    float getTextWidth() const { return textWidth_; }

    // The height the card needs to show everything without overlap.
    float getNaturalHeight() const { return naturalHeight_; }
    KelLabel* getNameLabel() const { return nameLabel_; }
    engine::Sprite* getPicture() const { return picture_; }
    int numberOfEffectLabels() const { return static_cast<int>(effectLabels_.size()); }
    KelLabel* getEffectLabel(int index) const;

protected:
    WeaponInfo() = default;

private:
    using engine::LayerColor::init;
    engine::Size pictureSize() const;
    void wrapTexts();
    // The natural size from the labels and the picture's current scale.
    void measure();
    // Width of the picture-and-name column left of the perks.
    float leftColumnWidth() const;
    float nameHeight() const;
    int nameLines() const;

    bool initialised_ = false;
    float naturalHeight_ = 0.0f;
    float textWidth_ = 0.0f;
    KelLabel* nameLabel_ = nullptr;
    engine::Sprite* picture_ = nullptr;
    std::vector<KelLabel*> effectLabels_;  // children
};

}  // namespace Morvek
