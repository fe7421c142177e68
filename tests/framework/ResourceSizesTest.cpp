/*
 * Checks how a screen size becomes a resource class from 0 to 3, a folder name and a design
 * resolution. The tests hand a view to the Director and then ask for the class; the first request
 * with a view picks it, applies the resolution policy to that view and keeps the result in the
 * static resourceSize. That value and the Director are shared by the whole process, so the fixture
 * resets both before and after each of its tests.
 */
#include "framework/core/ResourceSizes.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "framework/core/KelUtilities.h"

namespace {

class ResourceSizesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetForTests();
        // -1 means that nothing is chosen yet; a class left by an earlier test would be returned
        // in place of a new choice.
        ResourceSizes::resourceSize = -1;
    }
    void TearDown() override {
        engine::Director::resetForTests();
        ResourceSizes::resourceSize = -1;
    }

    engine::View* useScreen(float width, float height) {
        engine::View* view = engine::View::create("test", engine::Size(width, height));
        engine::Director::getInstance()->setView(view);
        return view;
    }
};

struct ScreenCase {
    float width;
    float height;
    int expected;
    const char* folder;
    float fixedSide;  // the design side that the policy keeps
    engine::ResolutionPolicy policy;
};

TEST_F(ResourceSizesTest, ScreensMapToClassesAndDesignResolutions) {
    using engine::ResolutionPolicy;
    // The shorter side decides the class: 320 gives 0, 480 and 640 give 1, 641, 720 and 768 give
    // 2, 769 and 1600 give 3. The longer side has no say, as 769 x 2000 shows.
    const ScreenCase cases[] = {
        {1280, 720, 2, "Large", 768, ResolutionPolicy::FIXED_HEIGHT},
        {800, 480, 1, "Medium", 640, ResolutionPolicy::FIXED_HEIGHT},
        {2560, 1600, 3, "XLarge", 1536, ResolutionPolicy::FIXED_HEIGHT},
        {768, 1024, 2, "Large", 768, ResolutionPolicy::FIXED_WIDTH},
        {960, 640, 1, "Medium", 640, ResolutionPolicy::FIXED_HEIGHT},
        {1000, 641, 2, "Large", 768, ResolutionPolicy::FIXED_HEIGHT},
        {480, 320, 0, "Small", 320, ResolutionPolicy::FIXED_HEIGHT},
        {320, 320, 0, "Small", 320, ResolutionPolicy::FIXED_WIDTH},  // square counts as portrait
        {769, 2000, 3, "XLarge", 1536, ResolutionPolicy::FIXED_WIDTH},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Director::resetForTests();
        // Without this reset the class 2 of the first row would be returned for the rows after it.
        ResourceSizes::resourceSize = -1;
        engine::View* view = useScreen(c.width, c.height);
        EXPECT_EQ(ResourceSizes::getResourceSizeForScreen(), c.expected);
        EXPECT_STREQ(ResourceSizes::getResourcePathForScreen(), c.folder);
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        // The class request above has set this size. For 1280 x 720 the height is kept at 768 and
        // the width becomes 768 * 1280 / 720, about 1365.33.
        const engine::Size design = view->getDesignResolutionSize();
        if (c.policy == ResolutionPolicy::FIXED_HEIGHT) {
            EXPECT_FLOAT_EQ(design.height, c.fixedSide);
            EXPECT_FLOAT_EQ(design.width, c.fixedSide * c.width / c.height);
        } else {
            EXPECT_FLOAT_EQ(design.width, c.fixedSide);
            EXPECT_FLOAT_EQ(design.height, c.fixedSide * c.height / c.width);
        }
    }
}

TEST_F(ResourceSizesTest, ScaleValueFollowsTheChosenDesignResolution) {
    useScreen(1280, 720);
    ASSERT_EQ(ResourceSizes::getResourceSizeForScreen(), 2);
    // The factor is 768 * 0.0013021, about 1.0000128, so 100 becomes about 100.00128, just enough
    // for the strict comparison below.
    EXPECT_FLOAT_EQ(KelUtilities::scaleValue(100.0f), 768.0f * 0.0013021f * 100.0f);
    EXPECT_GT(KelUtilities::scaleValue(100.0f), 100.0f);
}

TEST_F(ResourceSizesTest, TheChoiceIsMadeOnceAndSurvivesARotation) {
    engine::View* view = useScreen(1280, 720);
    ASSERT_EQ(ResourceSizes::getResourceSizeForScreen(), 2);
    view->setFrameSize(720, 1280);
    EXPECT_EQ(ResourceSizes::getResourceSizeForScreen(), 2);
    // A new choice for 720 x 1280 would also give class 2 but FIXED_WIDTH, so the policy is what
    // proves that nothing was chosen again.
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_HEIGHT);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 768.0f);

    // Even a much smaller view later keeps the first class.
    useScreen(480, 320);
    EXPECT_EQ(ResourceSizes::getResourceSizeForScreen(), 2);
}

TEST_F(ResourceSizesTest, WithoutAViewNothingIsChosen) {
    EXPECT_EQ(ResourceSizes::getResourceSizeForScreen(), -1);
    EXPECT_EQ(ResourceSizes::getResourcePathForScreen(), nullptr);
    // A request without a view must leave -1 behind, or the later request with a view would not
    // choose.
    EXPECT_EQ(ResourceSizes::resourceSize, -1);
    useScreen(800, 480);
    EXPECT_EQ(ResourceSizes::getResourceSizeForScreen(), 1);
}

TEST(ResourceSizesNamesTest, NamesAndFoldersParseAndPrint) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"xlarge", 3}, {"extra large", 3}, {" Small\t", 0}, {"MEDIUM", 1},
        {"large", 2},  {"Huge", -1},       {"", -1},        {"Extra", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ResourceSizes::parseFrom(c.text), c.value);
        EXPECT_EQ(ResourceSizes::parseFrom(std::string(c.text)), c.value);
    }
    EXPECT_EQ(ResourceSizes::parseFrom(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(ResourceSizes::toString(3), "Extra Large");
    EXPECT_STREQ(ResourceSizes::toString(7), "Invalid");
    EXPECT_STREQ(ResourceSizes::toString(-1), "Invalid");
    // Folder names differ from the printed names, and an unknown class gives null here instead of
    // the text "Invalid".
    EXPECT_STREQ(ResourceSizes::getResourceFolderName(3), "XLarge");
    EXPECT_STREQ(ResourceSizes::getResourceFolderName("Extra Large"), "XLarge");
    EXPECT_EQ(ResourceSizes::getResourceFolderName(4), nullptr);
    EXPECT_EQ(ResourceSizes::getResourceFolderName("nothing"), nullptr);
}

}  // namespace
