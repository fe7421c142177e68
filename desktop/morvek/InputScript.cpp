/*
 * Turns touch scripts into a list of events, and single events back into script lines. load()
 * reads a file within a size limit and hands its text to parse(), which works line by line and
 * stops at the first one it refuses. While parsing, the time of the last event and a down flag for
 * each finger carry over from line to line, so an event is judged against those before it. The
 * toString() names serve both directions for application events, and also word some of the error
 * messages.
 */
#include "InputScript.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "engine/assets/BoundedFile.h"

namespace morvek_desktop {

namespace {

// A line sized by its text: a script may hold any finite time, and a line cut short would not
// read back.
template <typename... Values>
std::string formatLine(const char* format, Values... values) {
    // The first pass writes nothing and returns the length needed, without the terminator. A time
    // such as 1e300 takes over 300 characters under "%.6f", so no fixed buffer is assumed.
    const int length = std::snprintf(nullptr, 0, format, values...);
    if (length <= 0) {
        return std::string();
    }
    // One character more than the text, since snprintf also writes a terminating zero; the resize
    // below drops it again.
    std::string line(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(line.data(), line.size(), format, values...);
    line.resize(static_cast<std::size_t>(length));
    return line;
}

// The largest script accepted: a recorded hour of dragging at 60 events a second is ~8 MB.
constexpr long long MAX_SCRIPT_BYTES = 64LL * 1024 * 1024;

// Leaves `out` untouched when it returns false.
bool parseNumber(const std::string& text, double& out) {
    // strtod would take "nan", "inf" and hexadecimal; a script holds plain decimals.
    if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string::npos) {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The character test still lets through "1-2", where strtod stops after the 1, and "1e999",
    // which overflows to infinity. The end pointer refuses the first and isfinite() the second.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

const char* InputScript::toString(Phase phase) {
    switch (phase) {
        case Phase::Down:
            return "down";
        case Phase::Move:
            return "move";
        case Phase::Up:
            return "up";
    }
    return "?";
}

const char* InputScript::toString(Key key) {
    return key == Key::Back ? "back" : "escape";
}

const char* InputScript::toString(App app) {
    switch (app) {
        case App::Background:
            return "background";
        case App::Foreground:
            return "foreground";
        case App::Terminating:
            return "terminating";
        case App::LowMemory:
            return "lowmemory";
    }
    return "?";
}

// Times keep six decimals and coordinates three, so 1/60 s is written as 0.016667. Rounding cannot
// put a later time before an earlier one, so events formatted in order still pass the time check
// of parse().
std::string InputScript::formatEvent(const Event& event) {
    if (event.kind == Kind::Key) {
        return formatLine("%.6f key %s", event.time, toString(event.key));
    }
    if (event.kind == Kind::App) {
        return formatLine("%.6f app %s", event.time, toString(event.app));
    }
    const double x = static_cast<double>(event.x);
    const double y = static_cast<double>(event.y);
    // Finger 0 is left out because parse() assumes it when the field is absent.
    if (event.finger != 0) {
        return formatLine("%.6f %s %.3f %.3f %d", event.time, toString(event.phase), x, y,
                          event.finger);
    }
    return formatLine("%.6f %s %.3f %.3f", event.time, toString(event.phase), x, y);
}

// Replaces the events of any earlier parse. `error` is written only on failure.
bool InputScript::parse(const std::string& text, const std::string& sourceName,
                        std::string& error) {
    events_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Indexed directly by finger number, 0 to MAX_FINGER, hence the extra element.
    bool down[MAX_FINGER + 1] = {};
    double lastTime = 0.0;
    // Drops the events gathered so far, so a refused script leaves none behind rather than its
    // first half. Returning false lets each check end with `return fail(...)`.
    auto fail = [&](const std::string& what) {
        error = sourceName + ":" + std::to_string(number) + ": " + what;
        events_.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        const std::size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.resize(hash);
        }
        // Splitting on whitespace allows any spacing between fields, and a carriage return at the
        // end of a line counts as whitespace too.
        std::istringstream fields(line);
        std::string timeText, phaseText, xText, yText, fingerText, extra;
        if (!(fields >> timeText)) {
            continue;  // blank or comment only
        }
        // Starts as a touch by finger 0: the touch path below leaves `kind` alone and sets
        // `finger` only when the field is given.
        Event event;
        if (!(fields >> phaseText)) {
            return fail("expected TIME down|move|up X Y");
        }
        if (!parseNumber(timeText, event.time) || event.time < 0.0) {
            return fail("TIME must be seconds of at least 0 (got \"" + timeText + "\")");
        }
        // Equal times are accepted, so two fingers can go down at the same moment; events keep the
        // order of their lines.
        if (event.time < lastTime) {
            return fail("TIME " + timeText + " is earlier than the line before");
        }
        if (phaseText == "key" || phaseText == "app") {
            std::string name;
            if (!(fields >> name)) {
                return fail(phaseText == "key" ? "expected TIME key escape|back"
                                               : "expected TIME app "
                                                 "background|foreground|terminating|lowmemory");
            }
            if (fields >> extra) {
                return fail("unexpected \"" + extra + "\" after " + name);
            }
            if (phaseText == "key") {
                event.kind = Kind::Key;
                if (name == "escape") {
                    event.key = Key::Escape;
                } else if (name == "back") {
                    event.key = Key::Back;
                } else {
                    return fail("expected escape or back (got \"" + name + "\")");
                }
            } else {
                event.kind = Kind::App;
                const App apps[] = {App::Background, App::Foreground, App::Terminating,
                                    App::LowMemory};
                bool known = false;
                // Compares with the names toString() gives, so what formatEvent() writes for an
                // application event is what is accepted here.
                for (App app : apps) {
                    if (name == toString(app)) {
                        event.app = app;
                        known = true;
                    }
                }
                if (!known) {
                    return fail(
                        "expected background, foreground, terminating or lowmemory (got \"" + name +
                        "\")");
                }
            }
            // Needed here as well because `continue` skips the end of the loop: key and
            // application events share one time order with touches, but leave the finger flags as
            // they are.
            lastTime = event.time;
            events_.push_back(event);
            continue;
        }
        if (!(fields >> xText >> yText)) {
            return fail("expected TIME down|move|up X Y");
        }
        // Without a fourth field the extraction fails and the stream stays failed, so the check
        // for extra text below finds nothing either. With one, "7" and "007" both give finger 7,
        // while "10" is refused.
        if (fields >> fingerText) {
            // Digits only, and few of them, so the number cannot overflow on its way to the test.
            if (fingerText.empty() || fingerText.size() > 3 ||
                fingerText.find_first_not_of("0123456789") != std::string::npos ||
                std::stoi(fingerText) > MAX_FINGER) {
                return fail("FINGER must be a whole number from 0 to " +
                            std::to_string(MAX_FINGER) + " (got \"" + fingerText + "\")");
            }
            event.finger = std::stoi(fingerText);
        }
        if (fields >> extra) {
            return fail("unexpected \"" + extra + "\" after X Y FINGER");
        }
        double x = 0.0;
        double y = 0.0;
        if (phaseText == "down") {
            event.phase = Phase::Down;
        } else if (phaseText == "move") {
            event.phase = Phase::Move;
        } else if (phaseText == "up") {
            event.phase = Phase::Up;
        } else {
            return fail("expected down, move or up (got \"" + phaseText + "\")");
        }
        // Evaluated left to right, so the range tests see only values that were parsed. The limit
        // of a million points either way keeps the later conversion to float well within range.
        if (!parseNumber(xText, x) || !parseNumber(yText, y) || std::fabs(x) > 1e6 ||
            std::fabs(y) > 1e6) {
            return fail("X and Y must be numbers of design points (got \"" + xText + "\" \"" +
                        yText + "\")");
        }
        // A reference, so the assignment further down updates the flag for the lines that follow.
        bool& fingerDown = down[event.finger];
        const std::string which = event.finger == 0 ? std::string("the finger")
                                                    : "finger " + std::to_string(event.finger);
        if (event.phase == Phase::Down && fingerDown) {
            return fail("down while " + which + " is already down");
        }
        // For finger 2 this reads "move while finger 2 is not down", for finger 0 "move while no
        // finger is down".
        if (event.phase != Phase::Down && !fingerDown) {
            return fail(std::string(toString(event.phase)) + " while " +
                        (event.finger == 0 ? std::string("no finger") : which + " is not") +
                        (event.finger == 0 ? " is down" : " down"));
        }
        // Down and move leave the finger down, up lifts it. Nothing checks the flags after the
        // last line, so a script may end with a finger still down.
        fingerDown = event.phase != Phase::Up;
        event.x = static_cast<float>(x);
        event.y = static_cast<float>(y);
        lastTime = event.time;
        events_.push_back(event);
    }
    return true;
}

// When the file cannot be read, parse() is not reached and the events already held stay as they
// were.
bool InputScript::load(const std::string& path, std::string& error) {
    // Only a regular file, opened without blocking and measured first: a pipe or a device
    // named by mistake is refused at once.
    std::string text;
    const engine::BoundedFile::Result result =
        engine::BoundedFile::read(path, MAX_SCRIPT_BYTES, text);
    // The general description of the failure is replaced in two cases where a plainer reason is
    // known. The error_code overload keeps the folder test from throwing.
    if (!result.ok()) {
        std::error_code ec;
        std::string why = result.describe();
        if (result.status == engine::BoundedFile::Status::TooLarge) {
            why = "larger than a touch script can be (64 MiB)";
        } else if (std::filesystem::is_directory(path, ec)) {
            why = "it is a folder";
        }
        error = "cannot read " + path + ": " + why;
        return false;
    }
    // The path serves as the source name, so errors in the text point to file and line.
    return parse(text, path, error);
}

}  // namespace morvek_desktop
