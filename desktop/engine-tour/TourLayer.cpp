/*
 * Builds one screen of nodes in init() and keeps it moving in update(). The add methods place
 * their nodes by fractions of the window size, so the layout follows the design resolution, and
 * they keep plain pointers to the few nodes that change later. A sprite whose picture is missing
 * becomes a drawn blob, while a missing button picture leaves the button out. The streak has two
 * drivers: the touch listener while a pointer is down and update() when none is.
 */
#include "TourLayer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/View.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MotionStreak.h"
#include "engine/scene/ParticleFire.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/ui/Button.h"

namespace {

const char* const DISPLAY_FONT = "Batty_Girl.ttf";
// addSprites() starts with entry 0 and update() steps on from there, so the order here is the
// order on screen.
const char* const GIB_FRAMES[] = {"guts1.png", "guts2.png", "guts3.png", "guts4.png",
                                  "guts5.png", "guts6.png", "heart.png"};

// A round, outlined blob: the stand-in for a missing picture.
engine::Texture2D* makeBlob(int size, engine::Color4B fill) {
    std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    // One pixel is kept free around the disc. For size 100 the radius is 49, the dark ring covers
    // distances above 43 up to 49, and everything beyond is transparent.
    const float r = size * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size * 0.5f;
            const float dy = y + 0.5f - size * 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy);
            uint8_t* p = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // This is also true outside the disc, where the zero alpha below hides the colour.
            const bool outline = d > r - size * 0.06f;
            p[0] = outline ? 20 : fill.r;
            p[1] = outline ? 20 : fill.g;
            p[2] = outline ? 20 : fill.b;
            p[3] = d <= r ? 255 : 0;
        }
    }
    return engine::Texture2D::createWithData(rgba.data(), size, size);
}

// A file that is absent and a file that exists but yields no sprite both end in the blob.
engine::Sprite* spriteOrBlob(const std::string& file, engine::Color4B fill) {
    if (engine::FileUtils::getInstance()->isFileExist(file)) {
        if (engine::Sprite* sprite = engine::Sprite::create(file)) {
            return sprite;
        }
    }
    return engine::Sprite::createWithTexture(makeBlob(100, fill));
}

// Tries the display font first and a system font second. The result can still be null, so callers
// test it before use.
engine::Label* makeLabel(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, DISPLAY_FONT, size);
    if (label == nullptr) {
        label = engine::Label::createWithSystemFont(text, "", size);
    }
    return label;
}

}  // namespace

// Construction has two phases because init() can fail. On success the autorelease pool takes over
// the new reference, so the caller has to add the layer to a parent to keep it; on failure it is
// deleted here, which does nothing for a null pointer.
TourLayer* TourLayer::create() {
    auto* layer = new (std::nothrow) TourLayer();
    if (layer != nullptr && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The base class is set up first, since everything after it adds children to this node.
// scheduleUpdate() comes last, when the pointers that update() reads have been filled in.
bool TourLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    // The order of -1 puts the backdrop behind the children added with the default order.
    addChild(engine::LayerColor::create(engine::Color4B(34, 40, 52, 255), win.width, win.height),
             -1);
    addSprites();
    addLabels();
    addEffects();
    addButton();
    addStreak();
    scheduleUpdate();
    return true;
}

void TourLayer::addSprites() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // Pictures from files: one turns, one fades in and out, one breathes.
    engine::Sprite* bomb = spriteOrBlob("bomb.png", engine::Color4B(40, 40, 40, 255));
    bomb->setPosition(engine::Vec2(win.width * 0.15f, win.height * 0.62f));
    addChild(bomb);
    // A plain pointer without a reference of its own; it stays good as long as the bomb remains a
    // child of this layer.
    spinner_ = bomb;

    engine::Sprite* ribs = spriteOrBlob("ribs.png", engine::Color4B(230, 220, 200, 255));
    ribs->setPosition(engine::Vec2(win.width * 0.30f, win.height * 0.62f));
    // The sequence lasts two seconds and ends at full opacity, where it began, so the repeat shows
    // no jump.
    ribs->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(1.0f), engine::FadeIn::create(1.0f)})));
    addChild(ribs);

    // A frame of a sprite sheet, breathing.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheets must be loaded before the frames are looked up by name below. A sheet that is
    // absent is skipped, and a lookup that finds nothing then falls back to a blob.
    for (const char* sheet : {"heads.json", "gore.json"}) {
        if (engine::FileUtils::getInstance()->isFileExist(sheet)) {
            frames->addSpriteFramesWithFile(sheet);
        }
    }
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("zombScream.png");
    if (face == nullptr) {
        face = engine::Sprite::createWithTexture(makeBlob(100, engine::Color4B(110, 160, 90, 255)));
    }
    face->setPosition(engine::Vec2(win.width * 0.45f, win.height * 0.62f));
    // Ends at scale 1.0, the size the face starts with, so each 1.2 second cycle joins the next
    // smoothly.
    face->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.6f, 1.15f), engine::ScaleTo::create(0.6f, 1.0f)})));
    addChild(face);

    // Frames of a sheet shown in turn by update().
    engine::Sprite* gib = engine::Sprite::createWithSpriteFrameName(GIB_FRAMES[0]);
    if (gib == nullptr) {
        gib = engine::Sprite::createWithTexture(makeBlob(48, engine::Color4B(170, 20, 30, 255)));
    }
    gib->setScale(1.5f);
    gib->setPosition(engine::Vec2(win.width * 0.60f, win.height * 0.62f));
    addChild(gib);
    gibs_ = gib;
}

