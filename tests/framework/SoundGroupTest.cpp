/*
 * Exercises a named list of sound files with durations: what it accepts, how it looks sounds up
 * and picks one at random, and who owns the entries. File names are trimmed and compared without
 * regard to case, and each group holds its own SoundInfo objects, so copies can be changed
 * independently.
 */
#include "framework/assets/SoundGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "framework/core/KelUtilities.h"

namespace {

TEST(SoundGroupTest, AddSoundRefusesBlankNamesBadDurationsAndDuplicates) {
    SoundGroup group(" Zombie Death \n");
    EXPECT_EQ(group.getName(), "Zombie Death");
    ASSERT_NE(group.addSound(" death1.wav ", 0.8f), nullptr);
    // Each row breaks one rule. NaN needs its own row because it compares false with everything,
    // so a plain test for duration <= 0 would let it through.
    const struct {
        const char* name;
        float duration;
    } refused[] = {
        {"DEATH1.WAV", 1.0f},  {"", 1.0f},
        {" \t", 1.0f},         {"death2.wav", 0.0f},
        {"death2.wav", -1.0f}, {"death2.wav", std::nanf("")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(group.addSound(r.name, r.duration), nullptr);
    }
    EXPECT_EQ(group.addSound(static_cast<const char*>(nullptr), 1.0f), nullptr);
    ASSERT_EQ(group.numberOfSounds(), 1);
    EXPECT_STREQ(group.getSoundFileName(0), "death1.wav");
    EXPECT_FLOAT_EQ(group.getSoundDuration(0), 0.8f);
    EXPECT_FLOAT_EQ(group.getSoundDuration(" Death1.wav"), 0.8f);
    EXPECT_FLOAT_EQ(group.getSoundDuration("missing.wav"), 0.0f);
    EXPECT_EQ(group.getSoundFileName(1), nullptr);

    // The object form applies the same rules and takes ownership only on success.
    SoundInfo duplicate("death1.wav", 2.0f);
    EXPECT_FALSE(group.addSound(&duplicate));
    SoundInfo zero("zero.wav", -3.0f);
    EXPECT_FLOAT_EQ(zero.getDuration(), 0.0f);
    EXPECT_FALSE(group.addSound(&zero));
    EXPECT_TRUE(group.addSound(new SoundInfo("death2.wav", 1.1f)));
    EXPECT_EQ(group.indexOfSoundWithFileName("death2.WAV"), 1);
    // The match is by file name, not by address: this object was refused above and is still found.
    EXPECT_TRUE(group.hasSound(&duplicate));
}

TEST(SoundGroupTest, RandomPicksCoverTheGroupAndEmptyGroupsGiveNothing) {
    SoundGroup group("Hits");
    EXPECT_EQ(group.getRandomSound(), nullptr);
    // Index 0 is returned although no sound is there, so a caller must check the count or the
    // sound itself.
    EXPECT_EQ(group.getRandomSoundIndex(), 0);
    SoundInfo* only = group.addSound("a.wav", 1.0f);
    // A fixed seed makes the draws below the same in each run.
    KelUtilities::randomSeed(7);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(group.getRandomSound(), only);
    }
    group.addSound("b.wav", 1.0f);
    group.addSound("c.wav", 1.0f);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int index = group.getRandomSoundIndex();
        ASSERT_GE(index, 0);
        ASSERT_LT(index, 3);
        seen.insert(index);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(SoundGroupTest, CopiesAreDeepAndRemovalDestroys) {
    SoundGroup group("Music");
    group.addSound("song1.ogg", 120.0f);
    group.addSound("song2.ogg", 90.0f);
    SoundGroup copy(group);
    EXPECT_NE(copy.getSound(0), group.getSound(0));
    EXPECT_EQ(copy.getSound(0)->getFileName(), "song1.ogg");
    // Equality looks at the name alone: the right-hand group has no sounds.
    EXPECT_TRUE(copy == SoundGroup("MUSIC"));
    EXPECT_TRUE(copy.removeSoundWithFileName("SONG1.ogg"));
    EXPECT_EQ(copy.numberOfSounds(), 1);
    EXPECT_EQ(group.numberOfSounds(), 2);
    EXPECT_FALSE(copy.removeSound(5));
    // Removing the first song moved song2.ogg down to index 0.
    EXPECT_TRUE(copy.removeSound(copy.getSound(0)));
    EXPECT_EQ(copy.numberOfSounds(), 0);

    SoundGroup assigned("Other");
    assigned = group;
    EXPECT_EQ(assigned.getName(), "Music");
    EXPECT_EQ(assigned.numberOfSounds(), 2);
    assigned.setName(static_cast<const char*>(nullptr));
    EXPECT_EQ(assigned.getName(), "");
    assigned.clearSounds();
    EXPECT_EQ(assigned.numberOfSounds(), 0);
}

}  // namespace
