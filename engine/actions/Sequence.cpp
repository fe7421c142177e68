/*
 * Maps one progress value onto a list of actions laid end to end. Setup retains the actions and
 * records when each begins; update then starts, advances and finishes them in order, and may pass
 * through several in one call. _current and _currentStarted carry the place between calls, and
 * stop uses them to end only the action that is under way.
 */
#include "engine/actions/Sequence.h"

#include <new>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    Sequence* sequence = new (std::nothrow) Sequence();
    if (sequence != nullptr && sequence->initWithActions(actions.begin(), actions.size())) {
        sequence->autorelease();
        return sequence;
    }
    delete sequence;
    return nullptr;
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* sequence = new (std::nothrow) Sequence();
    if (sequence != nullptr && sequence->initWithActions(actions.data(), actions.size())) {
        sequence->autorelease();
        return sequence;
    }
    delete sequence;
    return nullptr;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : _actions) {
        action->release();
    }
}

bool Sequence::initWithActions(const FiniteTimeAction* const* actions, std::size_t count) {
    if (count == 0) {
        return false;
    }
    // The whole list is checked before anything is retained, so a refused list leaves no
    // references to undo.
    for (std::size_t i = 0; i < count; ++i) {
        if (actions[i] == nullptr) {
            return false;
        }
    }
    float total = 0.0f;
    _actions.reserve(count);
    _startTimes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = const_cast<FiniteTimeAction*>(actions[i]);
        action->retain();
        _actions.push_back(action);
        // Each start is the sum of the durations before it: durations 1, 0 and 2 give starts 0, 1
        // and 1 and a total of 3.
        _startTimes.push_back(total);
        total += action->getDuration();
    }
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(_actions.size());
    for (const FiniteTimeAction* action : _actions) {
        FiniteTimeAction* copy = action->clone();
        if (copy == nullptr) {
            // One action that cannot be copied makes the whole clone null, so a copy never lacks a
            // step.
            return nullptr;
        }
        copies.push_back(copy);
    }
    return Sequence::create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    if (_current < _actions.size() && _currentStarted) {
        _actions[_current]->stop();
    }
    _currentStarted = false;
    // Moving past the last action tells an update still on the call stack that the sequence has
    // ended.
    _current = _actions.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t >= 1.0f ? _duration : t * _duration;
    // Finish every action whose end the time has reached, then advance the one it is inside.
    while (_current < _actions.size()) {
        Node* target = _target;
        if (target == nullptr) {
            return;  // stopped, possibly by a callback of the previous action
        }
        FiniteTimeAction* action = _actions[_current];
        if (!_currentStarted) {
            action->startWithTarget(target);
            _currentStarted = true;
        }
        const float start = _startTimes[_current];
        const float duration = action->getDuration();
        // At t = 1 every remaining action counts as finished, even if rounding in the summed times
        // would leave the last one just short.
        const bool reachedEnd = (t >= 1.0f) || time >= start + duration;
        if (!reachedEnd) {
            // Progress is local to the action: with start 1, duration 2 and time 2 it is 0.5. The
            // zero test avoids a division by zero.
            action->update(duration > 0.0f ? (time - start) / duration : 1.0f);
            return;
        }
        // Gives the action its exact end state before it is stopped, even when one long frame
        // skips its whole span.
        action->update(1.0f);
        // The update above may run a callback that calls stop, which has already ended the action;
        // carrying on would stop it twice and index past the list.
        if (_target == nullptr || _current >= _actions.size()) {
            return;  // the action's callback stopped this sequence
        }
        action->stop();
        ++_current;
        _currentStarted = false;
    }
}

}  // namespace engine
