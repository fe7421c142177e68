/*
 * Builds a playable game around a real director, with recorded sound and fake host services, and
 * takes it down after each test. SetUp installs the file paths, managers, sounds, sheets and
 * animations before it makes the director, and TearDown releases the director before them. Frames
 * are stepped by hand through the director's update and then the engine's loop, so a test decides
 * how much game time passes. The counting helpers read the recording audio engine's list of calls.
 */
#include "DirectorFixture.h"

#include <cstdlib>

#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SoundGroup.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/KelUtilities.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"
#include "ui/LosePopup.h"

namespace morvek_test {

namespace {

template <typename T>
T* keepAsInstance(T* object) {
    // This reference belongs to the fixture and keeps the object alive when SetUp empties the
    // autorelease pool; TearDown gives it back with safeRelease.
    object->retain();
    object->updateInstance();
    return object;
}

}  // namespace

DirectorFixture::DirectorFixture(engine::Size screen) : EngineFixture(screen) {}

DirectorFixture::~DirectorFixture() = default;

void DirectorFixture::SetUp() {
    EngineFixture::SetUp();
    // A new FileUtils is made for each test, so search paths and the writable path of an earlier
    // one do not carry over.
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDefaultResourceRootPath(MORVEK_ASSETS_DIR);
    files->setSearchPaths(Morvek::GameApplication::searchPathsFor("Large"));
    files->setWritablePath(dir_.path() + "/");

    settings_ = keepAsInstance(Morvek::SettingsManager::create());
    audioManager_ = keepAsInstance(AudioManager::create());
    items_ = keepAsInstance(Morvek::ItemManager::create());
    audioManager_->readSoundGroupsFrom("Sounds.cfg");
    sheets_ = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
    animations_ = SpriteAnimationCollection::readFrom("Animations.cfg");
    // A failed ASSERT leaves SetUp early, yet googletest still runs TearDown, which is why the
    // members start as null and layer_ is tested there.
    ASSERT_NE(animations_, nullptr);
    animations_->updateInstance();
    if (sheets_ != nullptr) {
        sheets_->updateInstance();
    }
    Morvek::AdHelper::setHost(&ads_);
    Morvek::Leaderboards::setHost(&leaderboards_);
    // Runs repeat: the director reseeds from the seed clock when it is made.
    KelUtilities::setSeedClock([] { return 7L; });

    // The fixture takes no reference of its own to the layer: being a child of the scene keeps it
    // alive.
    layer_ = engine::Layer::create();
    scene()->addChild(layer_);
    director_ = Morvek::GameDirector::create(layer_);
    ASSERT_NE(director_, nullptr);
    director_->retain();
    director_->updateInstance();
    engine::AutoreleasePool::getInstance()->clear();
}

void DirectorFixture::TearDown() {
    engine::safeRelease(director_);
    if (layer_ != nullptr) {
        layer_->removeFromParent();
        layer_ = nullptr;
    }
    KelUtilities::setSeedClock(nullptr);
    Morvek::AdHelper::setHost(nullptr);
    Morvek::Leaderboards::setHost(nullptr);
    engine::safeRelease(items_);
    engine::safeRelease(audioManager_);
    engine::safeRelease(settings_);
    engine::AutoreleasePool::getInstance()->clear();
    // The collections go only after the pool is emptied, so objects still waiting there are
    // released first.
    animations_.reset();
    sheets_.reset();
    EngineFixture::TearDown();
    engine::FileUtils::destroyInstance();
}

void DirectorFixture::frame(float dt) {
    // As the root layer's scheduled update does it, then the rest of the engine's frame
    // (actions such as the explosions' animations, the end-of-frame release).
    director_->update(dt);
    engine::Director::getInstance()->mainLoop(dt);
}

void DirectorFixture::frames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        frame(dt);
    }
}

// The score is set while lives remain; the frame after the lives reach zero is what lets the
// director end the game and pause. A failed ASSERT ends only this helper, not the calling test.
void DirectorFixture::loseWithScore(int score) {
    // The player leaves the previous game's lose popup first, as its buttons do.
    if (director_->getLosePopup() != nullptr) {
        director_->getLosePopup()->setVisible(false);
    }
    ASSERT_TRUE(director_->startGame(0));
    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setScore(score));
    ASSERT_TRUE(director_->setLives(0));
    frame();
    ASSERT_TRUE(director_->isPaused());
}

// Matches part of the recorded name, so a full path counts too; asking for "hit.wav" would also
// count "bighit.wav".
int DirectorFixture::timesPlayed(const std::string& fileName) const {
    int count = 0;
    for (const auto& call : audio_.calls()) {
        if (call.op == engine::RecordingAudioEngine::Op::PlayEffect &&
            call.fileName.find(fileName) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

// An unknown group gives 0, just like a silent one, and a file listed twice in the group is
// counted twice.
int DirectorFixture::timesPlayedFromGroup(const char* groupName) const {
    const SoundGroup* group = audioManager_->getSoundGroup(groupName);
    if (group == nullptr) {
        return 0;
    }
    int count = 0;
    for (int i = 0; i < group->numberOfSounds(); ++i) {
        count += timesPlayed(group->getSound(i)->getFileName());
    }
    return count;
}

}  // namespace morvek_test
