#pragma once

#include <string>
#include <vector>

namespace morvek_desktop {

// A scripted touch session: one event a line, "TIME down|move|up X Y", TIME in seconds since
// the first frame and X, Y in design points (origin bottom-left). '#' starts a comment; blank
// lines are skipped. It is the format `--input` reads (and a recorded session is written in).
class InputScript {
public:
    enum class Phase { Down, Move, Up };
    struct Event {
        double time = 0.0;
        Phase phase = Phase::Down;
        float x = 0.0f;
        float y = 0.0f;
    };

    // Parses `text`. False with `error` set to one line naming the source, the line number and
    // what is wrong ("taps.txt:3: ..."). Refused: a malformed line, a time that is negative, not
    // finite or earlier than the line before, a coordinate that is not a finite number, a down
    // while the finger is down, and a move or up while it is not.
    bool parse(const std::string& text, const std::string& sourceName, std::string& error);
    // Reads and parses a file; an unreadable file is an error too.
    bool load(const std::string& path, std::string& error);

    const std::vector<Event>& getEvents() const { return events_; }

    static const char* toString(Phase phase);
    // One event as a line of the format (no newline).
    static std::string formatEvent(const Event& event);

private:
    std::vector<Event> events_;
};

}  // namespace morvek_desktop
