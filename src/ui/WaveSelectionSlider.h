/*
 * Declares a layer that keeps a wave count, a label step and a selected wave, and mirrors them in
 * child nodes. The setters for counts and sizes refuse values out of range and refresh the ticks,
 * labels or layout only when something changes. Touch handlers turn a world position into a
 * selection, which callers read back with getSelectedWave(). The child pointers can be null where
 * a node could not be created.
 */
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

    // The result is autoreleased; null if it could not be set up.
    static WaveSelectionSlider* create();

    bool init() override;
    void setParent(engine::Node* parent) override;

    int numberOfWaves() const { return waveCount_; }
    bool setNumberOfWaves(int count);
    // 0 … N, or N + 1 for "Wave Z".
    int getSelectedWave() const { return selectedWave_; }
    // Limits the wave to what is unlocked, so read getSelectedWave() for the value that was kept.
    bool setSelectedWave(int wave);
    int getIncrement() const { return increment_; }
    bool setIncrement(int value);
    float getLineSize() const { return lineSize_; }
    // Unscaled units, like the dash length; updateLayout() applies the scale. Zero is accepted, a
    // negative size is not.
    bool setLineSize(int size);
    float getDashLength() const { return dashLength_; }
    bool setDashLength(int length);

    const engine::Color4B& getRegularLineColour() const { return regularLineColour_; }
    uint8_t getRegularLineOpacity() const { return regularLineColour_.a; }
    void setRegularLineColour(const engine::Color3B& colour, uint8_t alpha);
    void setRegularLineColour(const engine::Color4B& colour);
    void setRegularLineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setRegularLineOpacity(uint8_t opacity);
    const engine::Color4B& getFadedLineColour() const { return fadedLineColour_; }
    uint8_t getFadedLineOpacity() const { return fadedLineColour_.a; }
    void setFadedLineColour(const engine::Color3B& colour, uint8_t alpha);
    void setFadedLineColour(const engine::Color4B& colour);
    void setFadedLineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    void setFadedLineOpacity(uint8_t opacity);

    bool isWaveZUnlocked() const { return waveZUnlocked_; }

    // Touches, in world coordinates. Began and moved return whether the slider took the touch.
    bool isTouching() const { return touching_; }
    bool isPointTouchingSlider(const engine::Vec2& point) const;
    bool handleTouchBegan(const engine::Vec2& point) { return handleTouch(point); }
    // Does not ask for an earlier began: a move that enters the slider takes hold of it too.
    bool handleTouchMoved(const engine::Vec2& point) { return handleTouch(point); }
    // Only clears the touching flag; the selection was already made by the last began or moved.
    void handleTouchEnded(const engine::Vec2& point);
    const engine::Vec2& getLastTouchLocation() const { return lastTouchLocation_; }
    const engine::Vec2& getLastTouchPoint() const { return lastTouchPoint_; }

    // Besides moving the knob, this may lower the selected wave if it is locked.
    virtual void updateSliderNob();
    void updateState() override;
    void updateLayout() override;

    // Read access for layouts and tests.
    engine::LayerColor* getBar() const { return bar_; }
    int numberOfLines() const { return static_cast<int>(lines_.size()); }
    engine::LayerColor* getLine(int index) const;
    int numberOfLabels() const { return static_cast<int>(labels_.size()); }
    KelLabel* getLabel(int index) const;
    KelLabel* getTitleLabel() const { return titleLabel_; }
    engine::Sprite* getWaveZMarker() const { return waveZMarker_; }
    engine::Sprite* getNob() const { return nob_; }

protected:
    WaveSelectionSlider() = default;

private:
    bool handleTouch(const engine::Vec2& point);
    int highestWaveUnlocked() const;

    bool initialised_ = false;
    int waveCount_ = DEFAULT_NUMBER_OF_WAVES;
    int selectedWave_ = 0;
    // Stays at 1 or more, as tick and label indexes are divided by it.
    int increment_ = DEFAULT_INCREMENT;
    float lineSize_ = DEFAULT_LINE_SIZE;
    float dashLength_ = DEFAULT_DASH_LENGTH;
    engine::Color4B regularLineColour_ = DEFAULT_REGULAR_LINE_COLOUR;
    engine::Color4B fadedLineColour_ = DEFAULT_FADED_LINE_COLOUR;
    engine::LayerColor* bar_ = nullptr;
    // The index is the wave number, and the last entry is Wave Z when the row is complete: entry
    // 21 for 20 waves.
    std::vector<engine::LayerColor*> lines_;  // children
    // Holds true until updateState() finds the Wave Z item and copies its state.
    bool waveZUnlocked_ = true;
    KelLabel* titleLabel_ = nullptr;
    // Entry k carries the number k * increment_.
    std::vector<KelLabel*> labels_;  // children
    engine::Sprite* waveZMarker_ = nullptr;
    engine::Sprite* nob_ = nullptr;
    bool touching_ = false;
    // The touch as it came in, in world coordinates.
    engine::Vec2 lastTouchLocation_;
    // The same touch in the slider's own space, from which the tick is worked out.
    engine::Vec2 lastTouchPoint_;
};

}  // namespace Morvek
