/*
 * Wraps a function in an action that calls it when updated. The null check at creation also covers
 * clones, since they are built through create.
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
    action->function_ = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(function_);
}

void CallFunc::update(float /*t*/) {
    if (function_) {
        function_();
    }
}

}  // namespace engine
