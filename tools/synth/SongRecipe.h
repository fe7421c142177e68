#pragma once

#include <map>
#include <string>
#include <vector>

#include "AudioFile.h"

namespace synth {

// A short sequenced song: instruments (drum and melodic voices of our own), patterns written as
// step rows, and the order in which the patterns play. Rendered offline as stereo with a
// ping-pong echo. See assets/music/README.md for the words.
class SongRecipe {
public:
    enum class Kind { Kick, Snare, Hat, Bass, Lead, Bell, Pad, Organ };

    struct Instrument {
        Kind kind = Kind::Lead;
        std::map<std::string, float> settings;  // vol, pan, cutoff, decay, echo, octave, ...
        int wave = 0;                           // a synth::Wave value
        float get(const std::string& key, float fallback) const;
    };

    // One step of a row: the notes struck there (MIDI numbers, empty for a rest), how many steps
    // they last and how hard they are struck. Drum rows use note 0.
    struct Hit {
        std::vector<float> notes;
        int steps = 1;
        float velocity = 0.8f;
        bool open = false;
    };

    struct Pattern {
        int steps = 0;
        std::map<std::string, std::vector<Hit>> rows;  // by instrument name; one entry per step
    };

    bool load(const std::string& path, std::string& error);

    // Seconds the song lasts once rendered (the patterns in order plus the tail).
    double length() const;

    AudioBuffer render() const;

private:
    float tempo_ = 120.0f;
    int stepsPerBeat_ = 4;
    float echoBeats_ = 0.75f;
    float echoFeedback_ = 0.35f;
    float peak_ = 0.85f;
    float tail_ = 2.5f;
    int seed_ = 1;
    std::map<std::string, Instrument> instruments_;
    std::map<std::string, Pattern> patterns_;
    std::vector<std::string> order_;
};

}  // namespace synth
