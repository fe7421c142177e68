/*
 * Drives the Director one frame at a time and checks what each frame does to the running scene,
 * the view and the renderer. Small nodes write a word to a shared PhaseLog from their update,
 * draw, exit or destructor, so a test can compare the order of events with an expected list. The
 * scene and the view come from EngineFixture. A test that needs drawing lends the director a
 * NullRenderer from its own stack and must take it back before returning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "alloc/AllocationCounter.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/headless/NullRenderer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color4B;
using engine::Director;
using engine::Node;
using engine::NullRenderer;
using engine::Vec2;

// Logs the phases of a frame so their order can be checked.
class PhaseLog {
public:
    std::vector<std::string> entries;
};

// Logs its update and its draw. Updates arrive only after scheduleUpdate, while draws need nothing
// but a place in the visited scene.
class PhaseNode : public Node {
public:
    static PhaseNode* create(PhaseLog* log) {
        auto* node = new PhaseNode(log);
        node->init();
        // The pool now holds the creation reference, so the node lives on after the next drain
        // only if a parent has taken it.
        node->autorelease();
        return node;
    }
    void update(float) override { log_->entries.push_back("update"); }
    void draw(engine::Renderer&, const engine::AffineTransform&) override {
        log_->entries.push_back("draw");
    }

private:
    explicit PhaseNode(PhaseLog* log) : log_(log) {}
    PhaseLog* log_;
};

// Turns the drain of the autorelease pool into a log entry. Nobody but the pool holds a reference
// to it, so its destructor runs exactly when the pool lets go.
class DrainWitness : public Node {
public:
    explicit DrainWitness(PhaseLog* log) : log_(log) {}
    ~DrainWitness() override { log_->entries.push_back("drain"); }

private:
    PhaseLog* log_;
};

// A node whose update, action, drain of the pool and draw each write their phase to `log`.
void addPhaseNode(Node* parent, PhaseLog& log) {
    PhaseNode* node = PhaseNode::create(&log);
    parent->addChild(node);
    node->scheduleUpdate();
    // The action runs once and both lambda and nodes keep the address of log, so the log has to
    // outlive the frames that are run. A second frame would log no further action or drain.
    node->runAction(engine::CallFunc::create([&log] {
        log.entries.push_back("action");
        (new DrainWitness(&log))->autorelease();
    }));
}

using DirectorTest = morvek_test::EngineFixture;

TEST_F(DirectorTest, MainLoopRunsSchedulerThenActionsThenDrainThenDraw) {
    PhaseLog log;
    addPhaseNode(scene(), log);
    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    Director::getInstance()->setClearColor(engine::Color4F(0.5f, 0, 0, 1));
    Director::getInstance()->mainLoop(0.016f);
    // The drain comes before the draw, so objects autoreleased during update or actions are
    // already gone when the scene is visited.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"update", "action", "drain", "draw"}));
    EXPECT_EQ(renderer.getFrameCount(), 1u);
    EXPECT_EQ(renderer.getLastClearColor(), engine::Color4F(0.5f, 0, 0, 1));
    EXPECT_EQ(renderer.getDrawsOutsideFrame(), 0);
    // The renderer is a local, so the director must not keep its address beyond this test.
    Director::getInstance()->setRenderer(nullptr);
}

// mainLoop is split here into its two halves: advanceFrame moves time on and drains the pool,
// drawFrame only visits and renders.
TEST_F(DirectorTest, AFrameAdvancedWithoutDrawingVisitsNothingAndDrawingAdvancesNothing) {
    PhaseLog log;
    addPhaseNode(scene(), log);
    NullRenderer renderer;
    Director* director = Director::getInstance();
    director->setRenderer(&renderer);
    EXPECT_TRUE(director->advanceFrame(0.016f));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"update", "action", "drain"}));
    EXPECT_EQ(renderer.getFrameCount(), 0u);
    // The delta time is recorded by the advance, with no draw needed.
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.016f);

    log.entries.clear();
    director->drawFrame();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"draw"}));
    EXPECT_EQ(renderer.getFrameCount(), 1u);
    EXPECT_EQ(renderer.getDrawsOutsideFrame(), 0);

    // An ending director advances no more but still shows where it stopped.
    log.entries.clear();
    director->end();
    EXPECT_FALSE(director->advanceFrame(0.016f));
    director->drawFrame();
    EXPECT_EQ(log.entries, (std::vector<std::string>{"draw"}));
    director->setRenderer(nullptr);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrameWorkAndEndIsAFlagForTheHost) {
    PhaseLog log;
    PhaseNode* node = PhaseNode::create(&log);
    scene()->addChild(node);
    node->scheduleUpdate();
    Director* director = Director::getInstance();
    // A stopped director ignores the whole frame, so even the scheduled update is not called until
    // startAnimation.
    director->stopAnimation();
    EXPECT_FALSE(director->isAnimating());
    director->mainLoop(0.016f);
    EXPECT_TRUE(log.entries.empty());
    director->startAnimation();
    director->mainLoop(0.016f);
    // One entry, the update; a draw would have added a second.
    EXPECT_EQ(log.entries.size(), 1u);

    EXPECT_FALSE(director->isEnding());
    director->end();
    EXPECT_TRUE(director->isEnding());
    // With no end handler set, end also marks the view as ended, which a host can poll.
    EXPECT_TRUE(view()->isEnded());
}

TEST_F(DirectorTest, WithAnEndHandlerEndOnlyCallsItAndFramesGoOn) {
    PhaseLog log;
    PhaseNode* node = PhaseNode::create(&log);
    scene()->addChild(node);
    node->scheduleUpdate();
    Director* director = Director::getInstance();
    int calls = 0;
    // The handler takes the place of the ending itself: neither the director nor the view is
    // flagged afterwards. It refers to the local calls, so it is removed before the test returns.
    director->setEndHandler([&calls] { ++calls; });
    director->end();
    director->mainLoop(0.016f);
    director->setEndHandler(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(director->isEnding());
    EXPECT_FALSE(view()->isEnded());
    EXPECT_EQ(log.entries.size(), 1u);  // the frame ran
}

TEST_F(DirectorTest, ReplaceSceneSwitchesAtTheNextFrameAndReleasesTheOldScene) {
    Director* director = Director::getInstance();
    engine::Scene* old = director->getRunningScene();
    // Keeps the old scene alive past the switch, so that its state and reference count can still
    // be read.
    old->retain();
    engine::Scene* next = engine::Scene::create();
    director->replaceScene(next);
    // The switch is only noted for now; the frame below carries it out, so code running inside the
    // old scene does not lose it midway.
    EXPECT_EQ(director->getRunningScene(), old);
    director->mainLoop(0.016f);
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_FALSE(old->isRunning());
    EXPECT_EQ(old->getReferenceCount(), 1u) << "only the test's reference is left";
    old->release();
}

// Logs its exit: the root layer of a game saves its settings there.
class ExitWitness : public Node {
public:
    static ExitWitness* create(PhaseLog* log) {
        auto* node = new ExitWitness(log);
        node->init();
        node->autorelease();
        return node;
    }
    void onExit() override {
        // Asks the director at the moment of exit, which tells whether the scene was detached
        // before its nodes were told to leave.
        log_->entries.push_back(Director::getInstance()->getRunningScene() == nullptr
                                    ? "exit, scene detached"
                                    : "exit, scene still running");
        // The base class still has to do its own part of leaving the scene.
        Node::onExit();
    }
    ~ExitWitness() override { log_->entries.push_back("destroyed"); }

private:
    explicit ExitWitness(PhaseLog* log) : log_(log) {}
    PhaseLog* log_;
};

TEST_F(DirectorTest, EndingTheRunningSceneRunsItsExitOnceAndReleasesIt) {
    PhaseLog log;
    ExitWitness* layer = ExitWitness::create(&log);
    scene()->addChild(layer);
    Director* director = Director::getInstance();
    director->replaceScene(engine::Scene::create());  // pending: dropped, never entered
    director->end();
    director->endRunningScene();
    // The layer was autoreleased when created, so seeing it destroyed here means the pool's
    // reference is gone as well as the scene's.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"exit, scene detached", "destroyed"}));
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->endRunningScene();  // nothing left to end
    director->mainLoop(0.016f);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(DirectorTest, TheSceneIsHandedAtMostTheMaximumDeltaTime) {
    std::vector<float> handed;
    Node* node = Node::create();
    scene()->addChild(node);
    // An interval of 0 calls this on every frame, so handed gets one entry per mainLoop.
    node->schedule([&](float dt) { handed.push_back(dt); }, 0.0f, "tick");
    Director* director = Director::getInstance();
    // Zero stands for no cap, which is why the 2.5 seconds below pass through whole.
    EXPECT_EQ(director->getMaxDeltaTime(), 0.0f);
    director->mainLoop(2.5f);  // no cap by default
    // A refused value leaves the setting as it was.
    for (float refused : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        EXPECT_FALSE(director->setMaxDeltaTime(refused)) << refused;
    }
    ASSERT_TRUE(director->setMaxDeltaTime(0.1f));
    for (float dt : {5.0f, 0.05f, std::numeric_limits<float>::infinity(), std::nanf(""), -1.0f}) {
        director->mainLoop(dt);
    }
    // After the uncapped 2.5, the cap of 0.1 turns 5 into 0.1, leaves 0.05 alone and turns
    // infinity into 0.1. NaN and -1 become 0, so time neither runs backwards nor turns into NaN.
    EXPECT_EQ(handed, (std::vector<float>{2.5f, 0.1f, 0.05f, 0.1f, 0.0f, 0.0f}));
    EXPECT_EQ(director->getDeltaTime(), 0.0f);
}

TEST_F(DirectorTest, WindowSizeIsTheViewsDesignResolution) {
    EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size(480, 320));
    view()->setFrameSize(1280, 720);
    view()->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::FIXED_HEIGHT);
    // FIXED_HEIGHT keeps the 768 and takes the width from the frame's shape: 768 * 1280 / 720 =
    // 1365.333.
    EXPECT_NEAR(Director::getInstance()->getWinSize().width, 1365.333f, 1e-2f);
    EXPECT_EQ(Director::getInstance()->getWinSize().height, 768);
    Director::getInstance()->setView(nullptr);
    // Without a view there is no size to report, and the answer is zero rather than a crash.
    EXPECT_EQ(Director::getInstance()->getWinSize(), engine::Size::ZERO);
}

TEST_F(DirectorTest, StaticSceneFramesAllocateNothingAfterWarmUp) {
    // A representative play screen: layers, nested nodes, a scheduled update, an endless action
    // and a touch listener.
    engine::LayerColor* background = engine::LayerColor::create(Color4B(0, 0, 0, 255));
    scene()->addChild(background, 0);
    engine::Layer* play = engine::Layer::create();
    scene()->addChild(play, 1);
    // Fifty small squares, each inside a node of its own, spread over five z orders so that the
    // children have to be sorted.
    for (int i = 0; i < 50; ++i) {
        Node* node = Node::create();
        node->setPosition(static_cast<float>(i), 10.0f);
        node->addChild(engine::LayerColor::create(Color4B(255, 0, 0, 128), 10, 10));
        play->addChild(node, i % 5);
    }
    PhaseLog log;
    log.entries.reserve(4096);
    Node* mover = Node::create();
    play->addChild(mover);
    // The two moves cancel out, so the node is back where it began after each second and the
    // action never finishes.
    mover->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, Vec2(10, 0)), engine::MoveBy::create(0.5f, Vec2(-10, 0))})));
    play->scheduleUpdate();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                          play);

    NullRenderer renderer;
    Director::getInstance()->setRenderer(&renderer);
    const intptr_t id = 1;
    const float x = 100, y = 100;
    // Lets first-time work, such as growing containers, happen before the counting starts. The
    // touch below does the same for the touch path.
    for (int i = 0; i < 10; ++i) {
        Director::getInstance()->mainLoop(1.0f / 60.0f);
    }
    view()->handleTouchesBegin(1, &id, &x, &y);
    view()->handleTouchesEnd(1, &id, &x, &y);

    // 120 frames of 1/60 s are two seconds, so the endless action restarts inside the counted
    // stretch. Every tenth frame also carries a full touch, twelve in all.
    const std::size_t allocations = morvek_test::countAllocations([&] {
        for (int i = 0; i < 120; ++i) {
            Director::getInstance()->mainLoop(1.0f / 60.0f);
            if (i % 10 == 0) {
                const float moved = 100.0f + static_cast<float>(i);
                view()->handleTouchesBegin(1, &id, &x, &y);
                view()->handleTouchesMove(1, &id, &moved, &y);
                view()->handleTouchesEnd(1, &id, &moved, &y);
            }
        }
    });
    EXPECT_EQ(allocations, 0u);
    // 1 + 50 after 130 frames, so the count covers the last frame and not the sum.
    EXPECT_EQ(renderer.getDrawCallCount(), 51) << "the background and the 50 squares";
    Director::getInstance()->setRenderer(nullptr);
}

}  // namespace
