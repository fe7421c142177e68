#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a running scene graph: window-sized, anchored at its centre, positioned by its
// bottom-left corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene();
};

}  // namespace engine
