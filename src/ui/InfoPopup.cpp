#include "ui/InfoPopup.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"
#include "ui/WeaponInfo.h"
#include "ui/WeaponInfoPanelCollection.h"

namespace Morvek {

// Gives null when allocation or init fails, deleting the unfinished page. The result is
// autoreleased, so it must be given a parent or retained to last.
InfoPopup* InfoPopup::create() {
    InfoPopup* popup = new (std::nothrow) InfoPopup();
    if (popup == nullptr || !popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool InfoPopup::init() {
    if (initialised_) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    background_ = engine::Sprite::create("mainGameBack.jpg");
    if (background_ != nullptr) {
        background_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(background_);
    }
    titleLabel_ = MorvekStyle::createLabel(
        "INFORMATION", KelUtilities::scaleValue(64.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(4.0f), KelUtilities::scaleValue(-7.0f));
    if (titleLabel_ != nullptr) {
        titleLabel_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(titleLabel_);
    }
    closeButton_ =
        KelButton::create([this](engine::Ref*) { closeButtonPressed(); }, "popUpCloseX.png");
    if (closeButton_ != nullptr) {
        closeButton_->setAnchorPoint(0.0f, 1.0f);
        addChild(closeButton_);
    }
    panelCollection_ = WeaponInfoPanelCollection::create();
    if (panelCollection_ != nullptr) {
        panelCollection_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(panelCollection_);
    }
    footerLabel_ = MorvekStyle::createLabel(
        "CHANCE TO UNLOCK A WEAPON AT THE END OF EACH LEVEL",
        KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeLarge)),
        KelText::alternateTextColour, KelUtilities::scaleValue(3.0f),
        KelUtilities::scaleValue(FOOTER_KERNING));
    if (footerLabel_ != nullptr) {
        footerLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        addChild(footerLabel_);
    }
    initialised_ = true;
    updateElement();
    return true;
}

// Announces the dismissal and plays the click; there is no step here that takes the page out of
// its parent.
void InfoPopup::closeButtonPressed() {
    Popup::notifyPopupDismissed();
    MorvekStyle::playClickSound();
}

// The base class must have the new parent before the page is measured against it.
void InfoPopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void InfoPopup::updateLayout() {
    if (!initialised_) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    const float m = KelUtilities::scaleValue(20.0f);
    if (background_ != nullptr) {
        const float width = background_->getContentSize().width;
        if (parent.width > width && width > 0.0f) {
            background_->setScaleX(parent.width / width);
        } else {
            background_->setScale(1.0f);
        }
    }
    engine::LayerColor::setContentSize(parent);
    const float w = parent.width;
    const float h = parent.height;
    if (background_ != nullptr) {
        background_->setPosition(w * 0.5f, h * 0.5f);
    }
    if (titleLabel_ != nullptr) {
        titleLabel_->setPosition(w * 0.5f, h - m);
    }
    if (footerLabel_ != nullptr) {
        footerLabel_->setPosition(w * 0.5f, m * 0.5f);
    }
    setPosition(parent.width * 0.5f, parent.height * 0.5f);
    if (closeButton_ != nullptr) {
        // The backdrop's top-left corner, kept on screen when the backdrop is taller than the
        // window (16:9 screens), so the cross is never cut by the edge.
        const float backdrop =
            background_ == nullptr ? h : std::min(background_->getContentSize().height, h);
        closeButton_->setPosition(m, backdrop - m);
    }
    if (panelCollection_ != nullptr) {
        // Its cells follow the popup's new size (a resized window).
        panelCollection_->setArea(engine::Size());
        const float centre = h * 0.475f;
        panelCollection_->setPosition(w * 0.5f, centre);
        // At most 80 % of the screen, and never under the title or the footer: with a tall
        // display font the title reaches lower than the 80 % leave free.
        float allowed = parent.height * 0.8f;
        if (titleLabel_ != nullptr) {
            const float titleBottom =
                titleLabel_->getPositionY() - titleLabel_->getContentSize().height;
            allowed = std::min(allowed, 2.0f * (titleBottom - centre));
        }
        if (footerLabel_ != nullptr) {
            const float footerTop =
                footerLabel_->getPositionY() + footerLabel_->getContentSize().height;
            allowed = std::min(allowed, 2.0f * (centre - footerTop));
        }
        const float height = panelCollection_->getContentSize().height;
        float scale = height > allowed && height > 0.0f && allowed > 0.0f ? allowed / height : 1.0f;
        // The smallest scale at which the panels' texts stay readable (labels are drawn at a
        // whole font size).
        const float textSize =
            static_cast<float>(static_cast<int>(KelUtilities::scaleValue(WeaponInfo::TEXT_SIZE)));
        const float readable =
            textSize > 0.0f ? std::min(1.0f, KelUtilities::scaleValue(MIN_TEXT_SIZE) / textSize)
                            : 0.0f;
        engine::Size area;
        if (scale < readable && allowed > 0.0f) {
            // Shrunk to the room, the texts would be too small: the grid is drawn at the readable
            // scale instead, laid out lower than the page so it still fits between the title
            // and the footer (its cards' pictures give way; see WeaponInfoPanel).
            // It takes the page's whole width, between the side margins, for the room its
            // cards lose in height.
            scale = readable;
            area = engine::Size(std::max(0.0f, w - 2.0f * m) / scale, allowed / scale);
        }
        panelCollection_->setMinimumCardScale(readable / scale);
        panelCollection_->setArea(area);
        panelCollection_->setScale(scale);
    }
}

}  // namespace Morvek
