#pragma once

#include <string>

#include "engine/runtime/Application.h"

// The engine tour's application: a design resolution, the asset search paths and one scene
// showing every kind of node the engine offers.
class TourApplication : public engine::Application {
public:
    explicit TourApplication(std::string assetsDir) : assetsDir_(std::move(assetsDir)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string assetsDir_;
};
