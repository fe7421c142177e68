/*
 * Shows a count as outlined digits centred on a background picture. Count changes pass through
 * setSpawnCount(), which refuses negatives and rewrites the label through updateState() when the
 * number differs. Layout is separate: updateLayout() takes the node's size from the picture, or
 * from the label without one, and centres both children on it. Both the label and layout updates
 * wait for init() to finish.
 */
#include "ui/SpawnCounter.h"

#include <climits>
#include <cstdio>
#include <new>

#include "engine/base/Color4B.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TextAlignment.h"
#include "framework/core/KelUtilities.h"
#include "ui/KelLabel.h"
#include "ui/KelText.h"

namespace Morvek {

namespace {

const char* const backgroundImageFileName = "remaining.png";
const char* const fontFileName = "Batty_Girl.ttf";
// The game's text outline: dark red around the alternate (white) text colour.
const engine::Color4B outlineColour(128, 0, 0, 255);

}  // namespace

// A counter whose init() fails is deleted here, before autorelease() is reached, so the caller
// gets either an autoreleased node or null. Deleting null after a failed allocation does nothing.
SpawnCounter* SpawnCounter::create() {
    SpawnCounter* counter = new (std::nothrow) SpawnCounter();
    if (counter != nullptr && counter->init()) {
        counter->autorelease();
        return counter;
    }
    delete counter;
    return nullptr;
}

SpawnCounter::SpawnCounter() = default;

SpawnCounter::~SpawnCounter() = default;

bool SpawnCounter::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    backgroundSprite_ = engine::Sprite::create(backgroundImageFileName);
    // A missing picture or label does not fail init(); the later methods test each pointer before
    // using it.
    if (backgroundSprite_ != nullptr) {
        backgroundSprite_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(backgroundSprite_);
    }
    spawnCountLabel_ = KelLabel::createWithTTF(
        "0", fontFileName, static_cast<int>(KelUtilities::scaleValue(58.0f)), engine::Size::ZERO,
        engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
    if (spawnCountLabel_ != nullptr) {
        spawnCountLabel_->setTextColor(KelText::alternateTextColour);
        spawnCountLabel_->enableOutline(outlineColour,
                                        static_cast<int>(KelUtilities::scaleValue(3.0f)));
        spawnCountLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        spawnCountLabel_->setAdditionalKerning(KelUtilities::scaleValue(-5.0f));
        addChild(spawnCountLabel_);
    }
    // The flag has to be set before updateLayout(), which returns at once while it is false.
    initialised_ = true;
    updateLayout();
    return true;
}

bool SpawnCounter::setSpawnCount(int count) {
    if (count < 0) {
        return false;
    }
    if (count != spawnCount_) {
        spawnCount_ = count;
        updateState();
    }
    return true;
}

// With a count of 5, the largest n accepted is INT_MAX - 5; a refused step leaves the count as it
// was.
bool SpawnCounter::incrementSpawnCount(int n) {
    if (n <= 0) {
        return false;
    }
    // Past the largest count the sum would wrap round to a negative one.
    return n <= INT_MAX - spawnCount_ && setSpawnCount(spawnCount_ + n);
}

// The count is never negative and n is positive here, so the subtraction cannot overflow. Taking 5
// from 3 gives -2, which setSpawnCount() refuses, leaving 3.
bool SpawnCounter::decrementSpawnCount(int n) {
    return n > 0 && setSpawnCount(spawnCount_ - n);
}

void SpawnCounter::setAnchorPoint(const engine::Vec2& anchor) {
    engine::LayerColor::setAnchorPoint(anchor);
    updateLayout();
}

void SpawnCounter::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void SpawnCounter::update(float dt) {
    engine::LayerColor::update(dt);
}

void SpawnCounter::updateState() {
    updateSpawnCountLabel();
}

void SpawnCounter::updateSpawnCountLabel() {
    if (!initialised_ || spawnCountLabel_ == nullptr) {
        return;
    }
    // A count fits the short-string buffer, so a change of count allocates nothing.
    char digits[16];
    // A 32-bit int needs at most eleven characters with its sign, so the text and its terminator
    // fit.
    std::snprintf(digits, sizeof digits, "%d", spawnCount_);
    spawnCountLabel_->setString(digits);
}

void SpawnCounter::updateLayout() {
    if (!initialised_) {
        return;
    }
    engine::Size size;
    if (backgroundSprite_ != nullptr) {
        size = backgroundSprite_->getContentSize();
    } else if (spawnCountLabel_ != nullptr) {
        size = spawnCountLabel_->getContentSize();
    }
    // The qualified call runs LayerColor's own version and bypasses any override of
    // setContentSize().
    engine::LayerColor::setContentSize(size);
    if (backgroundSprite_ != nullptr) {
        backgroundSprite_->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
    if (spawnCountLabel_ != nullptr) {
        // Centred on the picture: at the game's font size the digits with their outline take
        // about 70 % of the picture's height, so any higher they would stand out above the plate.
        spawnCountLabel_->setPosition(size.width * 0.5f, size.height * 0.5f);
    }
}

}  // namespace Morvek
