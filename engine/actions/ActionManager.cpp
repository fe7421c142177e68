#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Targets with running actions at once in a busy frame (sprite trails and carnage fading out);
// more grow the storage once.
constexpr std::size_t RESERVED_TARGETS = 512;
constexpr std::size_t RESERVED_ACTIONS_PER_TARGET = 4;
constexpr std::size_t RESERVED_SPARE_ELEMENTS = 64;
}  // namespace

ActionManager::ActionManager() : byTarget_(RESERVED_TARGETS) {
    elements_.reserve(RESERVED_TARGETS);
    spare_.reserve(RESERVED_TARGETS);
    // Made up front: an element let go during a frame is recycled only after it, so a frame
    // that stops some targets and starts others needs more elements than are live at once.
    for (std::size_t i = 0; i < RESERVED_SPARE_ELEMENTS; ++i) {
        auto* element = new Element();
        element->actions.reserve(RESERVED_ACTIONS_PER_TARGET);
        spare_.push_back(element);
    }
}

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
    for (Element* element : elements_) {
        delete element;
    }
    for (Element* element : spare_) {
        delete element;
    }
}

ActionManager::Element* ActionManager::find(const Node* target) const {
    Element* const* element = byTarget_.find(target);
    return element != nullptr ? *element : nullptr;
}

ActionManager::Element* ActionManager::findOrAdd(Node* target, bool paused) {
    if (Element* element = find(target)) {
        return element;
    }
    Element* element = nullptr;
    if (!spare_.empty()) {
        element = spare_.back();
        spare_.pop_back();
    } else {
        element = new Element();
        element->actions.reserve(RESERVED_ACTIONS_PER_TARGET);
    }
    element->target = target;
    element->paused = paused;
    elements_.push_back(element);
    byTarget_.insert(target, element);
    return element;
}

void ActionManager::forget(Element& element) {
    if (element.target != nullptr) {
        byTarget_.erase(element.target);
    }
    element.target = nullptr;
    element.paused = false;
    dirty_ = true;
}

void ActionManager::releaseIfEmpty(Element& element) {
    if (updating_ || element.target == nullptr) {
        return;
    }
    if (std::none_of(element.actions.begin(), element.actions.end(),
                     [](const Action* a) { return a != nullptr; })) {
        forget(element);
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    target->managed_ = true;
    Element* element = findOrAdd(target, paused);
    // The same action twice on a target would be stepped twice per frame.
    if (std::find(element->actions.begin(), element->actions.end(), action) !=
        element->actions.end()) {
        return;
    }
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeActionAt(Element& element, std::size_t index) {
    Action* action = element.actions[index];
    if (action == nullptr) {
        return;
    }
    // Null the slot first: stop() may call back into the manager.
    element.actions[index] = nullptr;
    dirty_ = true;
    action->stop();
    action->release();
    releaseIfEmpty(element);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    // Where it was started, first; then anywhere.
    if (Element* element = find(action->getOriginalTarget())) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                removeActionAt(*element, i);
                return;
            }
        }
    }
    for (Element* element : elements_) {
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i] == action) {
                removeActionAt(*element, i);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        // Only the first match in the order of adding is removed; further actions with the same
        // tag keep running.
        if (action != nullptr && action->getTag() == tag) {
            removeActionAt(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (element == nullptr) {
        return;
    }
    const bool wasUpdating = updating_;
    updating_ = true;  // keep the element in place while stop() callbacks run
    for (std::size_t i = 0; i < element->actions.size(); ++i) {
        removeActionAt(*element, i);
    }
    // The target may be going away; a new node at the same address must not inherit this.
    if (std::none_of(element->actions.begin(), element->actions.end(),
                     [](const Action* a) { return a != nullptr; })) {
        forget(*element);
    }
    updating_ = wasUpdating;
}

void ActionManager::removeAllActions() {
    const bool wasUpdating = updating_;
    updating_ = true;
    for (std::size_t e = 0; e < elements_.size(); ++e) {
        Element* element = elements_[e];
        for (std::size_t i = 0; i < element->actions.size(); ++i) {
            removeActionAt(*element, i);
        }
    }
    updating_ = wasUpdating;
    if (!updating_) {
        compact();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* element = find(target);
    if (element == nullptr) {
        return nullptr;
    }
    for (Action* action : element->actions) {
        if (action != nullptr && action->getTag() == tag) {
            return action;
        }
    }
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* element = find(target);
    if (element == nullptr) {
        return 0;
    }
    // Nulled slots are left out, so a callback asking in the middle of a pass gets the right
    // number: three slots with one nulled count as 2.
    return static_cast<int>(std::count_if(element->actions.begin(), element->actions.end(),
                                          [](const Action* a) { return a != nullptr; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    std::size_t count = 0;
    for (const Element* element : elements_) {
        count +=
            static_cast<std::size_t>(std::count_if(element->actions.begin(), element->actions.end(),
                                                   [](const Action* a) { return a != nullptr; }));
    }
    return count;
}

void ActionManager::pauseTarget(Node* target) {
    // A target without actions has no element, so pausing it has no effect and is not remembered
    // for actions added later.
    if (Element* element = find(target)) {
        element->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) {
        element->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Element* element = find(target);
    return element != nullptr && element->paused;
}

void ActionManager::update(float dt) {
    if (dirty_) {
        compact();
    }
    updating_ = true;
    // By index, up to the counts at the start: actions added by callbacks during this pass
    // start stepping in the next frame. Removed slots are nulled, never shifted, until compact().
    const std::size_t elementCount = elements_.size();
    for (std::size_t e = 0; e < elementCount; ++e) {
        Element* element = elements_[e];
        const std::size_t actionCount = element->actions.size();
        for (std::size_t i = 0; i < actionCount; ++i) {
            if (element->paused) {
                break;  // a callback may pause the target mid-way
            }
            Action* action = element->actions[i];
            if (action == nullptr) {
                continue;
            }
            // Keep the action alive through its own step even if a callback stops it.
            action->retain();
            action->step(dt);
            if (element->actions[i] == action && action->isDone()) {
                removeActionAt(*element, i);
            }
            action->release();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // One pass: null slots closed up, emptied elements recycled, the rest keep their order.
    std::size_t kept = 0;
    for (Element* element : elements_) {
        auto& actions = element->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            forget(*element);
            spare_.push_back(element);
        } else {
            elements_[kept++] = element;
        }
    }
    elements_.resize(kept);
    dirty_ = false;
}

}  // namespace engine
