#pragma once

namespace engine {
class Node;
}

namespace Morvek {

// The few ways the menu and the popups reach into play, written once: changing the equipped
// weapon, and the head that hangs on the splash screen.
class UiGameLinks {
public:
    UiGameLinks() = delete;

    // The swipe weapon changes at once and the settings name it as equipped (written to the
    // file by the next save). Invalid types are refused.
    static bool equipWeapon(int type);
    // The swipe weapon alone, without touching the settings.
    static void setSwipeWeapon(int type);
    // A plain head held still, tilted a little, from the director's head manager; null when
    // there are no heads to be had.
    static engine::Node* activateMenuHead();
    // Heads in play (0 without a head manager).
    static int numberOfActiveZombieHeads();
};

}  // namespace Morvek
