#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger on the screen. Locations are in design points (origin bottom-left).
class Touch : public Ref {
public:
    static Touch* create();

    int getID() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previousLocation; }
    const Vec2& getStartLocation() const { return _startLocation; }
    Vec2 getDelta() const { return _location - _previousLocation; }

    // Starts a touch: location, previous and start locations all become the point.
    void setTouchInfo(int id, float x, float y);
    // Moves the touch: the current location becomes the previous one.
    void moveTo(float x, float y);

protected:
    Touch() = default;

private:
    int _id = 0;
    Vec2 _location;
    Vec2 _previousLocation;
    Vec2 _startLocation;
};

}  // namespace engine
