#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Restarts an interval action every time it finishes, carrying the time past its end into the
// next round. Never done; stop it explicitly.
class RepeatForever : public ActionInterval {
public:
    // A null action is refused (create returns null).
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    ActionInterval* getInnerAction() const { return inner_; }

protected:
    RepeatForever() = default;

private:
    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace engine
