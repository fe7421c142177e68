/*
 * Maps menu states to their names and text back to states, through one table indexed by the
 * state's number.
 */
#include "ui/MorvekMenuStates.h"

#include "framework/core/KelUtilities.h"

namespace Morvek {

// The order must follow the enum from Main = 0, because toString() and parseFrom() both treat the
// index as the state.
const char* const MorvekMenuStates::menuStateNames[numberOfMenuStates] = {"Main", "Play", "Options",
                                                                          "Info"};
static_assert(sizeof(MorvekMenuStates::menuStateNames) /
                  sizeof(MorvekMenuStates::menuStateNames[0]) ==
              MorvekMenuStates::numberOfMenuStates);

const char* MorvekMenuStates::toString(int state) {
    return isValid(state) ? menuStateNames[state] : "Invalid";
}

MorvekMenuStates::MorvekMenuState MorvekMenuStates::parseFrom(const char* text) {
    // A std::string must not be built from a null pointer, so null is answered before the
    // conversion.
    return text == nullptr ? Invalid : parseFrom(std::string(text));
}

MorvekMenuStates::MorvekMenuState MorvekMenuStates::parseFrom(const std::string& text) {
    const std::string trimmed = KelUtilities::trimString(text);
    if (trimmed.empty()) {
        return Invalid;
    }
    // For example " play " is trimmed to "play", matches index 1 and gives Play.
    for (int i = 0; i < numberOfMenuStates; i++) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, menuStateNames[i]) == 0) {
            return static_cast<MorvekMenuState>(i);
        }
    }
    return Invalid;
}

}  // namespace Morvek
