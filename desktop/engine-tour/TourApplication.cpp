/*
 * Prepares the view, the asset search paths and the first scene at launch, then pauses and resumes
 * the animation together with the sound effects as the program leaves and regains the foreground.
 * The audio engine may be absent, so both of those handlers test for it.
 */
#include "TourApplication.h"

#include "TourLayer.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"

bool TourApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = director->getView();
    // A view that is already set is kept; one is made here only when the director has none.
    if (view == nullptr) {
        view = engine::View::createWithTitle("Morvek engine tour");
        director->setView(view);
    }
    view->setDesignResolutionSize(1024, 768, engine::ResolutionPolicy::FIXED_HEIGHT);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(assetsDir_);
    files->setSearchPaths({"Images/Large", "Images", "Fonts", "Sounds"});

    engine::Scene* scene = engine::Scene::create();
    TourLayer* layer = TourLayer::create();
    // Leaving here means that no scene is started.
    if (layer == nullptr) {
        return false;
    }
    scene->addChild(layer);
    director->runWithScene(scene);
    return true;
}

void TourApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    if (engine::AudioEngine* audio = engine::AudioEngine::getInstance()) {
        audio->pauseAllEffects();
    }
}

void TourApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    if (engine::AudioEngine* audio = engine::AudioEngine::getInstance()) {
        audio->resumeAllEffects();
    }
}
