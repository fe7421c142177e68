/*
 * Creates scenes that take their size from the Director's window, so the Director must know its
 * window size before a scene is initialised.
 */
#include "engine/scene/Scene.h"

#include <new>

#include "engine/runtime/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene != nullptr && scene->init()) {
        scene->autorelease();
        return scene;
    }
    // Reached when allocation or init() failed; deleting null does nothing.
    delete scene;
    return nullptr;
}

Scene::Scene() {
    ignoreAnchorPointForPosition_ = true;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
