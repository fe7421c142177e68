#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Elapsed time is accumulated from every frame time given to
// step(), including the first one, and progress is elapsed / duration clamped to 0..1. Time
// past the end is kept in getElapsed() so a container can carry it into the next action.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    float getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    float elapsed_ = 0.0f;
};

}  // namespace engine
