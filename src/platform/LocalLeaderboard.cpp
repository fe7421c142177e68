/*
 * Keeps score boards in memory and loads and saves them as text, one entry a line: identifier,
 * score, date. Submitted scores and lines read pass the same checks of those three values and end
 * in insert(), which keeps a board sorted from the highest score down and limited in length.
 * readFrom() discards the boards held before and notes in dropped_ when part of a file was not
 * taken. writeTo() replaces the whole file, so boards must be read before a score is added and
 * saved, or the older scores are lost.
 */
#include "platform/LocalLeaderboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

namespace Morvek {

const char* const LocalLeaderboard::FILE_NAME = "Leaderboards.txt";

namespace {

// Lets entriesFor() return a reference even when there is no such board.
const std::vector<LocalLeaderboard::Entry> noEntries;

bool isPrintable(char c) {
    // Bytes above 126 fail on either kind of char: as negative values they fall below the space,
    // as positive ones they reach 127.
    return c > ' ' && c < 127;
}

bool isBlank(char c) {
    // Counting '\r' as blank lets lines that end in CR LF read like those that end in LF.
    return c == ' ' || c == '\t' || c == '\r';
}

// The next run of printable characters in [*cursor, end), moving the cursor past it.
std::string_view nextWord(const char*& cursor, const char* end) {
    while (cursor < end && isBlank(*cursor)) {
        ++cursor;
    }
    const char* begin = cursor;
    while (cursor < end && isPrintable(*cursor)) {
        ++cursor;
    }
    return std::string_view(begin, static_cast<std::size_t>(cursor - begin));
}

bool parseScore(std::string_view text, std::int64_t& score) {
    // The largest 64-bit score, 9223372036854775807, has 19 digits. A 19-digit text can still be
    // too large, such as 9999999999999999999; from_chars reports that as out of range.
    if (text.empty() || text.size() > 19) {
        return false;
    }
    // Digits alone are allowed, since from_chars would also take a minus sign.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    return error == std::errc() && end == text.data() + text.size();
}

// Makes a rename inside the directory durable; best effort, the rename itself has succeeded.
void syncDirectoryOf(const std::string& path) {
    // "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".".
    const std::size_t slash = path.find_last_of('/');
    const std::string directory =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Lines the game writes that hold no entry.
bool isBlankOrComment(const char* begin, const char* end) {
    while (begin < end && isBlank(*begin)) {
        ++begin;
    }
    return begin == end || *begin == '#';
}

}  // namespace

// An identifier has to survive as one word of a line in the file: a blank would split it, and a
// leading '#' would turn the line into a comment. '#' is refused at any position. A text of
// exactly MAXIMUM_ID_LENGTH characters passes.
bool LocalLeaderboard::isValidID(const char* leaderboardID) {
    if (leaderboardID == nullptr || leaderboardID[0] == '\0') {
        return false;
    }
    std::size_t length = 0;
    for (; leaderboardID[length] != '\0'; ++length) {
        if (length >= MAXIMUM_ID_LENGTH || !isPrintable(leaderboardID[length]) ||
            leaderboardID[length] == '#') {
            return false;
        }
    }
    return true;
}

bool LocalLeaderboard::isValidDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (date[i] < '0' || date[i] > '9') {
            return false;
        }
    }
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string LocalLeaderboard::dateOf(long long secondsSinceEpoch) {
    const std::time_t moment = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm calendar{};
    if (::localtime_r(&moment, &calendar) == nullptr) {
        return "1970-01-01";
    }
    char text[32];
    // The remainder cuts a year such as 12024 to 2024, which keeps the ten characters that
    // isValidDate() asks for.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", (calendar.tm_year + 1900) % 10000,
                  calendar.tm_mon + 1, calendar.tm_mday);
    return text;
}

// The identifier must not be null, as it is compared with a std::string; both callers check it
// first.
LocalLeaderboard::Board* LocalLeaderboard::boardFor(const char* leaderboardID) {
    for (Board& board : boards_) {
        if (board.leaderboardID == leaderboardID) {
            return &board;
        }
    }
    return nullptr;
}

const std::vector<LocalLeaderboard::Entry>& LocalLeaderboard::entriesFor(
    const char* leaderboardID) const {
    if (leaderboardID == nullptr) {
        return noEntries;
    }
    for (const Board& board : boards_) {
        if (board.leaderboardID == leaderboardID) {
            return board.entries;
        }
    }
    return noEntries;
}

// Needs the entries sorted from high to low and leaves them so. Returns the zero-based rank, or -1
// when the board is full of scores at least as high. With 50, 30, 30, 10 on the board, a new 30
// gets rank 3 and the 10 moves down.
int LocalLeaderboard::insert(Board& board, Entry entry) {
    // Below every equal score: whoever made it first keeps the higher place.
    auto place = std::upper_bound(
        board.entries.begin(), board.entries.end(), entry.score,
        [](std::int64_t score, const Entry& existing) { return score > existing.score; });
    const int rank = static_cast<int>(place - board.entries.begin());
    if (rank >= MAXIMUM_ENTRIES) {
        return -1;
    }
    board.entries.insert(place, std::move(entry));
    // One entry was added, so at most the lowest one falls off.
    if (board.entries.size() > static_cast<std::size_t>(MAXIMUM_ENTRIES)) {
        board.entries.resize(MAXIMUM_ENTRIES);
    }
    return rank;
}

int LocalLeaderboard::submit(const char* leaderboardID, std::int64_t score,
                             const std::string& date) {
    // Checked before the look-up, so a refused score leaves no empty board behind.
    if (!isValidID(leaderboardID) || score < 0 || !isValidDate(date)) {
        return -1;
    }
    Board* board = boardFor(leaderboardID);
    if (board == nullptr) {
        boards_.push_back(Board{leaderboardID, {}});
        board = &boards_.back();
    }
    return insert(*board, Entry{score, date});
}

