#pragma once

#include <vector>

#include "engine/base/Color4B.h"
#include "framework/scene/LayoutLayer.h"
#include "game/ListenerList.h"
#include "ui/PopupListener.h"

class KelBlockLayerColor;
class KelButton;

namespace Morvek {

// Base of every modal panel: shown and hidden at once by its visibility. While it is shown a
// half-transparent black layer covers the whole window behind it and swallows every touch its
// own buttons do not take. Closing it hides it and tells its listeners.
class Popup : public LayoutLayer {
public:
    using engine::LayerColor::setPosition;
    void setPosition(const engine::Vec2& position) override;
    void setPosition(float x, float y) override;
    // Runs updateElement() when the visibility changes.
    void setVisible(bool visible) override;
    bool init() override;

    virtual bool isScreenDimEnabled() const;
    virtual engine::Color4B getScreenDimColour() const;
    virtual void setScreenDimEnabled(bool enabled);
    virtual void setScreenDimColour(const engine::Color3B& colour, uint8_t alpha);
    virtual void setScreenDimColour(const engine::Color4B& colour);
    virtual void setScreenDimColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    virtual int numberOfPopupListeners() const { return popupListeners_.size(); }
    virtual bool hasPopupListener(const PopupListener* listener) const {
        return popupListeners_.contains(listener);
    }
    virtual int indexOfPopupListener(const PopupListener* listener) const {
        return popupListeners_.indexOf(listener);
    }
    virtual PopupListener* getPopupListener(int index) const { return popupListeners_.get(index); }
    virtual bool addPopupListener(PopupListener* listener) { return popupListeners_.add(listener); }
    virtual bool removePopupListener(int index) { return popupListeners_.removeAt(index); }
    virtual bool removePopupListener(const PopupListener* listener) {
        return popupListeners_.remove(listener);
    }
    virtual void clearPopupListeners() { popupListeners_.clear(); }
    // Hides the popup, then tells the listeners from the first to the last.
    virtual void notifyPopupDismissed();

    void updateState() override;
    void updateLayout() override;
    virtual void updateDimLayerPosition();

    KelBlockLayerColor* getDimLayer() const { return dimLayer_; }

protected:
    Popup() = default;

    // The parent's content size, or 0 × 0 without a parent.
    engine::Size parentSize() const;

    // The panel layout shared by the pause and options popups, over a holder of W × H at
    // `origin`: buttons[0], the close cross, hangs from the top edge near the left corner; the
    // others hang in rows from their top edges inside the middle 85 % of the height with equal
    // gaps, buttons[pairIndex] and the one after it side by side in one row, their outer edges
    // aligned with those of buttons[pairIndex + 2].
    static void layoutHolderButtons(const std::vector<KelButton*>& buttons, int pairIndex,
                                    const engine::Vec2& origin, const engine::Size& holder);

private:
    KelBlockLayerColor* dimLayer_ = nullptr;  // first child
    ListenerList<PopupListener> popupListeners_;
};

}  // namespace Morvek
