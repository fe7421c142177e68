#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/BoundedFile.h"

namespace Morvek {

// The desktop's own leaderboards: the best scores of each leaderboard identifier with the dates
// they were made, kept in one small text file of the writable directory, one entry a line:
//
//     # comment
//     <leaderboard identifier> <score> <YYYY-MM-DD>
//
// Each line stands alone, so a damaged or hostile file (huge numbers, endless lines, binary junk)
// costs only its bad lines: the rest of every board is read. The file is replaced as a whole
// through a temporary file, flushed to disk before it is renamed over the old one.
class LocalLeaderboard {
public:
    static constexpr int MAXIMUM_ENTRIES = 10;
    // Boards kept from a file; more are a file we did not write.
    static constexpr int MAXIMUM_BOARDS = 8;
    static constexpr std::size_t MAXIMUM_ID_LENGTH = 64;
    static constexpr std::size_t MAXIMUM_LINE_LENGTH = 256;
    // Ten entries of a few boards are a few hundred bytes; a larger file is read this far.
    static constexpr std::size_t MAXIMUM_FILE_SIZE = 64 * 1024;
    static const char* const FILE_NAME;

    struct Entry {
        std::int64_t score = 0;
        std::string date;  // YYYY-MM-DD
    };

    struct Board {
        std::string leaderboardID;
        std::vector<Entry> entries;  // best first; equal scores in the order they were made
    };

    // Replaces the boards with the file's; a missing file gives empty boards. False when the
    // file is there but cannot be read or is no regular file (the boards are then empty; a
    // named pipe is not waited on). Of a file larger than MAXIMUM_FILE_SIZE only that much is
    // read. `outcome`, when given, says why a file was not read.
    bool readFrom(const std::string& path, engine::BoundedFile::Result* outcome = nullptr);
    // True when the last read left out something of the file: lines that are not entries, entries
    // below a board's ten best, or the part of the file past MAXIMUM_FILE_SIZE. Writing the boards
    // back then replaces a file the game did not write as it is.
    bool droppedSomething() const { return dropped_; }
    // False when the file could not be written in full; the old file is then left as it was.
    // `error`, when given, receives the errno of the call that failed.
    bool writeTo(const std::string& path, int* error = nullptr) const;

    // Puts the score on the identifier's board below the equal and better ones; the rank it
    // took (0 = best), or -1 when it did not make the ten best or was refused (an identifier
    // that is empty, too long or not printable, a negative score, a date not YYYY-MM-DD).
    int submit(const char* leaderboardID, std::int64_t score, const std::string& date);

    // The identifier's entries, empty for an unknown one.
    const std::vector<Entry>& entriesFor(const char* leaderboardID) const;
    const std::vector<Board>& getBoards() const { return boards_; }
    void clear() { boards_.clear(); }

    static bool isValidID(const char* leaderboardID);
    static bool isValidDate(const std::string& date);
    // The calendar date of the moment given in seconds, in local time.
    static std::string dateOf(long long secondsSinceEpoch);

private:
    Board* boardFor(const char* leaderboardID);
    // Adds one line's entry; false for a line that is not one.
    bool readLine(const char* begin, const char* end);
    // Inserts in order and trims the board to its ten best; the rank, or -1.
    static int insert(Board& board, Entry entry);

    std::vector<Board> boards_;
    bool dropped_ = false;
};

}  // namespace Morvek
