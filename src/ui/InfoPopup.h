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

    static InfoPopup* create();

    bool init() override;
    void setParent(engine::Node* parent) override;
    void updateLayout() override;

    void closeButtonPressed();

    engine::Sprite* getBackground() const { return background; }
    KelLabel* getTitleLabel() const { return titleLabel; }
    KelButton* getCloseButton() const { return closeButton; }
    WeaponInfoPanelCollection* getPanelCollection() const { return panelCollection; }
    KelLabel* getFooterLabel() const { return footerLabel; }

protected:
    InfoPopup() = default;

private:
    bool initialised = false;
    engine::Sprite* background = nullptr;
    KelLabel* titleLabel = nullptr;
    KelButton* closeButton = nullptr;
    WeaponInfoPanelCollection* panelCollection = nullptr;
    KelLabel* footerLabel = nullptr;
};

}  // namespace Morvek
