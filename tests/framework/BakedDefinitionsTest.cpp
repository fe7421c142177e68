// The three definition files the build bakes, read through the loaders exactly as the game does
// at start-up: every sheet reaches the frame cache, every animation can be made and played, and
// every sound record lands in its group with a file behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/AudioManager.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "framework/core/ResourceSizes.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"

namespace {

// The environment variable wins only when it is set and not empty. Otherwise the MORVEK_ASSETS_DIR
// macro is used, so the build has to define it as a string.
std::string assetsDirectory() {
    const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
    return fromEnvironment != nullptr && fromEnvironment[0] != '\0' ? fromEnvironment
                                                                    : MORVEK_ASSETS_DIR;
}

// Lines of the file that start (after blanks) with the key, ignoring case.
int countKeyLines(const std::string& path, const std::string& key) {
    // A file that cannot be opened yields no lines, so the result is 0 and not an error.
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        // The first ':' or '=' must stand directly after the key. For "  Animation Name: X" the
        // key starts at 2 and is 14 long, so the separator has to be at 16; "Animation Name Extra:
        // X" is not counted.
        if (start != std::string::npos && line.size() >= start + key.size() &&
            strncasecmp(line.c_str() + start, key.c_str(), key.size()) == 0 &&
            line.find_first_of(":=", start) == start + key.size()) {
            ++count;
        }
    }
    return count;
}

class BakedDefinitionsTest : public morvek_test::EngineFixture {
protected:
    void SetUp() override {
        root_ = assetsDirectory();
        for (const char* file : {"SpriteSheets.cfg", "Animations.cfg", "Sounds.cfg"}) {
            if (!std::filesystem::exists(root_ + "/" + file)) {
                // The skip leaves SetUp at once, so the engine is not set up and the test body
                // does not run. GoogleTest still calls TearDown afterwards.
                GTEST_SKIP() << file << " has not been baked into " << root_ << " yet";
            }
        }
        EngineFixture::SetUp();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        morvek_test::resetPictureCaches();
    }

    // The search paths the game sets for one picture size.
    void useSize(const char* folder) {
        // The caches are reset before the paths change: the tests ask the frame cache whether a
        // definition file is loaded, and an entry left from the previous size would answer for
        // this one.
        morvek_test::resetPictureCaches();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(root_);
        // Order matters, since an earlier path wins: a picture in both the size folder and plain
        // Images comes from the size folder.
        files->setSearchPaths(
            {std::string("Images/") + folder, "Images", "Fonts", "Sounds", "Music"});
    }

    std::string root_;
};

TEST_F(BakedDefinitionsTest, EverySpriteSheetLoadsAtEverySize) {
    const int records = countKeyLines(root_ + "/SpriteSheets.cfg", "Sprite Sheet Name");
    // Without this check an empty or unreadable file would give 0 records on both sides and the
    // loop below would test nothing.
    ASSERT_GT(records, 0);
    for (const char* folder : ResourceSizes::resourceSizeFolderNames) {
        SCOPED_TRACE(folder);
        useSize(folder);
        auto sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
        ASSERT_NE(sheets, nullptr);
        // The expected number is counted from the raw text, independently of the loader, so a
        // record the loader drops shows up as a difference.
        EXPECT_EQ(sheets->numberOfSpriteSheets(), records);
        auto* cache = engine::SpriteFrameCache::getInstance();
        for (int i = 0; i < sheets->numberOfSpriteSheets(); ++i) {
            const SpriteSheet* sheet = sheets->getSpriteSheet(i);
            EXPECT_TRUE(sheet->isLoaded());
            EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet->getDefinitionFileName()))
                << sheet->getName();
        }
        EXPECT_GT(cache->getSpriteFrameCount(), 0u);
    }
}

TEST_F(BakedDefinitionsTest, EveryAnimationIsMadeAndPlaysThrough) {
    useSize("Large");
    // The sheets are read first and held to the end of the test, so their frames are in the cache
    // while animations are made from them.
    auto sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
    ASSERT_NE(sheets, nullptr);
    auto animations = SpriteAnimationCollection::readFrom("Animations.cfg");
    ASSERT_NE(animations, nullptr);
    EXPECT_EQ(animations->numberOfAnimations(),
              countKeyLines(root_ + "/Animations.cfg", "Animation Name"));
    for (const char* needed : {"Explosion", "Fizzle", "Plasma Disc"}) {
        EXPECT_TRUE(animations->hasAnimation(needed)) << needed;
    }
    for (int i = 0; i < animations->numberOfAnimations(); ++i) {
        auto copy = animations->getNewInstanceOfAnimation(i);
        ASSERT_NE(copy, nullptr);
        SCOPED_TRACE(copy->getName());
        ASSERT_NE(copy->getSprite(), nullptr);
        scene()->addChild(copy->getSprite());
        ASSERT_TRUE(copy->play());
        // The cast drops the fraction and the two extra steps make up for it: 0.52 s gives 10 + 2
        // = 12 steps, which is 0.6 s and past the end.
        const int frames = static_cast<int>(copy->getDuration() / 0.05f) + 2;
        runFrames(frames, 0.05f);
        // runFrames is not handed the copy, so the copy gets an update of its own before its state
        // is checked.
        copy->update(0.05f);
        // By now the duration has passed once. A Single animation must have ended and hidden its
        // sprite; the other types must still be playing.
        if (copy->getType() == SpriteAnimationTypes::Single) {
            EXPECT_TRUE(copy->isFinished());
            EXPECT_FALSE(copy->getSprite()->isVisible());
        } else {
            EXPECT_TRUE(copy->isPlaying());
        }
        // Taken out again so that the sprites of earlier animations do not pile up in the scene.
        copy->getSprite()->removeFromParentAndCleanup(true);
    }
}

TEST_F(BakedDefinitionsTest, EverySoundRecordLandsInItsGroupWithAFileBehindIt) {
    useSize("Large");
    AudioManager manager;
    manager.updateInstance();
    ASSERT_TRUE(manager.readSoundGroupsFrom("Sounds.cfg", true));
    int sounds = 0;
    for (int g = 0; g < manager.numberOfSoundGroups(); ++g) {
        const SoundGroup* group = manager.getSoundGroup(g);
        EXPECT_GT(group->numberOfSounds(), 0) << group->getName();
        for (int s = 0; s < group->numberOfSounds(); ++s) {
            EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(group->getSoundFileName(s)))
                << group->getSoundFileName(s);
            ++sounds;
        }
    }
    // The tally runs over all groups, so a record that reached no group makes the sum too small,
    // and one filed twice makes it too large.
    EXPECT_EQ(sounds, countKeyLines(root_ + "/Sounds.cfg", "Sound File Name"));
    for (const char* needed : {"Zombie Death", "Zombie Chest", "Zombie Bucket", "Zombie Groan",
                               "Explosion", "Fizzle", "Music"}) {
        EXPECT_TRUE(manager.hasSoundGroup(needed)) << needed;
    }
    for (const char* file :
         {"Menu_Button.wav", "Weapon_Unlock.wav", "Wave_Countdown.wav", "Wave_Complete.wav"}) {
        const SoundInfo* info = manager.getSoundInfo(file);
        // This has to be an ASSERT because the next line dereferences the pointer.
        ASSERT_NE(info, nullptr) << file;
        EXPECT_GT(info->getDuration(), 0.0f) << file;
    }
}

}  // namespace
