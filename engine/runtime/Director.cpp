#include "engine/runtime/Director.h"

#include <cmath>

#include "engine/actions/ActionManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/View.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* s_director = nullptr;
}  // namespace

Director* Director::getInstance() {
    // Never destroyed at exit: nodes released by static destructors still reach it.
    if (s_director == nullptr) {
        s_director = new Director();
    }
    return s_director;
}

void Director::resetForTests() {
    if (s_director == nullptr) {
        return;
    }
    s_director->purge();
    Director* old = s_director;
    s_director = nullptr;
    delete old;
    getInstance();
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()) {}

Director::~Director() {
    delete _eventDispatcher;
    delete _actionManager;
    delete _scheduler;
}

void Director::endRunningScene() {
    safeRelease(_nextScene);
    if (_runningScene == nullptr) {
        return;
    }
    // Detached first, so that nothing the exit handlers do can reach a half-ended scene.
    Scene* scene = _runningScene;
    _runningScene = nullptr;
    scene->onExit();
    scene->cleanup();
    scene->release();
    AutoreleasePool::getInstance()->clear();
}

void Director::purge() {
    endRunningScene();
    safeRelease(_view);
    _renderer = nullptr;
    // Objects freed here still find this director (and its subsystems) through getInstance().
    AutoreleasePool::getInstance()->clear();
    _eventDispatcher->removeAllEventListeners();
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
}

void Director::runWithScene(Scene* scene) {
    if (scene == nullptr || _runningScene != nullptr) {
        return;
    }
    scene->retain();
    _runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (_runningScene == nullptr) {
        runWithScene(scene);
        return;
    }
    safeAssign(_nextScene, scene);
}

void Director::switchToNextScene() {
    Scene* next = _nextScene;
    _nextScene = nullptr;  // keeps the reference taken by replaceScene
    if (_runningScene != nullptr) {
        _runningScene->onExit();
        _runningScene->cleanup();
        _runningScene->release();
    }
    _runningScene = next;
    _runningScene->onEnter();
    _runningScene->onEnterTransitionDidFinish();
}

void Director::mainLoop(float dt) {
    if (advanceFrame(dt)) {
        drawFrame();
    }
}

bool Director::advanceFrame(float dt) {
    if (!_animating || _ending) {
        AutoreleasePool::getInstance()->clear();
        return false;
    }
    if (_nextScene != nullptr) {
        switchToNextScene();
    }
    _deltaTime = dt > 0.0f ? dt : 0.0f;  // NaN fails the test too
    if (_maxDeltaTime > 0.0f && _deltaTime > _maxDeltaTime) {
        _deltaTime = _maxDeltaTime;
    }
    _scheduler->update(_deltaTime);
    _actionManager->update(_deltaTime * _scheduler->getTimeScale());
    AutoreleasePool::getInstance()->clear();
    ++_totalFrames;
    return true;
}

void Director::drawFrame() {
    if (_renderer == nullptr) {
        return;
    }
    _renderer->beginFrame(_clearColor);
    if (_runningScene != nullptr) {
        _runningScene->visit(*_renderer, AffineTransform::IDENTITY, 0);
    }
    _renderer->endFrame();
}

bool Director::setMaxDeltaTime(float seconds) {
    if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
        return false;
    }
    _maxDeltaTime = seconds;
    return true;
}

void Director::stopAnimation() {
    _animating = false;
}

void Director::startAnimation() {
    _animating = true;
}

void Director::end() {
    if (_endHandler) {
        _endHandler();
        return;
    }
    _ending = true;
    if (_view != nullptr) {
        _view->end();
    }
}

void Director::setView(View* view) {
    safeAssign(_view, view);
    windowSizeMayHaveChanged();
}

void Director::windowSizeMayHaveChanged() {
    const Size size = getWinSize();
    if (!(size.width > 0.0f) || !(size.height > 0.0f) ||
        (size.width == _lastWindowSize.width && size.height == _lastWindowSize.height)) {
        return;
    }
    _lastWindowSize = size;
    // A scene covers the window.
    for (Scene* scene : {_runningScene, _nextScene}) {
        if (scene != nullptr) {
            scene->setContentSize(size);
        }
    }
    _eventDispatcher->dispatchCustomEvent(View::EVENT_FRAME_SIZE_CHANGED, _view);
}

Size Director::getWinSize() const {
    return _view != nullptr ? _view->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return _view != nullptr ? _view->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return _view != nullptr ? _view->getVisibleOrigin() : Vec2::ZERO;
}

}  // namespace engine
