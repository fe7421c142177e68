#pragma once

namespace engine {

class Node;

// Something dispatched to listeners. A listener may stop its propagation to later listeners.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (scene-graph listeners), else null.
    Node* getCurrentTarget() const { return _currentTarget; }

    // Used by the dispatcher.
    void setCurrentTarget(Node* target) { _currentTarget = target; }
    void resetStopped() { _stopped = false; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

}  // namespace engine
