#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits for its duration; used inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    void update(float t) override;

protected:
    DelayTime() = default;
};

}  // namespace engine
