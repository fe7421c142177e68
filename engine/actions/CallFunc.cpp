/*
 * Wraps a function as an action: create refuses an empty one, update calls it whatever the
 * progress value, and clone hands the same function to a new action.
 */
#include "engine/actions/CallFunc.h"

#include <new>

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    if (!function) {
        return nullptr;
    }
    CallFunc* action = new (std::nothrow) CallFunc();
    if (action == nullptr) {
        return nullptr;
    }
    action->_function = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(_function);
}

void CallFunc::update(float /*t*/) {
    if (_function) {
        _function();
    }
}

}  // namespace engine
