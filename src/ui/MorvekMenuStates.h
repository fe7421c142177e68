#pragma once

#include <string>

namespace Morvek {

// The main menu's screens: the splash, the menu proper, and the menu with the options or the
// information popup over it.
class MorvekMenuStates {
public:
    MorvekMenuStates() = delete;

    enum MorvekMenuState : int {
        Invalid = -1,
        Main = 0,
        Play,
        Options,
        Info,
    };
    static constexpr int numberOfMenuStates = 4;
    static constexpr MorvekMenuState initialMenuState = Main;
    static const char* const menuStateNames[numberOfMenuStates];

    static bool isValid(int state) { return state >= 0 && state < numberOfMenuStates; }
    // The name, or "Invalid".
    static const char* toString(int state);
    // Trimmed, ignoring case; Invalid for null, empty or unknown text.
    static MorvekMenuState parseFrom(const char* text);
    static MorvekMenuState parseFrom(const std::string& text);
};

}  // namespace Morvek
