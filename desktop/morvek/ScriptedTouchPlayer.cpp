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
    : _events(std::move(events)) {}

void ScriptedTouchPlayer::pushDueEvents(double time, const engine::SdlView& view) {
    while (_next < _events.size() && _events[_next].time <= time + TIME_SLACK) {
        const InputScript::Event& event = _events[_next++];
        pushPointerEvent(event.phase, event.x, event.y, view);
    }
}

}  // namespace morvek_desktop
