#pragma once

namespace Morvek {

class MeleeWeapon;
class ZombieHead;
class ZombieHeadManager;

// The game in progress as the objects of play see it: the gravity the heads and gibs fall with,
// the weapon and the heads, the counts the heart and bomb rows show, and the slice a blade
// contact makes. The director, which owns all of it, implements it and registers itself; play
// never reaches further up than this.
class GamePlay {
public:
    // Design points per second squared, scaled to the screen once at construction.
    static constexpr float DEFAULT_GRAVITY = 980.665f;

    virtual ~GamePlay() = default;

    // The registered game (the registered director), or null outside a game; not owned.
    static GamePlay* getInstance();

    virtual float getGravity() const = 0;
    virtual MeleeWeapon* getMeleeWeapon() const = 0;
    virtual ZombieHeadManager* getZombieHeadManager() const = 0;

    virtual int numberOfLives() const = 0;
    virtual int maxNumberOfLives() const = 0;
    virtual int bombCount() const = 0;
    virtual int maxBombCount() const = 0;

    // Applies a blade contact to the active head at the index. True when the head left play.
    virtual bool sliceZombieHead(int index) = 0;

protected:
    static void setInstance(GamePlay* game);

private:
    static GamePlay* instance;
};

}  // namespace Morvek
