/*
 * Checks the flags and depth of the game system base class, and how scene entry and exit act on
 * its paused flag. A probe subclass records calls to the two virtual setters before forwarding
 * them. The tests keep the system's own paused flag apart from the engine node's pause state,
 * which has to stay off.
 */
#include "framework/scene/GameSystem.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

class ProbeSystem : public GameSystem {
public:
    static ProbeSystem* create() {
        ProbeSystem* system = new (std::nothrow) ProbeSystem();
        if (system != nullptr && system->init()) {
            system->autorelease();
            return system;
        }
        delete system;
        return nullptr;
    }

    void reset() override {}
    void setEnabled(bool enabled) override {
        enabledCalls.push_back(enabled);
        GameSystem::setEnabled(enabled);
    }
    void setPaused(bool paused) override {
        pausedCalls.push_back(paused);
        GameSystem::setPaused(paused);
    }

    std::vector<bool> enabledCalls;
    std::vector<bool> pausedCalls;
};

class GameSystemTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }
};

TEST_F(GameSystemTest, InitEnablesAndFlagHelpersUseTheVirtualSetters) {
    ProbeSystem* system = ProbeSystem::create();
    ASSERT_NE(system, nullptr);
    // The qualified call bypasses the recording override, so the flag is off but the list stays
    // empty. The second init must then turn the flag back on.
    system->GameSystem::setEnabled(false);
    ASSERT_TRUE(system->init());
    EXPECT_TRUE(system->isEnabled());
    EXPECT_FALSE(system->isPaused());
    EXPECT_EQ(system->getDepth(), 0);

    system->disable();
    system->enable();
    EXPECT_FALSE(system->toggleEnabled());
    // Just the three calls above are recorded, so neither init went through the virtual setter.
    EXPECT_EQ(system->enabledCalls, (std::vector<bool>{false, true, false}));

    // The five calls below reach the same setter; toggling starts from unpaused and therefore
    // returns true.
    system->pause();
    system->resume();
    system->pause();
    system->unpause();
    EXPECT_TRUE(system->togglePaused());
    EXPECT_EQ(system->pausedCalls, (std::vector<bool>{true, false, true, false, true}));

    system->setDepth(-3);
    EXPECT_EQ(system->getDepth(), -3);
}

TEST_F(GameSystemTest, PausingDoesNotStopTheScheduledUpdateOfTheNode) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    ProbeSystem* system = ProbeSystem::create();
    scene->addChild(system);
    EXPECT_FALSE(system->isPaused());
    system->pause();
    EXPECT_TRUE(system->isPaused());
    // The engine-level pause state stays off: the node's actions and callbacks keep running.
    EXPECT_FALSE(system->engine::Node::isPaused());

    system->retain();
    system->removeFromParentAndCleanup(true);
    EXPECT_TRUE(system->isPaused());
    // The flag is cleared by hand before entering again, so the check after that shows only that
    // entering leaves it cleared.
    system->unpause();
    scene->addChild(system);
    EXPECT_FALSE(system->isPaused());
    system->release();
}

TEST_F(GameSystemTest, EnteringAndLeavingTheScenePassThroughSetPausedOnceEach) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    ProbeSystem* system = ProbeSystem::create();
    scene->addChild(system);
    // Entering reports false even though the system was not paused, so an override must cope with
    // a call that changes nothing.
    EXPECT_EQ(system->pausedCalls, (std::vector<bool>{false}));
    system->retain();
    system->removeFromParentAndCleanup(true);
    EXPECT_EQ(system->pausedCalls, (std::vector<bool>{false, true}));
    // Gives back only the reference taken above. The creation reference stays in the autorelease
    // pool until TearDown.
    system->release();
}

}  // namespace