void TourLayer::addLabels() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    if (engine::Label* title = makeLabel("MORVEK ENGINE TOUR", 64)) {
        title->enableOutline(engine::Color4B(128, 0, 0, 255), 4);
        title->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.9f));
        addChild(title);
    }
    if (engine::Label* kerned = makeLabel("wide kerning", 34)) {
        kerned->setAdditionalKerning(8.0f);
        kerned->setTextColor(engine::Color4B(255, 220, 90, 255));
        kerned->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.8f));
        addChild(kerned);
    }
    if (engine::Label* hint = makeLabel("drag to draw a streak - click the button", 24)) {
        hint->setPosition(engine::Vec2(win.width * 0.5f, win.height * 0.06f));
        hint->setOpacity(200);
        addChild(hint);
    }
}

void TourLayer::addEffects() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    // A fountain of additive sparks.
    if (engine::ParticleSystemQuad* sparks =
            engine::ParticleSystemQuad::createWithTotalParticles(300)) {
        // At 120 sparks a second and an average life of 1.4 seconds about 168 are alive at once.
        // Even if all lived 1.8 seconds there would be 216, within the 300 the system is created
        // with.
        sparks->setDuration(engine::ParticleSystem::DURATION_INFINITY);
        sparks->setEmissionRate(120.0f);
        sparks->setLife(1.4f);
        sparks->setLifeVar(0.4f);
        // Sparks leave upwards and gravity pulls them back: at speed 260 against 300 they peak
        // about 113 points up after some 0.87 seconds, so an average spark fades out on its way
        // down.
        sparks->setAngle(90.0f);
        sparks->setAngleVar(20.0f);
        sparks->setSpeed(260.0f);
        sparks->setSpeedVar(60.0f);
        sparks->setGravity(engine::Vec2(0.0f, -300.0f));
        sparks->setStartSize(18.0f);
        sparks->setEndSize(4.0f);
        sparks->setStartColor(engine::Color4F(0.4f, 0.8f, 1.0f, 1.0f));
        sparks->setEndColor(engine::Color4F(0.1f, 0.2f, 1.0f, 0.0f));
        sparks->setBlendAdditive(true);
        sparks->setTexture(engine::ParticleSystem::getBuiltInTexture());
        sparks->setPosition(engine::Vec2(win.width * 0.78f, win.height * 0.35f));
        addChild(sparks);
    }
    if (engine::ParticleFire* fire = engine::ParticleFire::create()) {
        fire->setPosition(engine::Vec2(win.width * 0.9f, win.height * 0.2f));
        addChild(fire);
    }
}

