/*
 * Checks how a button answers touches and which image it shows, by sending made-up touches through
 * the director's event dispatcher and looking at the clicks, highlight and renderers that result.
 * The fixture writes small PNG files to a temporary directory, starts a scene and gathers the
 * click senders in one list. Tests add buttons at a fixed place, set them up and then play a touch
 * from its beginning to its end or cancellation. The list and the scene are shared within a test,
 * so cases that add a button each clear the list and remove their nodes again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::Vec2;
using engine::ui::Button;
using Code = engine::EventTouch::EventCode;

// Writes a solid w × h PNG.
bool writePng(const std::string& path, int w, int h, unsigned char r, unsigned char g,
              unsigned char b) {
    // Four bytes per pixel, red, green, blue and alpha: a 40 × 20 image takes 3200 bytes.
    std::vector<unsigned char> pixels(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    // The last argument is the length of a row in bytes; rows are packed without padding, so it is
    // w * 4. The writer returns zero on failure.
    return stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4) != 0;
}

class ButtonTest : public ::testing::Test {
protected:
    // A failed ASSERT here ends the set-up and keeps the test body from running, so tests can rely
    // on the files and on a running scene.
    void SetUp() override {
        engine::Director::resetForTests();
        ASSERT_TRUE(writePng(dir_.pathOf("normal.png"), 40, 20, 200, 0, 0));
        ASSERT_TRUE(writePng(dir_.pathOf("pressed.png"), 40, 20, 0, 200, 0));
        ASSERT_TRUE(writePng(dir_.pathOf("disabled.png"), 40, 20, 90, 90, 90));
        ASSERT_TRUE(writePng(dir_.pathOf("wide.png"), 100, 30, 0, 0, 200));
        // Starts like a PNG but goes on with plain text, so the file exists and can be opened
        // while holding no image to load.
        ASSERT_TRUE(dir_.writeFile("corrupt.png", "\x89PNG\r\n\x1a\nnot an image"));
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        // The pool is emptied first, so objects that it alone still holds are destroyed before the
        // director is reset.
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::resetForTests();
    }

    std::string image(const char* name) const { return dir_.pathOf(name); }

    // A 40 × 20 button centred at (100, 100): it covers x 80..120, y 90..110.
    Button* addButton(engine::Node* parent = nullptr) {
        // Only the normal image is given. Clicks on buttons made here land in clicks_, whichever
        // button sends them, so tests with several buttons need the sender or a listener of their
        // own to tell them apart.
        Button* button = Button::create(image("normal.png"));
        EXPECT_NE(button, nullptr);
        button->setPosition(100, 100);
        button->addClickEventListener([this](engine::Ref* sender) { clicks_.push_back(sender); });
        (parent != nullptr ? parent : scene_)->addChild(button);
        return button;
    }

    // One finger: down at the first point, through the middle ones, up at the last.
    void swipe(const std::vector<Vec2>& path) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        engine::Touch* touch = engine::Touch::create();
        touch->setTouchInfo(1, path.front().x, path.front().y);
        dispatcher->dispatchTouch(Code::BEGAN, touch);
        for (size_t i = 1; i < path.size(); ++i) {
            touch->moveTo(path[i].x, path[i].y);
            dispatcher->dispatchTouch(i + 1 < path.size() ? Code::MOVED : Code::ENDED, touch);
        }
        // With one point the loop does not run, so the finger is lifted here where it came down.
        if (path.size() == 1) {
            dispatcher->dispatchTouch(Code::ENDED, touch);
        }
    }

    morvek_test::TemporaryDirectory dir_;
    engine::Scene* scene_ = nullptr;
    // Senders are kept as bare pointers without a reference, so after a button is removed they are
    // good for counting, not for use.
    std::vector<engine::Ref*> clicks_;
};

TEST_F(ButtonTest, ClickFiresOnlyForATouchThatBeganAndEndedOnIt) {
    // The setup runs once the button has joined its parent and before the touch, so a case can
    // change either node. The last field is the number of clicks expected.
    struct Case {
        const char* what;
        std::function<void(Button&, engine::Node& parent)> setup;
        std::vector<Vec2> path;
        int clicks;
    };
    // Every case needs a callable: setup is called without a check, and an empty std::function
    // would throw.
    const auto none = [](Button&, engine::Node&) {};
    // Doubling the 40 × 20 button about its centre makes it 80 × 40, covering x 60..140 and y
    // 80..120, so (135, 115) hits. Doubling x alone leaves y at 90..110, so (100, 115) misses. The
    // corner case lies half a unit inside the lowest x and y, 80 and 90.
    const std::vector<Case> cases = {
        {"tap inside", none, {{100, 100}}, 1},
        {"tap at the corner", none, {{80.5f, 90.5f}}, 1},
        {"tap outside", none, {{130, 100}}, 0},
        {"began inside, ended outside", none, {{100, 100}, {110, 100}, {150, 100}}, 0},
        {"began outside, ended inside", none, {{150, 100}, {100, 100}}, 0},
        {"left and came back", none, {{100, 100}, {200, 200}, {105, 95}}, 1},
        {"disabled", [](Button& b, engine::Node&) { b.setEnabled(false); }, {{100, 100}}, 0},
        {"invisible", [](Button& b, engine::Node&) { b.setVisible(false); }, {{100, 100}}, 0},
        {"parent invisible",
         [](Button&, engine::Node& p) { p.setVisible(false); },
         {{100, 100}},
         0},
        {"re-enabled",
         [](Button& b, engine::Node&) {
             // The same tap gives no click in the disabled case, so the click here shows that
             // enabling undoes disabling in full.
             b.setEnabled(false);
             b.setEnabled(true);
         },
         {{100, 100}},
         1},
        {"scaled twice as large",
         [](Button& b, engine::Node&) { b.setScale(2.0f); },
         {{135, 115}},
         1},
        {"scaled on x only",
         [](Button& b, engine::Node&) { b.setScale(2.0f, 1.0f); },
         {{100, 115}},
         0},
        // A button shrunk to nothing (as a blank hit area is before it gets a size) covers no
        // point at all, not even those near the origin of the screen.
        {"scaled to nothing", [](Button& b, engine::Node&) { b.setScale(0.0f); }, {{10, 10}}, 0},
        {"scaled to nothing on x",
         [](Button& b, engine::Node&) { b.setScale(0.0f, 1.0f); },
         {{15, 10}},
         0},
        {"parent scaled to nothing",
         [](Button&, engine::Node& p) { p.setScale(0.0f); },
         {{10, 10}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The parent stays at its default position, so the button's coordinates within it are also
        // those of the touches, and hiding or scaling the parent can be tried apart from the
        // button.
        engine::Node* parent = engine::Node::create();
        scene_->addChild(parent);
        Button* button = addButton(parent);
        c.setup(*button, *parent);
        clicks_.clear();
        swipe(c.path);
        // An ASSERT rather than an EXPECT: it leaves the test on a wrong count, so front() below
        // is not called on an empty list.
        ASSERT_EQ(static_cast<int>(clicks_.size()), c.clicks);
        if (c.clicks > 0) {
            EXPECT_EQ(clicks_.front(), button) << "the sender is the button";
        }
        // Holds for each case, clicked or not: once the finger is up no press may linger.
        EXPECT_FALSE(button->isHighlighted());
        // Without this the button would stay at the same place in the scene and could take the
        // touches of the following cases.
        scene_->removeChild(parent, true);
    }
}

TEST_F(ButtonTest, ContentSizeAndImagesFollowTheNormalImage) {
    Button* button = addButton();
    EXPECT_EQ(button->getContentSize(), engine::Size(40, 20));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(button->loadTextureNormal(image("wide.png")));
    EXPECT_EQ(button->getContentSize(), engine::Size(100, 30));
    // Half of the new 100 × 30 size: the renderer has to be placed anew when an image of another
    // size is loaded.
    EXPECT_EQ(button->getNormalRenderer()->getPosition(), Vec2(50, 15)) << "image centred";
    // Each of these loads must report failure and change nothing, so the size stays that of
    // wide.png throughout and a renderer is still there.
    for (const char* bad : {"", "missing.png", "corrupt.png"}) {
        EXPECT_FALSE(button->loadTextureNormal(bad[0] != '\0' ? image(bad) : std::string())) << bad;
        EXPECT_EQ(button->getContentSize(), engine::Size(100, 30)) << "old image kept: " << bad;
        EXPECT_NE(button->getNormalRenderer(), nullptr);
    }
    clicks_.clear();
    // The button is centred at x 100, so the 100 wide image reaches from 50 to 150 while the 40
    // wide one ended at 120. A click at 145 proves that the touch area grew along with the image.
    swipe({{145, 100}});  // inside the wider image only
    EXPECT_EQ(clicks_.size(), 1u);

    // An image that cannot be loaded makes creation fail, whereas asking for no image at all gives
    // a valid button of size zero.
    EXPECT_EQ(Button::create(image("missing.png")), nullptr);
    Button* blank = Button::create();
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->getContentSize(), engine::Size(0, 0));
    EXPECT_FALSE(blank->hitTest(Vec2(0, 0))) << "a button without an image cannot be hit";
}

TEST_F(ButtonTest, PressedAndDisabledImagesShowInTheirState) {
    Button* button =
        Button::create(image("normal.png"), image("pressed.png"), image("disabled.png"));
    ASSERT_NE(button, nullptr);
    button->setPosition(100, 100);
    scene_->addChild(button);
    // Gives one letter per visible renderer, so comparing with a single letter also proves that
    // the other two are hidden; two at once would read "NP", for instance. All three images are
    // loaded above because each renderer is dereferenced here.
    auto shown = [&] {
        std::string s;
        s += button->getNormalRenderer()->isVisible() ? "N" : "";
        s += button->getPressedRenderer()->isVisible() ? "P" : "";
        s += button->getDisabledRenderer()->isVisible() ? "D" : "";
        return s;
    };
    EXPECT_EQ(shown(), "N");

    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    engine::Touch* touch = engine::Touch::create();
    touch->setTouchInfo(7, 100, 100);
    dispatcher->dispatchTouch(Code::BEGAN, touch);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(shown(), "P");
    // Dragging off shows the normal image but does not end the press: the same touch brings the
    // pressed image back when it returns to (100, 100).
    touch->moveTo(300, 300);
    dispatcher->dispatchTouch(Code::MOVED, touch);
    EXPECT_EQ(shown(), "N") << "dragged off";
    touch->moveTo(100, 100);
    dispatcher->dispatchTouch(Code::MOVED, touch);
    EXPECT_EQ(shown(), "P");
    // Cancelled while over the button, so it is the cancel itself and not the position that brings
    // the normal image back.
    dispatcher->dispatchTouch(Code::CANCELLED, touch);
    EXPECT_EQ(shown(), "N");

    button->setEnabled(false);
    EXPECT_EQ(shown(), "D");
    button->setEnabled(true);
    EXPECT_EQ(shown(), "N");
}

TEST_F(ButtonTest, PressedActionZoomsTheImageUnlessSwitchedOff) {
    struct Case {
        bool pressedAction;
        float zoom;
        float expectedScale;
    };
    // The expected scale is 1 plus the zoom while the pressed action is on, so 0.1 gives 1.1. With
    // the action off the zoom of 0.3 must have no effect.
    const Case cases[] = {{true, 0.1f, 1.1f}, {true, 0.0f, 1.0f}, {false, 0.3f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pressedAction << " " << c.zoom);
        Button* button = addButton();
        button->setPressedActionEnabled(c.pressedAction);
        button->setZoomScale(c.zoom);
        engine::Touch* touch = engine::Touch::create();
        touch->setTouchInfo(3, 100, 100);
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouch(Code::BEGAN, touch);
        EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScale(), c.expectedScale);
        // Scaling the node itself would change the touch area during the press, so the zoom has to
        // stay on the renderer.
        EXPECT_EQ(button->getScale(), 1.0f) << "the button node itself keeps its scale";
        dispatcher->dispatchTouch(Code::ENDED, touch);
        EXPECT_FLOAT_EQ(button->getNormalRenderer()->getScale(), 1.0f);
        scene_->removeChild(button, true);
    }
}

TEST_F(ButtonTest, TheButtonOnTopTakesTheTap) {
    std::vector<std::string> order;
    // Both buttons share the same place and z order, so the one added later lies on top. The local
    // listeners record names, which makes it plain which of the two was clicked.
    Button* below = addButton();
    below->addClickEventListener([&](engine::Ref*) { order.push_back("below"); });
    Button* above = addButton();
    above->addClickEventListener([&](engine::Ref*) { order.push_back("above"); });
    swipe({{100, 100}});
    EXPECT_EQ(order, std::vector<std::string>{"above"});

    order.clear();
    // Hiding and pausing are tried one after the other, with visibility restored between them, so
    // each must let the tap through by itself.
    above->setVisible(false);
    swipe({{100, 100}});
    EXPECT_EQ(order, std::vector<std::string>{"below"});

    order.clear();
    above->setVisible(true);
    above->pause();  // a paused node takes no touches
    swipe({{100, 100}});
    EXPECT_EQ(order, std::vector<std::string>{"below"});
}

// A button follows one finger at a time: a second finger that lands on it while the first is down
// is left to whatever lies below, so a two-finger tap clicks once.
TEST_F(ButtonTest, ASecondFingerOnAPressedButtonIsLeftToTheListenersBelow) {
    Button* button = addButton();
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    std::vector<int> below;  // ids of the touches that reached the listener under the button
    auto* catchAll = engine::EventListenerTouchOneByOne::create();
    catchAll->onTouchBegan = [&](engine::Touch* touch, engine::Event*) {
        below.push_back(touch->getID());
        return true;
    };
    // A positive priority puts this listener after those of the scene graph. It therefore sees
    // just the touches that the button did not swallow.
    ASSERT_TRUE(dispatcher->addEventListenerWithFixedPriority(catchAll, 1));

    struct Case {
        const char* what;
        bool firstEndsFirst;
    };
    // Both fingers start on the button, (105, 95) being inside x 80..120 and y 90..110. Either
    // order of lifting must give one click, from the finger that was claimed.
    for (const Case& c :
         {Case{"first finger lifts first", true}, Case{"second finger lifts first", false}}) {
        SCOPED_TRACE(c.what);
        clicks_.clear();
        below.clear();
        engine::Touch* first = engine::Touch::create();
        engine::Touch* second = engine::Touch::create();
        first->setTouchInfo(1, 100, 100);
        second->setTouchInfo(2, 105, 95);
        dispatcher->dispatchTouch(Code::BEGAN, first);
        dispatcher->dispatchTouch(Code::BEGAN, second);
        EXPECT_EQ(below, std::vector<int>{2});
        EXPECT_TRUE(button->isHighlighted());
        if (c.firstEndsFirst) {
            dispatcher->dispatchTouch(Code::ENDED, first);
            dispatcher->dispatchTouch(Code::ENDED, second);
        } else {
            dispatcher->dispatchTouch(Code::ENDED, second);
            EXPECT_TRUE(button->isHighlighted()) << "still held by the first finger";
            dispatcher->dispatchTouch(Code::ENDED, first);
        }
        EXPECT_EQ(clicks_.size(), 1u);
        EXPECT_FALSE(button->isHighlighted());
    }

    // A touch whose end never reached the button (it was paused meanwhile) does not block it.
    engine::Touch* lost = engine::Touch::create();
    lost->setTouchInfo(3, 100, 100);
    dispatcher->dispatchTouch(Code::BEGAN, lost);
    button->pause();
    dispatcher->dispatchTouch(Code::ENDED, lost);
    button->resume();
    // Drops anything recorded up to here, so the count below is that of the new tap alone.
    clicks_.clear();
    swipe({{100, 100}});
    EXPECT_EQ(clicks_.size(), 1u);
    // The callback refers to the local vector below, so the listener must be gone before that
    // vector is.
    dispatcher->removeEventListener(catchAll);
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
    Button* button = addButton();
    int calls = 0;
    // Removes the button from inside its own click callback, while the dispatcher is still
    // delivering the touch.
    button->addClickEventListener([&](engine::Ref* sender) {
        ++calls;
        static_cast<Button*>(sender)->removeFromParentAndCleanup(true);
    });
    swipe({{100, 100}});
    // Lets go of any reference the pool still has, so the second swipe runs with the button gone
    // and not just detached.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    swipe({{100, 100}});  // its listener went with it
    EXPECT_EQ(calls, 1);
}

}  // namespace
