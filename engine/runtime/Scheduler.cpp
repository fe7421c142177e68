/*
 * Runs node updates and keyed callbacks once per frame over two flat lists of pointers to recycled
 * entries, with a by-target index beside them for lookups. While update() walks the lists,
 * updating_ is set: removals only mark entries and additions wait in the pending lists, so neither
 * list shifts under the loop. mergePending() then compacts the lists, recycles what was marked and
 * admits what waited; outside a frame, removals call it directly. The index holds live entries,
 * pending ones included, and drops an entry the moment it is retired, long before its storage is
 * reused.
 */
#include "engine/runtime/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Starting capacities, not limits: past them the vectors grow and newUpdate or newTimer adds
// another block. With these values the constructor makes two update blocks (128 / 64) and one
// timer block.
constexpr std::size_t RESERVED_UPDATES = 128;
constexpr std::size_t RESERVED_TIMERS = 32;
constexpr std::size_t ENTRY_BLOCK = 64;
}  // namespace

Scheduler::Scheduler() : byTarget_(RESERVED_UPDATES + RESERVED_TIMERS) {
    updates_.reserve(RESERVED_UPDATES);
    pendingUpdates_.reserve(RESERVED_UPDATES);
    timers_.reserve(RESERVED_TIMERS);
    pendingTimers_.reserve(RESERVED_TIMERS);
    updateBlocks_.reserve(RESERVED_UPDATES / ENTRY_BLOCK * 2);
    timerBlocks_.reserve(RESERVED_UPDATES / ENTRY_BLOCK * 2);
    freeUpdates_.reserve(RESERVED_UPDATES * 2);
    freeTimers_.reserve(RESERVED_UPDATES * 2);
    // Made up front, so that steady play never needs a new one.
    while (freeUpdates_.size() < RESERVED_UPDATES) {
        addUpdateBlock();
    }
    addTimerBlock();
}

Scheduler::~Scheduler() = default;

// Null for a null or unknown target, and also for one whose update was retired earlier in this
// frame.
Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    const TargetEntries* entries = byTarget_.find(target);
    return entries != nullptr ? entries->update : nullptr;
}

// Walks the target's own chain, not the whole timer list. A key occurs at most once in a chain,
// because schedule() replaces or retires the old entry before linking another.
Scheduler::TimerEntry* Scheduler::findTimer(const std::string& key, const void* target) const {
    const TargetEntries* entries = byTarget_.find(target);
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
    // Each block is its own heap array, so growth of updateBlocks_ moves the owning pointers but
    // not the entries that the lists and the index point at. Blocks stay until the scheduler is
    // destroyed.
    auto block = std::make_unique<UpdateEntry[]>(ENTRY_BLOCK);
    // Pushed from last to first, so that pop_back hands entries out in address order.
    for (std::size_t i = ENTRY_BLOCK; i-- > 0;) {
        freeUpdates_.push_back(&block[i]);
    }
    updateBlocks_.push_back(std::move(block));
}

void Scheduler::addTimerBlock() {
    auto block = std::make_unique<TimerEntry[]>(ENTRY_BLOCK);
    for (std::size_t i = ENTRY_BLOCK; i-- > 0;) {
        freeTimers_.push_back(&block[i]);
    }
    timerBlocks_.push_back(std::move(block));
}

Scheduler::UpdateEntry* Scheduler::newUpdate() {
    if (freeUpdates_.empty()) {
        addUpdateBlock();
    }
    UpdateEntry* entry = freeUpdates_.back();
    freeUpdates_.pop_back();
    return entry;
}

Scheduler::TimerEntry* Scheduler::newTimer() {
    if (freeTimers_.empty()) {
        addTimerBlock();
    }
    TimerEntry* entry = freeTimers_.back();
    freeTimers_.pop_back();
    return entry;
}

// The entry must already be out of the lists and the index: from here on newUpdate() may hand it
// to another target.
void Scheduler::freeUpdate(UpdateEntry* entry) {
    *entry = UpdateEntry{};
    freeUpdates_.push_back(entry);
}

// Interval, elapsed time and order keep stale values here; schedule() and appendTimer() set them
// before the entry runs again.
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
    freeTimers_.push_back(entry);
}

// Marks the entry and takes it out of the index, but leaves it in its list until mergePending().
// The target therefore counts as unscheduled at once and can be scheduled again in the same frame
// with a new entry.
void Scheduler::retireUpdate(UpdateEntry* entry) {
    entry->removed = true;
    dirty_ = true;
    TargetEntries* entries = byTarget_.find(entry->target);
    if (entries == nullptr) {
        return;
    }
    entries->update = nullptr;
    // The index record goes with its last entry, so a target found in the index has at least one
    // live entry.
    if (entries->timers == nullptr) {
        byTarget_.erase(entry->target);
    }
}

