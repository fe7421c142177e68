#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/PointerMap.h"

namespace engine {

class Node;

// The frame scheduler. Each frame it calls the scheduled node updates (lower priority first,
// equal priorities in scheduling order), then the keyed callbacks whose interval has passed.
// Scheduling and unscheduling from inside a callback are safe: new entries run from the next
// frame, removed ones are skipped at once. Steady play allocates nothing.
class Scheduler {
public:
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame. Scheduling an already scheduled target only changes
    // its paused state.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls `callback` with the time since its last call every `interval` seconds (0 = every
    // frame). Scheduling the same key and target again replaces the callback and interval; done
    // from inside a callback, the replacement starts counting from the next frame.
    void schedule(const Callback& callback, const void* target, float interval, bool paused,
                  const std::string& key);
    // The same for a node, which is marked as having entries here: a node that never had any
    // is paused, resumed and cleaned up without asking the scheduler. A node's callbacks are
    // scheduled through this overload (or Node::schedule), never as a plain pointer.
    void schedule(const Callback& callback, Node* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the update and every keyed callback of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Frame times are multiplied by this (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    void update(float dt);

private:
    // Entries live at fixed addresses (recycled, never moved), so the index by target can point
    // at them and a running callback is never moved from under itself.
    struct UpdateEntry {
        Node* target = nullptr;
        int priority = 0;
        bool paused = false;
        bool removed = false;
        bool inMain = false;  // in _updates (not waiting in _pendingUpdates)
    };
    struct TimerEntry {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        float interval = 0.0f;
        float elapsed = 0.0f;
        bool paused = false;
        bool removed = false;
        bool inMain = false;      // in _timers (not waiting in _pendingTimers)
        std::uint64_t order = 0;  // rises along _timers
        TimerEntry* nextOfTarget = nullptr;
    };
    // A target's live (not removed) entries.
    struct TargetEntries {
        UpdateEntry* update = nullptr;
        TimerEntry* timers = nullptr;  // chained through nextOfTarget
    };

    UpdateEntry* findUpdate(const void* target) const;
    TimerEntry* findTimer(const std::string& key, const void* target) const;
    void addUpdateBlock();
    void addTimerBlock();
    UpdateEntry* newUpdate();
    TimerEntry* newTimer();
    void freeUpdate(UpdateEntry* entry);
    void freeTimer(TimerEntry* entry);
    void retireUpdate(UpdateEntry* entry);
    void retireTimer(TimerEntry* entry);
    void appendTimer(TimerEntry* entry);
    void insertUpdate(UpdateEntry* entry);
    void mergePending();

    std::vector<UpdateEntry*> updates_;  // sorted by priority
    std::vector<UpdateEntry*> pendingUpdates_;
    std::vector<TimerEntry*> timers_;
    std::vector<TimerEntry*> pendingTimers_;
    PointerMap<TargetEntries> byTarget_;
    std::vector<std::unique_ptr<UpdateEntry[]>> updateBlocks_;
    std::vector<std::unique_ptr<TimerEntry[]>> timerBlocks_;
    std::vector<UpdateEntry*> freeUpdates_;
    std::vector<TimerEntry*> freeTimers_;
    std::uint64_t nextTimerOrder_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
    float timeScale_ = 1.0f;
};

}  // namespace engine
