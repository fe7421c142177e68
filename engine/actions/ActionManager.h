#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/PointerMap.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once per frame, in the order they were added per target.
// Actions are retained while they run. Targets can be paused and resumed as a whole; an
// action added to a paused target waits with it. Adding, stopping and removing from inside an
// action's callback are safe; an action added during the update pass starts with the next one.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. Null pointers are ignored.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        std::vector<Action*> actions;  // null slots are removed after the update pass
    };

    Element* find(const Node* target) const;
    Element* findOrAdd(Node* target, bool paused);
    void removeActionAt(Element& element, std::size_t index);
    // Outside the update pass an element left without actions is let go at once (a new action
    // on its target starts a new element at the end of the order); its slot is swept later.
    void releaseIfEmpty(Element& element);
    void forget(Element& element);
    void compact();

    // In the order their targets first got an action. Owned; emptied elements are recycled.
    std::vector<Element*> elements_;
    std::vector<Element*> spare_;
    // Every element of _elements whose target is set, by target.
    PointerMap<Element*> byTarget_;
    bool updating_ = false;
    bool dirty_ = false;  // _elements holds null actions or let-go elements
};

}  // namespace engine
