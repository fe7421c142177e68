/*
 * Builds the pictures and animations for the carnage tests in memory, so no asset files are
 * needed. SetUp starts the engine, registers one frame per table row over a shared white texture,
 * and then makes the animations from those frames. The order matters, because the animations look
 * their frames up by name. pictureSize() reads the same table, so expected sizes cannot drift from
 * the registered ones.
 */
#include "CarnageFixture.h"

#include <cstdint>
#include <vector>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Rect.h"
#include "framework/assets/SpriteAnimation.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "framework/core/KelUtilities.h"
#include "support/PictureFixtures.h"

namespace morvek_test {

namespace {

struct Picture {
    const char* name;
    engine::Size size;
};

// Distinct sizes, so a test sees which picture an entity shows.
const Picture pictures[] = {
    {"guts1.png", {20, 12}},        {"guts2.png", {22, 14}},         {"guts3.png", {24, 16}},
    {"guts4.png", {26, 18}},        {"guts5.png", {28, 20}},         {"guts6.png", {30, 22}},
    {"guts7.png", {32, 24}},        {"guts8.png", {34, 26}},         {"guts9.png", {36, 28}},
    {"guts10.png", {38, 30}},       {"guts11.png", {40, 32}},        {"heart.png", {18, 16}},
    {"bucketBottom.png", {44, 26}}, {"blooodSplat1.png", {40, 30}},  {"blooodSplat2.png", {42, 30}},
    {"blooodSplat3.png", {44, 30}}, {"blooodSplat4.png", {46, 30}},  {"blooodSplat5.png", {48, 30}},
    {"blooodSplat6.png", {50, 30}}, {"blooodSplat7.png", {52, 30}},  {"blooodSplat8.png", {54, 30}},
    {"blooodSplat9.png", {56, 30}}, {"blooodSplat10.png", {58, 30}}, {"explosion1", {60, 60}},
    {"explosion2", {60, 60}},       {"explosion3", {60, 60}},        {"explosion4", {60, 60}},
    {"fizzle1", {30, 40}},          {"fizzle2", {30, 40}},           {"fizzle3", {30, 40}},
};

std::unique_ptr<SpriteAnimation> makeAnimation(const char* name, const char* firstFrame,
                                               const std::vector<const char*>& frameNames,
                                               float duration) {
    std::vector<engine::SpriteFrame*> frames;
    for (const char* frameName : frameNames) {
        frames.push_back(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
    }
    return std::make_unique<SpriteAnimation>(name, firstFrame, duration,
                                             SpriteAnimationTypes::Single, frames);
}

}  // namespace

void CarnageFixture::SetUp() {
    EngineFixture::SetUp();
    // A fixed seed makes random types, times and directions repeat from run to run.
    KelUtilities::randomSeed(20261224);
    // One opaque white 64 by 64 texture, four bytes per pixel, serves every frame. The largest
    // picture is 60 by 60; a bigger table entry would need a bigger texture.
    std::vector<uint8_t> white(64 * 64 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithData(white.data(), 64, 64);
    ASSERT_NE(texture, nullptr);
    for (const Picture& picture : pictures) {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(0, 0, picture.size.width, picture.size.height));
        ASSERT_NE(frame, nullptr);
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, picture.name);
    }
    animations_ = std::make_unique<SpriteAnimationCollection>();
    animations_->updateInstance();
    std::unique_ptr<SpriteAnimation> explosion =
        makeAnimation("Explosion", "explosion1",
                      {"explosion1", "explosion2", "explosion3", "explosion4"}, EXPLOSION_DURATION);
    std::unique_ptr<SpriteAnimation> fizzle =
        makeAnimation("Fizzle", "fizzle1", {"fizzle1", "fizzle2", "fizzle3"}, FIZZLE_DURATION);
    // The collection takes a raw pointer and owns it only on success. Releasing after the check
    // means a failed add still frees the animation through its unique_ptr.
    ASSERT_TRUE(animations_->addAnimation(explosion.get()));
    explosion.release();  // the registry owns it now
    ASSERT_TRUE(animations_->addAnimation(fizzle.get()));
    fizzle.release();
}

void CarnageFixture::TearDown() {
    // Pending autoreleased objects go first, while the animations and the engine they may refer to
    // still exist. The picture caches are emptied last, so the next test starts without these
    // frames.
    engine::AutoreleasePool::getInstance()->clear();
    animations_.reset();
    EngineFixture::TearDown();
    resetPictureCaches();
}

engine::Size CarnageFixture::pictureSize(const std::string& name) {
    for (const Picture& picture : pictures) {
        if (name == picture.name) {
            return picture.size;
        }
    }
    // A misspelt name ends up here and shows as a size mismatch in the calling test, not as a
    // failed lookup.
    return engine::Size();
}

}  // namespace morvek_test
