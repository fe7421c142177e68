#pragma once

// The baked pictures, animations and sound groups of this build, loaded as the game loads them
// at start-up, for tests of entities that draw or sound with real assets. Header-only: only test
// binaries that link the framework include it.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/FileUtils.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"

namespace morvek_test {

inline std::string bakedAssetsDirectory() {
    const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
    return fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment
                                                                    : MORVEK_ASSETS_DIR;
}

inline bool bakedAssetsExist() {
    const std::string root = bakedAssetsDirectory();
    for (const char* file : {"SpriteSheets.cfg", "Animations.cfg", "Sounds.cfg"}) {
        if (!std::filesystem::exists(root + "/" + file)) {
            return false;
        }
    }
    return true;
}

// Holds the registries for as long as it lives; each is the registered instance.
struct BakedGameAssets {
    std::unique_ptr<SpriteSheetCollection> sheets;
    std::unique_ptr<SpriteAnimationCollection> animations;
    AudioManager* audio = nullptr;

    BakedGameAssets() = default;
    BakedGameAssets(const BakedGameAssets&) = delete;
    BakedGameAssets& operator=(const BakedGameAssets&) = delete;
    ~BakedGameAssets() {
        if (audio != nullptr) {
            audio->release();
        }
    }

    // The search paths of one picture size folder, then the three definition files.
    bool load(const char* sizeFolder = "Large") {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(bakedAssetsDirectory());
        files->setSearchPaths(
            {std::string("Images/") + sizeFolder, "Images", "Fonts", "Sounds", "Music"});
        sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        animations = SpriteAnimationCollection::readFrom("Animations.cfg");
        audio = new AudioManager();
        audio->updateInstance();
        if (sheets == nullptr || animations == nullptr) {
            return false;
        }
        sheets->updateInstance();
        animations->updateInstance();
        return audio->readSoundGroupsFrom("Sounds.cfg");
    }
};

}  // namespace morvek_test
