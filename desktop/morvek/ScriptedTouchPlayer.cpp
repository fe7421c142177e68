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
    while (next_ < events_.size() && events_[next_].time <= time + TIME_SLACK) {
        const InputScript::Event& event = events_[next_++];
        pushPointerEvent(event.phase, event.x, event.y, view);
    }
}

}  // namespace morvek_desktop
