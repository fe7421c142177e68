#include "ScriptedTouchPlayer.h"

#include <SDL.h>

#include <cmath>
#include <utility>

#include "engine/backend/sdl/SdlView.h"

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
        const engine::Vec2 pixels = view.convertToPixels(engine::Vec2(event.x, event.y));
        float wx = 0.0f;
        float wy = 0.0f;
        view.pixelsToWindow(pixels.x, pixels.y, wx, wy);
        SDL_Event sdl{};
        if (event.phase == InputScript::Phase::Move) {
            sdl.type = SDL_MOUSEMOTION;
            sdl.motion.which = 0;
            sdl.motion.state = SDL_BUTTON_LMASK;
            sdl.motion.x = static_cast<Sint32>(std::lround(wx));
            sdl.motion.y = static_cast<Sint32>(std::lround(wy));
        } else {
            const bool down = event.phase == InputScript::Phase::Down;
            sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            sdl.button.which = 0;
            sdl.button.button = SDL_BUTTON_LEFT;
            sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            sdl.button.clicks = 1;
            sdl.button.x = static_cast<Sint32>(std::lround(wx));
            sdl.button.y = static_cast<Sint32>(std::lround(wy));
        }
        SDL_PushEvent(&sdl);
    }
}

}  // namespace morvek_desktop
