#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target to full opacity (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;

protected:
    FadeIn() = default;
};

}  // namespace engine
