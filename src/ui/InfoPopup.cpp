#include "ui/InfoPopup.h"

#include <algorithm>
#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"
#include "ui/WeaponInfoPanelCollection.h"

namespace Morvek {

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
    if (initialised) {
        return true;
    }
    if (!Popup::init()) {
        return false;
    }
    background = engine::Sprite::create("mainGameBack.jpg");
    if (background != nullptr) {
        background->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(background);
    }
    titleLabel = MorvekStyle::createLabel(
        "INFORMATION", KelUtilities::scaleValue(64.0f), KelText::alternateTextColour,
        KelUtilities::scaleValue(4.0f), KelUtilities::scaleValue(-7.0f));
    if (titleLabel != nullptr) {
        titleLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(titleLabel);
    }
    closeButton =
        KelButton::create([this](engine::Ref*) { closeButtonPressed(); }, "popUpCloseX.png");
    if (closeButton != nullptr) {
        closeButton->setAnchorPoint(0.0f, 1.0f);
        addChild(closeButton);
    }
    panelCollection = WeaponInfoPanelCollection::create();
    if (panelCollection != nullptr) {
        panelCollection->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(panelCollection);
    }
    footerLabel = MorvekStyle::createLabel(
        "CHANCE TO UNLOCK A WEAPON AT THE END OF EACH LEVEL",
        KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeLarge)),
        KelText::alternateTextColour, KelUtilities::scaleValue(3.0f),
        KelUtilities::scaleValue(FOOTER_KERNING));
    if (footerLabel != nullptr) {
        footerLabel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        addChild(footerLabel);
    }
    initialised = true;
    updateElement();
    return true;
}

void InfoPopup::closeButtonPressed() {
    Popup::notifyPopupDismissed();
    MorvekStyle::playClickSound();
}

void InfoPopup::setParent(engine::Node* parent) {
    Popup::setParent(parent);
    updateLayout();
}

void InfoPopup::setContentSize(const engine::Size& size) {
    setContentSize(size.width, size.height);
}

bool InfoPopup::setContentSize(float width, float height) {
    if (width < 0.0f || height < 0.0f) {
        return false;
    }
    engine::LayerColor::setContentSize(engine::Size(width, height));
    updateLayout();
    return true;
}

void InfoPopup::setAnchorPoint(float x, float y) {
    setAnchorPoint(engine::Vec2(x, y));
}

void InfoPopup::updateLayout() {
    if (!initialised) {
        return;
    }
    Popup::updateLayout();
    const engine::Size parent = parentSize();
    const float m = KelUtilities::scaleValue(20.0f);
    if (background != nullptr) {
        const float width = background->getContentSize().width;
        if (parent.width > width && width > 0.0f) {
            background->setScaleX(parent.width / width);
        } else {
            background->setScale(1.0f);
        }
    }
    engine::LayerColor::setContentSize(parent);
    const float w = parent.width;
    const float h = parent.height;
    if (background != nullptr) {
        background->setPosition(w * 0.5f, h * 0.5f);
    }
    if (titleLabel != nullptr) {
        titleLabel->setPosition(w * 0.5f, h - m);
    }
    if (footerLabel != nullptr) {
        footerLabel->setPosition(w * 0.5f, m * 0.5f);
    }
    setPosition(parent.width * 0.5f, parent.height * 0.5f);
    if (closeButton != nullptr) {
        // The backdrop's top-left corner, kept on screen when the backdrop is taller than the
        // window (16:9 screens), so the cross is never cut by the edge.
        const float backdrop =
            background == nullptr ? h : std::min(background->getContentSize().height, h);
        closeButton->setPosition(m, backdrop - m);
    }
    if (panelCollection != nullptr) {
        // Its cells follow the popup's new size (a resized window).
        panelCollection->updateLayout();
        const float centre = h * 0.475f;
        panelCollection->setPosition(w * 0.5f, centre);
        // At most 80 % of the screen, and never under the title or the footer: with a tall
        // display font the title reaches lower than the 80 % leave free.
        float allowed = parent.height * 0.8f;
        if (titleLabel != nullptr) {
            const float titleBottom =
                titleLabel->getPositionY() - titleLabel->getContentSize().height;
            allowed = std::min(allowed, 2.0f * (titleBottom - centre));
        }
        if (footerLabel != nullptr) {
            const float footerTop =
                footerLabel->getPositionY() + footerLabel->getContentSize().height;
            allowed = std::min(allowed, 2.0f * (centre - footerTop));
        }
        const float height = panelCollection->getContentSize().height;
        panelCollection->setScale(
            height > allowed && height > 0.0f && allowed > 0.0f ? allowed / height : 1.0f);
    }
}

}  // namespace Morvek
