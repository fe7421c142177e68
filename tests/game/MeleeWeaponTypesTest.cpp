/*
 * Checks the melee weapon table and its lookups against a second set of ten rows kept here, so a
 * deliberate change to a weapon has to be made in both places before the tests pass. The first
 * test walks the type numbers and compares the record, then the getters by type and by name. The
 * other tests cover the answers for bad types and unknown names, name parsing and its round trip,
 * the random pick, and the same parsing rules for trail names. The calls under test are static, so
 * no object is built, and the only state set up is the random seed.
 */
#include "game/carnage/MeleeWeaponTypes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "framework/core/KelUtilities.h"
#include "game/carnage/MeleeWeaponTrailTypes.h"

namespace {

using Morvek::MeleeWeaponInfo;
using Morvek::MeleeWeaponTrailTypes;
using Morvek::MeleeWeaponTypes;
using Trail = MeleeWeaponTrailTypes::MeleeWeaponTrailType;

// The whole table as the game must see it, written out independently of the source table.
struct WeaponRow {
    // The rows of kRows fill these fields by position, so a field added or moved here must be
    // added or moved in each row as well. The rows are found by index, so they have to stand in
    // the order of the type numbers, from Dagger at 0 to Scimitar of Life at 9.
    const char* name;
    Trail trail;
    const char* image;
    const char* shadow;
    const char* hitSounds;
    // Null here or in loopSound means that the weapon has no such sound. The getters must then
    // return null too, not an empty text.
    const char* activateSounds;
    const char* loopSound;
    float radius;
    int extraHearts;
    int damage;
    float score;
    float speed;
    float dropChance;
    int bombIgnore;
    float headScale;
};

constexpr Trail kStreak = MeleeWeaponTrailTypes::MotionStreak;
constexpr Trail kParticles = MeleeWeaponTrailTypes::ParticleSystem;
constexpr Trail kSprite = MeleeWeaponTrailTypes::SpriteTrail;
// A combined trail is a value of its own and not a set of flags. The trail test at the end gives
// motion streak 1 and particle system 2, yet 3 is the sprite trail and the pair of them is 4.
constexpr Trail kParticlesStreak = MeleeWeaponTrailTypes::ParticleSystemAndMotionStreak;
constexpr Trail kParticlesSprite = MeleeWeaponTrailTypes::ParticleSystemAndSpriteTrail;

// clang-format off
const WeaponRow kRows[MeleeWeaponTypes::numberOfMeleeWeaponTypes] = {
    {"Dagger", kStreak, "sword1.png", "swordBack1.png", "Dagger Hit Sounds", nullptr, nullptr, 10, 0, 1, 1, 1, 0, 0, 1},
    {"Battle Axe", kStreak, "sword2.png", "swordBack2.png", "Battle Axe Hit Sounds", nullptr, nullptr, 10, 0, 1, 2, 1, 0, 0, 1},
    {"Dragon Claws", kStreak, "sword3.png", "swordBack3.png", "Dragon Claws Hit Sounds", nullptr, nullptr, 30, 0, 1, 1, 1, 0, 0, 1},
    {"Eclipse Cutlass", kSprite, "sword4.png", "swordBack4.png", "Eclipse Cutlass Hit Sounds", nullptr, nullptr, 10, 1, 1, 1, 1, 0, 0, 1},
    {"Buster Sword", kParticlesStreak, "sword8.png", "swordBack8.png", "Buster Sword Hit Sounds", nullptr, nullptr, 10, 0, 1, 1, 1, 0, 0, 1.75f},
    {"Lightning Blade", kStreak, "sword7.png", "swordBack7.png", "Lightning Blade Hit Sounds", "Lightning Blade Activate Sounds", nullptr, 10, 0, 2, 1, 1, 0, 0, 1},
    {"Ice Blade", kParticlesSprite, "sword6.png", "swordBack6.png", "Ice Blade Hit Sounds", "Ice Blade Activate Sounds", nullptr, 10, 0, 1, 1, 0.5f, 0, 0, 1},
    {"Flame Blade", kParticles, "sword5.png", "swordBack5.png", "Flame Blade Hit Sounds", "Flame Blade Activate Sounds", "Fire_Loop.wav", 10, 0, 1, 1, 1, 5, 0, 1},
    {"Hi-Tech Sword", kSprite, "sword9.png", "swordBack9.png", "Hi-Tech Sword Hit Sounds", nullptr, nullptr, 10, 0, 2, 1, 1, 0, 3, 1},
    {"Scimitar of Life", kParticlesSprite, "sword10.png", "swordBack10.png", "Scimitar of Life Hit Sounds", nullptr, nullptr, 10, 1, 9000, 2, 1, 5, 4, 1},
};
// clang-format on

// Null-safe text comparison with a readable failure.
void expectText(const char* actual, const char* expected, const std::string& what) {
    // The null case is split off because an expected null is a real value of the table, and it
    // must be matched by a null pointer.
    if (expected == nullptr) {
        EXPECT_EQ(actual, nullptr) << what << " should be none";
    } else {
        // ASSERT_NE returns from this helper only, so a missing text is reported once and the
        // calling test goes on with its next check.
        ASSERT_NE(actual, nullptr) << what << " is none";
        EXPECT_STREQ(actual, expected) << what;
    }
}

// Every value of every row, through the record, the by-type getters and both by-name overloads.
TEST(MeleeWeaponTypesTest, TableHoldsEveryValueThroughEveryLookup) {
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        const WeaponRow& row = kRows[type];
        // The trace names the row in each failure inside the loop body, because the messages of
        // expectText say only which value was wrong.
        SCOPED_TRACE(std::string("type ") + std::to_string(type) + " " + row.name);

        const MeleeWeaponInfo* info = MeleeWeaponTypes::getMeleeWeaponInfo(type);
        // This ends the whole test when the record is missing, since the checks below read through
        // the pointer.
        ASSERT_NE(info, nullptr);
        // The addresses are compared, so the lookup must hand out the table entry itself and not a
        // copy of it.
        EXPECT_EQ(info, &MeleeWeaponTypes::meleeWeaponInfo[type]);
        expectText(info->name, row.name, "name");
        EXPECT_EQ(info->trailType, row.trail);
        expectText(info->imageFileName, row.image, "image");
        expectText(info->shadowImageFileName, row.shadow, "shadow image");
        expectText(info->hitSoundGroupName, row.hitSounds, "hit sounds");
        expectText(info->activateSoundGroupName, row.activateSounds, "activate sounds");
        expectText(info->loopSoundFileName, row.loopSound, "loop sound");
        EXPECT_FLOAT_EQ(info->collisionRadius, row.radius);
        // The offset has no field in WeaponRow because it is expected to be zero for every weapon.
        // A weapon with an offset of its own would need a new field and a new value in each row.
        EXPECT_TRUE(info->relativeCollisionOffset.isZero());
        EXPECT_EQ(info->numberOfExtraHearts, row.extraHearts);
        EXPECT_EQ(info->damagePerSlice, row.damage);
        EXPECT_FLOAT_EQ(info->scoreMultiplier, row.score);
        EXPECT_FLOAT_EQ(info->speedMultiplier, row.speed);
        EXPECT_FLOAT_EQ(info->additionalDropChance, row.dropChance);
        EXPECT_EQ(info->bombIgnoreCount, row.bombIgnore);
        EXPECT_FLOAT_EQ(info->zombieHeadScale, row.headScale);

        EXPECT_STREQ(MeleeWeaponTypes::toString(type), row.name);
        // Both sides are C-string pointers and EXPECT_EQ compares their addresses, so the enum and
        // the int overload must return the very same string, not just equal text.
        EXPECT_EQ(MeleeWeaponTypes::toString(static_cast<MeleeWeaponTypes::MeleeWeaponType>(type)),
                  MeleeWeaponTypes::toString(type));

        // The getters agree with the row by type, by C-string name and by std::string name
        // (an odd-case, padded spelling, so the name path really parses).
        std::string padded = std::string("  ") + row.name + "\t";
        // Dagger becomes two blanks, DAGGER and a tab, which matches its row only if the lookup
        // both trims and ignores case. The cast to unsigned char is needed because toupper is
        // undefined for negative values other than EOF.
        for (char& c : padded) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The two variables hold the same text but select different overloads. The pointer stays
        // valid because padded is not changed again before the end of the loop body.
        const char* cName = padded.c_str();
        const std::string& sName = padded;

        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponInfo(cName), info);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponInfo(sName), info);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponTrailType(type), row.trail);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponTrailType(cName), row.trail);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponTrailType(sName), row.trail);
        // Up to here both name overloads were called for each getter. From here on the name calls
        // take turns between the C string and the std::string, and the collision offset is asked
        // for by type only.
        expectText(MeleeWeaponTypes::getMeleeWeaponImageFileName(type), row.image, "image");
        expectText(MeleeWeaponTypes::getMeleeWeaponImageFileName(cName), row.image, "image");
        expectText(MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(sName), row.shadow,
                   "shadow");
        expectText(MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(type), row.shadow, "shadow");
        expectText(MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(type), row.hitSounds,
                   "hit sounds");
        expectText(MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(cName), row.hitSounds,
                   "hit sounds");
        expectText(MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(type), row.activateSounds,
                   "activate sounds");
        expectText(MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(sName),
                   row.activateSounds, "activate sounds");
        expectText(MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(type), row.loopSound,
                   "loop sound");
        expectText(MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(cName), row.loopSound,
                   "loop sound");
        EXPECT_TRUE(MeleeWeaponTypes::getRelativeMeleeWeaponCollisionOffset(type).isZero());
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::getMeleeWeaponCollisionRadius(type), row.radius);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::getMeleeWeaponCollisionRadius(sName), row.radius);
        EXPECT_EQ(MeleeWeaponTypes::numberOfExtraHearts(type), row.extraHearts);
        EXPECT_EQ(MeleeWeaponTypes::numberOfExtraHearts(cName), row.extraHearts);
        EXPECT_EQ(MeleeWeaponTypes::damagePerSlice(type), row.damage);
        EXPECT_EQ(MeleeWeaponTypes::damagePerSlice(sName), row.damage);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::scoreMultiplier(type), row.score);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::scoreMultiplier(cName), row.score);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::speedMultiplier(type), row.speed);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::speedMultiplier(sName), row.speed);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::additionalDropChance(type), row.dropChance);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::additionalDropChance(cName), row.dropChance);
        EXPECT_EQ(MeleeWeaponTypes::bombIgnoreCount(type), row.bombIgnore);
        EXPECT_EQ(MeleeWeaponTypes::bombIgnoreCount(sName), row.bombIgnore);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::zombieHeadScale(type), row.headScale);
        EXPECT_FLOAT_EQ(MeleeWeaponTypes::zombieHeadScale(cName), row.headScale);
    }
}

