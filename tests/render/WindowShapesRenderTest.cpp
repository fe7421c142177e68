// The real game started at windows of every shape a player may have, from a 21:9 monitor to a
// phone held upright: each screen is drawn (saved under test-output/shapes/ for a person to look
// at) and its layout checked: every control and text inside the game's area, every text inside
// the button or panel it belongs to, no two controls or free texts overlapping, and every text
// large enough on screen to be read. A window turned from landscape to portrait and back under
// the running game lays out as one started at that shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/GameApplication.h"
#include "director/GameDirector.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "framework/core/ResourceSizes.h"
#include "game/BombDisplay.h"
#include "game/LifeDisplay.h"
#include "game/ZombieHeadManager.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"
#include "ui/InfoPopup.h"
#include "ui/KelButton.h"
#include "ui/KelLabel.h"
#include "ui/LosePopup.h"
#include "ui/MorvekMenu.h"
#include "ui/OptionsPopup.h"
#include "ui/SpawnCounter.h"
#include "ui/WeaponButton.h"
#include "ui/WeaponInfoPanel.h"

namespace {

using Morvek::MorvekMenuStates;

struct Window {
    int width;
    int height;
    const char* name;
};

// The smallest text on screen, in pixels of its font size (a 12 px font, letters about 8 px
// tall): below it the game's lettering no longer reads.
constexpr float MIN_TEXT_PIXELS = 12.0f;

// A control or a text as drawn, in design points of the game's area.
struct Piece {
    const engine::Node* node;
    std::string name;
    engine::Rect box;
    bool text;
    const engine::Node* panel;  // the button or panel a text belongs to; null for a free one
    float pixels;               // a text's font size on screen, in pixels
};

bool shownOnScreen(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y));
}

bool isPanel(const engine::Node* node, const std::vector<const engine::Node*>& panels) {
    return dynamic_cast<const KelButton*>(node) != nullptr ||
           dynamic_cast<const Morvek::WeaponButton*>(node) != nullptr ||
           dynamic_cast<const Morvek::WeaponInfoPanel*>(node) != nullptr ||
           std::find(panels.begin(), panels.end(), node) != panels.end();
}

// Overlap by more than `slack` in both directions: boxes that merely touch are apart, and the
// transparent margins of pictures may lie over their neighbours.
bool overlap(const engine::Rect& a, const engine::Rect& b, float slack) {
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > slack && h > slack;
}

// Where a text's letters are: the display font's line box keeps room for swashes above and
// below them, a fifth of its height on each side.
engine::Rect letters(const engine::Rect& line) {
    return engine::Rect(line.origin.x, line.origin.y + line.size.height * 0.2f, line.size.width,
                        line.size.height * 0.6f);
}

