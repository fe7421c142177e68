#pragma once

#include <cstdint>
#include <random>

#include "InputScript.h"
#include "engine/base/Vec2.h"

namespace engine {
class Node;
class SdlView;
}  // namespace engine

namespace Morvek {
class GameDirector;
class ZombieHead;
}  // namespace Morvek

namespace morvek_desktop {

// The autoplay bot: it plays through the real event path, pushing mouse events as a player's
// hand would (nothing reaches into the game but its eyes). On the splash screen it slashes the
// splash head, on the play menu it presses the play button, on the lose popup it goes back to
// the last checkpoint. In play it watches the heads in flight, picks the most urgent one, leads
// it by its velocity and swipes across it in a few frames. With
// probability `skill` it keeps its swipe clear of bombs while the weapon has no bomb charge, and
// with probability 1 - skill it misses. Its dice are its own generator, seeded from the run's
// seed, never the game's: a recording of a bot run replays without the bot.
class AutoPlayer {
public:
    static constexpr float DEFAULT_SKILL = 0.8f;
    // Moves per swipe (one a frame) and half its length, in design points.
    static constexpr int SWIPE_MOVES = 3;
    static constexpr float SWIPE_HALF_LENGTH = 170.0f;
    // A rising head is cut once above this share of the screen's height; a falling one at once.
    static constexpr float RISING_CUT_HEIGHT = 0.4f;
    // Frames the finger stays up between swipes.
    static constexpr int REST_FRAMES = 2;

    AutoPlayer(float skill, uint32_t seed);

    // Looks at the game and pushes this frame's pointer event, if any. Call it at the start of a
    // frame, before the host reads its events.
    void onFrame(const engine::SdlView& view);

    float getSkill() const { return skill_; }
    int getSwipesStarted() const { return swipes_; }

private:
    enum class Stage { Resting, Swiping, Tapping };

    // Plans what to do on the menus and popups; false when play is on.
    bool planForScreens(const Morvek::GameDirector& director);
    // Plans a swipe at the most urgent head; false when there is nothing worth cutting.
    bool planSwipe(const Morvek::GameDirector& director);
    // A press and a release at the middle of a node (a button), in design points.
    void planTap(const engine::Node& node);
    bool crossesBomb(const Morvek::GameDirector& director, const engine::Vec2& from,
                     const engine::Vec2& to) const;
    bool chance(float probability);

    float skill_;
    std::mt19937 dice_;
    Stage stage_ = Stage::Resting;
    int restFrames_ = 0;
    int step_ = 0;  // the next point of the swipe
    engine::Vec2 from_;
    engine::Vec2 to_;
    int swipes_ = 0;
};

}  // namespace morvek_desktop
