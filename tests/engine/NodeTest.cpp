/*
 * Exercises the scene graph through small hand-built trees: draw order, coordinate conversion,
 * cascading colour and opacity, enter and exit, removal, and what happens to scheduled work.
 * Helper nodes record what the engine calls on them, in a log, through hooks or in a counter, and
 * the tests compare that record with the expected one. Nodes attached under scene() enter at once,
 * so tests that log must clear the log before the step they measure. Drawing goes either through a
 * direct visit of the tree or through the director's main loop, and scheduled work is advanced by
 * running frames. Reference counts matter in several tests, which empty the autorelease pool first
 * to make the counts exact.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/MoveBy.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::AffineTransform;
using engine::Color3B;
using engine::Color4B;
using engine::Director;
using engine::LayerColor;
using engine::Node;
using engine::NullRenderer;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// A node that writes its name into a log when drawn and on enter/exit.
class LoggingNode : public Node {
public:
    // The node comes back autoreleased, so the caller owns no reference: a parent or an explicit
    // retain must keep it beyond the next clearing of the pool. The log is borrowed and must
    // outlive the node.
    static LoggingNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = new LoggingNode(name, log);
        node->init();
        node->autorelease();
        return node;
    }
    // Nothing is rendered; the order of the log entries is the draw order that the tests compare.
    void draw(engine::Renderer&, const AffineTransform&) override { log_->push_back(tag_); }
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent's
        // entry precedes those of its children.
        log_->push_back("enter " + tag_);
        Node::onEnter();
    }
    void onExit() override {
        // The base call comes first here, so the children log their exit before this node does:
        // "exit C", then "exit P".
        Node::onExit();
        log_->push_back("exit " + tag_);
    }

private:
    LoggingNode(std::string name, std::vector<std::string>* log)
        : tag_(std::move(name)), log_(log) {}
    std::string tag_;
    std::vector<std::string>* log_;
};

class NodeTest : public morvek_test::EngineFixture {
protected:
    // Outlives TearDown, which makes the logging nodes exit.
    std::vector<std::string> log_;
};

// One visit of the tree, as a frame would draw it.
void visitOnce(Node* root) {
    // The visit bypasses the director, so no scheduler or action time passes, and the identity
    // transform makes world positions equal to positions in the root's parent space.
    NullRenderer renderer;
    renderer.beginFrame(engine::Color4F::BLACK);
    root->visit(renderer, AffineTransform::IDENTITY, 0);
    renderer.endFrame();
}

TEST_F(NodeTest, ChildrenDrawByZWithTiesInInsertionOrderAndNegativeZBeforeTheParent) {
    LoggingNode* parent = LoggingNode::create("P", &log_);
    parent->addChild(LoggingNode::create("a1", &log_), 1);
    parent->addChild(LoggingNode::create("b-1", &log_), -1);
    parent->addChild(LoggingNode::create("c0", &log_), 0);
    parent->addChild(LoggingNode::create("d1", &log_), 1);
    parent->addChild(LoggingNode::create("e0", &log_), 0);
    parent->addChild(LoggingNode::create("f-1", &log_), -1);
    scene()->addChild(parent);
    // Joining the running scene has already logged the enter events; drop them so that only draws
    // remain.
    log_.clear();

    visitOnce(scene());
    // The stable order gives z -1 (b-1, f-1), then the parent itself, then z 0 (c0, e0) and z 1
    // (a1, d1).
    EXPECT_EQ(log_, (std::vector<std::string>{"b-1", "f-1", "P", "c0", "e0", "a1", "d1"}));

    // Setting a z (even the same one) moves the child behind its new equals.
    parent->getChildren()[0]->setLocalZOrder(-1);  // b-1 goes behind f-1
    // The list holds only children, not P, so index 3 is e0 in b-1, f-1, c0, e0, a1, d1. The call
    // before can only swap the first two slots and leaves this index valid.
    parent->getChildren()[3]->setLocalZOrder(1);   // e0 joins the 1s, last
    log_.clear();
    visitOnce(scene());
    EXPECT_EQ(log_, (std::vector<std::string>{"f-1", "b-1", "P", "c0", "a1", "d1", "e0"}));
}

TEST_F(NodeTest, InvisibleNodesDrawNothingIncludingTheirChildren) {
    LoggingNode* parent = LoggingNode::create("P", &log_);
    parent->addChild(LoggingNode::create("child", &log_));
    scene()->addChild(parent);
    scene()->addChild(LoggingNode::create("sibling", &log_));
    // Only the parent is hidden; the child's own flag is untouched, so its absence from the log
    // comes from the skipped subtree.
    parent->setVisible(false);
    log_.clear();
    visitOnce(scene());
    EXPECT_EQ(log_, (std::vector<std::string>{"sibling"}));
}

// One row serves both directions: local must map to expectedWorld, and expectedWorld must map back
// to local. The anchor is a fraction of the content size, the rotation is in degrees.
struct ConversionCase {
    const char* name;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY;
    float rotation;
    Vec2 local;
    Vec2 expectedWorld;
};

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpaceWithAnchorScaleAndRotation) {
    // Node: content 100×50 at (200, 100) in a parent at (10, 20).
    const ConversionCase cases[] = {
        {"plain", Vec2(0, 0), false, 1, 1, 0, Vec2(0, 0), Vec2(210, 120)},
        {"centre anchor", Vec2(0.5f, 0.5f), false, 1, 1, 0, Vec2(0, 0), Vec2(160, 95)},
        {"anchor ignored for position", Vec2(0.5f, 0.5f), true, 1, 1, 0, Vec2(0, 0),
         Vec2(210, 120)},
        {"scale about the anchor", Vec2(0.5f, 0.5f), false, 2, 3, 0, Vec2(100, 50), Vec2(310, 195)},
        // 90° clockwise: +x points down the screen.
        {"rotation is clockwise", Vec2(0, 0), false, 1, 1, 90, Vec2(10, 0), Vec2(210, 110)},
        {"rotation about the anchor, scaled", Vec2(0.5f, 0.5f), false, 2, 2, 90, Vec2(0, 0),
         Vec2(160, 220)},
        {"ignored anchor still pivots", Vec2(0.5f, 0.5f), true, 1, 1, 180, Vec2(0, 0),
         Vec2(310, 170)},
    };
    // Each expected point is the offset from the anchor, scaled, rotated, then shifted by the
    // node's and the parent's positions. For "scale about the anchor" the anchor lies at (50, 25),
    // so local (100, 50) is offset by (50, 25), scaled to (100, 75), moved to (300, 175) and ends
    // at (310, 195). For the scaled rotation, (-50, -25) becomes (-100, -50), turns clockwise to
    // (-50, 100) and ends at (160, 220).
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(10, 20);
        Node* node = Node::create();
        node->setContentSize(Size(100, 50));
        node->setAnchorPoint(c.anchor);
        // When ignored, the anchor no longer decides which point sits at the position, but stays
        // the pivot. In the 180° case the pivot is at (250, 125) in the parent; the corner's
        // offset (-50, -25) flips to (50, 25), giving (300, 150), or (310, 170) in the world.
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setPosition(200, 100);
        parent->addChild(node);
        scene()->addChild(parent);

        const Vec2 world = node->convertToWorldSpace(c.local);
        // Compared with a tolerance because rotation and inversion leave small float errors.
        EXPECT_NEAR(world.x, c.expectedWorld.x, 1e-3f);
        EXPECT_NEAR(world.y, c.expectedWorld.y, 1e-3f);
        const Vec2 back = node->convertToNodeSpace(c.expectedWorld);
        EXPECT_NEAR(back.x, c.local.x, 1e-3f);
        EXPECT_NEAR(back.y, c.local.y, 1e-3f);
        // The AR variants measure from the anchor.
        const Vec2 fromAnchor = node->convertToNodeSpaceAR(c.expectedWorld);
        // The anchor in node units is the content size times the fraction: for local (100, 50)
        // with a centre anchor the result is (50, 25). This holds with an ignored anchor too.
        EXPECT_NEAR(fromAnchor.x, c.local.x - 100 * c.anchor.x, 1e-3f);
        EXPECT_NEAR(fromAnchor.y, c.local.y - 50 * c.anchor.y, 1e-3f);
        // Takes this case's tree out so that the scene does not collect one per row.
        scene()->removeChild(parent, true);
    }
}

TEST_F(NodeTest, BoundingBoxIsTheTransformedContentInTheParent) {
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(200, 100);
    // The centre sits at (200, 100), so the corner is at 200 - 50 = 150 and 100 - 25 = 75.
    EXPECT_EQ(node->getBoundingBox(), Rect(150, 75, 100, 50));
    node->setRotation(90);
    const Rect box = node->getBoundingBox();
    // A quarter turn swaps the half extents to 25 and 50 around the same centre: x runs from 175
    // to 225 and y from 50 to 150.
    EXPECT_NEAR(box.getMinX(), 175, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 50, 1e-3f);
    EXPECT_NEAR(box.size.width, 50, 1e-3f);
    EXPECT_NEAR(box.size.height, 100, 1e-3f);
}

TEST_F(NodeTest, VisitedWorldTransformFollowsAncestorsEvenWhileHidden) {
    Node* parent = Node::create();
    Node* child = Node::create();
    child->setPosition(5, 5);
    parent->addChild(child);
    scene()->addChild(parent);
    visitOnce(scene());
    // This transform is the one stored by the last visit, not computed on request, so a visit must
    // come before each reading.
    EXPECT_EQ(child->getVisitedWorldTransform().apply(Vec2::ZERO), Vec2(5, 5));

    // The parent moves while the child is hidden; showing it again must not draw it stale.
    child->setVisible(false);
    parent->setPosition(100, 0);
    // The parent's move is first seen in a visit that does not draw the child. In the next visit
    // the parent no longer changes, so a child that only listened for changes during its own
    // visits would stay at (5, 5).
    visitOnce(scene());
    child->setVisible(true);
    visitOnce(scene());
    EXPECT_EQ(child->getVisitedWorldTransform().apply(Vec2::ZERO), Vec2(105, 5));

    // Moving to another parent rebuilds it too.
    Node* other = Node::create();
    other->setPosition(0, 50);
    scene()->addChild(other);
    // Removal gives up the old parent's reference, so the test holds its own until the new parent
    // has taken one.
    child->retain();
    child->removeFromParentAndCleanup(false);
    other->addChild(child);
    child->release();
    visitOnce(scene());
    // The child keeps its own (5, 5) and now adds the new parent's (0, 50); nothing of the old
    // parent's 100 may remain.
    EXPECT_EQ(child->getVisitedWorldTransform().apply(Vec2::ZERO), Vec2(5, 55));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    parent->setColor(Color3B(255, 0, 128));
    // Cascading is off by default, so the parent's values leave the child's displayed ones alone.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    // Switching the cascade on must update existing children at once; no visit happens in this
    // test. The opacity becomes 128 * 128 / 255, about 64.25, shown as 64, and a white child takes
    // the parent's colour unchanged.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 128));
    EXPECT_EQ(child->getOpacity(), 128) << "the own value is kept";

    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0) << "a new child takes the cascade at once";

    // The parent's opacity is still 0 here, so 128 shows that the child falls back to its own
    // value instead of keeping the last product.
    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    LoggingNode* parent = LoggingNode::create("P", &log_);
    parent->addChild(LoggingNode::create("C", &log_));
    EXPECT_TRUE(log_.empty()) << "not in a running scene yet";
    scene()->addChild(parent);
    EXPECT_EQ(log_, (std::vector<std::string>{"enter P", "enter C"}));
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log_.clear();
    // Without this the pool would still count a reference from create() and the final count would
    // not be 1. With it the count goes from 1 (scene) to 2 by the retain, and back to 1 when the
    // scene lets go.
    engine::AutoreleasePool::getInstance()->clear();  // the scene holds the only reference
    parent->retain();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(log_, (std::vector<std::string>{"exit C", "exit P"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
    EXPECT_EQ(parent->getReferenceCount(), 1u) << "the parent's reference was given up";
    parent->release();
}

// A node that runs a hook from its enter or exit handler (after the engine's own).
class HookNode : public Node {
public:
    static HookNode* create() {
        auto* node = new HookNode();
        node->init();
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        // Calling an empty std::function throws, so a node without a hook must skip the call.
        if (onEnterHook) {
            onEnterHook();
        }
    }
    void onExit() override {
        // The base call clears the running state first, so the hook acts on a node that has
        // already left, possibly while its parent is still going through the siblings.
        Node::onExit();
        if (onExitHook) {
            onExitHook();
        }
    }
    std::function<void()> onEnterHook;
    std::function<void()> onExitHook;
};

TEST_F(NodeTest, HandlersThatRemoveEarlierSiblingsDoNotMakeLaterOnesMissEnterOrExit) {
    // As a pool does with its entities: a child whose exit (or enter) handler removes siblings
    // that come before it. The siblings after it must still leave (or enter) the scene.
    Node* parent = Node::create();
    HookNode* remover = HookNode::create();
    Node* after = Node::create();
    parent->addChild(Node::create());
    parent->addChild(remover);
    parent->addChild(after);
    // Takes whatever is first at the time of the call. With [first, remover, after], removing
    // index 0 while the remover is handled shifts "after" from slot 2 to slot 1, where a plain
    // index loop would step over it.
    auto removeFirst = [parent] { parent->removeChild(parent->getChildren()[0], true); };
    remover->onEnterHook = removeFirst;
    scene()->addChild(parent);
    EXPECT_TRUE(remover->isRunning());
    EXPECT_TRUE(after->isRunning()) << "a later sibling missed its enter";

    remover->onEnterHook = nullptr;
    remover->onExitHook = removeFirst;
    // After the first removal the remover itself is at index 0, so the exit hook needs a new node
    // ahead of it to remove.
    parent->addChild(Node::create(), -1);  // in front of the remover again
    // Keeps the parent alive after the scene drops it, so that its state can still be read.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(remover->isRunning());
    EXPECT_FALSE(after->isRunning()) << "a later sibling missed its exit";
    parent->release();
}

TEST_F(NodeTest, ChildThatRemovesItselfWhileLeavingIsNotTouchedAfterItIsGone) {
    // The parent holds the only reference; the child's exit handler takes it away.
    bool destroyed = false;
    // The destructor reports through a pointer to a local of the test, because the node's own
    // members cannot be read once it is gone. The pointer must be set before the node can be
    // destroyed.
    struct SelfRemover : HookNode {
        bool* destroyed = nullptr;
        ~SelfRemover() override { *destroyed = true; }
    };
    // Built with new and not autoreleased: a reference in the pool would keep the child alive and
    // hide an access after its destruction.
    auto* child = new SelfRemover();
    child->init();
    child->destroyed = &destroyed;
    // Captures the raw pointer without a retain; a counted reference would keep the child from
    // dying inside the removal.
    child->onExitHook = [child] { child->removeFromParentAndCleanup(true); };
    scene()->addChild(child);
    child->release();  // now owned by the scene alone
    ASSERT_EQ(child->getReferenceCount(), 1u);

    // The removal calls the exit handler, which removes the same child again before the outer call
    // has finished. The outer call must then find it gone and neither release it nor drop a slot a
    // second time.
    scene()->removeChild(child, true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

// Letting many children go at once, as a pool's collection pass does: each leaves the scene and
// is released as removeChild would, the others keep their order (also among equal z, where the
// slots are found by order of arrival), and nodes that are not children are passed over.
TEST_F(NodeTest, RemovingManyChildrenAtOnceKeepsTheOthersInOrder) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    std::vector<LoggingNode*> children;
    for (int i = 0; i < 12; ++i) {
        LoggingNode* child = LoggingNode::create(std::to_string(i), &log_);
        // Gives the groups z 0: 0, 3, 6, 9; z 1: 1, 4, 7, 10; z 2: 2, 5, 8, 11.
        parent->addChild(child, i % 3);  // z 0, 1, 2, 0, 1, 2, ...
        children.push_back(child);
    }
    // Child 3 now stands last in 2, 5, 8, 11, 3, so its place among equals no longer follows the
    // order in which it was created.
    parent->reorderChild(children[3], 2);  // moved: behind the other z 2 children
    Node* stranger = Node::create();
    scene()->addChild(stranger);
    // With the pool emptied below, each child has exactly two references, the test's and the
    // parent's, so a removal must leave one.
    for (LoggingNode* child : children) {
        child->retain();
    }
    engine::AutoreleasePool::getInstance()->clear();
    log_.clear();
    // Mixes in a null, a node with another parent and a repeat of child 7; a second exit or
    // release for the repeat would show in the log or in the count.
    std::vector<Node*> leaving = {children[7], children[0], nullptr,     stranger,
                                  children[3], children[7], children[11]};
    parent->removeChildren(leaving.data(), leaving.size(), true);

    // The exits follow the order of the list passed in, not the draw order, and 7 appears once.
    EXPECT_EQ(log_, (std::vector<std::string>{"exit 7", "exit 0", "exit 3", "exit 11"}));
    std::vector<Node*> expected;
    // Rebuilds the survivors group by group: 6, 9, then 1, 4, 10, then 2, 5, 8. Child 3 has
    // changed its group, but it is among the removed, so i % 3 still gives the right z for the
    // rest.
    for (int z = 0; z < 3; ++z) {
        for (int i = 0; i < 12; ++i) {
            if (i % 3 == z && i != 0 && i != 3 && i != 7 && i != 11) {
                expected.push_back(children[static_cast<std::size_t>(i)]);
            }
        }
    }
    EXPECT_EQ(parent->getChildren(), expected);
    for (int i : {0, 3, 7, 11}) {
        LoggingNode* gone = children[static_cast<std::size_t>(i)];
        EXPECT_EQ(gone->getParent(), nullptr) << i;
        EXPECT_FALSE(gone->isRunning()) << i;
        EXPECT_EQ(gone->getReferenceCount(), 1u) << i << ": only the test's reference is left";
    }
    EXPECT_EQ(stranger->getParent(), scene());
    EXPECT_TRUE(stranger->isRunning());
    for (LoggingNode* child : children) {
        child->release();
    }
}

TEST_F(NodeTest, AddChildRefusesNullSelfAndNodesThatHaveAParent) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 0u);
    a->addChild(b, 0, 7);
    // Refused because b already belongs to a; a node must leave its parent before it can join
    // another.
    scene()->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(a->getChildByTag(7), b);
    a->removeChildByTag(7);
    EXPECT_EQ(a->getChildByTag(7), nullptr);
}

TEST_F(NodeTest, LayerColorIsWindowSizedTransparentByDefaultAndDrawsOneQuadWhenOpaque) {
    LayerColor* layer = LayerColor::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 320));
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // The anchor is centred although it is ignored for the position, so it only serves as the
    // pivot.
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    scene()->addChild(layer);

    NullRenderer renderer;
    renderer.setRecording(true);
    // The director is given the address of a local, so it must be reset before this test returns.
    Director::getInstance()->setRenderer(&renderer);
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(renderer.getDrawCallCount(), 0) << "a transparent layer draws nothing";

    layer->setColor(Color3B(10, 20, 30));
    layer->setOpacity(200);
    layer->changeWidthAndHeight(100, 40);
    layer->setPosition(50, 60);
    Director::getInstance()->mainLoop(0.016f);
    ASSERT_EQ(renderer.getDrawCallCount(), 1);
    const auto& vertices = renderer.getRecordedVertices();
    ASSERT_EQ(vertices.size(), 4u);
    EXPECT_EQ(renderer.getRecordedDrawCalls()[0].texture, nullptr);
    // Start values beyond the coordinates used here, so the first vertex replaces them. Taking the
    // bounds keeps the check independent of the order of the corners.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& v : vertices) {
        // The colour channels arrive as set, not multiplied by the opacity, which travels in the
        // alpha channel.
        EXPECT_EQ(v.color, Color4B(10, 20, 30, 200));
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // The position is the lower left corner because the anchor is ignored; a centred anchor would
    // have put the corner at (0, 40).
    EXPECT_EQ(Rect(minX, minY, maxX - minX, maxY - minY), Rect(50, 60, 100, 40));
    Director::getInstance()->setRenderer(nullptr);
}

// A node that counts its scheduled updates.
class CountingNode : public Node {
public:
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Runs only while the scheduler has an entry for the node; the class does not schedule itself.
    void update(float /*dt*/) override { ++updates; }
    int updates = 0;
};

