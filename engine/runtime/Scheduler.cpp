#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr std::size_t RESERVED_UPDATES = 128;
constexpr std::size_t RESERVED_TIMERS = 32;
constexpr std::size_t ENTRY_BLOCK = 64;
}  // namespace

Scheduler::Scheduler() : _byTarget(RESERVED_UPDATES + RESERVED_TIMERS) {
    _updates.reserve(RESERVED_UPDATES);
    _pendingUpdates.reserve(RESERVED_UPDATES);
    _timers.reserve(RESERVED_TIMERS);
    _pendingTimers.reserve(RESERVED_TIMERS);
    _updateBlocks.reserve(RESERVED_UPDATES / ENTRY_BLOCK * 2);
    _timerBlocks.reserve(RESERVED_UPDATES / ENTRY_BLOCK * 2);
    _freeUpdates.reserve(RESERVED_UPDATES * 2);
    _freeTimers.reserve(RESERVED_UPDATES * 2);
    // Made up front, so that steady play never needs a new one.
    while (_freeUpdates.size() < RESERVED_UPDATES) {
        addUpdateBlock();
    }
    addTimerBlock();
}

Scheduler::~Scheduler() = default;

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    const TargetEntries* entries = _byTarget.find(target);
    return entries != nullptr ? entries->update : nullptr;
}

Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) const {
    const TargetEntries* entries = _byTarget.find(target);
    for (TimerEntry* entry = entries != nullptr ? entries->timers : nullptr; entry != nullptr;
         entry = entry->nextOfTarget) {
        if (entry->key == key) {
            return entry;
        }
    }
    return nullptr;
}

// Entries come in blocks: one retired during a frame is reused only after it, so a frame that
// lets some go and schedules others needs more entries than are live at once.
void Scheduler::addUpdateBlock() {
    auto block = std::make_unique<UpdateEntry[]>(ENTRY_BLOCK);
    for (std::size_t i = ENTRY_BLOCK; i-- > 0;) {
        _freeUpdates.push_back(&block[i]);
    }
    _updateBlocks.push_back(std::move(block));
}

void Scheduler::addTimerBlock() {
    auto block = std::make_unique<TimerEntry[]>(ENTRY_BLOCK);
    for (std::size_t i = ENTRY_BLOCK; i-- > 0;) {
        _freeTimers.push_back(&block[i]);
    }
    _timerBlocks.push_back(std::move(block));
}

Scheduler::UpdateEntry* Scheduler::newUpdate() {
    if (_freeUpdates.empty()) {
        addUpdateBlock();
    }
    UpdateEntry* entry = _freeUpdates.back();
    _freeUpdates.pop_back();
    return entry;
}

Scheduler::TimerEntry* Scheduler::newTimer() {
    if (_freeTimers.empty()) {
        addTimerBlock();
    }
    TimerEntry* entry = _freeTimers.back();
    _freeTimers.pop_back();
    return entry;
}

void Scheduler::freeUpdate(UpdateEntry* entry) {
    *entry = UpdateEntry{};
    _freeUpdates.push_back(entry);
}

void Scheduler::freeTimer(TimerEntry* entry) {
    // What the callback captured goes now, as when the entry is erased; the key keeps its
    // storage for the next use.
    entry->callback = nullptr;
    entry->target = nullptr;
    entry->key.clear();
    entry->paused = false;
    entry->removed = false;
    entry->inMain = false;
    entry->nextOfTarget = nullptr;
    _freeTimers.push_back(entry);
}

void Scheduler::retireUpdate(UpdateEntry* entry) {
    entry->removed = true;
    _dirty = true;
    TargetEntries* entries = _byTarget.find(entry->target);
    if (entries == nullptr) {
        return;
    }
    entries->update = nullptr;
    if (entries->timers == nullptr) {
        _byTarget.erase(entry->target);
    }
}

void Scheduler::retireTimer(TimerEntry* entry) {
    entry->removed = true;
    _dirty = true;
    TargetEntries* entries = _byTarget.find(entry->target);
    if (entries == nullptr) {
        return;
    }
    TimerEntry** link = &entries->timers;
    while (*link != nullptr && *link != entry) {
        link = &(*link)->nextOfTarget;
    }
    if (*link == entry) {
        *link = entry->nextOfTarget;
    }
    entry->nextOfTarget = nullptr;
    if (entries->update == nullptr && entries->timers == nullptr) {
        _byTarget.erase(entry->target);
    }
}

void Scheduler::appendTimer(TimerEntry* entry) {
    entry->inMain = true;
    entry->order = _nextTimerOrder++;
    _timers.push_back(entry);
}

