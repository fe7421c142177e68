#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger on the screen. Locations are in design points (origin bottom-left).
class Touch : public Ref {
public:
    static Touch* create();

    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    // Starts a touch: location, previous and start locations all become the point.
    void setTouchInfo(int id, float x, float y);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(float x, float y);

protected:
    Touch() = default;

private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace engine
