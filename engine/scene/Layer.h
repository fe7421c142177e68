#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A window-sized node: anchor at its centre, positioned by its bottom-left corner (the anchor is
// ignored for positioning), so a layer at (0, 0) covers the window.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer();
};

}  // namespace engine
