/*
 * Checks the head type lookups, the random pickers and the rotation directions against numbers
 * written out by hand. The lookups run by value and by a distorted name, then with input that
 * matches nothing. The pickers are judged by share: histogram() reseeds the generator, draws many
 * times and returns fractions, which the case tables compare with the expected odds. Slot 7 of
 * that array collects whatever is not a type, so the tests can demand that it stays empty.
 */
#include "game/ZombieHeadTypes.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>

#include "framework/core/KelUtilities.h"
#include "game/RotationDirections.h"

namespace {

using Morvek::RotationDirections;
using Morvek::ZombieHeadTypes;

// One expected row. Bomb is the one whose radius, offset and threat differ from the rest, so it
// exposes a lookup that gives the same data for all types.
struct HeadRow {
    int value;
    const char* name;
    const char* image;
    float radius;
    engine::Vec2 offset;
    int threat;
};

// Written out independently of the source tables.
const HeadRow kHeads[] = {
    {0, "Shrunken Head", "zombScrunch.png", 50, {0, 0}, 1},
    {1, "Rocker", "zombScream.png", 50, {0, 0}, 1},
    {2, "Brain", "zombBlegh.png", 50, {0, 0}, 1},
    {3, "Ripped Fade", "zombFace.png", 50, {0, 0}, 1},
    {4, "Clown", "zombClown.png", 50, {0, 0}, 1},
    {5, "Ribs", "ribs.png", 50, {0, 0}, 1},
    {6, "Bomb", "bomb.png", 52, {-0.05f, -0.1f}, 4},
};

TEST(ZombieHeadTypesTest, EveryTypeHasItsDataByValueAndByName) {
    for (const HeadRow& row : kHeads) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(ZombieHeadTypes::isValid(row.value));
        EXPECT_STREQ(ZombieHeadTypes::toString(row.value), row.name);
        EXPECT_STREQ(ZombieHeadTypes::getZombieHeadImageFileName(row.value), row.image);
        EXPECT_EQ(ZombieHeadTypes::getZombieHeadCollisionRadius(row.value), row.radius);
        EXPECT_EQ(ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(row.value), row.offset);
        EXPECT_EQ(ZombieHeadTypes::getThreat(row.value), row.threat);

        // By name: padded with blanks and line breaks, in another case, both text forms.
        std::string odd = std::string(" \t") + row.name + "\r\n";
        // For Bomb this gives " \tBOMB\r\n", so a match needs both trimming and case folding. The
        // cast to unsigned char is needed because toupper() is undefined for negative char values.
        for (char& c : odd) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(ZombieHeadTypes::parseFrom(odd), row.value);
        EXPECT_EQ(ZombieHeadTypes::parseFrom(odd.c_str()), row.value);
        EXPECT_STREQ(ZombieHeadTypes::getZombieHeadImageFileName(odd), row.image);
        EXPECT_STREQ(ZombieHeadTypes::getZombieHeadImageFileName(odd.c_str()), row.image);
        EXPECT_EQ(ZombieHeadTypes::getZombieHeadCollisionRadius(odd), row.radius);
        EXPECT_EQ(ZombieHeadTypes::getZombieHeadCollisionRadius(odd.c_str()), row.radius);
        EXPECT_EQ(ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(odd), row.offset);
        EXPECT_EQ(ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(odd.c_str()), row.offset);
        EXPECT_EQ(ZombieHeadTypes::getThreat(odd), row.threat);
        EXPECT_EQ(ZombieHeadTypes::getThreat(odd.c_str()), row.threat);
    }
}

