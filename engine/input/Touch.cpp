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
    id_ = id;
    location_ = Vec2(x, y);
    previousLocation_ = location_;
    startLocation_ = location_;
}

void Touch::moveTo(float x, float y) {
    previousLocation_ = location_;
    location_ = Vec2(x, y);
}

}  // namespace engine
