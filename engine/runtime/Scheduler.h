#pragma once

#include <functional>
#include <string>
#include <vector>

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
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Removes the update and every keyed callback of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Frame times are multiplied by this (1 = real time).
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        Node* target = nullptr;
        int priority = 0;
        bool paused = false;
        bool removed = false;
    };
    struct TimerEntry {
        Callback callback;
        const void* target = nullptr;
        std::string key;
        float interval = 0.0f;
        float elapsed = 0.0f;
        bool paused = false;
        bool removed = false;
    };

    UpdateEntry* findUpdate(const Node* target);
    const UpdateEntry* findUpdate(const Node* target) const;
    TimerEntry* findTimer(const std::string& key, const void* target);
    const TimerEntry* findTimer(const std::string& key, const void* target) const;
    void insertUpdate(const UpdateEntry& entry);
    void mergePending();

    std::vector<UpdateEntry> _updates;  // sorted by priority
    std::vector<UpdateEntry> _pendingUpdates;
    std::vector<TimerEntry> _timers;
    std::vector<TimerEntry> _pendingTimers;
    bool _updating = false;
    bool _dirty = false;
    float _timeScale = 1.0f;
};

}  // namespace engine
