// A scripted swipe across the play field with each of the ten weapons, drawn by the real back end
// over the game's background and saved as test-output/weapons/<weapon>.png for a person to look
// at. Each picture must show a trail that reaches from the middle of the swipe to the finger, in
// the weapon's colours, and nothing outside the swipe's reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/assets/Image.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/MeleeWeapon.h"
#include "support/BakedGameAssets.h"
#include "support/PictureFixtures.h"

namespace {

using engine::Vec2;
using Morvek::MeleeWeapon;
using Morvek::MeleeWeaponTypes;

constexpr int W = 1024;
constexpr int H = 768;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int SWIPE_FRAMES = 24;

// A rising arc from the lower left to the upper right, as a player slashes.
Vec2 swipeAt(float t) {
    const Vec2 a(140, 170), control(420, 700), b(880, 560);
    const float u = 1.0f - t;
    return a * (u * u) + control * (2.0f * u * t) + b * (t * t);
}

// What the trail adds to the background, summed over the pixels it changed.
struct Difference {
    int changed = 0;
    double r = 0, g = 0, b = 0;  // mean added (or removed) per channel
    int minX = W, maxX = -1, minY = H, maxY = -1;
    int near(Vec2 p, float radius, const std::vector<bool>& mask) const {
        int n = 0;
        for (int y = std::max(0, int(p.y - radius)); y < std::min(H, int(p.y + radius)); ++y) {
            for (int x = std::max(0, int(p.x - radius)); x < std::min(W, int(p.x + radius)); ++x) {
                n += mask[static_cast<size_t>(y * W + x)] ? 1 : 0;
            }
        }
        return n;
    }
};

struct Look {
    MeleeWeaponTypes::MeleeWeaponType type;
    // The channel relation the trail's colour must show, as a predicate on the mean change.
    const char* colour;
    bool (*matches)(const Difference&);
};

bool bright(const Difference& d) {
    return d.r > 20 && d.g > 20 && d.b > 20;
}
// Dark discs in a golden ring: warm on average, with almost no blue.
bool eclipse(const Difference& d) {
    return d.r > 1.5 * std::max(d.b, 1.0) && d.g > 1.5 * std::max(d.b, 1.0) && d.r > 15;
}
bool whiteish(const Difference& d) {
    const double hi = std::max({d.r, d.g, d.b});
    const double lo = std::min({d.r, d.g, d.b});
    return bright(d) && lo > 0.6 * hi;
}
bool violet(const Difference& d) {
    return d.b > 1.3 * d.g && d.r > 1.3 * d.g;
}
bool cyan(const Difference& d) {
    return d.g > 1.3 * d.r && d.b > 1.3 * d.r;
}
bool icy(const Difference& d) {
    return d.b > 1.2 * d.r && d.b >= d.g && d.b > 20;
}
bool fiery(const Difference& d) {
    return d.r > 1.5 * d.b && d.r > 20;
}
bool green(const Difference& d) {
    return d.g > 1.3 * d.r && d.g > 1.3 * d.b;
}
bool magenta(const Difference& d) {
    return d.r > 1.3 * d.g && d.b > 1.3 * d.g;
}

class WeaponTrailRender : public RenderFixture {
protected:
    void SetUp() override {
        if (!morvek_test::bakedAssetsExist()) {
            GTEST_SKIP() << "the assets have not been baked yet";
        }
        RenderFixture::SetUp();
        reopen(W, H, W, H, engine::ResolutionPolicy::EXACT_FIT);
        morvek_test::resetPictureCaches();
        ASSERT_TRUE(assets_.load("Large"));
    }
    void TearDown() override {
        RenderFixture::TearDown();
        morvek_test::resetPictureCaches();
    }

    // Draws the scene's next frame after `dt` and keeps its pixels.
    std::vector<uint8_t> step(float dt) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(host_.step(dt));
        EXPECT_TRUE(host_.readPixels(rgba, w, h));
        EXPECT_EQ(w, W);
        EXPECT_EQ(h, H);
        return rgba;
    }

    static void save(const std::vector<uint8_t>& rgba, const std::string& name) {
        const std::filesystem::path dir = std::filesystem::path(MORVEK_TEST_OUTPUT_DIR) / "weapons";
        std::filesystem::create_directories(dir);
        engine::Image image;
        ASSERT_TRUE(image.initWithRawData(rgba.data(), W, H));
        EXPECT_TRUE(image.saveToPNG((dir / (name + ".png")).string()));
    }

    morvek_test::BakedGameAssets assets_;
};

