#pragma once

#include "ui/Popup.h"

class KelButton;
class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

class WeaponInfoPanelCollection;

// The full-screen "INFORMATION" page of the menu: every weapon by the rarity class in which it
// can be won. It writes no settings.
class InfoPopup : public Popup {
public:
    // The footer's letters are drawn closer than the font's own spacing, but not so close that
    // their outlines run together at this small size (-5.5 made the line unreadable).
    static constexpr float FOOTER_KERNING = -2.0f;

    // The smallest the panels' texts are drawn, in the units of KelUtilities::scaleValue: a
    // 12.5 px font in a game area 480 px high, the smallest a phone gives.
    static constexpr float MIN_TEXT_SIZE = 20.0f;

    static InfoPopup* create();

    bool init() override;
    void setParent(engine::Node* parent) override;
    void updateLayout() override;

    void closeButtonPressed();

    engine::Sprite* getBackground() const { return background_; }
    KelLabel* getTitleLabel() const { return titleLabel_; }
    KelButton* getCloseButton() const { return closeButton_; }
    WeaponInfoPanelCollection* getPanelCollection() const { return panelCollection_; }
    KelLabel* getFooterLabel() const { return footerLabel_; }

protected:
    InfoPopup() = default;

private:
    bool initialised_ = false;
    engine::Sprite* background_ = nullptr;
    KelLabel* titleLabel_ = nullptr;
    KelButton* closeButton_ = nullptr;
    WeaponInfoPanelCollection* panelCollection_ = nullptr;
    KelLabel* footerLabel_ = nullptr;
};

}  // namespace Morvek
