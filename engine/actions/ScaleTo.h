#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the target to the given x and y scale over the duration.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float startScaleX_ = 1.0f, startScaleY_ = 1.0f;
    float endScaleX_ = 1.0f, endScaleY_ = 1.0f;
};

}  // namespace engine
