/*
 * Lays retained actions end to end on one time line and plays them from a single update. The share
 * t is turned into seconds, and a loop starts, finishes and stops each action that time has passed
 * before advancing the one it falls inside. Since an action's update may run a callback that stops
 * the sequence, the loop checks its state again after such calls.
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
    for (FiniteTimeAction* action : actions_) {
        action->release();
    }
}

bool Sequence::initWithActions(const FiniteTimeAction* const* actions, std::size_t count) {
    if (count == 0) {
        return false;
    }
    // Checked in a pass of its own before anything is retained, so a refused list leaves no
    // references behind.
    for (std::size_t i = 0; i < count; ++i) {
        if (actions[i] == nullptr) {
            return false;
        }
    }
    float total = 0.0f;
    actions_.reserve(count);
    startTimes_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        FiniteTimeAction* action = const_cast<FiniteTimeAction*>(actions[i]);
        action->retain();
        actions_.push_back(action);
        // Durations 1, 0 and 2 give starts 0, 1 and 1 and a total of 3. The starts are not worked
        // out again, so the durations of the actions must stay as they are from here on.
        startTimes_.push_back(total);
        total += action->getDuration();
    }
    ActionInterval::initWithDuration(total);
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions_.size());
    for (const FiniteTimeAction* action : actions_) {
        FiniteTimeAction* copy = action->clone();
        if (copy == nullptr) {
            return nullptr;
        }
        copies.push_back(copy);
    }
    return Sequence::create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (current_ < actions_.size() && currentStarted_) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    // Set past the last index so that an update loop still running beneath a callback sees that
    // the sequence is over.
    current_ = actions_.size();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const float time = t >= 1.0f ? duration_ : t * duration_;
    // Finish every action whose end the time has reached, then advance the one it is inside.
    while (current_ < actions_.size()) {
        Node* target = target_;
        if (target == nullptr) {
            return;  // stopped, possibly by a callback of the previous action
        }
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            action->startWithTarget(target);
            currentStarted_ = true;
        }
        const float start = startTimes_[current_];
        const float duration = action->getDuration();
        // At t = 1 each remaining action counts as ended without comparing times, so rounding in
        // the summed starts cannot leave the last one unfinished.
        const bool reachedEnd = (t >= 1.0f) || time >= start + duration;
        if (!reachedEnd) {
            // The share within this action: at time 2, one that starts at 1 and lasts 4 gets 0.25.
            action->update(duration > 0.0f ? (time - start) / duration : 1.0f);
            return;
        }
        // However far the frame overshot, the action gets exactly 1 before its stop, so it ends on
        // its final state.
        action->update(1.0f);
        if (target_ == nullptr || current_ >= actions_.size()) {
            return;  // the action's callback stopped this sequence
        }
        action->stop();
        ++current_;
        currentStarted_ = false;
    }
}

}  // namespace engine
