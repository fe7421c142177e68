#include "ScriptedTouchPlayer.h"

#include <utility>

#include "PointerEvents.h"

namespace morvek_desktop {

namespace {
// Frame times are sums of float steps: an event due at 0.5 s must not slip a frame because 30
// steps of 1/60 s add up to 0.4999999.
constexpr double TIME_SLACK = 1e-6;
}  // namespace

ScriptedTouchPlayer::ScriptedTouchPlayer(std::vector<InputScript::Event> events)
    : events_(std::move(events)) {}

void ScriptedTouchPlayer::pushDueEvents(double time, const engine::SdlView& view) {
    bool pushed = false;
    while (next_ < events_.size() && events_[next_].time <= time + TIME_SLACK) {
        const InputScript::Event& event = events_[next_];
        const bool app = event.kind == InputScript::Kind::App;
        // An application event has a frame of its own: the host acts on it as it is queued, so
        // it must not overtake touches queued before it, nor let later ones in while the game is
        // away. (The game's clock stands still in the background, so events due then still come,
        // one frame after another.)
        if (app && pushed) {
            return;
        }
        ++next_;
        switch (event.kind) {
            case InputScript::Kind::Touch:
                if (event.finger == 0) {
                    pushPointerEvent(event.phase, event.x, event.y, view);
                } else {
                    pushFingerEvent(event.phase, event.x, event.y, event.finger, view);
                }
                break;
            case InputScript::Kind::Key:
                pushKeyEvent(event.key);
                break;
            case InputScript::Kind::App:
                pushAppEvent(event.app);
                return;
        }
        pushed = true;
    }
}

}  // namespace morvek_desktop
