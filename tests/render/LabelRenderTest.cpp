/*
 * Draws outlined labels through the render fixture and judges them by their pixels rather than by
 * their layout data. One test holds the lit pixels of a single label against its bounding box. The
 * other changes the text of a living label and compares each frame with that of a label newly made
 * with the same text, swapping two scenes through the Director. Both need the font file to exist
 * and fail at once without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/FileUtils.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {
// A font every test machine has (the setup script installs it).
const char* const FONT = "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf";
}  // namespace

using LabelRender = RenderFixture;

TEST_F(LabelRender, GlyphPixelsStayInsideTheContentBox) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(FONT));
    engine::Scene* scene = engine::Scene::create();
    engine::Label* label = engine::Label::createWithTTF("Hg 42", FONT, 40);
    ASSERT_NE(label, nullptr);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(200, 0, 0, 255), 3);
    label->setPosition(engine::Vec2(100, 100));
    scene->addChild(label);
    render(scene, "label");

    // The box is in the scene's coordinates and is compared directly with pixel positions, y
    // counted from the bottom.
    const engine::Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 40.0f);
    ASSERT_GT(box.size.height, 20.0f);
    int inside = 0;
    int outside = 0;
    int white = 0;
    int red = 0;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const engine::Color4B c = at(x, y);
            // Exactly black counts as background, so even a faint edge pixel outside the box is
            // caught.
            if (c.r == 0 && c.g == 0 && c.b == 0) {
                continue;
            }
            // One pixel of slack for the edge of the quad's filtering.
            const bool in = x >= box.origin.x - 1 && x <= box.origin.x + box.size.width + 1 &&
                            y >= box.origin.y - 1 && y <= box.origin.y + box.size.height + 1;
            (in ? inside : outside) += 1;
            if (c.r > 230 && c.g > 230 && c.b > 230) {
                ++white;
            }
            // The outline is (200, 0, 0), so only its nearly solid pixels pass; blends of fill and
            // outline may count as neither white nor red.
            if (c.r > 150 && c.g < 40 && c.b < 40) {
                ++red;
            }
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    // Both the fill and the outline made it to the screen.
    EXPECT_GT(white, 50);
    EXPECT_GT(red, 50);
}

TEST_F(LabelRender, ALabelWhoseTextGrowsAndShrinksDrawsWhatAFreshLabelOfThatTextDraws) {
    ASSERT_TRUE(engine::FileUtils::getInstance()->isFileExist(FONT));
    // Both labels get their settings here, so only their text history differs. A failed creation
    // comes back as null for the caller to assert on, since ASSERT macros cannot be used in a
    // lambda that returns a value.
    const auto makeLabel = [](const std::string& text) {
        engine::Label* label = engine::Label::createWithTTF(text, FONT, 30);
        if (label != nullptr) {
            label->setTextColor(engine::Color4B(255, 255, 255, 255));
            label->enableOutline(engine::Color4B(200, 0, 0, 255), 2);
            label->setPosition(engine::Vec2(100, 100));
        }
        return label;
    };
    engine::Label* label = makeLabel("I");
    ASSERT_NE(label, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(label);
    scene->retain();  // it comes back after each fresh label's frame
    render(scene, "label_changing_first");

    int lastLit = 0;
    // Going from "WWWWW" to "I" would show glyphs left behind by the longer text.
    for (const char* text : {"WWWWW", "I", "Hg"}) {
        SCOPED_TRACE(text);
        label->setString(text);
        renderAgain(std::string("label_changing_") + text);
        // A copy, because the fresh label's frame replaces what the fixture holds; below, at()
        // reads that later frame.
        const std::vector<uint8_t> changed = pixels_;
        const engine::Rect box = label->getBoundingBox();

        engine::Label* fresh = makeLabel(text);
        ASSERT_NE(fresh, nullptr);
        engine::Scene* freshScene = engine::Scene::create();
        freshScene->addChild(fresh);
        engine::Director::getInstance()->replaceScene(freshScene);
        renderAgain(std::string("label_fresh_") + text);

        int lit = 0;
        int differing = 0;
        int outside = 0;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                // Rows are stored top first: y = 0 is row HEIGHT - 1.
                const std::size_t i = (static_cast<std::size_t>(HEIGHT - 1 - y) * WIDTH + x) * 4;
                const engine::Color4B a(changed[i], changed[i + 1], changed[i + 2], 255);
                if (!colorNear(a, at(x, y), 2)) {
                    ++differing;
                }
                // Counts solid fill and outline alike, as their reds are 255 and 200.
                if (a.r > 100) {
                    ++lit;
                    const bool in =
                        x >= box.origin.x - 1 && x <= box.origin.x + box.size.width + 1 &&
                        y >= box.origin.y - 1 && y <= box.origin.y + box.size.height + 1;
                    outside += in ? 0 : 1;
                }
            }
        }
        EXPECT_GT(lit, 20);
        // Neighbouring texts must light different numbers of pixels, which shows that setString
        // reached the screen.
        EXPECT_NE(lit, lastLit);
        EXPECT_EQ(outside, 0);
        EXPECT_EQ(differing, 0);
        lastLit = lit;

        // The next setString must be drawn from this scene, not from the fresh one.
        engine::Director::getInstance()->replaceScene(scene);
        renderAgain("label_changing_back");
    }
    scene->release();
}
