// The SDL host turns Escape and a phone's Back key into the engine's key events; held keys'
// repeats and other keys stay the host's.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

void pushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

using SdlHostKeys = RenderFixture;

TEST_F(SdlHostKeys, EscapeAndBackReachTheListenersOncePerPress) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    std::vector<std::string> log;
    auto* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&log](Key key, engine::Event*) {
        log.push_back(std::string(key == Key::KEY_ESCAPE ? "escape" : "back") + " down");
    };
    listener->onKeyReleased = [&log](Key key, engine::Event*) {
        log.push_back(std::string(key == Key::KEY_ESCAPE ? "escape" : "back") + " up");
    };
    ASSERT_TRUE(
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
            listener, 1));

    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // held: a repeat is no new press
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_AC_BACK);
    pushKey(SDL_KEYUP, SDLK_AC_BACK);
    pushKey(SDL_KEYDOWN, SDLK_SPACE);  // not the game's
    pushKey(SDL_KEYUP, SDLK_SPACE);
    ASSERT_TRUE(_host.step(0.0f));
    EXPECT_EQ(log, (std::vector<std::string>{"escape down", "escape up", "back down", "back up"}));
}

}  // namespace
