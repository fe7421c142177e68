/*
 * Keeps a pointer to the first application constructed, hands it out, and clears it when that same
 * object is destroyed.
 */
#include "engine/runtime/Application.h"

namespace engine {

namespace {
Application* s_application = nullptr;
}  // namespace

Application* Application::getInstance() {
    return s_application;
}

Application::Application() {
    if (s_application == nullptr) {
        s_application = this;
    }
}

Application::~Application() {
    if (s_application == this) {
        s_application = nullptr;
    }
}

}  // namespace engine
