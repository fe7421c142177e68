#include "SoundsCfgWriter.h"

#include <cstdio>
#include <filesystem>

#include "AudioFile.h"

namespace synth {
namespace {

bool writableName(const std::string& name) {
    if (name.empty() || name.front() == ' ' || name.back() == ' ') {
        return false;
    }
    for (char c : name) {
        if (c == '\n' || c == '\r' || c == '\t') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SoundsCfgWriter::parseEntry(const std::string& text, Entry& entry) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 >= text.size()) {
        return false;
    }
    entry.group = text.substr(0, eq);
    entry.path = text.substr(eq + 1);
    return true;
}

bool SoundsCfgWriter::build(const std::vector<Entry>& entries, std::string& text,
                            std::string& error) {
    text =
        "// Sound groups of the game, written by morvek-synth when the sounds are baked.\n"
        "// Durations are measured from the baked files; do not edit by hand.\n"
        "Sound Group Collection Definition File 1\n";
    for (const Entry& entry : entries) {
        const std::string fileName = std::filesystem::path(entry.path).filename().string();
        // The group name is the value of a key line: ':' and '=' inside it are fine (the key
        // ends at the first one), line breaks and edge blanks are not.
        if (!writableName(entry.group) || !writableName(fileName)) {
            error = "cannot write group '" + entry.group + "' / file '" + fileName + "'";
            return false;
        }
        const double seconds = measureDuration(entry.path, error);
        if (seconds <= 0.0) {
            if (seconds == 0.0) {
                error = entry.path + " has no length";
            }
            return false;
        }
        char duration[32];
        std::snprintf(duration, sizeof duration, "%.4f", seconds);
        text += "\nSound Group Name: " + entry.group + "\nSound File Name: " + fileName +
                "\nSound Duration: " + duration + "\n";
    }
    return true;
}

}  // namespace synth