TEST(ZombieHeadTypesTest, InvalidValuesAndUnknownNamesGiveNothing) {
    // -1 lies just below the first type and 7 just past the last, so an off-by-one in the range
    // check is caught at both ends.
    for (int value : {-1, 7, 1000}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(ZombieHeadTypes::isValid(value));
        EXPECT_STREQ(ZombieHeadTypes::toString(value), "Invalid");
        EXPECT_EQ(ZombieHeadTypes::getZombieHeadImageFileName(value), nullptr);
        EXPECT_EQ(ZombieHeadTypes::getZombieHeadCollisionRadius(value), 0.0f);
        EXPECT_EQ(ZombieHeadTypes::getRelativeZombieHeadCollisionOffset(value), engine::Vec2());
        EXPECT_EQ(ZombieHeadTypes::getThreat(value), 0);
    }
    // Near misses: blanks that trim away to nothing, a letter too many, a doubled blank inside a
    // name, the word toString() gives for a bad value, and a number as text. In particular "6"
    // must not become Bomb.
    for (const char* text : {"", " \n ", "Bombs", "Shrunken  Head", "Invalid", "6"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ZombieHeadTypes::parseFrom(text), ZombieHeadTypes::Invalid);
        EXPECT_EQ(ZombieHeadTypes::parseFrom(std::string(text)), ZombieHeadTypes::Invalid);
        EXPECT_EQ(ZombieHeadTypes::getZombieHeadImageFileName(text), nullptr);
        EXPECT_EQ(ZombieHeadTypes::getThreat(text), 0);
    }
    // The cast hands over a null C string as it is; building a std::string from null would be
    // undefined.
    EXPECT_EQ(ZombieHeadTypes::parseFrom(static_cast<const char*>(nullptr)),
              ZombieHeadTypes::Invalid);
    EXPECT_EQ(ZombieHeadTypes::getZombieHeadCollisionRadius(static_cast<const char*>(nullptr)),
              0.0f);
    EXPECT_EQ(ZombieHeadTypes::parseFrom(" bomb "), ZombieHeadTypes::Bomb);
}

// How often each type comes out of `draw` over many seeded draws, as fractions.
template <typename Draw>
std::array<double, 8> histogram(Draw draw, int draws = 40000) {
    // Seeding here makes a case give the same shares whatever ran before it.
    KelUtilities::randomSeed(1234);
    std::array<double, 8> counts{};
    for (int i = 0; i < draws; ++i) {
        const int type = draw();
        // Values outside 0 to 6 share the last slot, so a bad type is counted instead of indexing
        // past the array.
        counts[static_cast<size_t>(type >= 0 && type < 7 ? type : 7)] += 1.0;
    }
    for (double& count : counts) {
        count /= draws;
    }
    return counts;
}

double faces(const std::array<double, 8>& h) {
    return h[0] + h[1] + h[2] + h[3] + h[4];
}

// One pick setting with the shares it should give. The faces have no field because they get what
// ribs and bombs leave over.
struct ShareCase {
    const char* what;
    bool ribs;
    bool bombs;
    double ribsShare;
    double bombShare;
};

TEST(ZombieHeadTypesTest, UniformPickGivesEachAllowedSlotTheSameShare) {
    // Counted in slots: five faces, plus one slot if ribs or bombs are allowed and two if both
    // are. That makes 1/7, 1/6 or, with neither, 1/5 for a face.
    const ShareCase cases[] = {
        {"all seven", true, true, 1.0 / 7, 1.0 / 7},
        {"faces only", false, false, 0.0, 0.0},
        {"ribs take the sixth slot", true, false, 1.0 / 6, 0.0},
        {"bombs take the sixth slot", false, true, 0.0, 1.0 / 6},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto h =
            histogram([&] { return ZombieHeadTypes::getRandomZombieHeadType(c.ribs, c.bombs); });
        EXPECT_EQ(h[7], 0.0) << "an invalid type came out";
        // With 40000 draws the standard deviation of a share near 1/7 is about 0.0018, so 0.01
        // leaves room for chance and still tells 1/7 from 1/6.
        EXPECT_NEAR(h[5], c.ribsShare, 0.01);
        EXPECT_NEAR(h[6], c.bombShare, 0.01);
        EXPECT_NEAR(h[0], (1.0 - c.ribsShare - c.bombShare) / 5, 0.01);
        EXPECT_NEAR(h[4], (1.0 - c.ribsShare - c.bombShare) / 5, 0.01);
    }
}

TEST(ZombieHeadTypesTest, WeightedPickGivesRibsAndBombsFifteenOutOfAHundredAndOneEach) {
    // With both allowed the faces keep 71/101, about 0.703, or 0.141 apiece. If one kind is barred
    // its 15 go to the faces, which then have 86/101.
    const ShareCase cases[] = {
        {"both allowed", true, true, 15.0 / 101, 15.0 / 101},
        {"ribs only", true, false, 15.0 / 101, 0.0},
        {"bombs only", false, true, 0.0, 15.0 / 101},
        {"neither: a face", false, false, 0.0, 0.0},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.what);
        const auto h = histogram(
            [&] { return ZombieHeadTypes::getRandomWeightedZombieHeadType(c.ribs, c.bombs); });
        EXPECT_EQ(h[7], 0.0);
        EXPECT_NEAR(h[5], c.ribsShare, 0.01);
        EXPECT_NEAR(h[6], c.bombShare, 0.01);
        EXPECT_NEAR(faces(h), 1.0 - c.ribsShare - c.bombShare, 0.01);
        EXPECT_NEAR(h[2], faces(h) / 5, 0.01);  // the faces share the rest evenly
    }
}