// Invalid types and unknown names give the documented "nothing" of each getter; in particular the
// multipliers are 0, not a neutral 1.
TEST(MeleeWeaponTypesTest, InvalidTypesAndUnknownNamesGiveNothing) {
    // The values sit on both sides of the valid range 0 to 9: -1 is also what parseFrom returns
    // for an unknown name, 10 is the first number past the end, and 1 << 30 is far outside but
    // still fits an int.
    const int types[] = {-1, 10, 11, -100, 1 << 30};
    for (int type : types) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(MeleeWeaponTypes::isValid(type));
        // Unlike the other text getters, toString gives a printable word for a bad type and not
        // null.
        EXPECT_STREQ(MeleeWeaponTypes::toString(type), "Invalid");
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponInfo(type), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponTrailType(type), MeleeWeaponTrailTypes::Invalid);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponImageFileName(type), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponShadowImageFileName(type), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(type), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponActivateSoundGroupName(type), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponLoopSoundFileName(type), nullptr);
        EXPECT_TRUE(MeleeWeaponTypes::getRelativeMeleeWeaponCollisionOffset(type).isZero());
        // Exact comparison is right here, because the expected value is a plain zero and not the
        // result of a calculation.
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponCollisionRadius(type), 0.0f);
        EXPECT_EQ(MeleeWeaponTypes::numberOfExtraHearts(type), 0);
        EXPECT_EQ(MeleeWeaponTypes::damagePerSlice(type), 0);
        EXPECT_EQ(MeleeWeaponTypes::scoreMultiplier(type), 0.0f);
        EXPECT_EQ(MeleeWeaponTypes::speedMultiplier(type), 0.0f);
        EXPECT_EQ(MeleeWeaponTypes::additionalDropChance(type), 0.0f);
        EXPECT_EQ(MeleeWeaponTypes::bombIgnoreCount(type), 0);
        EXPECT_EQ(MeleeWeaponTypes::zombieHeadScale(type), 0.0f);
    }
    // Flame begins a real name and Sword ends two of them, so a lookup that accepted part of a
    // name would fail here. Null has to be accepted as an unknown name as well.
    const char* names[] = {nullptr, "", "Flame", "Sword", "Wave Z"};
    for (const char* name : names) {
        SCOPED_TRACE(name == nullptr ? "(null)" : name);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponInfo(name), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::getMeleeWeaponHitSoundGroupName(name), nullptr);
        EXPECT_EQ(MeleeWeaponTypes::speedMultiplier(name), 0.0f);
        EXPECT_EQ(MeleeWeaponTypes::zombieHeadScale(name), 0.0f);
        EXPECT_EQ(MeleeWeaponTypes::scoreMultiplier(name), 0.0f);
    }
}

