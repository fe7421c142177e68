#pragma once

namespace Morvek {

// Told when the player gains or loses a life: the zombie-head manager reports every missed head
// through removeLife(). Registered without ownership.
class LifeListener {
public:
    virtual ~LifeListener() = default;

    virtual bool addLife() = 0;
    virtual bool removeLife() = 0;
};

}  // namespace Morvek