bool inside(const engine::Rect& inner, const engine::Rect& outer, float slack) {
    return inner.getMinX() >= outer.getMinX() - slack &&
           inner.getMaxX() <= outer.getMaxX() + slack &&
           inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

std::string describe(const engine::Rect& r) {
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ") - (" << r.getMaxX() << ", "
        << r.getMaxY() << ")";
    return out.str();
}

class WindowShapes : public ::testing::TestWithParam<Window> {
protected:
    void SetUp() override {
        if (!morvek_test::bakedAssetsExist()) {
            GTEST_SKIP() << "the assets have not been baked yet";
        }
        open(GetParam().width, GetParam().height);
    }
    void TearDown() override { close(); }

    // The program's start at a window of this size: the host's surface, the application's
    // launch (its screen shape, picture size and scene), one frame.
    void open(int width, int height) {
        engine::Director::resetForTests();
        ResourceSizes::resourceSize = ResourceSizes::Invalid;
        morvek_test::resetPictureCaches();
        engine::FileUtils::destroyInstance();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(morvek_test::bakedAssetsDirectory());
        files->setWritablePath(writable_.path() + "/");
        KelUtilities::setSeedClock([] { return 7L; });
        KelUtilities::randomSeed(7);
        app_ = std::make_unique<Morvek::GameApplication>();
        engine::SdlHost::Options options;
        options.headless = true;
        options.width = width;
        options.height = height;
        options.title = "shapes-test";
        ASSERT_TRUE(host_.open(options, app_.get()));
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
        director_ = Morvek::GameDirector::getInstance();
        ASSERT_NE(director_, nullptr);
        menu_ = director_->getMenu();
        ASSERT_NE(menu_, nullptr);
        frame();
    }
    void close() {
        engine::Director::getInstance()->endRunningScene();
        engine::AutoreleasePool::getInstance()->clear();
        host_.close();
        engine::Director::resetForTests();
        engine::AutoreleasePool::getInstance()->clear();
        app_.reset();
        engine::AutoreleasePool::getInstance()->clear();
        engine::FileUtils::destroyInstance();
        ResourceSizes::resourceSize = ResourceSizes::Invalid;
        KelUtilities::setSeedClock(nullptr);
        morvek_test::resetPictureCaches();
        director_ = nullptr;
        menu_ = nullptr;
    }
    void frame() { ASSERT_TRUE(host_.step(1.0f / 60.0f)); }

    // Draws the frame and keeps it as test-output/shapes/<what>_<window>.png.
    void shoot(const std::string& what) {
        ASSERT_TRUE(host_.step(0.0f));
        std::vector<uint8_t> pixels;
        int w = 0;
        int h = 0;
        ASSERT_TRUE(host_.readPixels(pixels, w, h));
        const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "shapes";
        std::filesystem::create_directories(dir);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(pixels.data(), w, h));
        EXPECT_TRUE(image.saveToPNG((dir / (what + "_" + GetParam().name + ".png")).string()));
    }

    // The shown controls and texts under `root`; `panels` are further nodes whose texts must
    // stay inside them (a counter's number, a popup's parchment), and which count as controls.
    static std::vector<Piece> piecesOf(const engine::Node* root,
                                       const std::vector<const engine::Node*>& panels) {
        std::vector<Piece> pieces;
        const float pixelsPerPoint = engine::Director::getInstance()->getView()->getScaleY();
        std::vector<const engine::Node*> stack{root};
        while (!stack.empty()) {
            const engine::Node* node = stack.back();
            stack.pop_back();
            if (!node->isVisible()) {
                continue;
            }
            for (const engine::Node* child : node->getChildren()) {
                stack.push_back(child);
            }
            const auto* label = dynamic_cast<const KelLabel*>(node);
            const bool control = node != root && isPanel(node, panels);
            if ((label == nullptr || label->getString().empty()) && !control) {
                continue;
            }
            Piece piece{node, "", worldBox(node), label != nullptr, nullptr, 0.0f};
            if (label != nullptr) {
                piece.box = letters(piece.box);
                piece.name = "text \"" + label->getString() + "\"";
                const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
                const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(0.0f, 1.0f));
                piece.pixels = label->getTTFConfig().fontSize * (b - a).length() * pixelsPerPoint;
                for (const engine::Node* up = node->getParent(); up != nullptr && up != root;
                     up = up->getParent()) {
                    if (isPanel(up, panels)) {
                        piece.panel = up;
                        break;
                    }
                }
            } else if (const auto* button = dynamic_cast<const KelButton*>(node);
                       button != nullptr && button->getText() != nullptr) {
                piece.name = "button " + *button->getText();
            } else {
                piece.name = std::string("control ") + typeid(*node).name();
            }
            pieces.push_back(piece);
        }
        return pieces;
    }

    // The layout checks, for the screen under `root`.
    // With a `frame`, every piece lies on it too (a popup's parchment). `slack` is how far, in
    // units of the game's scale, neighbours may reach over each other's margins.
    void checkLayout(const std::string& screen, const engine::Node* root,
                     const std::vector<const engine::Node*>& panels = {},
                     const engine::Node* frame = nullptr, float slack = 12.0f,
                     float minTextPixels = MIN_TEXT_PIXELS) {
        SCOPED_TRACE(screen);
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Rect area(0.0f, 0.0f, win.width, win.height);
        ASSERT_TRUE(shownOnScreen(root));
        const std::vector<Piece> pieces = piecesOf(root, panels);
        EXPECT_FALSE(pieces.empty());
        for (const Piece& p : pieces) {
            EXPECT_TRUE(inside(p.box, area, 1.0f))
                << p.name << " at " << describe(p.box) << " leaves the area " << describe(area);
            if (p.text) {
                EXPECT_GE(p.pixels, minTextPixels) << p.name << " is too small to read";
            }
            if (frame != nullptr) {
                EXPECT_TRUE(inside(p.box, worldBox(frame), 1.0f))
                    << p.name << " at " << describe(p.box) << " leaves the frame at "
                    << describe(worldBox(frame));
            }
            if (p.panel != nullptr) {
                EXPECT_TRUE(inside(p.box, worldBox(p.panel), 1.0f))
                    << p.name << " at " << describe(p.box) << " leaves its panel at "
                    << describe(worldBox(p.panel));
            }
        }
        // Controls and free texts: apart from one another. A text lies on its own panel, and a
        // panel's pieces are checked among themselves.
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& a = pieces[i];
                const Piece& b = pieces[j];
                if (isWithin(a.node, b.node) || isWithin(b.node, a.node) ||
                    ((a.panel != nullptr || b.panel != nullptr) && a.panel != b.panel)) {
                    continue;
                }
                EXPECT_FALSE(overlap(a.box, b.box, KelUtilities::scaleValue(slack)))
                    << a.name << " at " << describe(a.box) << " overlaps " << b.name << " at "
                    << describe(b.box);
            }
        }
    }
    static bool isWithin(const engine::Node* node, const engine::Node* ancestor) {
        for (const engine::Node* up = node->getParent(); up != nullptr; up = up->getParent()) {
            if (up == ancestor) {
                return true;
            }
        }
        return false;
    }

    // Past the splash: the play menu.
    void enterPlayMenu() {
        director_->getZombieHeadManager()->clearActiveZombieHeads();
        frame();
        ASSERT_EQ(menu_->getState(), MorvekMenuStates::Play);
    }
    std::vector<const engine::Node*> hudPanels() const {
        return {director_->getLifeDisplay(), director_->getBombDisplay(),
                director_->getSpawnCounter()};
    }

    morvek_test::TemporaryDirectory writable_;
    engine::RecordingAudioEngine audio_;
    engine::ScopedAudioEngine installed_{&audio_};
    std::unique_ptr<Morvek::GameApplication> app_;
    engine::SdlHost host_;
    Morvek::GameDirector* director_ = nullptr;
    Morvek::MorvekMenu* menu_ = nullptr;
};

