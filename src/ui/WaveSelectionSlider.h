#pragma once

#include <vector>

#include "engine/base/Color4B.h"
#include "framework/scene/LayoutLayer.h"

class KelLabel;
namespace engine {
class Sprite;
}

namespace Morvek {

// The ruler on the menu's play screen that picks the starting wave: one tick per wave 0 … N,
// numbers under every `increment`-th tick and a last, wider-spaced tick for "Wave Z". Locked
// waves are drawn faint and cannot be picked; a finger dragged along it snaps to whole ticks.
class WaveSelectionSlider : public LayoutLayer {
public:
    static constexpr int DEFAULT_NUMBER_OF_WAVES = 20;
    static constexpr int DEFAULT_INCREMENT = 5;
    static constexpr float DEFAULT_LINE_SIZE = 10.0f;
    static constexpr float DEFAULT_DASH_LENGTH = 18.0f;
    static const engine::Color4B DEFAULT_REGULAR_LINE_COLOUR;
    static const engine::Color4B DEFAULT_FADED_LINE_COLOUR;
    static const char* const WAVE_Z_ITEM_NAME;

    static WaveSelectionSlider* create();

    bool init() override;
    void setParent(engine::Node* parent) override;

    int numberOfWaves() const { return waveCount; }
    bool setNumberOfWaves(int count);
    // 0 … N, or N + 1 for "Wave Z".
    int getSelectedWave() const { return selectedWave; }
    bool setSelectedWave(int wave);
    int getIncrement() const { return increment; }
    bool setIncrement(int value);
    float getLineSize() const { return lineSize; }
    bool setLineSize(int size);
    float getDashLength() const { return dashLength; }
    bool setDashLength(int length);

    const engine::Color4B& getRegularLineColour() const { return regularLineColour; }
    uint8_t getRegularLineOpacity() const { return regularLineColour.a; }
    void setRegularLineColour(const engine::Color3B& colour, uint8_t alpha);
    void setRegularLineColour(const engine::Color4B& colour);
    void setRegularLineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setRegularLineOpacity(uint8_t opacity);
    const engine::Color4B& getFadedLineColour() const { return fadedLineColour; }
    uint8_t getFadedLineOpacity() const { return fadedLineColour.a; }
    void setFadedLineColour(const engine::Color3B& colour, uint8_t alpha);
    void setFadedLineColour(const engine::Color4B& colour);
    void setFadedLineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setFadedLineOpacity(uint8_t opacity);

    bool isWaveZUnlocked() const { return waveZUnlocked; }

    // Touches, in world coordinates. Began and moved return whether the slider took the touch.
    bool isTouching() const { return touching; }
    bool isPointTouchingSlider(const engine::Vec2& point) const;
    bool handleTouchBegan(const engine::Vec2& point) { return handleTouch(point); }
    bool handleTouchMoved(const engine::Vec2& point) { return handleTouch(point); }
    void handleTouchEnded(const engine::Vec2& point);
    const engine::Vec2& getLastTouchLocation() const { return lastTouchLocation; }
    const engine::Vec2& getLastTouchPoint() const { return lastTouchPoint; }

    virtual void updateSliderNob();
    void updateState() override;
    void updateLayout() override;

    // Read access for layouts and tests.
    engine::LayerColor* getBar() const { return bar; }
    int numberOfLines() const { return static_cast<int>(lines.size()); }
    engine::LayerColor* getLine(int index) const;
    int numberOfLabels() const { return static_cast<int>(labels.size()); }
    KelLabel* getLabel(int index) const;
    KelLabel* getTitleLabel() const { return titleLabel; }
    engine::Sprite* getWaveZMarker() const { return waveZMarker; }
    engine::Sprite* getNob() const { return nob; }

protected:
    WaveSelectionSlider() = default;

private:
    bool handleTouch(const engine::Vec2& point);
    int highestWaveUnlocked() const;

    bool initialised = false;
    int waveCount = DEFAULT_NUMBER_OF_WAVES;
    int selectedWave = 0;
    int increment = DEFAULT_INCREMENT;
    float lineSize = DEFAULT_LINE_SIZE;
    float dashLength = DEFAULT_DASH_LENGTH;
    engine::Color4B regularLineColour = DEFAULT_REGULAR_LINE_COLOUR;
    engine::Color4B fadedLineColour = DEFAULT_FADED_LINE_COLOUR;
    engine::LayerColor* bar = nullptr;
    std::vector<engine::LayerColor*> lines;  // children
    bool waveZUnlocked = true;
    KelLabel* titleLabel = nullptr;
    std::vector<KelLabel*> labels;  // children
    engine::Sprite* waveZMarker = nullptr;
    engine::Sprite* nob = nullptr;
    bool touching = false;
    engine::Vec2 lastTouchLocation;
    engine::Vec2 lastTouchPoint;
};

}  // namespace Morvek
