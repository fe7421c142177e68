#include "ui/UiFixture.h"

#include <cstdlib>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "framework/assets/AudioManager.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"

void UiFixture::SetUp() {
    morvek_test::EngineFixture::SetUp();
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const char* assets = std::getenv("MORVEK_ASSETS_DIR");
    files->setDefaultResourceRootPath(assets != nullptr ? assets : MORVEK_ASSETS_DIR);
    files->setSearchPaths({"Images/Large", "Images", "Fonts", "Sounds"});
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
    morvek_test::EngineFixture::TearDown();
    engine::AutoreleasePool::getInstance()->clear();
    items->release();
    audioManager->release();
    settings->release();
    engine::FileUtils::destroyInstance();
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
