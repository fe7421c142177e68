/*
 * Builds the surroundings the UI tests run in: file paths, settings, audio and items for each
 * test, and a whole game director for those that ask for it. SetUp() must have run before
 * startDirector(), and startDirector() before frame(), which updates the director it stored. The
 * remaining helpers turn positions into touches and count recorded clicks. TearDown() takes things
 * down from the director to the managers.
 */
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
    // The environment variable wins over the path compiled in.
    const char* assets = std::getenv("MORVEK_ASSETS_DIR");
    files->setDefaultResourceRootPath(assets != nullptr ? assets : MORVEK_ASSETS_DIR);
    files->setSearchPaths(Morvek::GameApplication::searchPathsFor("Large"));
    files->setWritablePath(writable_.path() + "/");

    settings_ = new Morvek::SettingsManager();
    settings_->updateInstance();
    audioManager_ = new AudioManager();
    audioManager_->updateInstance();
    items_ = Morvek::ItemManager::create();
    ASSERT_NE(items_, nullptr);
    // create() hands out an object the pool will release, so the fixture takes its own reference,
    // given back in TearDown(). The two managers made with new already start with one.
    items_->retain();
    items_->updateInstance();
}

void UiFixture::TearDown() {
    engine::safeRelease(director_);
    if (layer_ != nullptr) {
        layer_->removeFromParent();
        layer_ = nullptr;
    }
    // Nodes waiting in the pool are destroyed here, before the sheets and animations they may use
    // are deleted.
    engine::AutoreleasePool::getInstance()->clear();
    delete animations_;
    animations_ = nullptr;
    delete sheets_;
    sheets_ = nullptr;
    morvek_test::EngineFixture::TearDown();
    // The base tear-down can leave more objects in the pool; they go before the managers do.
    engine::AutoreleasePool::getInstance()->clear();
    items_->release();
    audioManager_->release();
    settings_->release();
    engine::FileUtils::destroyInstance();
}

Morvek::GameDirector* UiFixture::startDirector() {
    if (sheets_ == nullptr) {
        // The raw pointers are taken out of their smart pointers, so TearDown() has to delete
        // them.
        sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true).release();
        animations_ = SpriteAnimationCollection::readFrom("Animations.cfg").release();
        if (sheets_ != nullptr) {
            sheets_->updateInstance();
        }
        if (animations_ != nullptr) {
            animations_->updateInstance();
        }
    }
    audioManager_->readSoundGroupsFrom("Sounds.cfg");
    KelUtilities::randomSeed(7);
    layer_ = engine::Layer::create();
    scene()->addChild(layer_);
    director_ = Morvek::GameDirector::create(layer_);
    if (director_ != nullptr) {
        // Without this reference the pool drain below could destroy the director before it is
        // returned.
        director_->retain();
        director_->updateInstance();
    }
    // Seeded again because creation may have drawn random numbers; the test then starts from a
    // known point in the sequence.
    KelUtilities::randomSeed(7);
    engine::AutoreleasePool::getInstance()->clear();
    return director_;
}

void UiFixture::frame(float dt) {
    director_->update(dt);
    // The engine's own frame: actions (explosions, fades) advance, the pool is drained.
    engine::Director::getInstance()->mainLoop(dt);
}

int UiFixture::clickCount() const {
    int count = 0;
    // Only effects that really played count, and the name is searched for within the path, so its
    // folder does not matter.
    for (const auto& call : audio_.calls()) {
        if (call.op == engine::RecordingAudioEngine::Op::PlayEffect && call.succeeded &&
            call.fileName.find("Menu_Button.wav") != std::string::npos) {
            count++;
        }
    }
    return count;
}

void UiFixture::tap(float x, float y) const {
    engine::Touch* touch = engine::Touch::create();
    // Held for both events, so a handler that drains the pool cannot free the touch in between.
    touch->retain();
    touch->setTouchInfo(1, x, y);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::BEGAN, touch);
    dispatcher->dispatchTouch(engine::EventTouch::EventCode::ENDED, touch);
    touch->release();
}

engine::Vec2 UiFixture::centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // Node space starts at the lower left corner whatever the anchor: an unscaled 200 x 80 node at
    // the window origin gives (100, 40).
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}
