#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once, when it is reached.
class CallFunc : public ActionInstant {
public:
    // A null function is refused (create returns null).
    static CallFunc* create(const std::function<void()>& function);

    CallFunc* clone() const override;
    void update(float t) override;

protected:
    CallFunc() = default;

    std::function<void()> function_;
};

}  // namespace engine
