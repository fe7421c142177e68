/*
 * Checks the timing and lifetime of node actions by driving the Director's main loop with chosen
 * frame lengths. A test typically runs an action on a node, advances time with frame() and reads
 * back the position, opacity, scale or number of running actions. Actions advance only while their
 * node is in the running scene, so nodes are added to scene() first unless the waiting itself is
 * under test. The scene keeps its nodes alive; a test that goes on using a node after taking it
 * out retains it beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::CallFunc;
using engine::DelayTime;
using engine::Director;
using engine::MoveBy;
using engine::Node;
using engine::RepeatForever;
using engine::Sequence;
using engine::Vec2;

using ActionTest = morvek_test::EngineFixture;

// Runs one engine frame of exactly dt seconds, independent of the wall clock. Autoreleased objects
// that nothing else holds are gone after it, so a new node must be retained or have a parent
// before this call.
void frame(float dt) {
    Director::getInstance()->mainLoop(dt);
}

TEST_F(ActionTest, SequenceOfMoveByAndCallFuncFinishesAtItsTotalTimeUnderUnevenFrames) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        int framesUntilCall;  // 1-based frame in which the callback must fire
    };
    // A move of 1 s then the callback: it fires in the frame that reaches 1 s, never sooner.
    const Case cases[] = {
        {"steady", {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, 4},
        {"uneven", {0.3f, 0.05f, 0.5f, 0.125f, 0.2f}, 5},
        {"one long frame", {2.0f}, 1},
        {"tiny then long", {0.0625f, 0.0625f, 0.875f, 0.1f}, 3},
    };
    // The expected frame is the first whose running total reaches 1 s. For the uneven case the
    // totals are 0.3, 0.35, 0.85, 0.975 and 1.175, hence frame 5; for the tiny ones they are
    // 0.0625, 0.125 and 1.0, hence frame 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene()->addChild(node);
        int calls = 0;
        int calledInFrame = 0;
        int frameIndex = 0;
        float xWhenCalled = -1;
        node->runAction(Sequence::create({MoveBy::create(1.0f, Vec2(100, 0)), CallFunc::create([&] {
                                              ++calls;
                                              calledInFrame = frameIndex;
                                              xWhenCalled = node->getPositionX();
                                          })}));
        float elapsed = 0;
        for (float dt : c.frames) {
            ++frameIndex;
            frame(dt);
            elapsed += dt;
            // The straight-line position holds only until the move ends: after the single 2 s
            // frame the formula would give 200, while the node stops at 100.
            if (calls == 0) {
                EXPECT_NEAR(node->getPositionX(), 100 * elapsed, 1e-3f) << "frame " << frameIndex;
            }
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(calledInFrame, c.framesUntilCall);
        EXPECT_FLOAT_EQ(xWhenCalled, 100) << "the move is complete when the callback runs";
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "a finished sequence is removed";
        scene()->removeChild(node, true);
    }
}

TEST_F(ActionTest, SequenceCarriesTimeOverflowIntoTheNextAction) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(
        Sequence::create({MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))}));
    // The first move uses 0.5 s. The 0.2 s left are 0.2 / 0.5 of the second move, 40 of its 100
    // points; if the overflow were dropped, y would still be 0.
    frame(0.7f);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-4f);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3f) << "0.2 s of the frame went into the second move";
}

TEST_F(ActionTest, RepeatForeverCarriesOverflowSoRoundsKeepTheirPace) {
    Node* node = Node::create();
    scene()->addChild(node);
    int calls = 0;
    node->runAction(RepeatForever::create(
        Sequence::create({DelayTime::create(0.25f), CallFunc::create([&] { ++calls; })})));
    // Eight frames of 0.125 s make 1 s, which is four rounds of 0.25 s.
    for (int i = 0; i < 8; ++i) {
        frame(0.125f);
    }
    EXPECT_EQ(calls, 4);
    frame(0.6f);  // two whole rounds and 0.1 s into the next
    EXPECT_EQ(calls, 6);
    // The 0.1 s carried over and these 0.15 s complete the seventh round; without the carry the
    // callback would not be due yet.
    frame(0.15f);
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, PausingANodePausesItsActionsAndResumeContinuesThem) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4f);

    node->pause();
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 25, 1e-4f);
    // Actions started while paused wait too.
    node->runAction(engine::FadeOut::create(0.5f));
    frame(0.25f);
    EXPECT_EQ(node->getOpacity(), 255);

    node->resume();
    // The move has now run for 0.5 s in all, and the fade for 0.25 s of its 0.5 s: half of 255 is
    // 127.5, which rounds to 128.
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4f);
    EXPECT_EQ(node->getOpacity(), 128);

    // Off-scene the actions wait; entering again resumes the node.
    node->retain();
    // Passing false leaves the actions attached to the node; cleanup would stop them, and nothing
    // would be left to continue on re-entry.
    node->removeFromParentAndCleanup(false);
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4f);
    // Paused by hand while off the scene, so that the isPaused() check below shows that entering
    // resumed it.
    node->pause();
    scene()->addChild(node);
    node->release();
    EXPECT_FALSE(node->isPaused());
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 75, 1e-4f);
}

// A node whose pause()/resume() keep a flag of their own and do not call the engine's, as the
// game's objects do.
class FlagPausingNode : public Node {
public:
    // autorelease() gives up the reference made by new at the end of the frame, so the caller must
    // retain the node or add it to a parent before then.
    static FlagPausingNode* create() {
        auto* node = new FlagPausingNode();
        node->init();
        node->autorelease();
        return node;
    }
    void pause() override { ownPaused = true; }
    void resume() override { ownPaused = false; }
    bool ownPaused = false;
};

// The overrides never reach Node's own pause() and resume(), so this also requires that entering
// and leaving the scene start and stop the actions without help from them.
TEST_F(ActionTest, EnteringAndLeavingCallTheVirtualResumeAndPause) {
    FlagPausingNode* node = FlagPausingNode::create();
    node->retain();
    // Set by hand because the flag starts as false: only a call of the override can clear it
    // again.
    node->ownPaused = true;
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    scene()->addChild(node);
    EXPECT_FALSE(node->ownPaused) << "entering resumes";
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4f) << "an action run before entering starts";
    node->removeFromParentAndCleanup(false);
    EXPECT_TRUE(node->ownPaused) << "leaving pauses";
    frame(0.25f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4f) << "off-scene actions wait";
    node->release();
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitUntilItEnters) {
    Node* node = Node::create();
    node->retain();  // outside any tree, nothing else keeps it past the frame
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node);
    node->release();
    // Only this half second counts. Had the one spent outside the scene been added, the move would
    // be finished at 100.
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-4f);
}

TEST_F(ActionTest, IntervalActionsReachTheirExactEndValues) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->setPosition(10, 10);
    node->setOpacity(0);
    node->runAction(engine::MoveTo::create(0.3f, Vec2(-40, 90)));
    node->runAction(engine::ScaleTo::create(0.3f, 2.5f, 0.5f));
    node->runAction(engine::FadeIn::create(0.3f));
    // Half of the 0.3 s: x is halfway from 10 to -40, the x scale halfway from 1 to 2.5, and the
    // opacity near 127.5, so the tolerance of 1 allows rounding either way. The three actions run
    // side by side on the same node.
    frame(0.15f);
    EXPECT_NEAR(node->getPositionX(), -15, 1e-3f);
    EXPECT_NEAR(node->getScaleX(), 1.75f, 1e-4f);
    EXPECT_NEAR(node->getOpacity(), 128, 1);
    frame(0.1f);
    // The frames now add up to 0.35 s, past the end of the actions. The exact comparisons below
    // fail if an action overshoots or stops just short of its target.
    frame(0.1f);
    EXPECT_EQ(node->getPosition(), Vec2(-40, 90));
    EXPECT_EQ(node->getScaleX(), 2.5f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);

    node->runAction(engine::FadeTo::create(0.2f, 51));
    frame(0.2f);
    EXPECT_EQ(node->getOpacity(), 51);
}

TEST_F(ActionTest, MoveByKeepsMovesMadeByOthersMeanwhile) {
    Node* node = Node::create();
    scene()->addChild(node);
    // The move has to add each frame's share to wherever the node is: 50 + 5 + 50 = 105. Setting
    // the position from a remembered start would give x 100 and put y back to 0.
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    frame(0.5f);
    node->setPositionY(30);  // someone else moves it
    node->setPositionX(node->getPositionX() + 5);
    frame(0.5f);
    EXPECT_NEAR(node->getPositionX(), 105, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3f);
}

TEST_F(ActionTest, CallbackThatRemovesItsOwnNodeEndsTheSequenceSafely) {
    Node* node = Node::create();
    scene()->addChild(node);
    bool laterStepRan = false;
    // The 0.2 s frame outlasts the delay, so both callbacks would be due in it; only the removal
    // keeps the second from running.
    node->runAction(Sequence::create({DelayTime::create(0.1f),
                                      CallFunc::create([node] { node->removeFromParent(); }),
                                      CallFunc::create([&] { laterStepRan = true; })}));
    frame(0.2f);  // the node is destroyed inside the callback (nothing else holds it)
    EXPECT_FALSE(laterStepRan);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0u);
    // Nothing is checked after this frame; it makes the action manager run once more now that the
    // node is gone.
    frame(0.2f);
}

TEST_F(ActionTest, CallbacksMayStopAndStartActionsOnTheirTarget) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(MoveBy::create(10.0f, Vec2(1000, 0)));
    // The callback is itself an action of the node it changes, so stopAllActions() and runAction()
    // alter the node's actions while they are being stepped.
    node->runAction(CallFunc::create([node] {
        node->stopAllActions();
        node->runAction(MoveBy::create(1.0f, Vec2(0, 10)));
    }));
    frame(0.5f);
    // Read back instead of assumed, since the long move may have taken its step in the first frame
    // before it was stopped.
    const float xAfterStop = node->getPositionX();
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), xAfterStop) << "the long move was stopped";
    // Half of the 1 s move gives 5; had it also advanced in the frame that created it, y would be
    // 10.
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3f) << "the new move started in the next frame";
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, CleanupStopsActionsAndRefusedCreationsGiveNull) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(MoveBy::create(1.0f, Vec2(100, 0)));
    // Keeps the node alive after its removal so that its action count can still be read.
    node->retain();
    node->removeFromParentAndCleanup(true);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    node->release();

    EXPECT_EQ(Sequence::create({}), nullptr);
    // One null among valid actions is enough to refuse the whole sequence.
    EXPECT_EQ(Sequence::create({MoveBy::create(1, Vec2()), nullptr}), nullptr);
    EXPECT_EQ(CallFunc::create(nullptr), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
}

TEST_F(ActionTest, ClonesRunIndependently) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    Sequence* original =
        Sequence::create({MoveBy::create(1.0f, Vec2(10, 0)), MoveBy::create(1.0f, Vec2(0, 10))});
    a->runAction(original);
    frame(1.5f);
    // The original is 0.5 s into its second move when it is cloned. The clone must begin at the
    // first move, so b reaches x 5 with y 0; with shared progress it would move along y.
    b->runAction(original->clone());
    frame(0.5f);
    EXPECT_NEAR(a->getPositionX(), 10, 1e-4f);
    EXPECT_NEAR(a->getPositionY(), 10, 1e-4f);
    EXPECT_NEAR(b->getPositionX(), 5, 1e-4f);
    EXPECT_NEAR(b->getPositionY(), 0, 1e-4f);
}

}  // namespace
