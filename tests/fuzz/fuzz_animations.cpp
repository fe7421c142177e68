// The animation definition loader over any bytes. A small sheet of frames "f0.png" … "f3.png"
// and one image file "img5.png" exist, so both the generated and the listed frame forms can
// succeed; every animation read is copied and played for a few frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Rect.h"
#include "engine/scene/Sprite.h"
#include "framework/assets/SpriteAnimationCollection.h"
#include "fuzz/FuzzInput.h"

namespace {

void prepareFrames() {
    static engine::Texture2D* texture = [] {
        static uint8_t pixels[16 * 4 * 4];
        for (uint8_t& p : pixels) {
            p = 255;
        }
        engine::Texture2D* made = engine::Texture2D::createWithData(pixels, 16, 4);
        if (made != nullptr) {
            made->retain();
        }
        // A plain image for frames that no sheet holds.
        engine::Image image;
        const uint8_t white[4] = {255, 255, 255, 255};
        if (image.initWithRawData(white, 1, 1)) {
            image.saveToPNG(morvek_fuzz::scratchDirectory() + "/img5.png");
        }
        return made;
    }();
    if (texture == nullptr) {
        return;
    }
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->removeSpriteFrames();
    for (int i = 0; i < 4; ++i) {
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect(static_cast<float>(4 * i), 0.0f, 4.0f, 4.0f));
        cache->addSpriteFrame(frame, "f" + std::to_string(i) + ".png");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFrames();
    morvek_fuzz::writeDefinitionFile("Animations.cfg", data, size);
    {
        auto animations = SpriteAnimationCollection::readFrom("Animations.cfg");
        if (animations != nullptr) {
            for (int i = 0; i < animations->numberOfAnimations(); ++i) {
                auto copy = animations->getNewInstanceOfAnimation(i);
                if (copy == nullptr || copy->numberOfSpriteFrames() < 1 ||
                    !(copy->getDuration() >= SpriteAnimation::minimumDuration)) {
                    std::abort();
                }
                copy->play();
                copy->update(0.1f);
                copy->stop();
            }
        }
    }
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