void Scheduler::insertUpdate(UpdateEntry* entry) {
    // After every entry of the same priority: equal priorities run in scheduling order.
    const auto position = std::upper_bound(
        _updates.begin(), _updates.end(), entry->priority,
        [](int priority, const UpdateEntry* existing) { return priority < existing->priority; });
    entry->inMain = true;
    _updates.insert(position, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->paused = paused;
        return;
    }
    UpdateEntry* entry = newUpdate();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    if (TargetEntries* entries = _byTarget.find(target)) {
        entries->update = entry;
    } else {
        _byTarget.insert(target, TargetEntries{entry, nullptr});
    }
    if (_updating) {
        _pendingUpdates.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        retireUpdate(entry);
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
    if (existing != nullptr && _updating && existing->inMain) {
        // The entry may be the one whose callback is running: assigning over it would destroy
        // that callback mid-call. Retire it and queue the replacement for the next frame.
        retireTimer(existing);
        existing = nullptr;
    }
    if (existing != nullptr) {
        existing->callback = callback;
        existing->interval = std::max(interval, 0.0f);
        existing->paused = paused;
        return;
    }
    TimerEntry* entry = newTimer();
    entry->callback = callback;
    entry->target = target;
    entry->key = key;
    entry->interval = std::max(interval, 0.0f);
    entry->elapsed = 0.0f;
    entry->paused = paused;
    if (TargetEntries* entries = _byTarget.find(target)) {
        entry->nextOfTarget = entries->timers;
        entries->timers = entry;
    } else {
        _byTarget.insert(target, TargetEntries{nullptr, entry});
    }
    if (_updating) {
        _pendingTimers.push_back(entry);
    } else {
        appendTimer(entry);
    }
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (TimerEntry* entry = findTimer(key, target)) {
        retireTimer(entry);
        if (!_updating) {
            mergePending();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetEntries* entries = _byTarget.find(target);
    if (entries == nullptr) {
        return;
    }
    if (entries->update != nullptr) {
        entries->update->removed = true;
    }
    for (TimerEntry* entry = entries->timers; entry != nullptr;) {
        TimerEntry* next = entry->nextOfTarget;
        entry->removed = true;
        entry->nextOfTarget = nullptr;
        entry = next;
    }
    _byTarget.erase(target);
    _dirty = true;
    if (!_updating) {
        mergePending();
    }
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&_updates, &_pendingUpdates}) {
        for (UpdateEntry* entry : *list) {
            entry->removed = true;
        }
    }
    for (auto* list : {&_timers, &_pendingTimers}) {
        for (TimerEntry* entry : *list) {
            entry->removed = true;
            entry->nextOfTarget = nullptr;
        }
    }
    _byTarget.clear();
    _dirty = true;
    if (!_updating) {
        mergePending();
    }
}

void Scheduler::pauseTarget(const void* target) {
    // Removed entries never run again, so only the live ones need the flag.
    if (TargetEntries* entries = _byTarget.find(target)) {
        if (entries->update != nullptr) {
            entries->update->paused = true;
        }
        for (TimerEntry* entry = entries->timers; entry != nullptr; entry = entry->nextOfTarget) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetEntries* entries = _byTarget.find(target)) {
        if (entries->update != nullptr) {
            entries->update->paused = false;
        }
        for (TimerEntry* entry = entries->timers; entry != nullptr; entry = entry->nextOfTarget) {
            entry->paused = false;
        }
    }
}

bool Scheduler::isTargetPaused(const void* target) const {
    // What the target's first running entry says: its update, else its earliest keyed callback;
    // entries still waiting for the next frame do not count yet.
    const TargetEntries* entries = _byTarget.find(target);
    if (entries == nullptr) {
        return false;
    }
    if (entries->update != nullptr && entries->update->inMain) {
        return entries->update->paused;
    }
    const TimerEntry* first = nullptr;
    for (const TimerEntry* entry = entries->timers; entry != nullptr; entry = entry->nextOfTarget) {
        if (entry->inMain && (first == nullptr || entry->order < first->order)) {
            first = entry;
        }
    }
    return first != nullptr && first->paused;
}

void Scheduler::update(float dt) {
    dt *= _timeScale;
    _updating = true;
    // By index: an update may schedule (into the pending lists) or unschedule (a mark).
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        UpdateEntry* entry = _updates[i];
        if (!entry->removed && !entry->paused) {
            entry->target->update(dt);
        }
    }
    for (std::size_t i = 0; i < _timers.size(); ++i) {
        TimerEntry* entry = _timers[i];
        if (entry->removed || entry->paused) {
            continue;
        }
        entry->elapsed += dt;
        if (entry->elapsed >= entry->interval) {
            const float elapsed = entry->elapsed;
            entry->elapsed = 0.0f;
            // The callback may unschedule itself: the entry stays where it is until the merge.
            entry->callback(elapsed);
        }
    }
    _updating = false;
    mergePending();
}

void Scheduler::mergePending() {
    if (_dirty) {
        std::size_t kept = 0;
        for (UpdateEntry* entry : _updates) {
            if (entry->removed) {
                freeUpdate(entry);
            } else {
                _updates[kept++] = entry;
            }
        }
        _updates.resize(kept);
        kept = 0;
        for (TimerEntry* entry : _timers) {
            if (entry->removed) {
                freeTimer(entry);
            } else {
                _timers[kept++] = entry;
            }
        }
        _timers.resize(kept);
        _dirty = false;
    }
    for (UpdateEntry* entry : _pendingUpdates) {
        if (entry->removed) {
            freeUpdate(entry);
        } else {
            insertUpdate(entry);
        }
    }
    _pendingUpdates.clear();
    for (TimerEntry* entry : _pendingTimers) {
        if (entry->removed) {
            freeTimer(entry);
        } else {
            appendTimer(entry);
        }
    }
    _pendingTimers.clear();
}

}  // namespace engine
