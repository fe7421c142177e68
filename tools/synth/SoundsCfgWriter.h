#pragma once

#include <string>
#include <vector>

namespace synth {

// Writes the sound-group definition file from baked files: every duration is measured from the
// file itself, so the game retires an effect (or moves to the next song) exactly when it ends.
class SoundsCfgWriter {
public:
    struct Entry {
        std::string group;
        std::string path;  // the baked file; its base name is what the game plays
    };

    // Parses "Group Name=path/to/file.wav". False when there is no '=' or either side is empty.
    static bool parseEntry(const std::string& text, Entry& entry);

    // Builds the whole file text. False with `error` set when a file cannot be measured, has no
    // length, or a name cannot be written on one line of the file.
    static bool build(const std::vector<Entry>& entries, std::string& text, std::string& error);
};

}  // namespace synth
