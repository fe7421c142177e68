// Keys and window: Escape and the Back key (which leaves the game from the first screen), and
// laying everything out again for a new window.

#include "director/GameDirector.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Layer.h"
#include "game/LifeDisplay.h"
#include "ui/InfoPopup.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/MorvekMenuStates.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"

namespace Morvek {

void GameDirector::createKeyListeners() {
    keyListener_ = engine::EventListenerKeyboard::create();
    if (keyListener_ != nullptr) {
        keyListener_->retain();
        // A key the game used is not offered to anything after it.
        keyListener_->onKeyPressed = [this](engine::EventKeyboard::KeyCode key,
                                            engine::Event* event) {
            if ((key == engine::EventKeyboard::KeyCode::KEY_ESCAPE ||
                 key == engine::EventKeyboard::KeyCode::KEY_BACK) &&
                backKeyPressed()) {
                event->stopPropagation();
            }
        };
    }
    resizeListener_ = engine::EventListenerCustom::create(
        engine::View::EVENT_FRAME_SIZE_CHANGED, [this](engine::EventCustom*) { windowResized(); });
    if (resizeListener_ != nullptr) {
        resizeListener_->retain();
    }
}

void GameDirector::registerKeyListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    for (engine::EventListener* listener : {static_cast<engine::EventListener*>(keyListener_),
                                            static_cast<engine::EventListener*>(resizeListener_)}) {
        if (listener != nullptr) {
            dispatcher->removeEventListener(listener);
        }
    }
    if (target_ == nullptr) {
        return;
    }
    // Keys go to the topmost listener first, as touches do: a page shown over the target (the
    // leaderboards) takes Escape before the game does.
    if (keyListener_ != nullptr) {
        dispatcher->addEventListenerWithSceneGraphPriority(keyListener_, target_);
    }
    // The layout must follow the window even while the target is paused or off the scene.
    if (resizeListener_ != nullptr) {
        dispatcher->addEventListenerWithFixedPriority(resizeListener_, 1);
    }
}

void GameDirector::removeKeyListeners() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (keyListener_ != nullptr) {
        dispatcher->removeEventListener(keyListener_);
        keyListener_->autorelease();
        keyListener_ = nullptr;
    }
    if (resizeListener_ != nullptr) {
        dispatcher->removeEventListener(resizeListener_);
        resizeListener_->autorelease();
        resizeListener_ = nullptr;
    }
}

bool GameDirector::backKeyPressed() {
    if (!initialised_) {
        return false;
    }
    // The lose popup has no resume or close button: backing out of it leads to the main menu.
    if (losePopup_ != nullptr && losePopup_->isVisible()) {
        losePopup_->mainMenuButtonPressed();
        return true;
    }
    if (pausePopup_ != nullptr && pausePopup_->isVisible()) {
        pausePopup_->resumeButtonPressed();
        return true;
    }
    if (isMenuVisible()) {
        if (menu_->backKeyPressed()) {
            return true;
        }
        // Back on the first screen leaves the game, as it leaves an app's first screen on a
        // phone; the host then ends the scene, which saves as leaving always does.
        if (menu_->getState() == MorvekMenuStates::Main) {
            engine::Director::getInstance()->end();
            return true;
        }
        return false;
    }
    if (!isPaused()) {
        pauseButtonPressed();
        return true;
    }
    return false;
}

void GameDirector::windowResized() {
    if (!initialised_ || target_ == nullptr) {
        return;
    }
    // The target is the root layer, which covers the window.
    target_->setContentSize(engine::Director::getInstance()->getWinSize());
    // The heart row places itself at the top-right corner; the rest of the row follows it.
    if (lifeDisplay_ != nullptr) {
        lifeDisplay_->updateLayout();
    }
    updateLayout();
    if (menu_ != nullptr) {
        menu_->updateLayout();
        if (OptionsPopup* options = menu_->getOptionsPopup()) {
            options->updateLayout();
        }
        if (InfoPopup* info = menu_->getInfoPopup()) {
            info->updateLayout();
        }
    }
    if (pausePopup_ != nullptr) {
        pausePopup_->updateLayout();
    }
    if (losePopup_ != nullptr) {
        losePopup_->updateLayout();
    }
}

}  // namespace Morvek
