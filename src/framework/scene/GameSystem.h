#pragma once

#include "engine/scene/Node.h"

// Base of every system that owns and drives entities. Adds an enabled flag, a paused flag that
// replaces the engine's node pausing, and the depth (local z-order) given to the entities it
// shows. Systems are updated by their owner, never by a callback of their own.
class GameSystem : public engine::Node {
public:
    ~GameSystem() override;

    // Only set or clear the paused flag; the engine node stays running. The engine calls them
    // once when the node enters or leaves the running scene.
    void resume() override;
    void pause() override;
    // The node's initialisation; on success the system is enabled.
    bool init() override;

    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual void enable();
    virtual void disable();
    // Returns the new value.
    virtual bool toggleEnabled();

    virtual bool isPaused() const;
    virtual void setPaused(bool paused);
    virtual void unpause();
    // Returns the new value.
    virtual bool togglePaused();

    virtual int getDepth() const;
    virtual void setDepth(int depth);

    virtual void reset() = 0;

protected:
    GameSystem();

    // For overrides that must know whether a value changed before storing it.
    void storePaused(bool paused) { paused_ = paused; }
    void storeDepth(int depth) { depth_ = depth; }

private:
    bool enabled_ = true;
    bool paused_ = false;
    int depth_ = 0;
};
