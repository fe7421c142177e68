#pragma once

#include "InputScript.h"

namespace engine {
class SdlView;
}

namespace morvek_desktop {

// Puts one pointer event on SDL's event queue as the left mouse button or a mouse motion at the
// window position of a design point, so the host reads it exactly as it reads a player's mouse.
// Scripted input and the autoplay bot both play through here.
void pushPointerEvent(InputScript::Phase phase, float x, float y, const engine::SdlView& view);

// The touch screen's device id scripted fingers come from.
constexpr long long SCRIPT_TOUCH_DEVICE = 1;

// Puts a finger's down, motion or up on SDL's event queue as a touch screen sends it: finger
// `finger` (1 and up) is SDL finger `finger - 1`, which the host numbers `finger` again; the
// position is normalised to the frame as SDL does.
void pushFingerEvent(InputScript::Phase phase, float x, float y, int finger,
                     const engine::SdlView& view);
// A key pressed and released.
void pushKeyEvent(InputScript::Key key);
// An application event of the platform (background, foreground, terminating, low memory).
void pushAppEvent(InputScript::App app);

}  // namespace morvek_desktop
