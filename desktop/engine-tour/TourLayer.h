#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
class MotionStreak;
class Node;
class Texture2D;
}  // namespace engine

// One screen with every kind of node: sprites from files and from sheet frames (turning and
// fading), outlined and kerned labels, a particle emitter and a fire, a motion streak that
// follows the pointer and a button that counts its clicks. Pictures come from the baked assets;
// when a file is missing the tour draws a stand-in made in code, so it always runs.
class TourLayer : public engine::Layer {
public:
    static TourLayer* create();
    bool init() override;
    void update(float dt) override;

private:
    void addSprites();
    void addLabels();
    void addEffects();
    void addButton();
    void addStreak();

    engine::Node* spinner_ = nullptr;  // child; turned every frame
    engine::Node* gibs_ = nullptr;     // child; frames shown in turn
    engine::MotionStreak* streak_ = nullptr;
    engine::Label* clicksLabel_ = nullptr;
    int clicks_ = 0;
    float time_ = 0.0f;
    float frameTime_ = 0.0f;
    int frameIndex_ = 0;
};
