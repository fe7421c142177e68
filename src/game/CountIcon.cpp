/*
 * Keeps an icon's full-or-empty flag and runs the set-up steps in the order its subclasses need.
 */
#include "game/CountIcon.h"

namespace Morvek {

bool CountIcon::init() {
    if (initialised_) {
        return true;
    }
    if (!engine::LayerColor::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    addPictures();
    // Set before the layout call, because a subclass's updateLayout() may return early until it is
    // true.
    initialised_ = true;
    updateLayout();
    return true;
}

void CountIcon::setParent(engine::Node* parent) {
    engine::LayerColor::setParent(parent);
    updateLayout();
}

void CountIcon::setFull(bool full) {
    full_ = full;
    showFull(full);
}

bool CountIcon::toggleFull() {
    setFull(!full_);
    return full_;
}

// From full, full_ turns false and the result is true.
bool CountIcon::toggleEmpty() {
    setFull(!full_);
    return !full_;
}

}  // namespace Morvek