// Pausing, resuming and cleaning up skip the scheduler and the action manager for a node that
// never had anything there. Whichever way a node is given an action, an update or a callback,
// and whenever (before it ever entered, or deep in a subtree already running), it must still
// stop with its subtree's exit, go on when it enters again and end with the clean-up.
TEST_F(NodeTest, WhatANodeIsGivenPausesResumesAndEndsWithItsSubtree) {
    enum class When { BeforeEntering, WhileRunning };
    // give installs one kind of work on the node; its int* is the counter for the entries that use
    // a callback, the others ignore it.
    struct Case {
        const char* how;
        std::function<void(CountingNode*, int*)> give;
    };
    const Case cases[] = {
        {"Node::runAction",
         [](CountingNode* n, int*) { n->runAction(engine::MoveBy::create(10.0f, Vec2(100, 0))); }},
        {"ActionManager::addAction",
         [](CountingNode* n, int*) {
             // Handed straight to the manager, the action's paused state is the caller's to
             // supply: paused for a node that is not running yet, so that it starts with the
             // node's enter.
             Director::getInstance()->getActionManager()->addAction(
                 engine::MoveBy::create(10.0f, Vec2(100, 0)), n, !n->isRunning());
         }},
        {"Node::scheduleUpdate", [](CountingNode* n, int*) { n->scheduleUpdate(); }},
        {"Scheduler::scheduleUpdate",
         [](CountingNode* n, int*) {
             Director::getInstance()->getScheduler()->scheduleUpdate(n, 0, !n->isRunning());
         }},
        {"Node::schedule",
         [](CountingNode* n, int* calls) {
             // An interval of 0 calls back on each frame; "tick" is the key under which the entry
             // is known.
             n->schedule([calls](float) { ++*calls; }, 0.0f, "tick");
         }},
        {"Scheduler::schedule",
         [](CountingNode* n, int* calls) {
             Director::getInstance()->getScheduler()->schedule([calls](float) { ++*calls; }, n,
                                                               0.0f, !n->isRunning(), "tick");
         }},
    };
    for (const Case& c : cases) {
        for (When when : {When::BeforeEntering, When::WhileRunning}) {
            SCOPED_TRACE(std::string(c.how) +
                         (when == When::BeforeEntering ? ", before entering" : ", while running"));
            // The target sits two levels down, as a sprite of a pooled entity does.
            Node* root = Node::create();
            Node* middle = Node::create();
            CountingNode* target = CountingNode::create();
            root->addChild(middle);
            middle->addChild(target);
            // Carries the whole tree through its removals: root holds middle, and middle holds
            // target.
            root->retain();
            // The callbacks keep a pointer to this counter, so it must stay in scope until the
            // clean-up has ended them.
            int calls = 0;
            if (when == When::BeforeEntering) {
                c.give(target, &calls);
            }
            scene()->addChild(root);
            if (when == When::WhileRunning) {
                c.give(target, &calls);
            }
            // The effect so far: moved by an action, updated, or called back.
            auto effect = [&] {
                // Puts the three kinds of work on one scale. The action moves 100 units in 10 s,
                // so a full 0.1 s step is 1 unit and adds 100; an update or a callback adds 1. The
                // 0.5 rounds the position part.
                return static_cast<int>(target->getPositionX() * 100.0f + 0.5f) + target->updates +
                       calls;
            };
            runFrames(2, 0.1f);
            const int running = effect();
            EXPECT_GT(running, 0) << "nothing ran in the scene";

            // Without clean-up the entries are only paused, two levels below the node that is
            // removed, and must survive for the return.
            root->removeFromParentAndCleanup(false);
            runFrames(2, 0.1f);
            EXPECT_EQ(effect(), running) << "it went on after its subtree left the scene";

            scene()->addChild(root);
            runFrames(1, 0.1f);
            const int resumed = effect();
            EXPECT_GT(resumed, running) << "it did not go on after the subtree came back";

            // With clean-up the entries are dropped for good, so entering the scene again must not
            // revive them.
            root->removeFromParentAndCleanup(true);
            scene()->addChild(root);
            runFrames(2, 0.1f);
            EXPECT_EQ(effect(), resumed) << "the clean-up did not end it";
            root->removeFromParentAndCleanup(true);
            root->release();
        }
    }
}

