#include "ui/UiFixture.h"

#include <cstdlib>

#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"

void UiFixture::SetUp() {
    morvek_test::EngineFixture::SetUp();
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const char* assets = std::getenv("MORVEK_ASSETS_DIR");
    files->setDefaultResourceRootPath(assets != nullptr ? assets : MORVEK_ASSETS_DIR);
    files->setSearchPaths(Morvek::GameApplication::searchPathsFor("Large"));
    files->setWritablePath(writable.path() + "/");

    settings = new Morvek::SettingsManager();
    settings->updateInstance();
    audioManager = new AudioManager();
    audioManager->updateInstance();
    items = Morvek::ItemManager::create();
    ASSERT_NE(items, nullptr);
    items->retain();
    items->updateInstance();
}

void UiFixture::TearDown() {
    engine::safeRelease(director);
    if (layer != nullptr) {
        layer->removeFromParent();
        layer = nullptr;
    }
    engine::AutoreleasePool::getInstance()->clear();
    delete animations;
    animations = nullptr;
    delete sheets;
    sheets = nullptr;
    morvek_test::EngineFixture::TearDown();
    engine::AutoreleasePool::getInstance()->clear();
    items->release();
    audioManager->release();
    settings->release();
    engine::FileUtils::destroyInstance();
}

Morvek::GameDirector* UiFixture::startDirector() {
    if (sheets == nullptr) {
        sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true).release();
        animations = SpriteAnimationCollection::readFrom("Animations.cfg").release();
        if (sheets != nullptr) {
            sheets->updateInstance();
        }
        if (animations != nullptr) {
            animations->updateInstance();
        }
    }
    audioManager->readSoundGroupsFrom("Sounds.cfg");
    KelUtilities::randomSeed(7);
    layer = engine::Layer::create();
    scene()->addChild(layer);
    director = Morvek::GameDirector::create(layer);
    if (director != nullptr) {
        director->retain();
        director->updateInstance();
    }
    KelUtilities::randomSeed(7);
    engine::AutoreleasePool::getInstance()->clear();
    return director;
}

void UiFixture::frame(float dt) {
    director->update(dt);
    // The engine's own frame: actions (explosions, fades) advance, the pool is drained.
    engine::Director::getInstance()->mainLoop(dt);
}

int UiFixture::clickCount() const {
    int count = 0;
    for (const auto& call : audio.calls()) {
        if (call.op == engine::RecordingAudioEngine::Op::PlayEffect && call.succeeded &&
            call.fileName.find("Menu_Button.wav") != std::string::npos) {
            count++;
        }
    }
    return count;
}

void UiFixture::tap(float x, float y) const {
    engine::Touch* touch = engine::Touch::create();
    touch->retain();
    touch->setTouchInfo(1, x, y);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, touch);
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, touch);
    touch->release();
}

engine::Vec2 UiFixture::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}
