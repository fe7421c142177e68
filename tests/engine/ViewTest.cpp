/*
 * Checks the arithmetic by which a view fits a design resolution into a window frame, and the way
 * host touches pass through that same transform. The plain tests make a view for a given frame,
 * set the design size and policy, optionally limit the aspect ratio, then compare scales,
 * rectangles and converted points with values worked out by hand. The fixture-based tests feed
 * pixel positions to the running view and watch what a listener on the director's dispatcher
 * receives. Pixels count from the top-left corner, design points from the bottom-left, so expected
 * y values are flipped between the two.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Director;
using engine::ResolutionPolicy;
using engine::Size;
using engine::Vec2;
using engine::View;

// One row of the policy table. The design size is listed twice because FIXED_HEIGHT and
// FIXED_WIDTH keep just one side of the requested size and derive the other from the frame.
struct PolicyCase {
    const char* name;
    Size frame;
    Size design;
    ResolutionPolicy policy;
    Size expectedDesign;
    float expectedScaleX, expectedScaleY;
    engine::Rect expectedViewPort;
};

// The fixed policies take their scale from the kept side: 720 / 768 = 0.9375, which stretches the
// other side to 1280 / 0.9375 = 1365.33 points. SHOW_ALL takes the smaller of 1000 / 480 and 500 /
// 320, which is 1.5625, so the design is 750 px wide and leaves (1000 - 750) / 2 = 125 px on each
// side. EXACT_FIT scales each axis by itself: 960 / 480 = 2 and 960 / 320 = 3.
TEST(ViewTest, ResolutionPoliciesFitTheDesignIntoTheFrame) {
    const PolicyCase cases[] = {
        {"fixed height, landscape", Size(1280, 720), Size(1024, 768),
         ResolutionPolicy::FIXED_HEIGHT, Size(1280 / 0.9375f, 768), 0.9375f, 0.9375f,
         engine::Rect(0, 0, 1280, 720)},
        {"fixed width, portrait", Size(720, 1280), Size(768, 1024), ResolutionPolicy::FIXED_WIDTH,
         Size(768, 1280 / 0.9375f), 0.9375f, 0.9375f, engine::Rect(0, 0, 720, 1280)},
        {"show all letterboxes", Size(1000, 500), Size(480, 320), ResolutionPolicy::SHOW_ALL,
         Size(480, 320), 1.5625f, 1.5625f, engine::Rect(125, 0, 750, 500)},
        {"exact fit stretches", Size(960, 960), Size(480, 320), ResolutionPolicy::EXACT_FIT,
         Size(480, 320), 2.0f, 3.0f, engine::Rect(0, 0, 960, 960)},
    };
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new view for each row, so no policy or derived size carries over from the row before.
        View* view = View::create("v", c.frame);
        ASSERT_TRUE(view->setDesignResolutionSize(c.design.width, c.design.height, c.policy));
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.expectedDesign.width, 1e-2f);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.expectedDesign.height, 1e-2f);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.expectedScaleX);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.expectedScaleY);
        EXPECT_EQ(view->getViewPortRect(), c.expectedViewPort);
    }
    // These tests run without a fixture, so the autorelease pool that the created views went into
    // is emptied by hand. It happens once after the loop, as no view is used beyond this point.
    engine::AutoreleasePool::getInstance()->clear();
}

// The refused calls ask for a different policy as well as a bad size, so a view that stored the
// policy before checking the size would fail the last comparison. Zero and negative values are
// both tried, one on each axis.
TEST(ViewTest, RefusesNonPositiveDesignSizesAndKeepsTheOldOne) {
    View* view = View::create("v", Size(800, 600));
    ASSERT_TRUE(view->setDesignResolutionSize(400, 300, ResolutionPolicy::SHOW_ALL));
    EXPECT_FALSE(view->setDesignResolutionSize(0, 300, ResolutionPolicy::FIXED_WIDTH));
    EXPECT_FALSE(view->setDesignResolutionSize(400, -1, ResolutionPolicy::FIXED_WIDTH));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(400, 300));
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::SHOW_ALL);
    engine::AutoreleasePool::getInstance()->clear();
}

// With a scale of 1.5625 and a left border of 125 px, a pixel maps to x = (px - 125) / 1.5625 and
// y = (500 - py) / 1.5625.
TEST(ViewTest, PixelPointsConvertToDesignPointsWithYFlipped) {
    View* view = View::create("v", Size(1000, 500));
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    // Top-left pixel of the letterboxed area is the design top-left.
    const Vec2 topLeft = view->convertToDesign(125, 0);
    EXPECT_NEAR(topLeft.x, 0, 1e-3f);
    EXPECT_NEAR(topLeft.y, 320, 1e-3f);
    // The opposite corner: (875 - 125) / 1.5625 = 480 across, and the lowest pixel row gives y =
    // 0.
    const Vec2 bottomRight = view->convertToDesign(875, 500);
    EXPECT_NEAR(bottomRight.x, 480, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
    // The centre of the design must land on the centre of the frame: 125 + 240 * 1.5625 = 500 and
    // 500 - 160 * 1.5625 = 250.
    const Vec2 back = view->convertToPixels(Vec2(240, 160));
    EXPECT_NEAR(back.x, 500, 1e-3f);
    EXPECT_NEAR(back.y, 250, 1e-3f);
    engine::AutoreleasePool::getInstance()->clear();
}

// Frames against aspect limits of 4:3 to 12:5 with a fixed design height of 768: the area the
// design is fitted into, in whole pixels (origin bottom-left), and the design width it gives.
struct AspectCase {
    // Shown by SCOPED_TRACE when a check fails, since the loop reports the same source line for
    // every row.
    const char* name;
    Size frame;
    engine::Rect content;
    float designWidth;
};

// A frame narrower than 4:3 keeps its width and loses height: 720 px wide allows 720 / (4 / 3) =
// 540 px, centred with (1280 - 540) / 2 = 370 below. A frame wider than 12:5 keeps its height:
// 1080 * 2.4 = 2592 px, with 624 px on either side. The design width then follows from the content
// and not the frame, as in 2592 / (1080 / 768) = 1843.2.
TEST(ViewTest, AspectLimitsFitTheDesignIntoTheLargestAreaOfAnAllowedShape) {
    const AspectCase cases[] = {
        {"16:9 within the limits", Size(1280, 720), engine::Rect(0, 0, 1280, 720), 1365.333f},
        {"4:3 exactly", Size(1024, 768), engine::Rect(0, 0, 1024, 768), 1024.0f},
        {"square: 4:3 band", Size(1000, 1000), engine::Rect(0, 125, 1000, 750), 1024.0f},
        {"portrait phone", Size(720, 1280), engine::Rect(0, 370, 720, 540), 1024.0f},
        {"tall phone, odd border", Size(1080, 2401), engine::Rect(0, 795, 1080, 810), 1024.0f},
        {"2560 x 1080 within", Size(2560, 1080), engine::Rect(0, 0, 2560, 1080), 1820.444f},
        {"32:9 pillarboxed", Size(3840, 1080), engine::Rect(624, 0, 2592, 1080), 1843.2f},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(c.name);
        View* view = View::create("v", c.frame);
        ASSERT_TRUE(view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_HEIGHT));
        ASSERT_TRUE(view->setAspectRatioLimits(4.0f / 3.0f, 12.0f / 5.0f));
        // Compared exactly because the content is in whole pixels. In the 1080 x 2401 frame 1591
        // px are left over, so the bottom border gets 795 and the top one 796.
        EXPECT_EQ(view->getContentRect(), c.content);
        // A border exists exactly when the content is smaller than the frame on some side, so the
        // expected flag is derived from the row.
        EXPECT_EQ(view->hasBorder(), c.content.size != c.frame);
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.designWidth, 1e-2f);
        EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 768.0f);
        // The design area covers the content rect exactly, and points map through it.
        EXPECT_EQ(view->getViewPortRect(), c.content);
        // The design's top-left corner. Its pixel y is the height of the top border, which is the
        // frame height less the top edge of the content: 2401 - (795 + 810) = 796 for the odd
        // frame.
        const Vec2 corner = view->convertToPixels(Vec2(0, 768));
        EXPECT_NEAR(corner.x, c.content.origin.x, 1e-2f);
        EXPECT_NEAR(corner.y, c.frame.height - c.content.getMaxY(), 1e-2f);
        // Converting the result back must give the starting point, which ties the two directions
        // together even where a border is uneven.
        const Vec2 back = view->convertToDesign(corner.x, corner.y);
        EXPECT_NEAR(back.x, 0.0f, 1e-2f);
        EXPECT_NEAR(back.y, 768.0f, 1e-2f);
    }
    engine::AutoreleasePool::getInstance()->clear();
}

// Limits are stored and applied again at each new frame size, so turning the window needs no
// second call to set them. A maximum of 0 means no upper limit.
TEST(ViewTest, AspectLimitsFollowTheFrameAndRefuseNonsense) {
    View* view = View::create("v", Size(1280, 720));
    ASSERT_TRUE(view->setDesignResolutionSize(1024, 768, ResolutionPolicy::FIXED_HEIGHT));
    ASSERT_TRUE(view->setAspectRatioLimits(4.0f / 3.0f, 0.0f));
    view->setFrameSize(720, 1280);  // turned upright
    EXPECT_EQ(view->getContentRect(), engine::Rect(0, 370, 720, 540));
    view->setFrameSize(1280, 720);  // and back
    EXPECT_EQ(view->getContentRect(), engine::Rect(0, 0, 1280, 720));
    EXPECT_FALSE(view->hasBorder());
    // The design width comes back to 1280 / 0.9375, with nothing left of the 1024 points that the
    // upright frame gave.
    EXPECT_NEAR(view->getDesignResolutionSize().width, 1365.333f, 1e-2f);

    // Two kinds of refusal: a negative limit, and a minimum above the maximum. The getters below
    // show that the pair set earlier survives both.
    EXPECT_FALSE(view->setAspectRatioLimits(-1.0f, 0.0f));
    EXPECT_FALSE(view->setAspectRatioLimits(2.0f, 1.5f));
    EXPECT_FLOAT_EQ(view->getMinAspectRatio(), 4.0f / 3.0f);
    EXPECT_FLOAT_EQ(view->getMaxAspectRatio(), 0.0f);
    // Without limits the whole frame is used again.
    ASSERT_TRUE(view->setAspectRatioLimits(0.0f, 0.0f));
    view->setFrameSize(720, 1280);
    EXPECT_EQ(view->getContentRect(), engine::Rect(0, 0, 720, 1280));
    engine::AutoreleasePool::getInstance()->clear();
}

// Runs the engine with a 960 x 640 frame. Against a 480 x 320 design that is exactly two pixels
// per point with no border, which keeps the expected positions whole.
class ViewTouchTest : public morvek_test::EngineFixture {
protected:
    ViewTouchTest() : EngineFixture(Size(960, 640)) {}
};

TEST_F(ViewTouchTest, HostTouchesArriveInDesignPointsAndFollowTheirIds) {
    view()->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);  // 2 px per point
    struct Seen {
        char phase;
        int id;
        Vec2 location, previous, start;
    };
    std::vector<Seen> seen;
    // Builds a callback for one phase. The phase is copied into the inner lambda because the
    // parameter is gone once this call returns, while the list is shared by reference.
    auto record = [&](char phase) {
        return [&seen, phase](engine::Touch* t, engine::Event*) {
            seen.push_back({phase, t->getID(), t->getLocation(), t->getPreviousLocation(),
                            t->getStartLocation()});
        };
    };
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // This callback must return true for the listener to receive the later phases of the touch, so
    // it wraps the recorder, which returns nothing.
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event* e) {
        record('b')(t, e);
        return true;
    };
    listener->onTouchMoved = record('m');
    listener->onTouchEnded = record('e');
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    // The host's own ids need not be small or consecutive. The view maps them to its touches, and
    // the checks below compare touch ids only with each other, never with 77 or 91.
    const intptr_t ids[2] = {77, 91};
    const float xs[2] = {100, 500};
    const float ys[2] = {640, 40};
    view()->handleTouchesBegin(2, ids, xs, ys);
    EXPECT_EQ(view()->getActiveTouchCount(), 2);
    const float movedX = 120, movedY = 600;
    view()->handleTouchesMove(1, &ids[0], &movedX, &movedY);
    const intptr_t unknown = 5;
    view()->handleTouchesMove(1, &unknown, &movedX, &movedY);  // never began: ignored
    view()->handleTouchesEnd(1, &ids[0], &movedX, &movedY);
    // One touch is left: the move with an unknown id neither added a touch nor disturbed the
    // second one.
    EXPECT_EQ(view()->getActiveTouchCount(), 1);
    view()->cancelAllTouches();
    EXPECT_EQ(view()->getActiveTouchCount(), 0);

    // The cancelled second touch reaches this listener, which has no cancel callback, as an end.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, 'b');
    // Pixel (100, 640) is on the bottom edge, hence y = 0. The second touch at (500, 40) gives 250
    // and (640 - 40) / 2 = 300.
    EXPECT_EQ(seen[0].location, Vec2(50, 0));
    EXPECT_EQ(seen[1].location, Vec2(250, 300));
    EXPECT_NE(seen[0].id, seen[1].id);
    EXPECT_EQ(seen[2].phase, 'm');
    EXPECT_EQ(seen[2].id, seen[0].id);
    EXPECT_EQ(seen[2].location, Vec2(60, 20));
    EXPECT_EQ(seen[2].previous, Vec2(50, 0));
    EXPECT_EQ(seen[2].start, Vec2(50, 0));
    EXPECT_EQ(seen[3].phase, 'e');
    EXPECT_EQ(seen[4].phase, 'e');
    EXPECT_EQ(seen[4].id, seen[1].id);
}

// Three touches more than the limit are begun, and the listener must hear of exactly MAX_TOUCHES.
// Ending one of the accepted touches frees its place, so the next new id is heard again.
TEST_F(ViewTouchTest, TouchesBeyondTheLimitAreIgnoredUntilOneEnds) {
    int began = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++began;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    const float x = 10, y = 10;
    for (intptr_t id = 0; id < View::MAX_TOUCHES + 3; ++id) {
        view()->handleTouchesBegin(1, &id, &x, &y);
    }
    EXPECT_EQ(began, View::MAX_TOUCHES);
    const intptr_t first = 0, extra = 100;
    view()->handleTouchesEnd(1, &first, &x, &y);
    view()->handleTouchesBegin(1, &extra, &x, &y);
    EXPECT_EQ(began, View::MAX_TOUCHES + 1);
}

// Whether a touch counts is decided where it begins. One that starts on the border stays unknown
// to the view even after it moves into the content, so no listener sees a move or an end without a
// beginning.
TEST_F(ViewTouchTest, TouchesBeginningOnTheBorderAreIgnoredWithTheirMovesAndEnds) {
    // A 960 x 640 frame with a 2:1 minimum: the content is the band 80..560 px from the top, at
    // 2 px a point.
    view()->setDesignResolutionSize(480, 240, ResolutionPolicy::FIXED_HEIGHT);
    ASSERT_TRUE(view()->setAspectRatioLimits(2.0f, 0.0f));
    std::vector<Vec2> began;
    int moved = 0;
    int ended = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch*, engine::Event*) { ++moved; };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) { ++ended; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);

    const intptr_t border = 1, inside = 2;
    const float topX = 100, topY = 50;  // above the band
    view()->handleTouchesBegin(1, &border, &topX, &topY);
    const float inX = 100, inY = 300;
    view()->handleTouchesMove(1, &border, &inX, &inY);
    view()->handleTouchesEnd(1, &border, &inX, &inY);
    EXPECT_TRUE(began.empty());
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(ended, 0);

    // One that begins inside maps through the same transform, and may wander onto the border.
    view()->handleTouchesBegin(1, &inside, &inX, &inY);
    // The same border position that was refused as a beginning is accepted here as a move, because
    // this touch is already being followed.
    view()->handleTouchesMove(1, &inside, &topX, &topY);
    view()->handleTouchesEnd(1, &inside, &topX, &topY);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].x, 50.0f, 1e-3f);
    EXPECT_NEAR(began[0].y, 130.0f, 1e-3f);  // 260 px above the band's bottom
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(ended, 1);
}

}  // namespace