// Shared by the weapon and the trail parsing tests. An expected value of -1 means that the text
// names no type. The text must not be null, because the loops build a std::string from it.
struct ParseCase {
    const char* text;
    int expected;
};

// Blanks, tabs and line ends are dropped at both ends only, and the rest must match a whole name
// in any case: the padded "flame blade" gives 7, while "Flame" and "Flame Blades" give -1.
// "Invalid" gives -1 too, so the word toString prints for a bad type is not a name.
TEST(MeleeWeaponTypesTest, ParseFromTrimsAndIgnoresCase) {
    const ParseCase cases[] = {
        {"Dagger", 0},
        {"  flame blade ", 7},
        {"FLAME BLADE", 7},
        {"\tHi-Tech Sword\n", 8},
        {"hi-tech sword\r\n", 8},
        {"scimitar OF life", 9},
        {"Battle Axe", 1},
        {"Battle  Axe", -1},  // inner blanks are part of the name
        {"Flame", -1},
        {"Flame Blades", -1},
        {"BattleAxe", -1},
        {"", -1},
        {"   ", -1},
        {"Invalid", -1},
    };
    for (const ParseCase& c : cases) {
        // The quotes make leading and trailing blanks visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(MeleeWeaponTypes::parseFrom(c.text), c.expected);
        EXPECT_EQ(MeleeWeaponTypes::parseFrom(std::string(c.text)), c.expected);
    }
    // Null is tested outside the table because a std::string cannot be made from it.
    EXPECT_EQ(MeleeWeaponTypes::parseFrom(static_cast<const char*>(nullptr)), -1);
}

