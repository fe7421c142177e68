#pragma once

// The classes the director drives, included where they are already part of the build; each
// MORVEK_HAS_... flag tells the director's files whether its piece is there yet.

#if __has_include("game/carnage/MeleeWeapon.h")
#include "game/carnage/MeleeWeapon.h"
#define MORVEK_HAS_MELEE_WEAPON 1
#else
#define MORVEK_HAS_MELEE_WEAPON 0
#endif

#if __has_include("game/ZombieHeadManager.h")
#include "game/ZombieHead.h"
#include "game/ZombieHeadManager.h"
#define MORVEK_HAS_ZOMBIE_HEADS 1
#else
#define MORVEK_HAS_ZOMBIE_HEADS 0
#endif

#if __has_include("game/LifeDisplay.h")
#include "game/BombDisplay.h"
#include "game/LifeDisplay.h"
#include "game/SpawnCounter.h"
#define MORVEK_HAS_DISPLAYS 1
#else
#define MORVEK_HAS_DISPLAYS 0
#endif

#if __has_include("game/carnage/GibManager.h")
#include "game/carnage/GibManager.h"
#define MORVEK_HAS_GIBS 1
#else
#define MORVEK_HAS_GIBS 0
#endif

#if __has_include("game/carnage/BloodSplatterManager.h")
#include "game/carnage/BloodSplatterManager.h"
#define MORVEK_HAS_BLOOD_SPLATS 1
#else
#define MORVEK_HAS_BLOOD_SPLATS 0
#endif

#if __has_include("game/carnage/ExplosionManager.h")
#include "game/carnage/ExplosionManager.h"
#include "game/carnage/ExplosionTypes.h"
#define MORVEK_HAS_EXPLOSIONS 1
#else
#define MORVEK_HAS_EXPLOSIONS 0
#endif

#define MORVEK_HAS_COLLISIONS (MORVEK_HAS_MELEE_WEAPON && MORVEK_HAS_ZOMBIE_HEADS)
