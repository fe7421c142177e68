/*
 * Holds the enabled flag, paused flag and depth of a system. The engine's resume and pause, the
 * shortcuts and the toggles all go through the virtual setters, so a subclass that overrides
 * setPaused() to pass the flag on, as the pool does, also covers them.
 */
#include "framework/scene/GameSystem.h"

GameSystem::GameSystem() = default;

GameSystem::~GameSystem() = default;

void GameSystem::resume() {
    setPaused(false);
}

void GameSystem::pause() {
    setPaused(true);
}

bool GameSystem::init() {
    if (!engine::Node::init()) {
        return false;
    }
    // Written directly, so initialisation does not run an overridden setEnabled().
    enabled_ = true;
    return true;
}

bool GameSystem::isEnabled() const {
    return enabled_;
}

void GameSystem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

void GameSystem::enable() {
    setEnabled(true);
}

void GameSystem::disable() {
    setEnabled(false);
}

bool GameSystem::toggleEnabled() {
    setEnabled(!enabled_);
    return isEnabled();
}

bool GameSystem::isPaused() const {
    return paused_;
}

void GameSystem::setPaused(bool paused) {
    paused_ = paused;
}

void GameSystem::unpause() {
    setPaused(false);
}

bool GameSystem::togglePaused() {
    setPaused(!paused_);
    return isPaused();
}

int GameSystem::getDepth() const {
    return depth_;
}

void GameSystem::setDepth(int depth) {
    depth_ = depth;
}
