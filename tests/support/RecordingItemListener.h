#pragma once

#include <string>
#include <vector>

#include "game/Item.h"
#include "game/ItemListener.h"

namespace morvek_test {

// Writes every progress notification as one line of text, in the order heard:
// "wave 5", "unlocked Battle Axe (Obtained)", "locked Battle Axe". Header-only: it needs the game
// library, which the shared support library does not link.
class RecordingItemListener : public Morvek::ItemListener {
public:
    explicit RecordingItemListener(std::string tag = "") : tag_(std::move(tag)) {}

    void highestWaveUnlockedChanged(int wave) override { record("wave " + std::to_string(wave)); }
    void itemUnlocked(const Morvek::Item* item, Morvek::UnlockTypes::UnlockType type) override {
        record("unlocked " + item->getName() + " (" + Morvek::UnlockTypes::toString(type) + ")");
    }
    void itemLocked(const Morvek::Item* item) override { record("locked " + item->getName()); }

    // The events heard so far, and forgets them.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(events_);
        return taken;
    }
    const std::vector<std::string>& events() const { return events_; }

    // Several listeners can share one log to show the order in which they were told.
    void shareLog(std::vector<std::string>* log) { sharedLog_ = log; }

private:
    void record(const std::string& event) {
        events_.push_back(event);
        if (sharedLog_ != nullptr) {
            sharedLog_->push_back(tag_ + ": " + event);
        }
    }

    std::string tag_;
    std::vector<std::string> events_;
    std::vector<std::string>* sharedLog_ = nullptr;
};

}  // namespace morvek_test
