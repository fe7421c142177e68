#pragma once

namespace Morvek {

// Told when the player gains or loses a life (a missed head costs one). Registered without
// ownership.
class LifeListener {
public:
    virtual ~LifeListener() = default;

    virtual bool addLife() = 0;
    virtual bool removeLife() = 0;
};

}  // namespace Morvek