TEST_P(WindowShapes, EveryScreenLaysOutCleanly) {
    // The design keeps its height; a window narrower than 4:3 shows a 4:3 area.
    const engine::View* view = engine::Director::getInstance()->getView();
    const engine::Rect content = view->getContentRect();
    const float aspect =
        static_cast<float>(GetParam().width) / static_cast<float>(GetParam().height);
    if (aspect < 4.0f / 3.0f) {
        EXPECT_TRUE(view->hasBorder());
        EXPECT_NEAR(content.size.width / content.size.height, 4.0f / 3.0f, 0.01f);
        EXPECT_FLOAT_EQ(content.size.width, static_cast<float>(GetParam().width));
    } else if (aspect > 12.0f / 5.0f) {
        EXPECT_TRUE(view->hasBorder());
        EXPECT_NEAR(content.size.width / content.size.height, 12.0f / 5.0f, 0.01f);
        EXPECT_FLOAT_EQ(content.size.height, static_cast<float>(GetParam().height));
    } else {
        EXPECT_FALSE(view->hasBorder());
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_NEAR(win.width / win.height, content.size.width / content.size.height, 1e-3f);

    ASSERT_EQ(menu_->getState(), MorvekMenuStates::Main);
    shoot("splash");
    checkLayout("splash", menu_, {menu_->getSplashLogo(), menu_->getMenuHead()});

    enterPlayMenu();
    shoot("play_menu");
    checkLayout("play menu", menu_);

    menu_->setState(MorvekMenuStates::Options);
    frame();
    shoot("options");
    checkLayout("options", menu_->getOptionsPopup());

    menu_->setState(MorvekMenuStates::Info);
    frame();
    shoot("information");
    checkLayout("information", menu_->getInfoPopup());
    // The close cross at the top-left corner of the game's area.
    const engine::Rect cross = worldBox(menu_->getInfoPopup()->getCloseButton());
    EXPECT_LT(cross.getMinX(), win.width * 0.1f) << describe(cross);
    EXPECT_GT(cross.getMaxY(), win.height * 0.85f) << describe(cross);

    menu_->setState(MorvekMenuStates::Play);
    ASSERT_TRUE(director_->startGame(0));
    ASSERT_TRUE(director_->setScore(12345));
    frame();
    ASSERT_TRUE(director_->getNotificationLabel()->isVisible());
    shoot("play");
    // The top row lays the score over the pause button's margin and the counter over the
    // hearts' by design, by up to 25 units.
    checkLayout("play", director_->getTarget(), hudPanels(), nullptr, 26.0f);

    director_->stopWaveCountdown();
    ASSERT_TRUE(director_->setLives(0));
    for (int i = 0; i < 120 && !director_->getLosePopup()->isVisible(); ++i) {
        frame();
    }
    ASSERT_TRUE(director_->getLosePopup()->isVisible());
    shoot("lose");
    checkLayout("lose", director_->getLosePopup(), {}, director_->getLosePopup()->getBackground());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowShapes,
    ::testing::Values(Window{1280, 720, "1280x720"}, Window{1024, 768, "1024x768"},
                      Window{800, 480, "800x480"}, Window{2560, 1080, "2560x1080"},
                      Window{1000, 1000, "1000x1000"}, Window{720, 1280, "720x1280"},
                      Window{1080, 2400, "1080x2400"}, Window{3840, 1080, "3840x1080"},
                      // The desktop's smallest window.
                      Window{Morvek::GameApplication::MIN_WINDOW_WIDTH,
                             Morvek::GameApplication::MIN_WINDOW_HEIGHT, "smallest_window"}),
    [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

// Turned upright under the running game and back: each time laid out as a game started at that
// shape. Upright, the started game took the pictures of its smaller area, so the two agree in
// proportion to the area, within a little rounding of the pictures' sizes; back in landscape
// they agree exactly.
class WindowTurns : public WindowShapes {
protected:
    struct Shape {
        std::string name;
        engine::Rect box;  // in heights of the game's area
    };
    // The screens reached from a fresh start, the layout of each taken by `take`.
    template <typename Take>
    void visitScreens(Take take) {
        take("splash", menu_, std::vector<const engine::Node*>{menu_->getSplashLogo()});
        enterPlayMenu();
        take("play menu", menu_, std::vector<const engine::Node*>{});
        menu_->setState(MorvekMenuStates::Info);
        take("information", menu_->getInfoPopup(), std::vector<const engine::Node*>{});
        menu_->setState(MorvekMenuStates::Play);
        // (A score set now would widen its label without moving the level's until the next
        // layout: the row is laid out when the window changes, not as the score grows.)
        ASSERT_TRUE(director_->startGame(0));
        frame();
        take("play", director_->getTarget(), hudPanels());
    }
    static std::vector<Shape> shapesOf(const engine::Node* root,
                                       const std::vector<const engine::Node*>& panels) {
        std::vector<Shape> shapes;
        const float height = engine::Director::getInstance()->getWinSize().height;
        for (const Piece& p : piecesOf(root, panels)) {
            shapes.push_back(
                {p.name, engine::Rect(p.box.origin.x / height, p.box.origin.y / height,
                                      p.box.size.width / height, p.box.size.height / height)});
        }
        return shapes;
    }
    void turnTo(int width, int height) {
        // The host's surface keeps its size; the view is told of the new frame as a window's
        // resize tells it, and the game lays itself out again at once.
        host_.getView()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
    static void expectAlike(const std::vector<Shape>& turned, const std::vector<Shape>& started,
                            float tolerance) {
        ASSERT_EQ(turned.size(), started.size());
        for (std::size_t i = 0; i < turned.size(); ++i) {
            SCOPED_TRACE(started[i].name);
            EXPECT_EQ(turned[i].name, started[i].name);
            EXPECT_NEAR(turned[i].box.getMinX(), started[i].box.getMinX(), tolerance);
            EXPECT_NEAR(turned[i].box.getMinY(), started[i].box.getMinY(), tolerance);
            EXPECT_NEAR(turned[i].box.getMaxX(), started[i].box.getMaxX(), tolerance);
            EXPECT_NEAR(turned[i].box.getMaxY(), started[i].box.getMaxY(), tolerance);
        }
    }
};

TEST_P(WindowTurns, TurnedUprightAndBackLaysOutAsStartedAtThatShape) {
    const int width = GetParam().width;
    const int height = GetParam().height;
    // Each screen of a landscape start, upright, and back in landscape.
    std::vector<std::vector<Shape>> landscape;
    std::vector<std::vector<Shape>> upright;
    std::vector<std::vector<Shape>> back;
    visitScreens([&](const char* screen, const engine::Node* root,
                     const std::vector<const engine::Node*>& panels) {
        SCOPED_TRACE(screen);
        landscape.push_back(shapesOf(root, panels));
        turnTo(height, width);
        upright.push_back(shapesOf(root, panels));
        checkLayout(std::string(screen) + ", turned upright", root, panels, nullptr,
                    std::string(screen) == "play" ? 26.0f : 12.0f, 0.0f);
        turnTo(width, height);
        back.push_back(shapesOf(root, panels));
    });
    ASSERT_EQ(landscape.size(), 4u);
    for (std::size_t i = 0; i < landscape.size(); ++i) {
        expectAlike(back[i], landscape[i], 1e-4f);
    }

    // A fresh start upright.
    close();
    open(height, width);
    std::size_t index = 0;
    visitScreens([&](const char* screen, const engine::Node* root,
                     const std::vector<const engine::Node*>& panels) {
        SCOPED_TRACE(screen);
        ASSERT_LT(index, upright.size());
        expectAlike(upright[index++], shapesOf(root, panels), 0.02f);
    });
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTurns,
                         ::testing::Values(Window{1280, 720, "1280x720"},
                                           Window{2400, 1080, "2400x1080"}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
