#include "engine/runtime/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/HeapTrim.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

Director* Director::instance_ = nullptr;

Director* Director::createInstance() {
    // Never destroyed at exit: nodes released by static destructors still reach it.
    instance_ = new Director();
    return instance_;
}

void Director::resetForTests() {
    if (instance_ == nullptr) {
        return;
    }
    instance_->purge();
    Director* old = instance_;
    instance_ = nullptr;
    delete old;
    getInstance();
}

Director::Director()
    : scheduler_(new Scheduler()),
      actionManager_(new ActionManager()),
      eventDispatcher_(new EventDispatcher()) {}

Director::~Director() {
    delete eventDispatcher_;
    delete actionManager_;
    delete scheduler_;
}

void Director::endRunningScene() {
    safeRelease(nextScene_);
    if (runningScene_ == nullptr) {
        return;
    }
    // Detached first, so that nothing the exit handlers do can reach a half-ended scene.
    Scene* scene = runningScene_;
    runningScene_ = nullptr;
    scene->onExit();
    scene->cleanup();
    scene->release();
    AutoreleasePool::getInstance()->clear();
}

void Director::purge() {
    endRunningScene();
    safeRelease(view_);
    renderer_ = nullptr;
    // Objects freed here still find this director (and its subsystems) through getInstance().
    AutoreleasePool::getInstance()->clear();
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr || runningScene_ != nullptr) {
        return;
    }
    scene->retain();
    runningScene_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (runningScene_ == nullptr) {
        runWithScene(scene);
        return;
    }
    safeAssign(nextScene_, scene);
}

void Director::switchToNextScene() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;  // keeps the reference taken by replaceScene
    if (runningScene_ != nullptr) {
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
    }
    runningScene_ = next;
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (advanceFrame(dt)) {
        drawFrame();
    }
}

bool Director::advanceFrame(float dt) {
    if (!animating_ || ending_) {
        AutoreleasePool::getInstance()->clear();
        return false;
    }
    if (nextScene_ != nullptr) {
        switchToNextScene();
    }
    deltaTime_ = dt > 0.0f ? dt : 0.0f;  // NaN fails the test too
    if (maxDeltaTime_ > 0.0f && deltaTime_ > maxDeltaTime_) {
        deltaTime_ = maxDeltaTime_;
    }
    scheduler_->update(deltaTime_);
    actionManager_->update(deltaTime_ * scheduler_->getTimeScale());
    AutoreleasePool::getInstance()->clear();
    ++totalFrames_;
    return true;
}

void Director::drawFrame() {
    if (renderer_ == nullptr) {
        return;
    }
    renderer_->beginFrame(clearColor_);
    if (runningScene_ != nullptr) {
        runningScene_->visit(*renderer_, AffineTransform::IDENTITY, 0);
    }
    renderer_->endFrame();
    // Pictures shown for the first time this frame were handed to the back end and their
    // decoded pixels freed; the holes go back to the system rather than stay resident.
    HeapTrim::trimIfWorthIt();
}

bool Director::setMaxDeltaTime(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        return false;
    }
    maxDeltaTime_ = seconds;
    return true;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
}

void Director::end() {
    if (endHandler_) {
        endHandler_();
        return;
    }
    ending_ = true;
    if (view_ != nullptr) {
        view_->end();
    }
}

void Director::setView(View* view) {
    safeAssign(view_, view);
    windowSizeMayHaveChanged();
}

void Director::windowSizeMayHaveChanged() {
    const Size size = getWinSize();
    if (!(size.width > 0.0f) || !(size.height > 0.0f) ||
        (size.width == lastWindowSize_.width && size.height == lastWindowSize_.height)) {
        return;
    }
    lastWindowSize_ = size;
    // A scene covers the window.
    for (Scene* scene : {runningScene_, nextScene_}) {
        if (scene != nullptr) {
            scene->setContentSize(size);
        }
    }
    eventDispatcher_->dispatchCustomEvent(View::EVENT_FRAME_SIZE_CHANGED, view_);
}

Size Director::getWinSize() const {
    return view_ != nullptr ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return view_ != nullptr ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ != nullptr ? view_->getVisibleOrigin() : Vec2::ZERO;
}

}  // namespace engine
