#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs actions one after the other. Its duration is the sum of theirs, and it is driven by its
// own elapsed time: a frame that ends one action carries the rest of its time into the next,
// so the sequence finishes after exactly its total time whatever the frame times. Instant
// actions fire in the frame that reaches them.
class Sequence : public ActionInterval {
public:
    // Null entries are refused (create returns null); so is an empty list.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    std::size_t getActionCount() const { return actions_.size(); }

protected:
    Sequence() = default;
    bool initWithActions(const FiniteTimeAction* const* actions, std::size_t count);

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<float> startTimes_;           // start of each action within the sequence
    std::size_t current_ = 0;                 // first action not finished yet
    bool currentStarted_ = false;
};

}  // namespace engine
