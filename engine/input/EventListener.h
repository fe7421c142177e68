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

    Type getType() const { return type_; }

    // A disabled listener is skipped.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The node of a scene-graph listener, else null.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    bool isRegistered() const { return registered_; }

    // Used by the dispatcher.
    void setRegistration(Node* node, int fixedPriority, uint64_t order);
    void clearRegistration();
    uint64_t getRegistrationOrder() const { return registrationOrder_; }

    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    uint64_t registrationOrder_ = 0;
};

}  // namespace engine