void Scheduler::retireTimer(TimerEntry* entry) {
    entry->removed = true;
    dirty_ = true;
    TargetEntries* entries = byTarget_.find(entry->target);
    if (entries == nullptr) {
        return;
    }
    // Walks the links rather than the entries, so removing the head needs no special case: link
    // then points at entries->timers itself.
    TimerEntry** link = &entries->timers;
    while (*link != nullptr && *link != entry) {
        link = &(*link)->nextOfTarget;
    }
    if (*link == entry) {
        *link = entry->nextOfTarget;
    }
    entry->nextOfTarget = nullptr;
    if (entries->update == nullptr && entries->timers == nullptr) {
        byTarget_.erase(entry->target);
    }
}

// Order numbers are given on entry to the main list, not at scheduling, so they rise along timers_
// and isTargetPaused() can compare them.
void Scheduler::appendTimer(TimerEntry* entry) {
    entry->inMain = true;
    entry->order = nextTimerOrder_++;
    timers_.push_back(entry);
}

void Scheduler::insertUpdate(UpdateEntry* entry) {
    // After every entry of the same priority: equal priorities run in scheduling order.
    const auto position = std::upper_bound(
        updates_.begin(), updates_.end(), entry->priority,
        [](int priority, const UpdateEntry* existing) { return priority < existing->priority; });
    entry->inMain = true;
    updates_.insert(position, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (target == nullptr) {
        return;
    }
    target->managed_ = true;
    // An existing entry keeps its old priority, whatever was passed. To change it, unschedule the
    // update first.
    if (UpdateEntry* existing = findUpdate(target)) {
        existing->paused = paused;
        return;
    }
    UpdateEntry* entry = newUpdate();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;
    if (TargetEntries* entries = byTarget_.find(target)) {
        entries->update = entry;
    } else {
        byTarget_.insert(target, TargetEntries{entry, nullptr});
    }
    // Inserting during the walk would shift later entries, and the index loop could run one of
    // them twice.
    if (updating_) {
        pendingUpdates_.push_back(entry);
    } else {
        insertUpdate(entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = findUpdate(target)) {
        retireUpdate(entry);
        // Inside a frame the merge has to wait: it would recycle entries and shrink the list the
        // loop is still walking.
        if (!updating_) {
            mergePending();
        }
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return findUpdate(target) != nullptr;
}

// There are three cases: no entry yet makes a new one, an entry that cannot be running is changed
// in place, and one in the main list during a frame is retired and replaced.
void Scheduler::schedule(const Callback& callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    if (!callback || target == nullptr) {
        return;
    }
    TimerEntry* existing = findTimer(key, target);
    if (existing != nullptr && updating_ && existing->inMain) {
        // The entry may be the one whose callback is running: assigning over it would destroy
        // that callback mid-call. Retire it and queue the replacement for the next frame.
        retireTimer(existing);
        existing = nullptr;
    }
    if (existing != nullptr) {
        // Elapsed time is kept, so time already counted goes towards the new interval. An entry
        // still in the pending list is also changed here, even during a frame, since its callback
        // cannot be running.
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
    if (TargetEntries* entries = byTarget_.find(target)) {
        // New timers go to the front of the chain, so chain order is newest first and says nothing
        // of running order.
        entry->nextOfTarget = entries->timers;
        entries->timers = entry;
    } else {
        byTarget_.insert(target, TargetEntries{nullptr, entry});
    }
    if (updating_) {
        pendingTimers_.push_back(entry);
    } else {
        appendTimer(entry);
    }
}

void Scheduler::schedule(const Callback& callback, Node* target, float interval, bool paused,
                         const std::string& key) {
    if (target != nullptr && callback) {
        target->managed_ = true;
    }
    // The cast selects the overload that does the work; without it this call would pick itself
    // again.
    schedule(callback, static_cast<const void*>(target), interval, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (TimerEntry* entry = findTimer(key, target)) {
        retireTimer(entry);
        if (!updating_) {
            mergePending();
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

// Takes the target's whole index record away in one go instead of retiring entries one by one.
// Entries waiting in the pending lists are reached too, because the index links them from the
// moment they are scheduled.
void Scheduler::unscheduleAllForTarget(const void* target) {
    TargetEntries* entries = byTarget_.find(target);
    if (entries == nullptr) {
        return;
    }
    if (entries->update != nullptr) {
        entries->update->removed = true;
    }
    for (TimerEntry* entry = entries->timers; entry != nullptr;) {
        // Read before the link is cleared, or the walk would end after the first timer.
        TimerEntry* next = entry->nextOfTarget;
        entry->removed = true;
        entry->nextOfTarget = nullptr;
        entry = next;
    }
    byTarget_.erase(target);
    dirty_ = true;
    if (!updating_) {
        mergePending();
    }
}

void Scheduler::unscheduleAll() {
    // The pending lists are marked as well; otherwise entries scheduled earlier in this frame
    // would survive and start at the merge.
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (UpdateEntry* entry : *list) {
            entry->removed = true;
        }
    }
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (TimerEntry* entry : *list) {
            entry->removed = true;
            entry->nextOfTarget = nullptr;
        }
    }
    byTarget_.clear();
    dirty_ = true;
    if (!updating_) {
        mergePending();
    }
}

void Scheduler::pauseTarget(const void* target) {
    // Removed entries never run again, so only the live ones need the flag.
    if (TargetEntries* entries = byTarget_.find(target)) {
        if (entries->update != nullptr) {
            entries->update->paused = true;
        }
        for (TimerEntry* entry = entries->timers; entry != nullptr; entry = entry->nextOfTarget) {
            entry->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    if (TargetEntries* entries = byTarget_.find(target)) {
        if (entries->update != nullptr) {
            entries->update->paused = false;
        }
        for (TimerEntry* entry = entries->timers; entry != nullptr; entry = entry->nextOfTarget) {
            entry->paused = false;
        }
    }
}

// False for a target with no entries, and for one whose entries are all still pending, even if
// they were scheduled paused.
bool Scheduler::isTargetPaused(const void* target) const {
    // What the target's first running entry says: its update, else its earliest keyed callback;
    // entries still waiting for the next frame do not count yet.
    const TargetEntries* entries = byTarget_.find(target);
    if (entries == nullptr) {
        return false;
    }
    if (entries->update != nullptr && entries->update->inMain) {
        return entries->update->paused;
    }
    const TimerEntry* first = nullptr;
    for (const TimerEntry* entry = entries->timers; entry != nullptr; entry = entry->nextOfTarget) {
        // The chain is newest first and may hold pending timers, so the earliest is found by its
        // order number, not by its place.
        if (entry->inMain && (first == nullptr || entry->order < first->order)) {
            first = entry;
        }
    }
    return first != nullptr && first->paused;
}

void Scheduler::update(float dt) {
    // The scale is read once, so a change made by a callback takes effect in the next frame.
    dt *= timeScale_;
    updating_ = true;
    // By index: an update may schedule (into the pending lists) or unschedule (a mark).
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry* entry = updates_[i];
        if (!entry->removed && !entry->paused) {
            entry->target->update(dt);
        }
    }
    // Timers run after all updates, so a timer that an update unschedules or pauses is already
    // skipped in this frame.
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        TimerEntry* entry = timers_[i];
        if (entry->removed || entry->paused) {
            continue;
        }
        // Paused timers do not reach this line and gather no time. With an interval of 0.5 and
        // frames of 0.2 the callback runs on the third frame and gets about 0.6; the excess is
        // dropped, not carried over. A single frame of 2.0 gives one call with 2.0, not four.
        entry->elapsed += dt;
        if (entry->elapsed >= entry->interval) {
            const float elapsed = entry->elapsed;
            entry->elapsed = 0.0f;
            // The callback may unschedule itself: the entry stays where it is until the merge.
            entry->callback(elapsed);
        }
    }
    updating_ = false;
    mergePending();
}

// Must not run while update() is walking the lists. Main lists are compacted first, then the
// pending entries come in.
void Scheduler::mergePending() {
    if (dirty_) {
        std::size_t kept = 0;
        for (UpdateEntry* entry : updates_) {
            if (entry->removed) {
                freeUpdate(entry);
            } else {
                // Compacts in place: kept never passes the read position, and the size changes
                // after the loop. A, B (removed), C becomes A, C, with the order intact, so
                // updates_ stays sorted.
                updates_[kept++] = entry;
            }
        }
        updates_.resize(kept);
        kept = 0;
        for (TimerEntry* entry : timers_) {
            if (entry->removed) {
                freeTimer(entry);
            } else {
                timers_[kept++] = entry;
            }
        }
        timers_.resize(kept);
        dirty_ = false;
    }
    for (UpdateEntry* entry : pendingUpdates_) {
        // An entry scheduled and removed within the same frame ends here without having run.
        if (entry->removed) {
            freeUpdate(entry);
        } else {
            insertUpdate(entry);
        }
    }
    pendingUpdates_.clear();
    for (TimerEntry* entry : pendingTimers_) {
        if (entry->removed) {
            freeTimer(entry);
        } else {
            appendTimer(entry);
        }
    }
    pendingTimers_.clear();
}

}  // namespace engine
