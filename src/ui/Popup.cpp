/*
 * Implements the common behaviour of modal panels: a dimming layer that stays fixed to the window,
 * dismissal, and a shared button layout. The dimming layer is a child of the panel, so it would
 * travel with it; each position change and layout pass therefore puts it back over the window. Its
 * visibility follows the panel's through updateState().
 */
#include "ui/Popup.h"

#include "engine/runtime/Director.h"
#include "ui/KelBlockLayerColor.h"
#include "ui/KelButton.h"

namespace Morvek {

bool Popup::init() {
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    dimLayer_ = KelBlockLayerColor::create(engine::Color4B(0, 0, 0, 128), window.width,
                                           window.height, true);
    if (dimLayer_ == nullptr) {
        return false;
    }
    // Anchored at its middle, so that placing it on the window's centre covers the window evenly.
    dimLayer_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    dimLayer_->setIgnoreAnchorPointForPosition(false);
    addChild(dimLayer_);
    return true;
}

void Popup::setPosition(const engine::Vec2& position) {
    engine::LayerColor::setPosition(position);
    updateDimLayerPosition();
}

void Popup::setPosition(float x, float y) {
    setPosition(engine::Vec2(x, y));
}

void Popup::setVisible(bool visible) {
    // Compared before the base call, after which isVisible() would already give the new value.
    const bool changed = visible != isVisible();
    engine::LayerColor::setVisible(visible);
    if (changed) {
        updateElement();
    }
}

bool Popup::isScreenDimEnabled() const {
    return dimLayer_ != nullptr && dimLayer_->isVisible();
}

engine::Color4B Popup::getScreenDimColour() const {
    if (dimLayer_ == nullptr) {
        return engine::Color4B(0, 0, 0, 0);
    }
    return engine::Color4B(dimLayer_->getColor(), dimLayer_->getOpacity());
}

void Popup::setScreenDimEnabled(bool enabled) {
    if (dimLayer_ != nullptr) {
        dimLayer_->setVisible(enabled);
    }
}

void Popup::setScreenDimColour(const engine::Color3B& colour, uint8_t alpha) {
    // The other two overloads end here, so overriding this one changes all three.
    if (dimLayer_ != nullptr) {
        dimLayer_->setColor(colour);
        dimLayer_->setOpacity(alpha);
    }
}

void Popup::setScreenDimColour(const engine::Color4B& colour) {
    setScreenDimColour(colour.rgb(), colour.a);
}

void Popup::setScreenDimColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setScreenDimColour(engine::Color3B(r, g, b), a);
}

void Popup::notifyPopupDismissed() {
    // Listeners are told even if the popup was hidden already; only updateElement() depends on a
    // change.
    setVisible(false);
    // Listeners may remove themselves (or others) while being told.
    popupListeners_.forEach([this](PopupListener* listener) { listener->popupDismissed(this); });
}

void Popup::updateState() {
    // Overwrites an earlier setScreenDimEnabled(): a dim switched off by hand comes back at the
    // next update while the popup is shown.
    setScreenDimEnabled(isVisible());
}

void Popup::updateLayout() {
    updateDimLayerPosition();
}

void Popup::updateDimLayerPosition() {
    if (dimLayer_ == nullptr) {
        return;
    }
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Vec2 centre(window.width * 0.5f, window.height * 0.5f);
    // As large as the window, which may have been resized since the popup was made.
    dimLayer_->setContentSize(window);
    // The window's centre has to be expressed in the panel's own coordinates. In an 800 × 600
    // window, an unscaled panel with its lower left corner at (250, 100) gets the layer at (150,
    // 200).
    dimLayer_->setPosition(convertToNodeSpace(centre));
}

engine::Size Popup::parentSize() const {
    return getParent() == nullptr ? engine::Size(0.0f, 0.0f) : getParent()->getContentSize();
}

void Popup::layoutHolderButtons(const std::vector<KelButton*>& buttons, int pairIndex,
                                const engine::Vec2& origin, const engine::Size& holder) {
    const int count = static_cast<int>(buttons.size());
    // The pair needs a button before it and one after it to take its width from. This also keeps
    // the divisor count - 1 at 3 or more.
    if (count < pairIndex + 3 || pairIndex < 1) {
        return;
    }
    // A button whose picture is missing is absent: it takes no room.
    const auto height = [&](int i) {
        return buttons[i] == nullptr ? 0.0f : buttons[i]->getContentSize().height;
    };
    const auto width = [&](int i) {
        return buttons[i] == nullptr ? 0.0f : buttons[i]->getContentSize().width;
    };
    const auto place = [&](int i, float x, float y) {
        if (buttons[i] != nullptr) {
            buttons[i]->setPosition(x, y);
        }
    };
    place(0, holder.width * 0.065f, holder.height * 0.985f);

    float rowsHeight = 0.0f;
    for (int i = 1; i < count; i++) {
        // The pair shares a row, so its height counts once, through the left button; the two are
        // taken to be equally tall.
        if (i != pairIndex + 1) {
            rowsHeight += height(i);
        }
    }
    // Pair buttons 140 wide above one of 300 give a half gap of 10, so their outer edges lie 150
    // from the middle, like those of the wide button.
    const float halfGap = (width(pairIndex + 2) - (width(pairIndex) + width(pairIndex + 1))) * 0.5f;
    // There are count - 2 rows and a gap above, between and below them. With four buttons, a
    // holder 400 high and two rows of 50, the gap is (340 - 100) / 3 = 80 and the first row's top
    // is at 290.
    const float spacing = (holder.height * 0.85f - rowsHeight) / static_cast<float>(count - 1);
    const float x = origin.x + holder.width * 0.5f;
    float y = origin.y + holder.height - spacing - holder.height * 0.075f;
    for (int i = 1; i < count; i++) {
        if (i == pairIndex) {
            place(i, x - halfGap, y);
            // y stays put, so that the right partner lands in the same row.
            continue;
        }
        place(i, i == pairIndex + 1 ? x + halfGap : x, y);
        y -= spacing + height(i);
    }
}

}  // namespace Morvek
