#pragma once

#include "engine/base/Color4B.h"
#include "engine/scene/LayerColor.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace engine

// A coloured rectangle that claims touches, so whatever is drawn beneath it never sees them.
// Used full-screen and half-transparent behind every popup.
class KelBlockLayerColor : public engine::LayerColor {
public:
    // null when the colour layer cannot be initialised.
    static KelBlockLayerColor* create(const engine::Color4B& colour, float width, float height,
                                      bool blockTouches);
    static KelBlockLayerColor* create(const engine::Color4B& colour, float width, float height);

    bool isBlockingTouches() const { return blockTouches_; }

    void onEnter() override;
    void onExit() override;

    // With blockTouches: every touch while shown. Otherwise only touches inside the layer.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);

protected:
    KelBlockLayerColor() = default;

private:
    void removeTouchListener();
    // Shown itself and under shown ancestors: a layer inside a hidden panel claims nothing.
    bool isShown() const;

    bool blockTouches_ = true;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // registered while running
};
