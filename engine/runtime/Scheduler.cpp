/*
 * Keeps two lists, one of node updates and one of keyed timers, and walks both once per frame.
 * During the walk neither list grows or shrinks: new entries go to the pending lists and unwanted
 * ones are only marked as removed. mergePending() then erases the marked entries and moves the
 * pending ones in, at the end of update() or at once when something is unscheduled outside a walk.
 * Entries hold bare target pointers, so a target has to be unscheduled before it is destroyed.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Starting capacities, not limits: the vectors grow beyond them when needed.
constexpr std::size_t RESERVED_UPDATES = 128;
constexpr std::size_t RESERVED_TIMERS = 32;
}  // namespace

Scheduler::Scheduler() {
    _updates.reserve(RESERVED_UPDATES);
    _pendingUpdates.reserve(RESERVED_UPDATES);
    _timers.reserve(RESERVED_TIMERS);
    _pendingTimers.reserve(RESERVED_TIMERS);
}

// Searches the pending list too, so a target scheduled earlier in the same frame already counts as
// scheduled. Entries marked as removed are skipped, which lets a target be unscheduled and
// scheduled again within one callback. The pointer is good only until its list is next changed.
Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) {
    for (UpdateEntry& entry : _updates) {
        if (entry.target == target && !entry.removed) {
            return &entry;
        }
    }
    for (UpdateEntry& entry : _pendingUpdates) {
        if (entry.target == target && !entry.removed) {
            return &entry;
        }
    }
    return nullptr;
}

const Scheduler::UpdateEntry* Scheduler::findUpdate(const Node* target) const {
    // The cast is sound because the search itself writes nothing.
    return const_cast<Scheduler*>(this)->findUpdate(target);
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) {
    for (TimerEntry& entry : _timers) {
        // The string comparison comes last, after the two cheap tests have ruled out most entries.
        if (entry.target == target && !entry.removed && entry.key == key) {
            return &entry;
        }
    }
    for (TimerEntry& entry : _pendingTimers) {
        if (entry.target == target && !entry.removed && entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

const Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key,
                                                  const void* target) const {
    return const_cast<Scheduler*>(this)->findTimer(key, target);
}

// Needs _updates to be sorted already. With priorities 0, 0, 5 in the list, a new 0 lands at index
// 2, behind its equals and before the 5.
void Scheduler::insertUpdate(const UpdateEntry& entry) {
    // After every entry of the same priority: equal priorities run in scheduling order.
    const auto position = std::upper_bound(
        _updates.begin(), _updates.end(), entry.priority,
        [](int priority, const UpdateEntry& existing) { return priority < existing.priority; });
    _updates.insert(position, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    // The priority argument is ignored here; to change it, unschedule the target first. Looking up
    // before adding keeps at most one live entry per target.
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->paused = paused;
        return;
    }
    UpdateEntry entry;
    entry.target = target;
    entry.priority = priority;
    entry.paused = paused;
    if (_updating) {
        _pendingUpdates.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        // Only marked, since update() may be walking the list; outside a walk the merge below
        // erases it at once.
        entry->removed = true;
        _dirty = true;
        if (!_updating) {
            mergePending();
        }
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::schedule(const Callback& callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    if (!callback || target == nullptr) {
        return;
    }
    TimerEntry* existing = findTimer(key, target);
    // Tells an entry in _timers from one still in _pendingTimers. A pending entry cannot be
    // running yet, so it may be overwritten in place even during a walk.
    const bool inWalk = existing != nullptr && _updating && !_timers.empty() &&
                        existing >= _timers.data() && existing < _timers.data() + _timers.size();
    if (inWalk) {
        // The entry may be the one whose callback is running: assigning over it would destroy
        // that callback mid-call. Retire it and queue the replacement for the next frame.
        existing->removed = true;
        _dirty = true;
        existing = nullptr;
    }
    if (existing != nullptr) {
        // The elapsed time is kept: a timer 0.4 s into a 1 s interval that is rescheduled with 0.5
        // s fires after another 0.1 s.
        existing->callback = callback;
        existing->interval = std::max(interval, 0.0f);
        existing->paused = paused;
        return;
    }
    TimerEntry entry;
    entry.callback = callback;
    entry.target = target;
    entry.key = key;
    entry.interval = std::max(interval, 0.0f);
    entry.paused = paused;
    if (_updating) {
        _pendingTimers.push_back(std::move(entry));
    } else {
        _timers.push_back(std::move(entry));
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (TimerEntry* entry = findTimer(key, target)) {
        entry->removed = true;
        _dirty = true;
        if (!_updating) {
            mergePending();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    bool any = false;
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target && !entry.removed) {
                entry.removed = true;
                any = true;
            }
        }
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (TimerEntry& entry : *list) {
            if (entry.target == target && !entry.removed) {
                entry.removed = true;
                any = true;
            }
        }
    }
    // Without a match there is nothing to erase, so the merge is skipped.
    if (any) {
        _dirty = true;
        if (!_updating) {
            mergePending();
        }
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            // Pending entries are marked as well, so what was queued earlier in this frame never
            // runs. Anything scheduled after this call, even in the same callback, is a new entry
            // and survives.
            entry.removed = true;
        }
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (TimerEntry& entry : *list) {
            entry.removed = true;
        }
    }
    _dirty = true;
    if (!_updating) {
        mergePending();
    }
}

// Called during a walk, this already holds for the target's entries not reached yet in the same
// frame. A paused timer gathers no time, so after resumeTarget() it carries on from where it
// stood.
void Scheduler::pauseTarget(const void* target) {
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target) {
                entry.paused = true;
            }
        }
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (TimerEntry& entry : *list) {
            if (entry.target == target) {
                entry.paused = true;
            }
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target) {
                entry.paused = false;
            }
        }
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (TimerEntry& entry : *list) {
            if (entry.target == target) {
                entry.paused = false;
            }
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The first live entry found answers for the whole target, the update before the timers,
    // although entries can be paused separately when scheduled. No entry found counts as not
    // paused.
    for (const UpdateEntry& entry : _updates) {
        if (entry.target == target && !entry.removed) {
            return entry.paused;
        }
    }
    for (const TimerEntry& entry : _timers) {
        if (entry.target == target && !entry.removed) {
            return entry.paused;
        }
    }
    return false;
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    // From here until it is cleared, scheduling goes to the pending lists and unscheduling leaves
    // a mark.
    _updating = true;
    // By index: an update may schedule (into the pending lists) or unschedule (a mark).
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry& entry = _updates[i];
        if (!entry.removed && !entry.paused) {
            Node* target = entry.target;
            target->update(dt);
        }
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        if (_timers[i].removed || _timers[i].paused) {
            continue;
        }
        // A timer fires at most once per frame and the overshoot is not carried over. With an
        // interval of 0.5 and a dt of 0.2 it reaches 0.2, 0.4, then 0.6, calls back with 0.6 and
        // starts again from 0.
        _timers[i].elapsed += dt;
        if (_timers[i].elapsed >= _timers[i].interval) {
            const float elapsed = _timers[i].elapsed;
            _timers[i].elapsed = 0.0f;
            // The callback may unschedule itself; call through a reference that stays valid
            // (no entry is erased while updating).
            _timers[i].callback(elapsed);
        }
    }
    _updating = false;
    mergePending();
}

void Scheduler::mergePending() {
    // Must not run during a walk, as erasing and inserting shift the entries. remove_if() keeps
    // the order of those that stay, so _updates remains sorted.
    if (_dirty) {
        _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                      [](const UpdateEntry& e) { return e.removed; }),
                       _updates.end());
        _timers.erase(std::remove_if(_timers.begin(), _timers.end(),
                                     [](const TimerEntry& e) { return e.removed; }),
                      _timers.end());
        _dirty = false;
    }
    // Taken in the order they were queued, so equal priorities keep their scheduling order. An
    // entry queued and unscheduled within one frame is dropped here.
    for (const UpdateEntry& entry : _pendingUpdates) {
        if (!entry.removed) {
            insertUpdate(entry);
        }
    }
    _pendingUpdates.clear();
    for (TimerEntry& entry : _pendingTimers) {
        if (!entry.removed) {
            _timers.push_back(std::move(entry));
        }
    }
    // clear() leaves the capacity in place, so later frames can queue again without allocating.
    _pendingTimers.clear();
}

}  // namespace engine
