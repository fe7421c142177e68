#pragma once

// The game's heaviest ordinary frame, set up as the host starts the game and kept steady frame
// after frame: 10 heads in flight, 200 gibs, 10 blood splats and 3 explosions in play, and the
// Scimitar of Life in the middle of a stroke (its sprite trail and particles streaming). The
// baseline is the same game with nothing in play and no finger down.
//
// The director runs as in a paused game: the weapon, the pools, the collision pass and the
// clean-up all run, while waves, spawning and losing stand still. What they would have thrown,
// the top-up below throws (heads re-launched, gibs re-thrown, splats and explosions spawned
// again), so the population never drains and no frame is lighter than the one before.
//
// Header-only so that the benchmark and the allocation test share it.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SoundGroup.h"
#include "framework/core/KelUtilities.h"
#include "framework/core/ResourceSizes.h"
#include "game/ZombieHeadManager.h"
#include "game/carnage/BloodSplatterManager.h"
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/GibManager.h"
#include "game/carnage/MeleeWeapon.h"

namespace morvek_bench {

struct HeavyFrameLoad {
    int heads = 10;
    int gibs = 200;
    int splats = 10;
    int explosions = 3;
    bool stroke = true;

    static HeavyFrameLoad heavy() { return {}; }
    static HeavyFrameLoad empty() { return {0, 0, 0, 0, false}; }
    // The heavy frame's load k times over (one finger still).
    static HeavyFrameLoad heavyTimes(int k) { return {10 * k, 200 * k, 10 * k, 3 * k, true}; }
};

class HeavyFrame {
public:
    static constexpr float WIDTH = 1024.0f;
    static constexpr float HEIGHT = 768.0f;
    static constexpr float DT = 1.0f / 60.0f;

    // The baked assets: MORVEK_ASSETS_DIR from the environment, else the build's.
    static std::string assetsDirectory() {
        const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
        if (fromEnvironment != nullptr && fromEnvironment[0] != '\0') {
            return fromEnvironment;
        }
#ifdef MORVEK_ASSETS_DIR
        return MORVEK_ASSETS_DIR;
#else
        return "assets";
#endif
    }

