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

    engine::Node* _spinner = nullptr;  // child; turned every frame
    engine::Node* _gibs = nullptr;     // child; frames shown in turn
    engine::MotionStreak* _streak = nullptr;
    engine::Label* _clicksLabel = nullptr;
    int _clicks = 0;
    float _time = 0.0f;
    float _frameTime = 0.0f;
    int _frameIndex = 0;
};
