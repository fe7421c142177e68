// The touch scripts of --input: any bytes give either one line of error naming the source and
// line, or events fingers can make (for each finger a down, moves, an up; times never going
// back; finite coordinates), keys and application events, which written in the format read
// back to the same text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "InputScript.h"

namespace {

using morvek_desktop::InputScript;

std::string formatted(const InputScript& script) {
    std::string text;
    for (const InputScript::Event& event : script.getEvents()) {
        text += InputScript::formatEvent(event);
        text += '\n';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string error;
    if (!script.parse(text, "fuzz.txt", error)) {
        if (error.rfind("fuzz.txt:", 0) != 0 || error.find('\n') != std::string::npos ||
            !script.getEvents().empty()) {
            std::abort();
        }
        return 0;
    }
    bool down[InputScript::MAX_FINGER + 1] = {};
    double last = 0.0;
    for (const InputScript::Event& event : script.getEvents()) {
        if (!std::isfinite(event.time) || event.time < last) {
            std::abort();
        }
        last = event.time;
        if (event.kind != InputScript::Kind::Touch) {
            continue;
        }
        if (event.finger < 0 || event.finger > InputScript::MAX_FINGER || !std::isfinite(event.x) ||
            !std::isfinite(event.y)) {
            std::abort();
        }
        bool& fingerDown = down[event.finger];
        if ((event.phase == InputScript::Phase::Down) == fingerDown) {
            std::abort();
        }
        fingerDown = event.phase != InputScript::Phase::Up;
    }
    // Written and read again, then written once more: the same text.
    const std::string once = formatted(script);
    InputScript again;
    if (!again.parse(once, "again.txt", error) ||
        again.getEvents().size() != script.getEvents().size() || formatted(again) != once) {
        std::abort();
    }
    return 0;
}
