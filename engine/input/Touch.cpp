/*
 * Creates touches and tracks their positions.
 */
#include "engine/input/Touch.h"

#include <new>

namespace engine {

Touch* Touch::create() {
    Touch* touch = new (std::nothrow) Touch();
    if (touch != nullptr) {
        touch->autorelease();
    }
    return touch;
}

void Touch::setTouchInfo(int id, float x, float y) {
    _id = id;
    _location = Vec2(x, y);
    _previousLocation = _location;
    _startLocation = _location;
}

void Touch::moveTo(float x, float y) {
    // Saved before the overwrite: moving from (10, 20) to (13, 20) gives a delta of (3, 0).
    _previousLocation = _location;
    _location = Vec2(x, y);
}

}  // namespace engine
