/*
 * Gives a test a director, a view and an empty scene already running, and resets the director on
 * both sides of the test so that nothing carries over.
 */
#include "support/EngineFixture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"

namespace morvek_test {

void EngineFixture::SetUp() {
    engine::Director::resetForTests();
    engine::Director* director = engine::Director::getInstance();
    view_ = engine::View::create("test", frameSize_);
    view_->setDesignResolutionSize(frameSize_.width, frameSize_.height,
                                   engine::ResolutionPolicy::SHOW_ALL);
    director->setView(view_);
    scene_ = engine::Scene::create();
    director->runWithScene(scene_);
    // scene_ is a plain pointer without a retain of its own, so after this drain it counts on the
    // director to keep the scene alive.
    engine::AutoreleasePool::getInstance()->clear();
}

void EngineFixture::TearDown() {
    engine::Director::resetForTests();
    scene_ = nullptr;
    view_ = nullptr;
}

void EngineFixture::runFrames(int n, float dt) const {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance()->mainLoop(dt);
    }
}

}  // namespace morvek_test
