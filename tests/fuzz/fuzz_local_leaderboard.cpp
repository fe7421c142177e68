// The desktop's leaderboard file: any bytes must give boards that keep their order and cap, and
// whatever was read must survive being written and read again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "platform/LocalLeaderboard.h"

namespace {

// Compares by position, so the same boards in another order count as different. The size checks
// come before each loop because the index is bounded by a alone and also used on b.
bool sameBoards(const Morvek::LocalLeaderboard& a, const Morvek::LocalLeaderboard& b) {
    if (a.getBoards().size() != b.getBoards().size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.getBoards().size(); ++i) {
        const auto& x = a.getBoards()[i];
        const auto& y = b.getBoards()[i];
        if (x.leaderboardID != y.leaderboardID || x.entries.size() != y.entries.size()) {
            return false;
        }
        for (std::size_t j = 0; j < x.entries.size(); ++j) {
            if (x.entries[j].score != y.entries[j].score ||
                x.entries[j].date != y.entries[j].date) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = morvek_fuzz::writeScratchFile("Leaderboards.txt", data, size);
    Morvek::LocalLeaderboard boards;
    // A refused file ends the run quietly; the rules below bind only what the reader accepted.
    if (!boards.readFrom(path)) {
        return 0;
    }
    if (boards.getBoards().size() >
        static_cast<std::size_t>(Morvek::LocalLeaderboard::MAXIMUM_BOARDS)) {
        std::abort();
    }
    for (const auto& board : boards.getBoards()) {
        // A board without entries counts as a failure too, so a board that was read holds between
        // one and MAXIMUM_ENTRIES entries.
        if (!Morvek::LocalLeaderboard::isValidID(board.leaderboardID.c_str()) ||
            board.entries.empty() ||
            board.entries.size() >
                static_cast<std::size_t>(Morvek::LocalLeaderboard::MAXIMUM_ENTRIES)) {
            std::abort();
        }
        for (std::size_t i = 0; i < board.entries.size(); ++i) {
            // Equal neighbours are allowed: scores 50, 50, 20 pass, while 20, 50 abort. The test
            // on i keeps the first entry from looking at one before it.
            if (board.entries[i].score < 0 ||
                !Morvek::LocalLeaderboard::isValidDate(board.entries[i].date) ||
                (i > 0 && board.entries[i - 1].score < board.entries[i].score)) {
                std::abort();  // best first, every entry one that could be written back
            }
        }
    }
    const std::string copyPath = morvek_fuzz::scratchDirectory() + "/copy.txt";
    Morvek::LocalLeaderboard copy;
    // The order matters: the file must be written before a fresh object reads it, and the
    // comparison runs only if both succeeded.
    if (!boards.writeTo(copyPath) || !copy.readFrom(copyPath) || !sameBoards(boards, copy)) {
        std::abort();
    }
    return 0;
}
