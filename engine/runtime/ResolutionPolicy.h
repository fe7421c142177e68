#pragma once

namespace engine {

// How the design resolution is fitted into the frame.
enum class ResolutionPolicy {
    // Stretches both axes to fill the frame (aspect not kept).
    EXACT_FIT,
    // Keeps the aspect; the whole design area is visible, with bars where the aspect differs.
    SHOW_ALL,
    // Keeps the aspect; fills the frame, cutting off what does not fit.
    NO_BORDER,
    // The design height is kept; the design width follows the frame's aspect ratio.
    FIXED_HEIGHT,
    // The design width is kept; the design height follows the frame's aspect ratio.
    FIXED_WIDTH,
};

}  // namespace engine
