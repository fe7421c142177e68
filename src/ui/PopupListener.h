#pragma once

namespace engine {
class Node;
}

namespace Morvek {

// Told when a popup has been dismissed (it is already hidden by then).
class PopupListener {
public:
    virtual ~PopupListener() = default;
    virtual void popupDismissed(engine::Node* popup) = 0;
};

}  // namespace Morvek
