#pragma once

#include <string>

namespace engine {

// Whether an Ogg file (music, sounds) is whole before it is handed to the decoder: SDL_mixer
// streams music, so a file cut short opens without complaint and only goes silent part-way.
// The check walks the pages' headers (a few hundred small reads for a song, no decoding): every
// page must begin where the last one ended with the "OggS" mark, the last must end exactly at
// the end of the file, and it must close the stream.
class OggCheck {
public:
    OggCheck() = delete;

    // The files the game plays are a few megabytes; anything larger is not one of them.
    static constexpr long long MAXIMUM_FILE_SIZE = 256LL * 1024 * 1024;

    // Empty when the file is a whole Ogg stream (or missing, which its loader reports);
    // otherwise what is wrong, in a few words.
    static std::string problemWith(const std::string& path);
    // Whether the name ends in ".ogg" (in any case).
    static bool isOggName(const std::string& name);
};

}  // namespace engine
