#pragma once

#include <gtest/gtest.h>

#include "engine/base/Size.h"

namespace engine {
class Scene;
class View;
}  // namespace engine

namespace morvek_test {

// A fresh director per test with a headless view whose frame and design size are `frameSize`
// (SHOW_ALL, so one pixel per design point), and a running empty scene. The director is reset
// again afterwards, so state never leaks from one test into the next.
class EngineFixture : public ::testing::Test {
protected:
    explicit EngineFixture(engine::Size frameSize = engine::Size(480.0f, 320.0f))
        : frameSize_(frameSize) {}

    void SetUp() override;
    void TearDown() override;

    engine::Scene* scene() const { return scene_; }
    engine::View* view() const { return view_; }
    // Runs n frames of dt seconds through the director's main loop.
    void runFrames(int n, float dt) const;

private:
    engine::Size frameSize_;
    engine::Scene* scene_ = nullptr;
    engine::View* view_ = nullptr;
};

}  // namespace morvek_test
