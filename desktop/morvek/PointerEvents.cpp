/*
 * Turns scripted touches, keys and application changes into SDL events and queues them with
 * SDL_PushEvent. The two position functions both go from design point to pixels through the view,
 * then part ways: the mouse takes window coordinates, the finger a fraction of the frame. Nothing
 * is kept between calls, so the order of events is the order in which the functions are called.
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
    view.pixelsToWindow(pixels.x, pixels.y, wx, wy);
    // Value-initialised, so the fields not set below go out as zero.
    SDL_Event sdl{};
    if (phase == InputScript::Phase::Move) {
        sdl.type = SDL_MOUSEMOTION;
        sdl.motion.which = 0;
        // The motion reports the left button as held, so it reads as a drag and not as a hover.
        sdl.motion.state = SDL_BUTTON_LMASK;
        // Rounds to the nearest whole coordinate: 99.6 becomes 100, where a bare cast would give
        // 99.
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
    SDL_PushEvent(&sdl);
}

void pushFingerEvent(InputScript::Phase phase, float x, float y, int finger,
                     const engine::SdlView& view) {
    const engine::Vec2 pixels = view.convertToPixels(engine::Vec2(x, y));
    const engine::Size frame = view.getFrameSize();
    SDL_Event sdl{};
    sdl.type = phase == InputScript::Phase::Down   ? SDL_FINGERDOWN
               : phase == InputScript::Phase::Move ? SDL_FINGERMOTION
                                                   : SDL_FINGERUP;
    sdl.tfinger.touchId = static_cast<SDL_TouchID>(SCRIPT_TOUCH_DEVICE);
    sdl.tfinger.fingerId = static_cast<SDL_FingerID>(finger - 1);
    // Pixel 480 in a frame 1920 wide gives 0.25. A frame with no size gives 0 instead of a
    // division by zero.
    sdl.tfinger.x = frame.width > 0.0f ? pixels.x / frame.width : 0.0f;
    sdl.tfinger.y = frame.height > 0.0f ? pixels.y / frame.height : 0.0f;
    sdl.tfinger.pressure = phase == InputScript::Phase::Up ? 0.0f : 1.0f;
    SDL_PushEvent(&sdl);
}

void pushKeyEvent(InputScript::Key key) {
    SDL_Event sdl{};
    sdl.key.keysym.sym = key == InputScript::Key::Back ? SDLK_AC_BACK : SDLK_ESCAPE;
    sdl.key.keysym.scancode =
        key == InputScript::Key::Back ? SDL_SCANCODE_AC_BACK : SDL_SCANCODE_ESCAPE;
    // SDL_PushEvent copies the event, so the same struct can be changed into the release after the
    // press is queued.
    sdl.type = SDL_KEYDOWN;
    sdl.key.state = SDL_PRESSED;
    SDL_PushEvent(&sdl);
    sdl.type = SDL_KEYUP;
    sdl.key.state = SDL_RELEASED;
    SDL_PushEvent(&sdl);
}

void pushAppEvent(InputScript::App app) {
    SDL_Event sdl{};
    switch (app) {
        case InputScript::App::Background:
            sdl.type = SDL_APP_WILLENTERBACKGROUND;
            break;
        case InputScript::App::Foreground:
            sdl.type = SDL_APP_DIDENTERFOREGROUND;
            break;
        case InputScript::App::Terminating:
            sdl.type = SDL_APP_TERMINATING;
            break;
        case InputScript::App::LowMemory:
            sdl.type = SDL_APP_LOWMEMORY;
            break;
    }
    SDL_PushEvent(&sdl);
}

}  // namespace morvek_desktop
