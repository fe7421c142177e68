/*
 * Builds and runs a ruler of ticks from which a starting wave is picked. updateState() matches the
 * number of ticks and labels to the wave count and dims what is locked; updateLayout() then sizes
 * and places them from the parent's width. Touches and setSelectedWave() both end in
 * updateSliderNob(), which limits the selection to what is unlocked and moves the knob to the x of
 * the selected tick. Ticks must therefore exist and be placed before the knob can land correctly.
 */
#include "ui/WaveSelectionSlider.h"

#include <new>

#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"
#include "ui/MorvekStyle.h"

namespace Morvek {

const engine::Color4B WaveSelectionSlider::DEFAULT_REGULAR_LINE_COLOUR(0, 0, 0, 255);
const engine::Color4B WaveSelectionSlider::DEFAULT_FADED_LINE_COLOUR(128, 128, 128, 255);
const char* const WaveSelectionSlider::WAVE_Z_ITEM_NAME = "Wave Z";

namespace {
constexpr uint8_t UNLOCKED_OPACITY = 255;
constexpr uint8_t LOCKED_OPACITY = 64;
}  // namespace

// Null when allocation or init() fails; a slider that failed is deleted before it could be handed
// to autorelease().
WaveSelectionSlider* WaveSelectionSlider::create() {
    WaveSelectionSlider* slider = new (std::nothrow) WaveSelectionSlider();
    if (slider == nullptr || !slider->init()) {
        delete slider;
        return nullptr;
    }
    slider->autorelease();
    return slider;
}

bool WaveSelectionSlider::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);

    titleLabel_ = MorvekStyle::createLabel(
        "STARTING LEVEL", KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeLarge)),
        MorvekStyle::DARK_TEXT_COLOUR, 0.0f, 0.0f);
    if (titleLabel_ != nullptr) {
        // Anchored at its bottom right corner, so the title ends flush with the right end of the
        // bar and sits on top of it.
        titleLabel_->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        addChild(titleLabel_);
    }
    bar_ = engine::LayerColor::create(regularLineColour_, 0.0f, 0.0f);
    if (bar_ != nullptr) {
        bar_->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
        bar_->setIgnoreAnchorPointForPosition(false);
        addChild(bar_);
    }
    waveZMarker_ = engine::Sprite::create("waveZ.png");
    if (waveZMarker_ != nullptr) {
        waveZMarker_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(waveZMarker_);
    }
    nob_ = engine::Sprite::create("mainMenuWaveToggle.png");
    if (nob_ != nullptr) {
        nob_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The z-order of 1 keeps the knob above the ticks and labels, which updateState() adds
        // later at the default order.
        addChild(nob_, 1);
    }
    // Set before updateElement(), because updateState() and updateLayout() do nothing while it is
    // false.
    initialised_ = true;
    updateElement();
    return true;
}

// Without an item manager only wave 0 counts as unlocked.
int WaveSelectionSlider::highestWaveUnlocked() const {
    const ItemManager* items = ItemManager::getInstance();
    return items == nullptr ? 0 : items->getHighestWaveUnlocked();
}

engine::LayerColor* WaveSelectionSlider::getLine(int index) const {
    return index >= 0 && index < numberOfLines() ? lines_[static_cast<std::size_t>(index)]
                                                 : nullptr;
}

