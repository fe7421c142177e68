/*
 * Connects the Escape and Back keys and changes of the frame size to the running game. Installing
 * registers two listeners whose callbacks go to static functions, and these look up the game's
 * singletons on each event, so the callbacks hold no pointer to this object. Both handlers do
 * nothing until the game director exists and is initialised, so the listeners may be installed
 * before the game is up. Uninstalling undoes the registration, and the destructor does it too.
 */
#include "GameControls.h"

#include "app/MorvekScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "game/GameDirector.h"
#include "ui/InfoPopup.h"
#include "ui/ItemDropDisplay.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/PausePopup.h"

namespace morvek_desktop {

namespace {
// After the game's own listeners.
constexpr int CONTROLS_PRIORITY = 10;
}  // namespace

GameControls::~GameControls() {
    uninstall();
}

bool GameControls::install() {
    // Drops an earlier registration first, so a second install does not leave two sets of
    // listeners answering the same key.
    uninstall();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    _keys = engine::EventListenerKeyboard::create();
    _resizes = engine::EventListenerCustom::create(engine::View::EVENT_FRAME_SIZE_CHANGED,
                                                   [](engine::EventCustom*) { relayout(); });
    // It is both or neither. Nothing has been retained or registered yet, so clearing the pointers
    // is enough.
    if (_keys == nullptr || _resizes == nullptr) {
        _keys = nullptr;
        _resizes = nullptr;
        return false;
    }
    _keys->onKeyPressed = [](engine::EventKeyboard::KeyCode code, engine::Event* event) {
        // The event is stopped only when escape() did something; on the splash screen it travels
        // on to later listeners.
        if ((code == engine::EventKeyboard::KeyCode::KEY_ESCAPE ||
             code == engine::EventKeyboard::KeyCode::KEY_BACK) &&
            escape()) {
            event->stopPropagation();
        }
    };
    // These references belong to this object and are given back by safeRelease in uninstall(),
    // which needs the pointers to remain valid until then.
    _keys->retain();
    _resizes->retain();
    dispatcher->addEventListenerWithFixedPriority(_keys, CONTROLS_PRIORITY);
    dispatcher->addEventListenerWithFixedPriority(_resizes, CONTROLS_PRIORITY);
    return true;
}

void GameControls::uninstall() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_keys != nullptr) {
        dispatcher->removeEventListener(_keys);
        engine::safeRelease(_keys);
    }
    if (_resizes != nullptr) {
        dispatcher->removeEventListener(_resizes);
        engine::safeRelease(_resizes);
    }
}

// Tests run from the topmost thing on screen down, and the first match takes the key, so one press
// closes one layer. Pausing comes last, when no popup or menu is showing.
bool GameControls::escape() {
    Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    if (director == nullptr || !director->isInitialised()) {
        return false;
    }
    if (Morvek::PausePopup* pause = director->getPausePopup();
        pause != nullptr && pause->isVisible()) {
        pause->resumeButtonPressed();
        return true;
    }
    if (Morvek::LosePopup* lose = director->getLosePopup(); lose != nullptr && lose->isVisible()) {
        lose->mainMenuButtonPressed();
        return true;
    }
    Morvek::MorvekMenu* menu = director->getMenu();
    if (menu != nullptr && director->isMenuVisible()) {
        if (Morvek::OptionsPopup* options = menu->getOptionsPopup();
            options != nullptr && options->isVisible()) {
            options->closeButtonPressed();
            return true;
        }
        if (Morvek::InfoPopup* info = menu->getInfoPopup(); info != nullptr && info->isVisible()) {
            info->closeButtonPressed();
            return true;
        }
        if (menu->getState() == Morvek::MorvekMenuStates::Play) {
            // The result of setState is passed on, so a refused change leaves the key unhandled.
            return menu->setState(Morvek::MorvekMenuStates::Main);
        }
        return false;  // the splash screen
    }
    director->pauseButtonPressed();
    return true;
}

void GameControls::relayout() {
    Morvek::MorvekScene* scene = Morvek::MorvekScene::getInstance();
    Morvek::GameDirector* director = Morvek::GameDirector::getInstance();
    if (scene == nullptr || director == nullptr || !director->isInitialised()) {
        return;
    }
    // The scene takes the new size before the layouts run, so a layout that reads it does not see
    // the old one.
    scene->setContentSize(engine::Director::getInstance()->getWinSize());
    director->updateLayout();
    if (Morvek::MorvekMenu* menu = director->getMenu()) {
        menu->updateLayout();
    }
    if (Morvek::PausePopup* pause = director->getPausePopup()) {
        pause->updateLayout();
    }
    if (Morvek::LosePopup* lose = director->getLosePopup()) {
        lose->updateLayout();
    }
    if (Morvek::ItemDropDisplay* drop = director->getItemDropDisplay()) {
        drop->updateLayout();
    }
}

}  // namespace morvek_desktop