TEST(ZombieHeadTypesTest, WaveWeightedPickGrowsBombsWithTheWaveUpToWaveTwenty) {
    struct WaveCase {
        int wave;
        bool ribs;
        bool bombs;
        double ribsShare;
        double bombShare;
    };
    // These rows fit a straight line from wave 0 to 20. Bombs go from 0.025 to 0.25, so wave 10
    // gives 0.025 + 0.225 * 10 / 20 = 0.1375; ribs reach 0.0375 there. Waves 25 and 1000 repeat
    // the shares of wave 20, which pins the cap.
    const WaveCase cases[] = {
        {0, true, true, 0.025, 0.025},  {10, true, true, 0.0375, 0.1375},
        {20, true, true, 0.05, 0.25},   {25, true, true, 0.05, 0.25},
        {1000, true, true, 0.05, 0.25}, {20, false, true, 0.0, 0.25},
        {20, true, false, 0.05, 0.0},   {25, false, false, 0.0, 0.0},
    };
    for (const WaveCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "wave " << c.wave << " ribs " << c.ribs << " bombs " << c.bombs);
        const auto h = histogram([&] {
            return ZombieHeadTypes::getRandomWeightedZombieHeadTypeForWave(c.wave, c.ribs, c.bombs);
        });
        EXPECT_EQ(h[7], 0.0);
        EXPECT_NEAR(h[5], c.ribsShare, 0.006);
        EXPECT_NEAR(h[6], c.bombShare, 0.008);
        EXPECT_NEAR(faces(h), 1.0 - c.ribsShare - c.bombShare, 0.01);
    }
    EXPECT_EQ(ZombieHeadTypes::getRandomWeightedZombieHeadTypeForWave(-1, true, true),
              ZombieHeadTypes::Invalid);
}

TEST(RotationDirectionsTest, NamesParsingAndRandomPicks) {
    const char* names[] = {"Stationary", "Clockwise", "Counter-Clockwise"};
    for (int d = 0; d < 3; ++d) {
        EXPECT_TRUE(RotationDirections::isValid(d));
        EXPECT_STREQ(RotationDirections::toString(d), names[d]);
        EXPECT_EQ(RotationDirections::parseFrom(std::string("  ") + names[d] + "\n"), d);
    }
    EXPECT_EQ(RotationDirections::parseFrom("counter-clockwise"),
              RotationDirections::CounterClockwise);
    for (int d : {-1, 3}) {
        EXPECT_FALSE(RotationDirections::isValid(d));
        EXPECT_STREQ(RotationDirections::toString(d), "Invalid");
    }
    // The hyphen is part of the name, and a name with extra characters behind it does not count.
    for (const char* text : {"", "Counter Clockwise", "Clockwise2"}) {
        EXPECT_EQ(RotationDirections::parseFrom(text), RotationDirections::Invalid) << text;
    }
    EXPECT_EQ(RotationDirections::parseFrom(static_cast<const char*>(nullptr)),
              RotationDirections::Invalid);

    KelUtilities::randomSeed(99);
    std::array<int, 3> any{};
    std::array<int, 3> spinning{};
    for (int i = 0; i < 3000; ++i) {
        const int d = RotationDirections::getRandomRotationDirection();
        // Asserted, not expected: a bad value must stop the test before it is used as an index.
        ASSERT_TRUE(RotationDirections::isValid(d));
        any[static_cast<size_t>(d)]++;
        const int s = RotationDirections::getRandomNonStationaryRotationDirection();
        ASSERT_TRUE(s == RotationDirections::Clockwise ||
                    s == RotationDirections::CounterClockwise);
        spinning[static_cast<size_t>(s)]++;
    }
    for (int d = 0; d < 3; ++d) {
        // 3000 picks over three directions average 1000 with a standard deviation of about 26, so
        // 120 is a wide margin.
        EXPECT_NEAR(any[static_cast<size_t>(d)], 1000, 120) << d;
    }
    // One count is enough: the assertion above admits two values, so the other count is 3000 minus
    // this one.
    EXPECT_NEAR(spinning[1], 1500, 150);
}

}  // namespace