KelLabel* WaveSelectionSlider::getLabel(int index) const {
    return index >= 0 && index < numberOfLabels() ? labels_[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

// --- settings -------------------------------------------------------------------------------

bool WaveSelectionSlider::setNumberOfWaves(int count) {
    if (count < 1) {
        return false;
    }
    // An unchanged count skips the rebuilding of ticks and labels.
    if (count != waveCount_) {
        waveCount_ = count;
        updateElement();
    }
    return true;
}

// Beyond the last wave the choice is Wave Z, if unlocked: with 20 waves, 25 becomes 21. Otherwise
// the value is limited to the unlocked waves, so 12 becomes 7 when 7 is the highest. The result is
// true in either case, even if another wave was chosen than the one asked for.
bool WaveSelectionSlider::setSelectedWave(int wave) {
    if (waveZUnlocked_ && wave > waveCount_) {
        selectedWave_ = waveCount_ + 1;
    } else {
        selectedWave_ = KelUtilities::snap(wave, 0, highestWaveUnlocked(), 1);
    }
    updateSliderNob();
    return true;
}

bool WaveSelectionSlider::setIncrement(int value) {
    // The increment is a divisor in both updateState() and updateLayout(), so zero must be kept
    // out.
    if (value < 1) {
        return false;
    }
    if (value != increment_) {
        increment_ = value;
        updateElement();
    }
    return true;
}

bool WaveSelectionSlider::setLineSize(int size) {
    if (size < 0) {
        return false;
    }
    if (static_cast<float>(size) != lineSize_) {
        lineSize_ = static_cast<float>(size);
        // Thickness changes sizes and positions but not the number of ticks, so the layout alone
        // is redone.
        updateLayout();
    }
    return true;
}

bool WaveSelectionSlider::setDashLength(int length) {
    if (length < 0) {
        return false;
    }
    if (static_cast<float>(length) != dashLength_) {
        dashLength_ = static_cast<float>(length);
        updateLayout();
    }
    return true;
}

void WaveSelectionSlider::setRegularLineColour(const engine::Color3B& colour, uint8_t alpha) {
    setRegularLineColour(engine::Color4B(colour, alpha));
}

// The Color3B, four-byte and opacity forms all end in this overload, the one setter that stores
// the colour.
void WaveSelectionSlider::setRegularLineColour(const engine::Color4B& colour) {
    regularLineColour_ = colour;
    updateState();
}

void WaveSelectionSlider::setRegularLineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setRegularLineColour(engine::Color4B(r, g, b, a));
}

void WaveSelectionSlider::setRegularLineOpacity(uint8_t opacity) {
    // Keeps the red, green and blue parts and replaces only the alpha.
    setRegularLineColour(engine::Color4B(regularLineColour_.rgb(), opacity));
}

void WaveSelectionSlider::setFadedLineColour(const engine::Color3B& colour, uint8_t alpha) {
    setFadedLineColour(engine::Color4B(colour, alpha));
}

void WaveSelectionSlider::setFadedLineColour(const engine::Color4B& colour) {
    fadedLineColour_ = colour;
    updateState();
}

void WaveSelectionSlider::setFadedLineColour(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    setFadedLineColour(engine::Color4B(r, g, b, a));
}

void WaveSelectionSlider::setFadedLineOpacity(uint8_t opacity) {
    setFadedLineColour(engine::Color4B(fadedLineColour_.rgb(), opacity));
}

// --- node -----------------------------------------------------------------------------------

void WaveSelectionSlider::setParent(engine::Node* parent) {
    // The base class must record the parent first, since updateLayout() reads its size through
    // getParent().
    engine::LayerColor::setParent(parent);
    updateLayout();
}

// --- state and layout -----------------------------------------------------------------------

void WaveSelectionSlider::updateState() {
    if (!initialised_) {
        return;
    }
    const int highest = highestWaveUnlocked();

    // Waves 0 to N take N + 1 ticks and Wave Z one more, so 20 waves need 22.
    const std::size_t wantedLines = static_cast<std::size_t>(waveCount_) + 2;
    // Ticks are dropped and added at the back. The Wave Z tick is simply whichever comes last, so
    // its role moves when the count changes, and the opacities are set afresh below.
    while (lines_.size() > wantedLines) {
        removeChild(lines_.back(), true);
        lines_.pop_back();
    }
    while (lines_.size() < wantedLines) {
        engine::LayerColor* line = engine::LayerColor::create(regularLineColour_, 0.0f, 0.0f);
        // Without this break a failing create() would loop forever. The row stays shorter, and the
        // next updateState() tries again.
        if (line == nullptr) {
            break;
        }
        // Anchored at the top centre, so a tick hangs down from the bar's lower edge.
        line->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        line->setIgnoreAnchorPointForPosition(false);
        addChild(line);
        lines_.push_back(line);
    }
    // Leaves out the last tick, which belongs to Wave Z. Writing i + 1 < size() rather than i <
    // size() - 1 matters for an empty row, where the unsigned subtraction would wrap.
    for (std::size_t i = 0; i + 1 < lines_.size(); i++) {
        lines_[i]->setOpacity(static_cast<int>(i) <= highest ? UNLOCKED_OPACITY : LOCKED_OPACITY);
    }

    // Whole division plus one for wave 0: 20 waves in steps of 5 give five labels, 0, 5, 10, 15
    // and 20; 22 waves give the same five.
    const std::size_t wantedLabels = static_cast<std::size_t>(waveCount_ / increment_) + 1;
    while (labels_.size() > wantedLabels) {
        removeChild(labels_.back(), true);
        labels_.pop_back();
    }
    while (labels_.size() < wantedLabels) {
        KelLabel* label = MorvekStyle::createLabel(
            "", KelUtilities::scaleValue(static_cast<float>(KelText::fontSizeExtraLarge)),
            KelText::alternateTextColour, KelUtilities::scaleValue(3.0f),
            KelUtilities::scaleValue(-5.0f));
        if (label == nullptr) {
            break;
        }
        label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        addChild(label);
        labels_.push_back(label);
    }
    // Texts are rewritten for existing labels too, because a new increment changes their numbers:
    // label 2 reads 10 in steps of 5 and 20 in steps of 10.
    for (std::size_t k = 0; k < labels_.size(); k++) {
        const int wave = static_cast<int>(k) * increment_;
        labels_[k]->setString(KelUtilities::toString(wave));
        labels_[k]->setOpacity(wave <= highest ? UNLOCKED_OPACITY : LOCKED_OPACITY);
    }

    const ItemManager* items = ItemManager::getInstance();
    // If the item cannot be found, the unlocked flag and the opacities keep their former values.
    if (const Item* waveZ = items == nullptr ? nullptr : items->getItem(WAVE_Z_ITEM_NAME)) {
        waveZUnlocked_ = waveZ->isUnlocked();
        const uint8_t opacity = waveZUnlocked_ ? UNLOCKED_OPACITY : LOCKED_OPACITY;
        if (!lines_.empty()) {
            lines_.back()->setOpacity(opacity);
        }
        if (waveZMarker_ != nullptr) {
            waveZMarker_->setOpacity(opacity);
        }
    }
    // The highest unlocked wave may have changed, so the selection is checked against it again.
    updateSliderNob();
}

void WaveSelectionSlider::updateLayout() {
    if (!initialised_) {
        return;
    }
    // Without a parent the width is zero, and the later setParent() call lays the slider out
    // again.
    const engine::Size parent =
        getParent() == nullptr ? engine::Size(0.0f, 0.0f) : getParent()->getContentSize();
    const engine::Size barSize(parent.width * 0.9f, KelUtilities::scaleValue(lineSize_));
    // At the default sizes a major tick is 6 by 18 and a minor one 4 by 9 before scaling.
    const engine::Size major(KelUtilities::scaleValue(lineSize_ * 0.6f),
                             KelUtilities::scaleValue(dashLength_));
    const engine::Size minor(KelUtilities::scaleValue(lineSize_ * 0.4f),
                             KelUtilities::scaleValue(dashLength_ * 0.5f));
    const float titleHeight = titleLabel_ == nullptr ? 0.0f : titleLabel_->getContentSize().height;
    const float markerHeight =
        waveZMarker_ == nullptr ? 0.0f : waveZMarker_->getContentSize().height;

    // The height is a stack, from the bottom: Wave Z marker, major tick, bar, title.
    engine::LayerColor::setContentSize(
        engine::Size(barSize.width, titleHeight + barSize.height + major.height + markerHeight));

    // The bar starts above the marker and a major tick, which leaves both room to hang below it
    // inside the node.
    const engine::Vec2 barPosition(0.0f, markerHeight + major.height);
    if (bar_ != nullptr) {
        bar_->setPosition(barPosition);
        bar_->setContentSize(barSize);
    }

    const int count = numberOfLines();
    for (int g = 0; g < count; g++) {
        engine::LayerColor* line = lines_[static_cast<std::size_t>(g)];
        const bool last = g == count - 1;
        const bool isMajor = g % increment_ == 0;
        const engine::Size size = last || isMajor ? major : minor;
        // The other ticks divide by the full count and the last by one less, which puts it at the
        // right end. With 22 ticks, number 20 stands at 20/22, about 0.91 of the way, and number
        // 21 at 21/21, leaving a double gap before Wave Z.
        const float d = static_cast<float>(last ? count - 1 : count);
        // The inset of half a major tick at each side keeps the end ticks within the bar.
        const float x = barPosition.x + major.width * 0.5f +
                        (static_cast<float>(g) / d) * (barSize.width - major.width);
        line->setContentSize(size);
        line->setPosition(x, barPosition.y);
        const engine::Vec2 under(x, barPosition.y - size.height);
        // The last tick gets the marker even when its index is a multiple of the increment, as
        // index 20 is with 19 waves in steps of 5.
        if (last) {
            if (waveZMarker_ != nullptr) {
                waveZMarker_->setPosition(under);
            }
        } else if (isMajor) {
            // Tick 15 in steps of 5 takes label 3; getLabel() gives null if that label could not
            // be created.
            if (KelLabel* label = getLabel(g / increment_)) {
                label->setPosition(under);
            }
        }
    }

    if (titleLabel_ != nullptr) {
        titleLabel_->setPosition(barPosition.x + barSize.width, barPosition.y + barSize.height);
    }
    if (nob_ != nullptr) {
        // Sets the knob's height on the middle of the bar and starts it at the first tick;
        // updateSliderNob() below changes only x.
        nob_->setPosition(barPosition.x + major.width * 0.5f,
                          barPosition.y + barSize.height * 0.5f);
    }
    const float width = getContentSize().width;
    // The test for a positive width also keeps the division from running on zero.
    setScale(width > parent.width && width > 0.0f ? parent.width / width : 1.0f);
    // Keep the knob over the selected tick whatever the new size.
    updateSliderNob();
}

void WaveSelectionSlider::updateSliderNob() {
    // Wave Z's index, N + 1, is the largest that is accepted.
    if (selectedWave_ < 0 || selectedWave_ > waveCount_ + 1) {
        return;
    }
    const int highest = highestWaveUnlocked();
    // A locked wave falls back to the highest unlocked one, or to 0 if that is negative. Wave Z is
    // exempt, as its index lies above the wave count.
    if (selectedWave_ > highest && selectedWave_ <= waveCount_) {
        selectedWave_ = highest < 0 ? 0 : highest;
    }
    const engine::LayerColor* line = getLine(selectedWave_);
    // Before init() there are no ticks, so getLine() gives null and only the selection is
    // adjusted.
    if (nob_ != nullptr && line != nullptr) {
        nob_->setPositionX(line->getPositionX());
    }
}

// --- touches --------------------------------------------------------------------------------

bool WaveSelectionSlider::isPointTouchingSlider(const engine::Vec2& point) const {
    // Working in the slider's own space takes its position and scale into account. The right and
    // top edges are excluded, so x divided by the width stays below 1.
    const engine::Vec2 local = convertToNodeSpace(point);
    const engine::Size& size = getContentSize();
    return local.x >= 0.0f && local.x < size.width && local.y >= 0.0f && local.y < size.height;
}

// Serves both began and moved. A touch outside changes nothing, so a drag that leaves the slider
// keeps the last selection and the touching flag.
bool WaveSelectionSlider::handleTouch(const engine::Vec2& point) {
    if (!isVisible() || !isPointTouchingSlider(point)) {
        return false;
    }
    touching_ = true;
    lastTouchLocation_ = point;
    lastTouchPoint_ = convertToNodeSpace(point);
    const float width = getContentSize().width;
    int index = 0;
    if (width > 0.0f) {
        // The width is cut into N + 2 equal bands, one per tick. With 20 waves, a touch at 0.3 of
        // the width gives 0.3 * 22 = 6.6, cut down to wave 6.
        index = static_cast<int>((lastTouchPoint_.x / width) * static_cast<float>(waveCount_ + 2));
    }
    index = KelUtilities::snap(index, 0, waveCount_ + 2, 1);
    // Index 21 of 20 waves picks Wave Z if it is unlocked; if not, the touch falls back to the
    // highest unlocked wave.
    if (waveZUnlocked_ && index > waveCount_) {
        selectedWave_ = waveCount_ + 1;
    } else {
        selectedWave_ = KelUtilities::snap(index, 0, highestWaveUnlocked(), 1);
    }
    updateSliderNob();
    return true;
}

void WaveSelectionSlider::handleTouchEnded(const engine::Vec2& /*point*/) {
    touching_ = false;
}

}  // namespace Morvek
