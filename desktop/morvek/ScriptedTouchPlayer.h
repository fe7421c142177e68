#pragma once

#include <cstddef>
#include <vector>

#include "InputScript.h"

namespace engine {
class SdlView;
}

namespace morvek_desktop {

// Plays a touch script through the real event path: each event, once its time has come, is put
// on SDL's event queue as the host would get it from the platform: finger 0 as the left mouse
// button or a mouse motion at the window position of its design point, other fingers as SDL's
// finger events, keys as key presses and the application events as SDL's own.
class ScriptedTouchPlayer {
public:
    explicit ScriptedTouchPlayer(std::vector<InputScript::Event> events);

    // Queues every event due by `time` (seconds since the first frame). Call it at the start of
    // a frame, before the host reads its events.
    void pushDueEvents(double time, const engine::SdlView& view);
    bool isFinished() const { return next_ >= events_.size(); }
    std::size_t getEventsPushed() const { return next_; }

private:
    std::vector<InputScript::Event> events_;
    std::size_t next_ = 0;
};

}  // namespace morvek_desktop
