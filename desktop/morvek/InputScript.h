#pragma once

#include <string>
#include <vector>

namespace morvek_desktop {

// A scripted touch session: one event a line, "TIME down|move|up X Y [FINGER]", TIME in seconds
// since the first frame, X, Y in design points (origin bottom-left) and FINGER the touch (0, the
// default, is the mouse; 1 to MAX_FINGER are a touch screen's fingers). Two more kinds of line
// play what a phone sends: "TIME key escape|back" (the key pressed and released) and
// "TIME app background|foreground|terminating|lowmemory" (the platform's application events).
// '#' starts a comment; blank lines are skipped. It is the format `--input` reads (and a recorded
// session is written in).
class InputScript {
public:
    static constexpr int MAX_FINGER = 9;

    enum class Kind { Touch, Key, App };
    enum class Phase { Down, Move, Up };
    enum class Key { Escape, Back };
    enum class App { Background, Foreground, Terminating, LowMemory };
    struct Event {
        double time = 0.0;
        Kind kind = Kind::Touch;
        Phase phase = Phase::Down;
        float x = 0.0f;
        float y = 0.0f;
        int finger = 0;
        Key key = Key::Escape;
        App app = App::Background;
    };

    // Parses `text`. False with `error` set to one line naming the source, the line number and
    // what is wrong ("taps.txt:3: ..."). Refused: a malformed line, a time that is negative, not
    // finite or earlier than the line before, a coordinate that is not a finite number, a finger
    // that is not a whole number from 0 to MAX_FINGER, a down while that finger is down, and a
    // move or up while it is not.
    bool parse(const std::string& text, const std::string& sourceName, std::string& error);
    // Reads and parses a file; an unreadable file is an error too.
    bool load(const std::string& path, std::string& error);

    const std::vector<Event>& getEvents() const { return events_; }

    static const char* toString(Phase phase);
    static const char* toString(Key key);
    static const char* toString(App app);
    // One event as a line of the format (no newline).
    static std::string formatEvent(const Event& event);

private:
    std::vector<Event> events_;
};

}  // namespace morvek_desktop