void TourLayer::addButton() {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::ui::Button* button = nullptr;
    if (engine::FileUtils::getInstance()->isFileExist("buttonSmall.png")) {
        button = engine::ui::Button::create("buttonSmall.png");
    }
    if (button == nullptr) {
        return;
    }
    button->setPosition(engine::Vec2(win.width * 0.2f, win.height * 0.25f));
    button->setPressedActionEnabled(true);
    clicksLabel_ = makeLabel("CLICKS: 0", 30);
    if (clicksLabel_ != nullptr) {
        clicksLabel_->enableOutline(engine::Color4B(128, 0, 0, 255), 3);
        // The label is a child of the button, so its position is in the button's own coordinates:
        // half the button's size is its middle, wherever the button stands.
        clicksLabel_->setPosition(engine::Vec2(button->getContentSize().width * 0.5f,
                                               button->getContentSize().height * 0.5f));
        button->addChild(clicksLabel_);
    }
    // The listener holds a bare pointer to this layer, so the button must not outlive it. The
    // count goes up even when no label could be made.
    button->addClickEventListener([this](engine::Ref*) {
        ++clicks_;
        if (clicksLabel_ != nullptr) {
            clicksLabel_->setString("CLICKS: " + std::to_string(clicks_));
        }
    });
    addChild(button);
}

void TourLayer::addStreak() {
    const bool textured = engine::FileUtils::getInstance()->isFileExist("trail1.png");
    streak_ = engine::MotionStreak::create(0.35f, 4.0f, 22.0f, engine::Color3B(255, 255, 255),
                                           textured ? "trail1.png" : "");
    // Leaving before the listener is registered is what lets the touch handlers below use streak_
    // without a null test.
    if (streak_ == nullptr) {
        return;
    }
    streak_->setBlendMode(engine::BlendMode::Additive);
    addChild(streak_, 5);

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The streak is moved to the finger first and reset afterwards, so that the new trail starts
    // there and is not joined to the place where the idle motion left it.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        streak_->setPosition(touch->getLocation());
        streak_->reset();
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        streak_->setPosition(touch->getLocation());
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void TourLayer::update(float dt) {
    Layer::update(dt);
    time_ += dt;
    if (spinner_ != nullptr) {
        // 90 degrees a second is a full turn every four seconds; fmod keeps the angle below 360
        // however long the tour runs.
        spinner_->setRotation(std::fmod(time_ * 90.0f, 360.0f));
    }
    frameTime_ += dt;
    if (gibs_ != nullptr && frameTime_ >= 0.4f) {
        // The timer restarts from zero and drops whatever ran past 0.4 seconds, so a long frame
        // moves on by one picture only. With frames of 0.25 seconds the picture changes every 0.5
        // seconds.
        frameTime_ = 0.0f;
        // With seven names, index 6 is followed by (6 + 1) % 7 = 0.
        frameIndex_ = (frameIndex_ + 1) % static_cast<int>(std::size(GIB_FRAMES));
        // gibs_ is declared as a plain node, but addSprites() only ever stores a sprite in it,
        // which is what makes this cast valid.
        static_cast<engine::Sprite*>(gibs_)->setSpriteFrame(std::string(GIB_FRAMES[frameIndex_]));
    }
    // With no pointer down, the streak draws a slow figure of eight so screenshots show it.
    if (streak_ != nullptr && engine::Director::getInstance()->getView() != nullptr &&
        engine::Director::getInstance()->getView()->getActiveTouchCount() == 0) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        // The height swings at twice the rate of the width, 3.4 against 1.7, and that makes the
        // eight. One round takes about 3.7 seconds and spans 0.32 to 0.68 of the width and 0.28 to
        // 0.52 of the height.
        streak_->setPosition(engine::Vec2(win.width * (0.5f + 0.18f * std::sin(time_ * 1.7f)),
                                          win.height * (0.4f + 0.12f * std::sin(time_ * 3.4f))));
    }
}
