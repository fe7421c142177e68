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

}  // namespace morvek_desktop
