#pragma once

#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/RecordingAudioEngine.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "framework/core/KelUtilities.h"
#include "game/carnage/MeleeWeapon.h"
#include "support/BakedGameAssets.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"

namespace morvek_test {

// A running 1024 × 768 scene (so design units are screen points) with the baked assets of the
// Large size, a play layer and a recording audio engine. Skipped when nothing has been baked.
class WeaponFixture : public EngineFixture {
protected:
    WeaponFixture() : EngineFixture(engine::Size(1024.0f, 768.0f)) {}

    void SetUp() override {
        if (!bakedAssetsExist()) {
            GTEST_SKIP() << "the assets have not been baked yet";
        }
        EngineFixture::SetUp();
        resetPictureCaches();
        ASSERT_TRUE(assets_.load("Large"));
        KelUtilities::randomSeed(11);
        layer_ = engine::Layer::create();
        scene()->addChild(layer_);
    }
    void TearDown() override {
        if (weapon_ != nullptr) {
            weapon_->release();
        }
        EngineFixture::TearDown();
        resetPictureCaches();
    }

    // A weapon of the type on the play layer at the director's depth 6, kept for the test.
    Morvek::MeleeWeapon* makeWeapon(Morvek::MeleeWeaponTypes::MeleeWeaponType type) {
        Morvek::MeleeWeapon* weapon = Morvek::MeleeWeapon::create(type);
        EXPECT_NE(weapon, nullptr);
        weapon->retain();
        if (weapon_ != nullptr) {
            weapon_->release();
        }
        weapon_ = weapon;
        weapon->setDepth(6);
        layer_->addChild(weapon, 6);
        weapon->setPosition(engine::Vec2(512.0f, 384.0f));
        return weapon;
    }

    // One frame as the game runs it: the weapon's update, then the engine's loop.
    void frame(float dt = 1.0f / 60.0f) {
        if (weapon_ != nullptr) {
            weapon_->update(dt);
        }
        runFrames(1, dt);
    }

    engine::RecordingAudioEngine audio_;
    engine::ScopedAudioEngine installed_{&audio_};
    BakedGameAssets assets_;
    engine::Layer* layer_ = nullptr;

private:
    Morvek::MeleeWeapon* weapon_ = nullptr;
};

}  // namespace morvek_test
