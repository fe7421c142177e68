#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/base/Color4F.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class View;

// The one director: owns the scheduler, the action manager and the event dispatcher, holds the
// running scene and the view, and runs a frame with mainLoop(dt):
//   scene switch (if one is pending) → scheduler → actions → autorelease-pool drain → draw.
// Drawing happens only when a renderer is set. A static scene allocates nothing per frame.
// Drawing changes nothing the scene's update reads, so a host that nobody looks at (a headless
// run) may advance frames without drawing them and draw only those whose pixels it wants.
class Director {
public:
    // Inline: every node reaches the scheduler and the action manager through it.
    static Director* getInstance() { return instance_ != nullptr ? instance_ : createInstance(); }
    // Tears the director down (running scene exits and is released, pool drained, scheduler,
    // actions and listeners discarded) and starts a fresh one. For tests.
    static void resetForTests();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- scenes ---------------------------------------------------------------------------------

    // Makes `scene` the running scene at once (retained; it enters). Ignored when a scene runs
    // already or the scene is null: use replaceScene.
    void runWithScene(Scene* scene);
    // Switches to `scene` at the start of the next frame; the old one exits and is released.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    // --- frame loop -----------------------------------------------------------------------------

    // One frame of `dt` seconds (negative and NaN count as 0; above the maximum delta time, the
    // maximum). Does nothing but drain the pool while the animation is stopped.
    void mainLoop(float dt);
    // The frame without its drawing: everything mainLoop does up to the draw. False when the
    // frame did not advance (animation stopped or the director ending).
    bool advanceFrame(float dt);
    // Draws the running scene as it stands through the renderer (nothing without one); it
    // advances nothing, so it also shows the last state of a director that is ending.
    void drawFrame();
    // The longest frame the scene is handed: after a stall (a debugger, a dragged window, a slow
    // disk) everything moves by at most this much instead of jumping. 0 (the default) = no cap;
    // hosts set one. Refused (false) for negative or non-finite values.
    bool setMaxDeltaTime(float seconds);
    float getMaxDeltaTime() const { return maxDeltaTime_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Asks the host to end the application (a flag it reads); the frame loop stops. A host
    // whose application cannot end (a page in a browser) sets a handler instead: end() then
    // only calls it, and the host decides what leaving means there.
    void end();
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }
    bool isEnding() const { return ending_; }
    // Ends the running scene as leaving the application does: it exits (its onExit runs, so
    // whatever it saves on leaving is saved), is cleaned up and released, and a pending scene is
    // dropped. Hosts call it once their frame loop is over. Nothing happens without a scene.
    void endRunningScene();

    uint64_t getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }

    // --- view and drawing -----------------------------------------------------------------------

    // The view (retained). Its design resolution defines the window size.
    void setView(View* view);
    // Told by the view when its frame size or design resolution changed. When the window size
    // differs from the last one told, the running (and the pending) scene take the new window
    // size and View::EVENT_FRAME_SIZE_CHANGED is dispatched, so whatever is laid out against the
    // window can be laid out again. An empty size (no view) is not told.
    void windowSizeMayHaveChanged();
    View* getView() const { return view_; }
    // Not owned; null draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4F& color) { clearColor_ = color; }
    const Color4F& getClearColor() const { return clearColor_; }

    // The window in design points (the view's design resolution); zero without a view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- subsystems -----------------------------------------------------------------------------

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

private:
    Director();
    ~Director();
    static Director* createInstance();
    void purge();
    void switchToNextScene();

    static Director* instance_;  // made on first use, never destroyed at exit

    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    View* view_ = nullptr;           // retained
    Renderer* renderer_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Color4F clearColor_ = Color4F::BLACK;
    bool animating_ = true;
    bool ending_ = false;
    std::function<void()> endHandler_;
    float maxDeltaTime_ = 0.0f;
    uint64_t totalFrames_ = 0;
    float deltaTime_ = 0.0f;
    Size lastWindowSize_;  // the window size last told
};

}  // namespace engine
