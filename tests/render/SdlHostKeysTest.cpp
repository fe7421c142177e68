// The SDL host turns Escape and a phone's back key into the engine's keyboard events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using SdlHostKeys = RenderFixture;
using Key = engine::EventKeyboard::KeyCode;

TEST_F(SdlHostKeys, EscapeAndBackReachTheKeyboardListenersOncePerPress) {
    engine::Scene* scene = engine::Scene::create();
    engine::Node* page = engine::Node::create();
    scene->addChild(page);
    engine::Director::getInstance()->runWithScene(scene);
    ASSERT_TRUE(host_.step(0.0f));

    std::vector<std::string> log;
    auto* listener = engine::EventListenerKeyboard::create();
    // Keys besides Escape and back are named "other" instead of being skipped, so one that wrongly
    // reaches the listener shows up in the log and fails the comparison below.
    const auto name = [](Key key) {
        return key == Key::KEY_ESCAPE ? "escape" : key == Key::KEY_BACK ? "back" : "other";
    };
    listener->onKeyPressed = [&log, name](Key key, engine::Event*) {
        log.push_back(std::string(name(key)) + " down");
    };
    listener->onKeyReleased = [&log, name](Key key, engine::Event*) {
        log.push_back(std::string(name(key)) + " up");
    };
    ASSERT_TRUE(engine::Director::getInstance()
                    ->getEventDispatcher()
                    ->addEventListenerWithSceneGraphPriority(listener, page));

    struct Press {
        Uint32 type;
        SDL_Keycode key;
        Uint8 repeat;
    };
    // All six events are queued before a single step reads them, in this order. Escape gives one
    // press and one release; its repeat, the letter and F11 must add no entry. Back is pressed but
    // not released here, so the log ends with "back down" and has no "back up".
    const Press presses[] = {
        {SDL_KEYDOWN, SDLK_ESCAPE, 0}, {SDL_KEYDOWN, SDLK_ESCAPE, 1},  // held: no second press
        {SDL_KEYUP, SDLK_ESCAPE, 0},   {SDL_KEYDOWN, SDLK_AC_BACK, 0},
        {SDL_KEYDOWN, SDLK_a, 0},      {SDL_KEYDOWN, SDLK_F11, 0},
    };
    for (const Press& press : presses) {
        SDL_Event e{};
        e.type = press.type;
        e.key.keysym.sym = press.key;
        e.key.repeat = press.repeat;
        // SDL_PushEvent copies the event into the queue, so the local may go out of scope before
        // the step reads it.
        SDL_PushEvent(&e);
    }
    ASSERT_TRUE(host_.step(0.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"escape down", "escape up", "back down"}));
}

}  // namespace
