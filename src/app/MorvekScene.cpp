/*
 * Puts the whole game on one black layer: createScene() places the layer in a scene, init() makes
 * the game director on it, and update() hands the director each frame's time. A static pointer
 * gives access to the registered layer and is cleared when that layer dies. Without a director the
 * layer still runs and stays black.
 */
#include "app/MorvekScene.h"

#include <new>

#include "director/GameDirector.h"
#include "engine/base/Color3B.h"
#include "engine/scene/Scene.h"
#include "game/SettingsManager.h"

namespace Morvek {

MorvekScene* MorvekScene::instance = nullptr;

engine::Scene* MorvekScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    if (MorvekScene* layer = MorvekScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

MorvekScene* MorvekScene::create() {
    MorvekScene* layer = new (std::nothrow) MorvekScene();
    if (layer == nullptr) {
        return nullptr;
    }
    // Deleted outright, because the layer enters the autorelease pool only after init() has
    // succeeded.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

MorvekScene* MorvekScene::getInstance() {
    return instance;
}

void MorvekScene::updateInstance() {
    instance = this;
}

// Registering here and not in init() makes getInstance() work while the director is being built.
MorvekScene::MorvekScene() {
    if (instance == nullptr) {
        instance = this;
    }
}

MorvekScene::~MorvekScene() {
    if (gameDirector_ != nullptr) {
        gameDirector_->autorelease();
        gameDirector_ = nullptr;
    }
    // A destroyed layer is never handed out.
    if (instance == this) {
        instance = nullptr;
    }
}

bool MorvekScene::init() {
    if (!engine::LayerColor::init()) {
        return false;
    }
    setColor(engine::Color3B(0, 0, 0));
    setOpacity(255);
    // create() returns an auto-released director, so without the retain() it would be gone after
    // this frame.
    gameDirector_ = GameDirector::create(this);
    if (gameDirector_ != nullptr) {
        gameDirector_->retain();
    }
    // Asks the engine to call update() every frame; without it the director would get no time.
    scheduleUpdate();
    return true;
}

void MorvekScene::update(float dt) {
    engine::LayerColor::update(dt);
    if (gameDirector_ != nullptr) {
        gameDirector_->update(dt);
    }
}

void MorvekScene::onExit() {
    if (SettingsManager* settings = SettingsManager::getInstance()) {
        settings->save();
    }
    engine::LayerColor::onExit();
}

}  // namespace Morvek