TEST_F(NodeTest, ANodeDestroyedWithEntriesLeftTakesThemAlong) {
    int calls = 0;
    Node* node = Node::create();
    scene()->addChild(node);
    node->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
    node->runAction(engine::MoveBy::create(10.0f, Vec2(100, 0)));
    runFrames(1, 0.1f);
    ASSERT_EQ(calls, 1);
    engine::Scheduler* scheduler = Director::getInstance()->getScheduler();
    engine::ActionManager* actions = Director::getInstance()->getActionManager();
    scene()->removeChild(node, false);  // no clean-up: the node goes with both entries left
    runFrames(1, 0.1f);
    EXPECT_EQ(calls, 1);
    // The node may already be destroyed, so its pointer serves purely as a lookup key here and
    // must not be followed.
    EXPECT_FALSE(scheduler->isScheduled("tick", node));
    EXPECT_EQ(actions->getNumberOfRunningActions(), 0u);
}

// The displayed opacity and colour and the running flags are kept up to date incrementally
// (a subtree whose displayed value stays is not walked, a leaf's child list is not read). A
// run of random changes to a tree, each checked against the values computed from scratch.
TEST_F(NodeTest, DisplayedColourOpacityAndRunningFollowEveryChangeOfTheTree) {
    // A fixed seed repeats the same sequence in every run, so a failing step number can be
    // reproduced.
    std::mt19937 random(20270102);
    // Yields 0 to count - 1; count must not be 0.
    auto pick = [&random](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    std::vector<Node*> nodes;
    for (int i = 0; i < 24; ++i) {
        Node* node = Node::create();
        // The test's own reference keeps a node usable while it has no parent.
        node->retain();
        nodes.push_back(node);
    }
    // nodes[0] stays attached to the scene throughout, since the steps below never move it; the
    // other nodes run exactly when they hang below it.
    scene()->addChild(nodes[0]);
    // Counts a node as its own ancestor, which also rules out adding a node to itself further
    // down.
    auto isAncestor = [](const Node* maybe, const Node* of) {
        for (const Node* n = of; n != nullptr; n = n->getParent()) {
            if (n == maybe) {
                return true;
            }
        }
        return false;
    };
    // Each node is compared with its parent's displayed values. As the parents in the set are
    // checked in the same pass, the whole chain is verified without a recursive computation.
    auto check = [&](int step) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const Node* node = nodes[i];
            const Node* parent = node->getParent();
            const bool opacityFromParent = parent != nullptr && parent->isCascadeOpacityEnabled();
            const bool colourFromParent = parent != nullptr && parent->isCascadeColorEnabled();
            // 255 is the neutral factor: (a * 255 + 127) / 255 gives a again.
            const unsigned over = opacityFromParent ? parent->getDisplayedOpacity() : 255u;
            const Color3B tint = colourFromParent ? parent->getDisplayedColor() : Color3B::WHITE;
            auto times = [](unsigned a, unsigned b) {
                // Integer product rounded to nearest: 200 * 200 = 40000, plus 127 is 40127, and
                // dividing by 255 gives 157, where plain truncation would give 156.
                return static_cast<uint8_t>((a * b + 127u) / 255u);
            };
            ASSERT_EQ(node->getDisplayedOpacity(), times(node->getOpacity(), over))
                << "step " << step << ", node " << i;
            const Color3B own = node->getColor();
            ASSERT_EQ(node->getDisplayedColor(),
                      Color3B(times(own.r, tint.r), times(own.g, tint.g), times(own.b, tint.b)))
                << "step " << step << ", node " << i;
            ASSERT_EQ(node->isRunning(), isAncestor(scene(), node))
                << "step " << step << ", node " << i;
        }
    };
    // The low levels make different inputs give the same product, such as 1 * 64 and 0 * 64, both
    // 0. That reaches the case where a displayed value stays although its source changed.
    const uint8_t levels[] = {0, 1, 64, 128, 200, 255};
    for (int step = 0; step < 3000; ++step) {
        Node* node = nodes[pick(nodes.size())];
        // Adding has two of the eight outcomes, to balance the two that remove nodes.
        switch (pick(8)) {
            case 0:
                node->setOpacity(levels[pick(6)]);
                break;
            case 1:
                node->setColor(Color3B(levels[pick(6)], levels[pick(6)], levels[pick(6)]));
                break;
            case 2:
                node->setCascadeOpacityEnabled(!node->isCascadeOpacityEnabled());
                break;
            case 3:
                node->setCascadeColorEnabled(!node->isCascadeColorEnabled());
                break;
            case 4:
            case 5: {
                Node* child = nodes[pick(nodes.size())];
                // Only a detached node may be added, and not one above the target: that would
                // close a cycle, and the walks up the parents would never end.
                if (child != nodes[0] && child->getParent() == nullptr &&
                    !isAncestor(child, node)) {
                    node->addChild(child, static_cast<int>(pick(3)) - 1);
                }
                break;
            }
            case 6:
                if (node != nodes[0] && node->getParent() != nullptr) {
                    // The clean-up flag is random because the running state has to follow in both
                    // cases.
                    node->removeFromParentAndCleanup(pick(2) == 0);
                }
                break;
            default: {
                // Several at once, as a pool lets its entities go.
                std::vector<Node*> leaving;
                // Collected in a separate list because the removal changes the child list being
                // read. It may stay empty, which makes the call below remove nothing.
                for (Node* child : node->getChildren()) {
                    if (pick(2) == 0) {
                        leaving.push_back(child);
                    }
                }
                node->removeChildren(leaving.data(), leaving.size(), true);
                break;
            }
        }
        check(step);
        // A failed ASSERT inside the lambda returns only from the lambda, so the loop has to look
        // for it. Leaving by break still runs the releases below.
        if (::testing::Test::HasFatalFailure()) {
            break;
        }
    }
    // Detaches the nodes first, so that no parent holds a reference when the test gives up its
    // own.
    for (Node* node : nodes) {
        node->removeFromParentAndCleanup(true);
    }
    for (Node* node : nodes) {
        node->release();
    }
}

TEST_F(NodeTest, NamesAreEmptyUntilGivenAndFindTheirChild) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    EXPECT_EQ(first->getName(), "");
    parent->addChild(first);
    parent->addChild(second, 0, std::string("second"));
    EXPECT_EQ(second->getName(), "second");
    EXPECT_EQ(parent->getChildByName("second"), second);
    // Both a lookup by the empty name and the names themselves follow the current state: once
    // first is renamed and second is cleared, the same lookup finds second.
    EXPECT_EQ(parent->getChildByName(""), first) << "an unnamed node has the empty name";
    first->setName("first");
    second->setName("");
    EXPECT_EQ(parent->getChildByName("first"), first);
    EXPECT_EQ(parent->getChildByName(""), second);
    EXPECT_EQ(parent->getChildByName("second"), nullptr);
    parent->removeChildByName("first");
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

}  // namespace