// The round trip also shows that the names are distinct: if two types shared a name, one of them
// would parse to the other's number.
TEST(MeleeWeaponTypesTest, EveryNameParsesBackToItsType) {
    for (int type = 0; type < MeleeWeaponTypes::numberOfMeleeWeaponTypes; type++) {
        EXPECT_EQ(MeleeWeaponTypes::parseFrom(MeleeWeaponTypes::toString(type)), type);
    }
    EXPECT_EQ(MeleeWeaponTypes::defaultMeleeWeaponType, MeleeWeaponTypes::Dagger);
    EXPECT_TRUE(MeleeWeaponTypes::isValid(MeleeWeaponTypes::ScimitarOfLife));
    // This pins the last enum value to its number, which the row order of kRows relies on.
    EXPECT_EQ(static_cast<int>(MeleeWeaponTypes::ScimitarOfLife), 9);
}

TEST(MeleeWeaponTypesTest, RandomTypeCoversAllTenAndNothingElse) {
    // Seeding first makes the 2000 draws the same in every run, so the test cannot pass once and
    // fail the next time.
    KelUtilities::randomSeed(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; i++) {
        const int type = MeleeWeaponTypes::getRandomMeleeWeaponType();
        ASSERT_TRUE(MeleeWeaponTypes::isValid(type)) << type;
        seen.insert(type);
    }
    // The set keeps each type once, so its size counts the different types drawn. With equal
    // chances, the odds of missing a given type in 2000 draws are 0.9 to the power 2000, which is
    // practically zero.
    EXPECT_EQ(seen.size(), 10u);
}

// Trail names follow the weapon rules, with one more trap: "Particle System" also begins the names
// of types 4 and 5 but must give 2. "None" is a valid type with the number 0, unlike an unknown
// name, which gives -1.
TEST(MeleeWeaponTrailTypesTest, NamesParseAndPrint) {
    const ParseCase cases[] = {
        {"None", 0},
        {"motion streak", 1},
        {" Particle System ", 2},
        {"sprite trail", 3},
        {"PARTICLE SYSTEM AND MOTION STREAK", 4},
        {"Particle System and Sprite Trail", 5},
        {"Sword", -1},
        {"Particle", -1},
        {"", -1},
        {" \t", -1},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "'");
        EXPECT_EQ(MeleeWeaponTrailTypes::parseFrom(c.text), c.expected);
        EXPECT_EQ(MeleeWeaponTrailTypes::parseFrom(std::string(c.text)), c.expected);
        // Only a recognised text can be checked in the other direction. Type 2 prints "Particle
        // System", which must equal the trimmed input apart from case.
        if (c.expected >= 0) {
            EXPECT_EQ(
                KelUtilities::compareStringsIgnoreCase(MeleeWeaponTrailTypes::toString(c.expected),
                                                       KelUtilities::trimString(c.text)),
                0);
        }
    }
    EXPECT_EQ(MeleeWeaponTrailTypes::parseFrom(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(MeleeWeaponTrailTypes::toString(5), "Particle System and Sprite Trail");
    EXPECT_STREQ(MeleeWeaponTrailTypes::toString(0), "None");
    // 6 is the first number past the last trail type, 5, and prints the same word as -1.
    EXPECT_STREQ(MeleeWeaponTrailTypes::toString(6), "Invalid");
    EXPECT_STREQ(MeleeWeaponTrailTypes::toString(-1), "Invalid");
    EXPECT_TRUE(MeleeWeaponTrailTypes::isValid(5));
    EXPECT_FALSE(MeleeWeaponTrailTypes::isValid(6));
    EXPECT_EQ(MeleeWeaponTrailTypes::defaultMeleeWeaponTrailType, 0);
}

}  // namespace
