/*
 * Checks reference counting through nodes that set a flag when they are destroyed. Creation leaves
 * one reference with a release queued in the autorelease pool; running a frame or clearing the
 * pool carries it out, so an object lives on just where a retain or a parent holds it.
 */
#include <gtest/gtest.h>

#include "alloc/AllocationCounter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::AutoreleasePool;
using engine::Director;
using engine::Node;

// A node that reports its destruction.
class WatchedNode : public Node {
public:
    static WatchedNode* create(bool* destroyed) {
        auto* node = new WatchedNode(destroyed);
        node->init();
        node->autorelease();
        return node;
    }
    // Writes through the caller's pointer, so the flag must outlive the node.
    ~WatchedNode() override { *destroyed_ = true; }

private:
    explicit WatchedNode(bool* destroyed) : destroyed_(destroyed) {}
    bool* destroyed_;
};

using RefTest = morvek_test::EngineFixture;

TEST_F(RefTest, CreatedObjectIsReleasedAtTheEndOfTheFrameUnlessRetained) {
    bool droppedDestroyed = false;
    bool keptDestroyed = false;
    bool childDestroyed = false;
    WatchedNode::create(&droppedDestroyed);
    WatchedNode* kept = WatchedNode::create(&keptDestroyed);
    // Count 2 with one release queued: the frame takes it to 1, and the release further down
    // destroys the node.
    kept->retain();
    scene()->addChild(WatchedNode::create(&childDestroyed));

    // Alive during the frame that made them.
    EXPECT_FALSE(droppedDestroyed);
    Director::getInstance()->mainLoop(1.0f / 60.0f);

    EXPECT_TRUE(droppedDestroyed);
    EXPECT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    EXPECT_FALSE(childDestroyed) << "a parent keeps its children";

    kept->release();
    EXPECT_TRUE(keptDestroyed);
    scene()->removeAllChildren();
    EXPECT_TRUE(childDestroyed);
}

TEST_F(RefTest, AutoreleasingTwiceQueuesTwoReleases) {
    bool destroyed = false;
    WatchedNode* node = WatchedNode::create(&destroyed);
    node->retain();
    // Queues a second release but leaves the count at 2; clearing the pool then takes it to 0.
    node->autorelease();
    EXPECT_EQ(node->getReferenceCount(), 2u);
    AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, DrainInSteadyStateAllocatesNothing) {
    // Warm up the pool's storage, then drain a full frame's worth again.
    std::vector<Node*> nodes;
    for (int i = 0; i < 200; ++i) {
        nodes.push_back(Node::create());
        // Without this the first clear would destroy the nodes. They go from 2 to 1 there, and the
        // measured clear destroys all 200.
        nodes.back()->retain();
    }
    AutoreleasePool::getInstance()->clear();
    for (Node* node : nodes) {
        node->autorelease();
    }
    const std::size_t allocations =
        morvek_test::countAllocations([] { AutoreleasePool::getInstance()->clear(); });
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(AutoreleasePool::getInstance()->getSize(), 0u);
}

}  // namespace
