#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Base of the listeners the event dispatcher calls. A listener is registered either with a
// scene-graph node (asked in reverse draw order, skipped while its node is paused or not
// running) or with a fixed priority (negative: before the scene graph, positive: after).
class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }

    // A disabled listener is skipped.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // The node of a scene-graph listener, else null.
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

    // Used by the dispatcher.
    void setRegistration(Node* node, int fixedPriority, uint64_t order);
    void clearRegistration();
    uint64_t getRegistrationOrder() const { return _registrationOrder; }

    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _registrationOrder = 0;
};

}  // namespace engine
