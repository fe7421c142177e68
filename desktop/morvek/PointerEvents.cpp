/*
 * Converts a design point to window coordinates and queues it as an SDL mouse event, with a move
 * reported as a drag with the left button held.
 */
#include "PointerEvents.h"

#include <SDL.h>

#include <cmath>

#include "engine/backend/sdl/SdlView.h"

namespace morvek_desktop {

void pushPointerEvent(InputScript::Phase phase, float x, float y, const engine::SdlView& view) {
    const engine::Vec2 pixels = view.convertToPixels(engine::Vec2(x, y));
    float wx = 0.0f;
    float wy = 0.0f;
    // SDL's mouse positions are in window units, which can differ from pixels on a high-density
    // display, hence the second conversion.
    view.pixelsToWindow(pixels.x, pixels.y, wx, wy);
    SDL_Event sdl{};
    if (phase == InputScript::Phase::Move) {
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.which = 0;
        sdl.motion.state = SDL_BUTTON_LMASK;
        // Rounds to the nearest unit; a bare cast would turn 99.6 into 99.
        sdl.motion.x = static_cast<Sint32>(std::lround(wx));
        sdl.motion.y = static_cast<Sint32>(std::lround(wy));
    } else {
        const bool down = phase == InputScript::Phase::Down;
        sdl.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        sdl.button.which = 0;
        sdl.button.button = SDL_BUTTON_LEFT;
        sdl.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        sdl.button.clicks = 1;
        sdl.button.x = static_cast<Sint32>(std::lround(wx));
        sdl.button.y = static_cast<Sint32>(std::lround(wy));
    }
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&sdl);
}

}  // namespace morvek_desktop