bool LocalLeaderboard::readLine(const char* begin, const char* end) {
    if (static_cast<std::size_t>(end - begin) > MAXIMUM_LINE_LENGTH) {
        return false;
    }
    for (const char* c = begin; c < end; ++c) {
        if (!isPrintable(*c) && !isBlank(*c)) {
            return false;
        }
    }
    const char* cursor = begin;
    const std::string_view id = nextWord(cursor, end);
    // False for a comment or a blank line too; readFrom() tells these from bad lines with
    // isBlankOrComment().
    if (id.empty() || id.front() == '#') {
        return false;
    }
    const std::string_view scoreText = nextWord(cursor, end);
    const std::string_view dateText = nextWord(cursor, end);
    if (!nextWord(cursor, end).empty() || id.size() > MAXIMUM_ID_LENGTH) {
        return false;
    }
    std::int64_t score = 0;
    const std::string date(dateText);
    const std::string name(id);
    // Only what submit() takes: a board read is one that scores can be added to.
    if (!isValidID(name.c_str()) || !parseScore(scoreText, score) || !isValidDate(date)) {
        return false;
    }
    Board* board = boardFor(name.c_str());
    if (board == nullptr) {
        // The limit stops new boards; lines for boards already known are still taken.
        if (boards_.size() >= static_cast<std::size_t>(MAXIMUM_BOARDS)) {
            return false;
        }
        boards_.push_back(Board{name, {}});
        board = &boards_.back();
    }
    return insert(*board, Entry{score, date}) >= 0;
}

bool LocalLeaderboard::readFrom(const std::string& path, engine::BoundedFile::Result* outcome) {
    boards_.clear();
    dropped_ = false;
    // Regular files only, opened without blocking; the size bound is applied by reading no more
    // than the limit, so a huge file costs no more than a small one.
    int fd = -1;
    engine::BoundedFile::Result opened = engine::BoundedFile::open(path, -1, fd);
    if (outcome != nullptr) {
        *outcome = opened;
    }
    if (!opened.ok()) {
        // A missing file counts as a successful read with empty boards, so the first score can be
        // saved.
        return opened.status == engine::BoundedFile::Status::Missing;
    }
    // One byte more than the limit tells a file that is too large from one that fits exactly.
    std::string text(MAXIMUM_FILE_SIZE + 1, '\0');
    std::size_t read = 0;
    int readError = 0;
    while (read < text.size()) {
        const ssize_t got = ::read(fd, text.data() + read, text.size() - read);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            readError = errno;
            break;
        }
        if (got == 0) {
            break;
        }
        read += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (readError != 0) {
        if (outcome != nullptr) {
            outcome->status = engine::BoundedFile::Status::ReadError;
            outcome->error = readError;
        }
        // Nothing has been parsed yet, so the boards stay empty after a failed read.
        return false;
    }
    const bool more = read > MAXIMUM_FILE_SIZE;
    text.resize(std::min(read, MAXIMUM_FILE_SIZE));
    if (more) {
        // Cut at the limit: the last line is not whole (its score could read shorter).
        const std::size_t lastBreak = text.find_last_of('\n');
        text.resize(lastBreak == std::string::npos ? 0 : lastBreak);
        dropped_ = true;
    }
    const char* cursor = text.data();
    const char* end = cursor + text.size();
    while (cursor < end) {
        const char* lineEnd = static_cast<const char*>(
            std::memchr(cursor, '\n', static_cast<std::size_t>(end - cursor)));
        if (lineEnd == nullptr) {
            lineEnd = end;
        }
        if (!readLine(cursor, lineEnd) && !isBlankOrComment(cursor, lineEnd)) {
            dropped_ = true;
        }
        // After a last line without a line break this lies beyond end, which finishes the loop.
        cursor = lineEnd + 1;
    }
    return true;
}

bool LocalLeaderboard::writeTo(const std::string& path, int* error) const {
    int ignored = 0;
    int& failure = error != nullptr ? *error : ignored;
    failure = 0;
    std::string text = "# Morvek local leaderboards: identifier, score, date\n";
    for (const Board& board : boards_) {
        // Entries go out in rank order, and insert() puts equal scores below earlier ones, so
        // reading the file back keeps their order.
        for (const Entry& entry : board.entries) {
            text += board.leaderboardID;
            text += ' ';
            text += std::to_string(entry.score);
            text += ' ';
            text += entry.date;
            text += '\n';
        }
    }

    // The temporary file lies beside the target because a rename cannot cross file systems.
    // mkstemp() writes the name it chose into this string, which the later calls use.
    std::string temporary = path + engine::BoundedFile::TEMPORARY_SUFFIX;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        failure = errno;
        return false;
    }
    // On success the stream owns the descriptor and fclose() closes it; on failure it must be
    // closed by hand.
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) {
        failure = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // mkstemp() creates the file for its owner alone, hence the new mode. The order matters:
    // fflush() hands the buffered text to the system before fsync() forces it to disk.
    bool written = ::fchmod(fd, 0644) == 0 &&
                   std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                   std::fflush(file) == 0 && ::fsync(fd) == 0;
    if (!written) {
        failure = errno;
    }
    // The stream is closed in either case, but its error counts only if nothing failed before, so
    // the first cause is the one reported.
    if (std::fclose(file) != 0 && written) {
        failure = errno;
        written = false;
    }
    // The old file stays untouched up to this point, and the rename swaps in the complete new one
    // in a single step.
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        failure = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

}  // namespace Morvek
