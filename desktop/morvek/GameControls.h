#pragma once

namespace engine {
class EventListenerCustom;
class EventListenerKeyboard;
}  // namespace engine

namespace morvek_desktop {

// What the desktop's keys and window do to the game, through the engine's event dispatcher:
// - Escape (and a phone's Back key): in play it pauses, as the pause button does; with a popup
//   open it is that popup's way out (resume for the pause popup, close for the options and
//   information popups, the main menu for the lose popup); on the play menu it goes back to the
//   splash screen; on the splash screen it does nothing.
// - A new frame size (a resized window, a fullscreen switch): the play field takes the new
//   design size and the director, the menu and the popups are laid out again.
class GameControls {
public:
    GameControls() = default;
    ~GameControls();
    GameControls(const GameControls&) = delete;
    GameControls& operator=(const GameControls&) = delete;

    // Registers the two listeners with the director's event dispatcher.
    bool install();
    void uninstall();

    // The Escape key's action; false when it had nothing to do (the splash screen).
    static bool escape();
    // Lays the game out for the current window size.
    static void relayout();

private:
    engine::EventListenerKeyboard* _keys = nullptr;   // retained while installed
    engine::EventListenerCustom* _resizes = nullptr;  // retained while installed
};

}  // namespace morvek_desktop