std::string fileNameOf(const char* weaponName) {
    std::string name;
    for (const char* c = weaponName; *c != '\0'; ++c) {
        name += std::isalnum(static_cast<unsigned char>(*c))
                    ? static_cast<char>(std::tolower(static_cast<unsigned char>(*c)))
                    : '_';
    }
    return name;
}

TEST_F(WeaponTrailRender, EveryWeaponDrawsItsOwnTrailAlongASwipe) {
    const Look looks[] = {
        {MeleeWeaponTypes::Dagger, "white", whiteish},
        {MeleeWeaponTypes::BattleAxe, "white", whiteish},
        {MeleeWeaponTypes::DragonClaws, "white", whiteish},
        {MeleeWeaponTypes::EclipseCutlass, "golden eclipses", eclipse},
        {MeleeWeaponTypes::BusterSword, "violet", violet},
        {MeleeWeaponTypes::LightningBlade, "cyan", cyan},
        {MeleeWeaponTypes::IceBlade, "icy blue", icy},
        {MeleeWeaponTypes::FlameBlade, "fire", fiery},
        {MeleeWeaponTypes::HiTechSword, "green", green},
        {MeleeWeaponTypes::ScimitarOfLife, "magenta", magenta},
    };
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    for (const Look& look : looks) {
        const std::string name = fileNameOf(MeleeWeaponTypes::toString(look.type));
        SCOPED_TRACE(name);
        KelUtilities::randomSeed(5);
        engine::Layer* layer = engine::Layer::create();
        scene->addChild(layer);
        if (engine::Sprite* background = engine::Sprite::create("mainGameBack.jpg")) {
            background->setPosition(Vec2(W * 0.5f, H * 0.5f));
            layer->addChild(background, 0);
        }
        MeleeWeapon* weapon = MeleeWeapon::create(look.type);
        ASSERT_NE(weapon, nullptr);
        weapon->setDepth(6);
        layer->addChild(weapon, 6);
        weapon->setPosition(Vec2(W * 0.5f, H * 0.5f));
        const std::vector<uint8_t> background = step(FRAME);

        weapon->handleTouchBegan(swipeAt(0.0f));
        std::vector<uint8_t> frame;
        for (int i = 1; i <= SWIPE_FRAMES; ++i) {
            weapon->handleTouchMoved(swipeAt(static_cast<float>(i) / SWIPE_FRAMES));
            weapon->update(FRAME);
            frame = step(FRAME);
        }
        save(frame, name);

        Difference d;
        std::vector<bool> mask(static_cast<size_t>(W * H), false);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const size_t i = (static_cast<size_t>(y) * W + x) * 4;
                const int dr = frame[i] - background[i];
                const int dg = frame[i + 1] - background[i + 1];
                const int db = frame[i + 2] - background[i + 2];
                if (std::abs(dr) + std::abs(dg) + std::abs(db) < 24) {
                    continue;
                }
                const int up = H - 1 - y;  // counted from the bottom, as the scene is
                mask[static_cast<size_t>(up * W + x)] = true;
                ++d.changed;
                d.r += dr;
                d.g += dg;
                d.b += db;
                d.minX = std::min(d.minX, x);
                d.maxX = std::max(d.maxX, x);
                d.minY = std::min(d.minY, up);
                d.maxY = std::max(d.maxY, up);
            }
        }
        ASSERT_GT(d.changed, 2000) << "blank";
        d.r /= d.changed;
        d.g /= d.changed;
        d.b /= d.changed;
        EXPECT_TRUE(look.matches(d)) << "expected " << look.colour << ", mean change (" << d.r
                                     << ", " << d.g << ", " << d.b << ")";
        // The trail reaches the finger and still shows the middle of the swipe.
        EXPECT_GT(d.near(swipeAt(1.0f), 40.0f, mask), 300) << "nothing at the finger";
        EXPECT_GT(d.near(swipeAt(0.6f), 60.0f, mask), 300) << "nothing along the swipe";
        // Nothing drawn far from the swipe: no band from the resting place, no stray emitter.
        EXPECT_GT(d.minX, 40);
        EXPECT_LT(d.maxX, W - 40);
        EXPECT_GT(d.minY, 60);
        EXPECT_LT(d.maxY, H - 40);
        EXPECT_EQ(d.near(Vec2(W * 0.5f, 60.0f), 50.0f, mask), 0) << "the fire's own place";
        // Halfway between where the weapon rested and where the swipe began.
        EXPECT_EQ(d.near(Vec2(326, 277), 30.0f, mask), 0) << "a band from the resting place";
        EXPECT_EQ(d.near(Vec2(900, 150), 100.0f, mask), 0) << "below the swipe's end";

        weapon->handleTouchEnded(swipeAt(1.0f));
        scene->removeAllChildren();
    }
}

}  // namespace
