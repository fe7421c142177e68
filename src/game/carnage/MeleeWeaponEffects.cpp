// The effects each weapon type draws its swipe with, and how the weapon builds them.
#include <array>
#include <optional>
#include <string>

#include "engine/assets/TextureCache.h"
#include "engine/base/Color3B.h"
#include "engine/base/Color4F.h"
#include "engine/scene/MotionStreak.h"
#include "framework/core/KelUtilities.h"
#include "framework/scene/KelParticleFire.h"
#include "framework/scene/KelParticleSystemQuad.h"
#include "framework/scene/SpriteTrail.h"
#include "game/carnage/MeleeWeapon.h"
#include "game/carnage/PlasmaDisc.h"

namespace Morvek {

namespace {

// Filled by position in effectsOf, so the field order is part of the format: the two lengths and
// the fade time are all floats and would swap without a compile error. Of these values, just
// strokeWidth is scaled to the screen before the streak is created.
struct StreakSettings {
    float fadeSeconds;
    float minimumSegment;
    float strokeWidth;  // design units
    engine::Color3B color;
    const char* texture;
};

// The presets below fill these seventeen fields by position. Values mostly come in pairs of base
// and variance, and exchanging two neighbouring floats still compiles, so a new field has to be
// added at the same place in each preset.
struct QuadSettings {
    const char* texture;
    float positionVariance;  // design units, both axes
    float life, lifeVariance;
    float startSpin, startSpinVariance;
    float endSpin, endSpinVariance;
    engine::Color4F startColor, startColorVariance;
    engine::Color4F endColor, endColorVariance;
    float startSize, startSizeVariance;  // design units
    float emissionRate;
    float speed, speedVariance;  // design units
};

struct TrailSettings {
    float spawnDistance;  // design units
    float elementLifespan;
    float relativeFadeOffset;
    SpriteTrailOrders::SpriteTrailOrder order;
    int elementsInAdvance;
    float minimumScale, maximumScale;
    bool randomRotation;
    // Pool images: prefix + each suffix + ".png".
    const char* prefix;
    // Sized for the longest list, the Hi-Tech Sword's 21 images. A shorter list leaves the
    // remaining slots null, and these must not be read as text.
    std::array<const char*, 21> suffixes;
    // Has to equal the number of suffixes given and stay within 0 to 21, because makeTrail uses it
    // as its only loop limit.
    int numberOfSuffixes;
};

// An empty optional or a false flag means the weapon lacks that effect. The parts are independent,
// so one weapon can combine several.
struct EffectSettings {
    std::optional<StreakSettings> streak;
    std::optional<QuadSettings> quad;
    bool fire;
    std::optional<TrailSettings> trail;
    bool plasmaDisc;
};

constexpr engine::Color3B WHITE(255, 255, 255);

const QuadSettings busterSwordParticles{
    "trail11a.png",
    15.0f,
    0.325f,
    0.075f,
    40.0f,
    15.0f,
    8.0f,
    4.0f,
    engine::Color4F(0.643f, 0.0f, 1.0f, 1.0f),
    engine::Color4F(0.2f, 0.05f, 0.08f, 0.0f),
    engine::Color4F(0.55f, 0.0f, 0.8f, 0.78f),
    engine::Color4F(0.02f, 0.02f, 0.02f, 0.02f),
    38.0f,
    5.0f,
    22.25f,
    60.0f,
    15.0f,
};

const QuadSettings iceBladeParticles{
    "trail6d.png",
    20.0f,
    0.35f,
    0.1f,
    35.0f,
    20.0f,
    10.0f,
    5.0f,
    engine::Color4F(0.271f, 0.722f, 1.0f, 1.0f),
    engine::Color4F(0.25f, 0.25f, 0.25f, 0.0f),
    engine::Color4F(0.678f, 0.878f, 1.0f, 1.0f),
    engine::Color4F(0.039f, 0.039f, 0.039f, 0.019f),
    38.0f,
    5.0f,
    25.0f,
    80.0f,
    20.0f,
};

const QuadSettings scimitarParticles{
    "trail10b.png",
    10.0f,
    0.45f,
    0.25f,
    30.0f,
    60.0f,
    60.0f,
    60.0f,
    engine::Color4F(0.96f, 0.0f, 0.96f, 1.0f),
    engine::Color4F(0.039f, 0.0f, 0.039f, 0.0f),
    engine::Color4F(0.6f, 0.0f, 1.0f, 0.6f),
    engine::Color4F(0.039f, 0.0f, 0.039f, 0.0f),
    35.0f,
    4.0f,
    35.0f,
    80.0f,
    20.0f,
};

const TrailSettings eclipseCutlassTrail{
    35.0f,     0.475f, 0.5f, SpriteTrailOrders::OrderedAscending, 40, 0.5f, 0.75f, true,
    "trail13", {""},   1,
};

// Names the six images trail6a.png to trail6f.png. The blade's particles use one of them as well,
// trail6d.png.
const TrailSettings iceBladeTrail{
    28.0f, 0.45f, 0.45f,    SpriteTrailOrders::Random,      40, 0.25f,
    0.75f, true,  "trail6", {"a", "b", "c", "d", "e", "f"}, 6,
};

// Fills every suffix slot, giving weaponMatrix1.png to weaponMatrix21.png. A further image needs a
// larger suffixes array as well as a higher count.
const TrailSettings hiTechSwordTrail{
    45.0f,
    0.6f,
    0.45f,
    SpriteTrailOrders::Random,
    40,
    0.25f,
    0.5f,
    false,
    "weaponMatrix",
    {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
     "12", "13", "14", "15", "16", "17", "18", "19", "20", "21"},
    21,
};

const TrailSettings scimitarTrail{
    15.0f,  0.475f, 0.375f,    SpriteTrailOrders::Random, 50, 0.875f,
    1.775f, false,  "trail10", {"a", "b", "c"},           3,
};

// The trailType column of the weapon table describes the same combinations but is not read here,
// so a change to a weapon's effects has to be made in both places.
EffectSettings effectsOf(MeleeWeaponTypes::MeleeWeaponType type) {
    switch (type) {
        case MeleeWeaponTypes::Dagger:
            return {
                StreakSettings{0.425f, 10.0f, 22.5f, WHITE, "trail1.png"}, {}, false, {}, false};
        case MeleeWeaponTypes::BattleAxe:
            return {
                StreakSettings{0.285f, 10.0f, 25.0f, WHITE, "trail2.png"}, {}, false, {}, false};
        case MeleeWeaponTypes::DragonClaws:
            return {StreakSettings{0.45f, 10.0f, 30.0f, WHITE, "trail3.png"}, {}, false, {}, false};
        case MeleeWeaponTypes::EclipseCutlass:
            return {{}, {}, false, eclipseCutlassTrail, false};
        case MeleeWeaponTypes::BusterSword:
            return {
                StreakSettings{0.3875f, 10.0f, 22.0f, engine::Color3B(164, 0, 255), "trail1.png"},
                busterSwordParticles,
                false,
                {},
                false};
        // Has the Dagger's streak measurements in another colour, plus the plasma disc. The disc
        // has no counterpart among the trail types, where this weapon counts as a plain motion
        // streak.
        case MeleeWeaponTypes::LightningBlade:
            return {
                StreakSettings{0.425f, 10.0f, 22.5f, engine::Color3B(0, 255, 255), "trail1.png"},
                {},
                false,
                {},
                true};
        case MeleeWeaponTypes::IceBlade:
            return {{}, iceBladeParticles, false, iceBladeTrail, false};
        // Its particles come from KelParticleFire, not from a QuadSettings preset, so quad stays
        // empty.
        case MeleeWeaponTypes::FlameBlade:
            return {{}, {}, true, {}, false};
        case MeleeWeaponTypes::HiTechSword:
            return {{}, {}, false, hiTechSwordTrail, false};
        case MeleeWeaponTypes::ScimitarOfLife:
            return {{}, scimitarParticles, false, scimitarTrail, false};
        // Reached for Invalid and for a type without a case. Every optional is empty and both
        // flags are false, so buildEffects creates nothing.
        default:
            return {};
    }
}

// Applies the settings shared by all weapons first, then the preset's own. The result is null if
// creation fails, and the caller takes the reference that keeps it.
KelParticleSystemQuad* makeQuad(const QuadSettings& s) {
    KelParticleSystemQuad* system = KelParticleSystemQuad::create();
    if (system == nullptr) {
        return nullptr;
    }
    system->setTexture(engine::TextureCache::getInstance()->addImage(s.texture));
    // The system never runs out by itself; whether it emits is decided by pausing and resuming it.
    system->setDuration(engine::ParticleSystem::DURATION_INFINITY);
    system->setGravity(engine::Vec2(0.0f, 0.0f));
    system->setAngle(90.0f);
    // A spread of 360 degrees around 90 covers the full circle, so particles leave in all
    // directions.
    system->setAngleVar(360.0f);
    system->setRadialAccel(0.0f);
    system->setRadialAccelVar(0.0f);
    system->setBlendAdditive(true);
    // Particles shrink to nothing by the end of their life, whatever size they started with.
    system->setEndSize(0.0f);
    system->setEndSizeVar(0.0f);
    // Lengths are in design units and need scaling; times, spins, colours and the emission rate
    // are passed on unchanged.
    const float variance = KelUtilities::scaleValue(s.positionVariance);
    system->setPosVar(engine::Vec2(variance, variance));
    system->setLife(s.life);
    system->setLifeVar(s.lifeVariance);
    system->setStartSpin(s.startSpin);
    system->setStartSpinVar(s.startSpinVariance);
    system->setEndSpin(s.endSpin);
    system->setEndSpinVar(s.endSpinVariance);
    system->setStartColor(s.startColor);
    system->setStartColorVar(s.startColorVariance);
    system->setEndColor(s.endColor);
    system->setEndColorVar(s.endColorVariance);
    system->setStartSize(KelUtilities::scaleValue(s.startSize));
    system->setStartSizeVar(KelUtilities::scaleValue(s.startSizeVariance));
    system->setEmissionRate(s.emissionRate);
    system->setSpeed(KelUtilities::scaleValue(s.speed));
    system->setSpeedVar(KelUtilities::scaleValue(s.speedVariance));
    // A new system starts idle, so the weapon shows no particles before its emission is resumed.
    system->pauseEmission();
    return system;
}

SpriteTrail* makeTrail(const TrailSettings& s) {
    SpriteTrail* trail =
        SpriteTrail::create(KelUtilities::scaleValue(s.spawnDistance), s.elementLifespan,
                            s.relativeFadeOffset, s.order, s.elementsInAdvance, nullptr);
    if (trail == nullptr) {
        return nullptr;
    }
    trail->enableRandomElementScaling(s.minimumScale, s.maximumScale);
    // Both cases are set explicitly, so the result does not depend on the trail's own default.
    if (s.randomRotation) {
        trail->setRandomElementRotationEnabled(true);
    } else {
        trail->disableRandomElementRotation();
    }
    // For the Ice Blade, i runs from 0 to 5 and the names go from "trail6" + "a" + ".png" to
    // "trail6" + "f" + ".png".
    for (int i = 0; i < s.numberOfSuffixes; ++i) {
        trail->addSpriteToPool(std::string(s.prefix) + s.suffixes[static_cast<size_t>(i)] + ".png");
    }
    // Has to follow the loop, when all the images have been added to the pool.
    trail->prepareSpritePool();
    return trail;
}

template <class T>
T* retained(T* node) {
    // Null passes through, so a failed creation simply leaves the weapon's member null. Otherwise
    // the weapon now holds one reference, which needs one matching release when the member is
    // dropped.
    if (node != nullptr) {
        node->retain();
    }
    return node;
}

}  // namespace

// Assigns the members without releasing what they held and leaves those of absent effects
// untouched. Effects of an earlier type therefore have to be released and cleared before this is
// called.
void MeleeWeapon::buildEffects() {
    // A local copy, which keeps the references taken into it below valid until the method ends.
    const EffectSettings effects = effectsOf(type_);
    if (effects.streak) {
        const StreakSettings& s = *effects.streak;
        motionStreak_ = retained(engine::MotionStreak::create(
            s.fadeSeconds, s.minimumSegment, KelUtilities::scaleValue(s.strokeWidth), s.color,
            s.texture));
    }
    if (effects.quad) {
        particleQuad_ = retained(makeQuad(*effects.quad));
    }
    if (effects.fire) {
        particleFire_ = retained(KelParticleFire::create());
        // makeQuad pauses its own system, but the fire is created directly and has to be paused
        // here.
        if (particleFire_ != nullptr) {
            particleFire_->pauseEmission();
        }
    }
    if (effects.trail) {
        spriteTrail_ = retained(makeTrail(*effects.trail));
    }
    if (effects.plasmaDisc) {
        plasmaDisc_ = retained(PlasmaDisc::create());
        if (plasmaDisc_ != nullptr) {
            plasmaDisc_->setScale(PLASMA_DISC_SCALE);
        }
    }
    applyDepth();
    // New effects start where the weapon is, so nothing is drawn from the parent's origin.
    moveEffectsTo(getPosition());
    // The effects become children of the weapon's parent, not of the weapon, which is why they are
    // positioned separately. Without a parent they are built and placed but not attached here.
    if (getParent() != nullptr) {
        attachEffects(getParent());
    }
}

}  // namespace Morvek
