/*
 * Converts float colours to bytes by clamping, scaling and rounding each channel, so 0.5 becomes
 * 127.5 and then 128.
 */
#include "engine/base/Color4F.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t toByte(float channel) {
    if (!(channel > 0.0f)) {
        return 0;  // also NaN
    }
    return static_cast<uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}
}  // namespace

Color4B Color4F::toColor4B() const {
    return Color4B(toByte(r), toByte(g), toByte(b), toByte(a));
}

}  // namespace engine