    // Launches the game on `view` (its frame should be 1024 × 768) with a writable directory of
    // its own, starts play and sets the load up. False when the game did not come up.
    bool open(engine::View* view, const HeavyFrameLoad& load) {
        load_ = load;
        engine::Director* director = engine::Director::getInstance();
        director->setView(view);
        ResourceSizes::resourceSize = ResourceSizes::Invalid;
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(assetsDirectory());
        // The process and the object: test binaries and the benchmark may run at once.
        writable_ = std::filesystem::temp_directory_path() /
                    ("morvek-heavy-frame-" + std::to_string(::getpid()) + "-" +
                     std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(writable_);
        files->setWritablePath(writable_.string() + "/");

        application_ = std::make_unique<Morvek::GameApplication>();
        if (!application_->applicationDidFinishLaunching()) {
            return false;
        }
        renderer_ = director->getRenderer();
        director->setRenderer(nullptr);
        director->mainLoop(0.0f);  // the scene starts running
        game_ = Morvek::GameDirector::getInstance();
        if (game_ == nullptr || game_->getMeleeWeapon() == nullptr ||
            game_->getGibManager() == nullptr || game_->getBloodSplatterManager() == nullptr ||
            game_->getExplosionManager() == nullptr || game_->getZombieHeadManager() == nullptr) {
            return false;
        }
        KelUtilities::randomSeed(2026);
        if (!game_->startGame(1)) {
            return false;
        }
        game_->setPaused(true);
        game_->getMeleeWeapon()->setType(Morvek::MeleeWeaponTypes::ScimitarOfLife);
        warmUp();
        if (load_.stroke) {
            game_->getMeleeWeapon()->handleTouchBegan(fingerAt(0));
        }
        return true;
    }

    void close() {
        engine::Director* director = engine::Director::getInstance();
        director->setRenderer(renderer_);
        if (game_ != nullptr && load_.stroke) {
            game_->getMeleeWeapon()->handleTouchEnded(fingerAt(strokeStep_));
        }
        game_ = nullptr;
        engine::Director::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
        application_.reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
        ResourceSizes::resourceSize = ResourceSizes::Invalid;
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }

    // Everything of a frame but the drawing: the top-up, the finger's move, then the engine's
    // frame loop (the root layer's update, which runs the director, then actions and particles).
    void update() {
        topUp();
        if (load_.stroke) {
            game_->getMeleeWeapon()->handleTouchMoved(fingerAt(++strokeStep_));
        }
        engine::Director::getInstance()->mainLoop(DT);
    }

    // The drawing of a frame: the running scene visited into the renderer.
    void draw(engine::Renderer& renderer) const {
        engine::Director* director = engine::Director::getInstance();
        renderer.beginFrame(director->getClearColor());
        if (engine::Scene* scene = director->getRunningScene()) {
            scene->visit(renderer, engine::AffineTransform::IDENTITY, 0);
        }
        renderer.endFrame();
    }

    Morvek::GameDirector* game() const {
        return game_;
    }
    const HeavyFrameLoad& load() const {
        return load_;
    }
    // Heads launched by the top-up so far.
    int headsLaunched() const {
        return headsLaunched_;
    }

private:
    // The finger sweeps figure eights over the middle of the play field, at up to about 1200
    // points per second, never lifting.
    engine::Vec2 fingerAt(int step) const {
        const float t = static_cast<float>(step) * DT;
        return engine::Vec2(WIDTH * 0.5f + WIDTH * 0.35f * std::sin(t * 2.1f),
                            HEIGHT * 0.55f + HEIGHT * 0.3f * std::sin(t * 4.2f));
    }

    // What a long session does once and then never again, done up front: every sound file is
    // looked up (the audio manager remembers the ones it found) and every pool grows past the
    // most the load will ever have active at once. The pools are empty again afterwards.
    void warmUp() {
        if (AudioManager* audio = AudioManager::getInstance()) {
            for (int g = 0; g < audio->numberOfSoundGroups(); ++g) {
                const SoundGroup* group = audio->getSoundGroup(g);
                for (int i = 0; i < group->numberOfSounds(); ++i) {
                    audio->playSound(group->getSoundFileName(i));
                }
            }
            // Sounds made just now are still held by the frame's auto-release pool; once it lets
            // go, stopping them keeps them as the manager's spares.
            engine::AutoreleasePool::getInstance()->clear();
            audio->stopAllSounds();
        }
        const engine::Vec2 centre(WIDTH * 0.5f, HEIGHT * 0.5f);
        Morvek::GibManager* gibs = game_->getGibManager();
        while (gibs->numberOfActiveGibs() < 3 * load_.gibs) {
            gibs->spawnGibExplosion(centre);
        }
        gibs->clearActiveGibs();
        Morvek::BloodSplatterManager* splats = game_->getBloodSplatterManager();
        for (int i = 0; i < 5 * load_.splats; ++i) {
            splats->spawnBloodSplat(centre);
        }
        splats->clearActiveBloodSplats();
        Morvek::ExplosionManager* explosions = game_->getExplosionManager();
        for (int i = 0; i < 5 * load_.explosions; ++i) {
            explosions->spawnExplosion(Morvek::ExplosionTypes::Explosion, centre, engine::Vec2());
            explosions->spawnExplosion(Morvek::ExplosionTypes::Fizzle, centre, engine::Vec2());
        }
        explosions->clearActiveExplosions();
        Morvek::ZombieHeadManager* heads = game_->getZombieHeadManager();
        heads->spawnZombieHeadsWithRandomTypes(3 * load_.heads, 5, true, true);
        heads->clearActiveZombieHeads();
    }

    void topUp() {
        Morvek::ZombieHeadManager* heads = game_->getZombieHeadManager();
        heads->clearActiveOutOfBoundsZombieHeads();
        while (heads->numberOfActiveZombieHeads() < load_.heads) {
            const int before = heads->numberOfActiveZombieHeads();
            heads->spawnZombieHeadsWithRandomTypes(1, 5, false, true);
            if (heads->numberOfActiveZombieHeads() == before) {
                break;
            }
            ++headsLaunched_;
        }
        Morvek::GibManager* gibs = game_->getGibManager();
        while (gibs->numberOfActiveGibs() < load_.gibs) {
            const engine::Vec2 at(KelUtilities::randomFloat(100.0f, WIDTH - 100.0f),
                                  KelUtilities::randomFloat(HEIGHT * 0.3f, HEIGHT * 0.8f));
            if (gibs->spawnGibCluster(at, KelUtilities::scaleValue(50.0f)) == 0) {
                break;
            }
        }
        Morvek::BloodSplatterManager* splats = game_->getBloodSplatterManager();
        while (splats->numberOfActiveBloodSplats() < load_.splats) {
            const engine::Vec2 at(KelUtilities::randomFloat(100.0f, WIDTH - 100.0f),
                                  KelUtilities::randomFloat(100.0f, HEIGHT - 100.0f));
            if (splats->spawnBloodSplat(at) == nullptr) {
                break;
            }
        }
        Morvek::ExplosionManager* explosions = game_->getExplosionManager();
        while (explosions->numberOfActiveExplosions() < load_.explosions) {
            const engine::Vec2 at(KelUtilities::randomFloat(150.0f, WIDTH - 150.0f),
                                  KelUtilities::randomFloat(150.0f, HEIGHT - 150.0f));
            if (explosions->spawnExplosion(Morvek::ExplosionTypes::Explosion, at,
                                           engine::Vec2(40.0f, -30.0f)) == nullptr) {
                break;
            }
        }
    }

    HeavyFrameLoad load_;
    std::unique_ptr<Morvek::GameApplication> application_;
    Morvek::GameDirector* game_ = nullptr;
    engine::Renderer* renderer_ = nullptr;
    std::filesystem::path writable_;
    int strokeStep_ = 0;
    int headsLaunched_ = 0;
};

}  // namespace morvek_bench
