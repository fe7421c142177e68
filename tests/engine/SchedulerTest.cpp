/*
 * Checks when the scheduler calls nodes back, by running frames with chosen times through the
 * Director. Nodes under test append to a log or a list owned by the test, and the order and number
 * of entries show who ran in which frame. The tests cover per-frame updates with priorities and
 * keyed callbacks with intervals, including changes made from inside a running callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::Node;

// A node whose update logs its name and runs an optional hook.
class UpdatingNode : public Node {
public:
    static UpdatingNode* create(std::string name, std::vector<std::string>* log) {
        auto* node = new UpdatingNode(std::move(name), log);
        node->init();
        node->autorelease();
        return node;
    }
    void update(float dt) override {
        log_->push_back(name_);
        // Both the log entry and the time are stored before the hook runs, because the hook may
        // destroy this node and its members could not be touched afterwards.
        lastDt = dt;
        if (hook) {
            // A copy: the hook may reset itself or destroy this node.
            const std::function<void()> run = hook;
            run();
        }
    }
    std::function<void()> hook;
    float lastDt = 0;

private:
    UpdatingNode(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    std::string name_;
    std::vector<std::string>* log_;
};

using SchedulerTest = morvek_test::EngineFixture;

TEST_F(SchedulerTest, UpdatesRunByPriorityThenSchedulingOrderWithTheFrameTime) {
    std::vector<std::string> log;
    auto* a = UpdatingNode::create("a", &log);
    auto* b = UpdatingNode::create("b", &log);
    auto* c = UpdatingNode::create("c", &log);
    for (Node* n : {static_cast<Node*>(a), static_cast<Node*>(b), static_cast<Node*>(c)}) {
        scene()->addChild(n);
    }
    a->scheduleUpdate();
    // A lower priority runs earlier, so b goes before a although it was scheduled after it. The
    // plain calls for a and c keep the order in which they were made.
    b->scheduleUpdateWithPriority(-1);
    c->scheduleUpdate();
    Director::getInstance()->mainLoop(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_FLOAT_EQ(a->lastDt, 0.02f);
}

TEST_F(SchedulerTest, ChangesMadeDuringAnUpdateAreSafe) {
    std::vector<std::string> log;
    auto* a = UpdatingNode::create("a", &log);
    auto* b = UpdatingNode::create("b", &log);
    auto* late = UpdatingNode::create("late", &log);
    scene()->addChild(a);
    scene()->addChild(b);
    scene()->addChild(late);
    a->scheduleUpdate();
    b->scheduleUpdate();
    // a unschedules b (skipped at once) and schedules late (from the next frame).
    a->hook = [&] {
        b->unscheduleUpdate();
        late->scheduleUpdate();
        // Clears the very function that is running, which works because update() calls a copy. It
        // also keeps the later frames from repeating the changes.
        a->hook = nullptr;
    };
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    Director::getInstance()->mainLoop(0.016f);
    // The second frame runs a, now without a hook, and then late, whose scheduling in the first
    // frame takes effect here. The removal of b lasts.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late"}));

    // A node that removes itself (and is destroyed) inside its update.
    log.clear();
    // Captures the pointer by value. The scene holds the last reference, so the removal destroys
    // the node while its update is still on the stack.
    late->hook = [late] { late->removeFromParent(); };
    Director::getInstance()->mainLoop(0.016f);
    Director::getInstance()->mainLoop(0.016f);
    // The first of the two frames logs a and late, the second just a, since the destroyed node is
    // no longer called.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "late", "a"}));
}

TEST_F(SchedulerTest, PausedAndNotRunningNodesAreNotUpdated) {
    std::vector<std::string> log;
    auto* node = UpdatingNode::create("n", &log);
    node->retain();  // outside any tree, nothing else keeps it past the frame
    node->scheduleUpdate();
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_TRUE(log.empty()) << "not in the running scene";
    scene()->addChild(node);
    // Gives back the test's own reference; from here the scene alone keeps the node alive.
    node->release();
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(log.size(), 1u);
    node->pause();
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(log.size(), 1u);
    node->resume();
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(log.size(), 2u);
    node->cleanup();
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(log.size(), 2u) << "cleanup unschedules";
}

TEST_F(SchedulerTest, KeyedCallbacksFireOnTheirIntervalWithTheTimeSinceTheLastCall) {
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<float> calls;
    node->schedule([&](float elapsed) { calls.push_back(elapsed); }, 0.5f, "tick");
    EXPECT_TRUE(node->isScheduled("tick"));
    // Five frames of 0.25 s make 1.25 s: the callback fires at 0.5 and 1.0, and the last 0.25 s is
    // not enough for a third call.
    for (int i = 0; i < 5; ++i) {
        Director::getInstance()->mainLoop(0.25f);
    }
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0], 0.5f);
    node->unschedule("tick");
    EXPECT_FALSE(node->isScheduled("tick"));
    // This frame is longer than the interval, so a callback that was still scheduled would
    // certainly fire.
    Director::getInstance()->mainLoop(1.0f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, ACallbackMayRescheduleItsOwnKey) {
    // Replacing the running callback must not destroy it (and what it captured) mid-call.
    Node* node = Node::create();
    scene()->addChild(node);
    std::vector<std::string> calls;
    const std::string firstName(40, 'a');  // long enough to live on the heap
    // Declared outside the first callback, which captures it by reference, so it has to live until
    // the frames below have run.
    std::function<void(float)> second = [&calls](float) { calls.push_back("second"); };
    node->schedule(
        [&calls, &second, node, firstName](float) {
            node->schedule(second, 0.5f, "tick");
            calls.push_back(firstName);  // the capture is read after the replacement
        },
        0.0f, "tick");
    // An interval of 0 makes the first callback fire in the next frame, whatever its length.
    Director::getInstance()->mainLoop(0.25f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], firstName);
    EXPECT_TRUE(node->isScheduled("tick"));
    Director::getInstance()->mainLoop(0.25f);
    EXPECT_EQ(calls.size(), 1u) << "the replacement waits for its own interval";
    // The replacement has waited 0.25 s after the previous frame and reaches its 0.5 s in this
    // one.
    Director::getInstance()->mainLoop(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{firstName, "second"}));
}

}  // namespace
