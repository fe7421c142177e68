// The data folder through the real program: files that cannot be read, saves that fail or are
// cut short by a kill, hostile files in the folder's names, and a second copy of the game.
// Errors and kills are injected with strace's fault injection (-e inject=...), which fails or
// kills at one chosen system call of the real program without any seam in the game.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_e2e::ProgramResult;
using morvek_e2e::runMorvek;
using morvek_e2e::runMorvekUnderStrace;
using morvek_test::TemporaryDirectory;
using nlohmann::json;

// Progress as the game writes it: high score 268, wave 8, three items.
const char kProgress[] =
    "[Options]\n"
    "Sound Enabled: false\n"
    "Music Enabled: true\n"
    "\n"
    "[User Data]\n"
    "Equipped Weapon: Ice Blade\n"
    "High Score: 268\n"
    "\n"
    "[Obtained Items]\n"
    "Highest Wave Unlocked: 8\n"
    "Battle Axe: true\n"
    "Ice Blade: true\n"
    "Wave Z: true\n"
    "Dragon Claws: false\n"
    "Eclipse Cutlass: false\n"
    "Buster Sword: false\n"
    "Lightning Blade: false\n"
    "Flame Blade: false\n"
    "Hi-Tech Sword: false\n";

// A game from wave 0 that a clumsy bot loses within 700 frames on a small surface: it saves at
// the start, submits its score to the leaderboard and saves a new high score at the loss, and
// saves again at exit.
std::vector<std::string> losingRun(const std::string& data) {
    return {"--headless", "--assets",        MORVEK_ASSETS_DIR, "--data-dir", data, "--size",
            "320x180",    "--fixed-dt",      "0.0166667",       "--seed",     "3",  "--frames",
            "700",        "--autoplay=0.05", "--start-wave",    "0"};
}

// A few frames, the state written: what a start finds in the folder.
json startAndReadState(const std::string& data, ProgramResult& result) {
    const std::string state = data + "/../state.json";
    result = runMorvek({"--headless", "--assets", MORVEK_ASSETS_DIR, "--data-dir", data, "--size",
                        "320x180", "--frames", "3", "--state", state});
    std::ifstream file(state);
    json parsed = json::parse(file, nullptr, false);
    std::filesystem::remove(state);
    return parsed;
}

void expectProgressRead(const json& state) {
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["highScore"], 268);
    EXPECT_EQ(state["highestWaveUnlocked"], 8);
    EXPECT_EQ(state["obtainedItems"], json({"Battle Axe", "Ice Blade", "Wave Z"}));
    EXPECT_EQ(state["equippedWeapon"], "Ice Blade");
}

// Names in the folder that an interrupted save leaves: the file's name and ".tmp-XXXXXX".
std::vector<std::string> temporaryFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file()) {
            continue;
        }
        for (const char* base : {"Morvek.txt", "Leaderboards.txt", "Window.txt"}) {
            const std::string prefix = std::string(base) + ".tmp-";
            if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6) {
                found.push_back(name);
            }
        }
    }
    return found;
}

#define REQUIRE_STRACE()                                         \
    do {                                                         \
        const std::string why = morvek_e2e::straceUnavailable(); \
        if (why.find("not installed") != std::string::npos) {    \
            FAIL() << why;                                       \
        }                                                        \
        if (!why.empty()) {                                      \
            GTEST_SKIP() << why;                                 \
        }                                                        \
    } while (false)

// An open or read error on the settings file says nothing of what it holds: the run plays with
// the defaults, says so once, writes nothing over it, and the next start, the error gone, finds
// every byte of the old progress.
TEST(MorvekDataFolderTest, ASettingsFileThatCannotBeReadKeepsEveryByteOfTheProgress) {
    REQUIRE_STRACE();
    const struct { const char* call; } cases[] = {{"openat"}, {"read"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        TemporaryDirectory dir;
        ASSERT_TRUE(dir.writeFile("data/Morvek.txt", kProgress));
        const std::string data = dir.pathOf("data");
        const std::string call = c.call;
        const ProgramResult played =
            runMorvekUnderStrace({"-P", data + "/Morvek.txt", "-e", "trace=" + call, "-e",
                                  "inject=" + call + ":error=EIO:when=1"},
                                 losingRun(data));
        EXPECT_EQ(played.status, 0) << played.err;
        ASSERT_EQ(played.errLines().size(), 1u) << played.err;
        EXPECT_EQ(played.err, "warning: " + data +
                                  "/Morvek.txt: cannot be read (Input/output error); playing "
                                  "with the default settings, and the file is left as it is "
                                  "and not saved to until the next start\n");
        EXPECT_EQ(dir.readFile("data/Morvek.txt"), kProgress) << "not one byte changed";
        EXPECT_FALSE(std::filesystem::exists(data + "/Morvek.txt.unreadable"));
        EXPECT_TRUE(temporaryFilesIn(data).empty());

        ProgramResult next;
        const json state = startAndReadState(data, next);
        EXPECT_EQ(next.status, 0);
        EXPECT_EQ(next.err, "");
        expectProgressRead(state);
    }
}

// A damaged file (here far larger than the game writes) is moved aside, and that is said once.
TEST(MorvekDataFolderTest, ADamagedSettingsFileIsMovedAsideAndThatIsSaidOnce) {
    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("data/Morvek.txt", kProgress));
    const std::string data = dir.pathOf("data");
    ASSERT_EQ(::truncate((data + "/Morvek.txt").c_str(), 50L * 1024 * 1024), 0);
    const ProgramResult played = runMorvek(losingRun(data));
    EXPECT_EQ(played.status, 0);
    ASSERT_EQ(played.errLines().size(), 1u) << played.err;
    EXPECT_EQ(played.err, "warning: " + data + "/Morvek.txt.unreadable: the settings file " + data +
                              "/Morvek.txt (larger than 4 MiB) was moved here; playing with the "
                              "default settings\n");
    EXPECT_EQ(std::filesystem::file_size(data + "/Morvek.txt.unreadable"), 50u * 1024 * 1024);
}

// A kill in the middle of a save (after the temporary file is written, before it is renamed)
// leaves the old file whole and the temporary file behind; the next start removes it, and only
// names the game's saves make, only in its data folder.
TEST(MorvekDataFolderTest, AKillInsideASaveLeavesNoTemporaryFileAfterTheNextStart) {
    REQUIRE_STRACE();
    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("data/Morvek.txt", kProgress));
    const std::string data = dir.pathOf("data");
    // The first fsync of a run is the one of the save at the start of play.
    const ProgramResult killed = runMorvekUnderStrace(
        {"-e", "trace=fsync", "-e", "inject=fsync:signal=SIGKILL:when=1"}, losingRun(data));
    EXPECT_EQ(killed.status, -1) << "killed by the signal";
    ASSERT_EQ(temporaryFilesIn(data).size(), 1u) << "the kill fell inside the save";
    EXPECT_EQ(dir.readFile("data/Morvek.txt"), kProgress);

    // Leftovers of other interrupted saves, and names that are not the game's to remove.
    ASSERT_TRUE(dir.writeFile("data/Leaderboards.txt.tmp-Ab12Cd", "MRVK 1 2026-01-01\n"));
    ASSERT_TRUE(dir.writeFile("data/Window.txt.tmp-q1w2e3", "Fullscreen: "));
    ASSERT_EQ(temporaryFilesIn(data).size(), 3u);
    const std::vector<std::string> kept = {"Morvek.txt.unreadable",
                                           "Morvek.txt.backup",
                                           "Morvek.txt.tmp-abcdefg",
                                           "Notes.txt.tmp-abcdef",
                                           "Leaderboards.txt.tmp-Dir123/inside",
                                           "../Morvek.txt.tmp-Zz9Zz9"};
    for (const std::string& name : kept) {
        ASSERT_TRUE(dir.writeFile("data/" + name, "not the game's"));
    }
    ProgramResult next;
    const json state = startAndReadState(data, next);
    EXPECT_EQ(next.status, 0);
    EXPECT_EQ(next.err, "");
    expectProgressRead(state);
    EXPECT_TRUE(temporaryFilesIn(data).empty());
    for (const std::string& name : kept) {
        EXPECT_EQ(dir.readFile("data/" + name), "not the game's") << name;
    }
}

// A full disk: a save that fails is said once with its reason, the values stay in memory and the
// next save point writes them. The failure is injected as ENOSPC on the rename of the new file,
// first at the save of the new high score only, then at every save.
TEST(MorvekDataFolderTest, AFullDiskLosesNothingAndTheNextSavePointTriesAgain) {
    REQUIRE_STRACE();
    // The run's renames, in order (the run repeats exactly with its seed).
    TemporaryDirectory reference;
    const std::string log = reference.pathOf("renames.log");
    const ProgramResult traced = runMorvekUnderStrace({"-o", log, "-e", "trace=rename"},
                                                      losingRun(reference.pathOf("data")));
    ASSERT_EQ(traced.status, 0) << traced.err;
    std::ifstream renames(log);
    std::string line;
    int count = 0;
    int highScoreSave = 0;
    bool leaderboardSaved = false;
    while (std::getline(renames, line)) {
        ++count;
        if (line.find("/Leaderboards.txt\")") != std::string::npos) {
            leaderboardSaved = true;
        } else if (leaderboardSaved && highScoreSave == 0 &&
                   line.find("/Morvek.txt\")") != std::string::npos) {
            highScoreSave = count;  // the save right after the score went to the board
        }
    }
    ASSERT_GT(highScoreSave, 0) << "the run loses with a new high score";
    const std::string expected = reference.readFile("data/Morvek.txt");
    ASSERT_NE(expected.find("High Score: 4\n"), std::string::npos) << expected;

    {
        TemporaryDirectory dir;
        const std::string data = dir.pathOf("data");
        const ProgramResult played = runMorvekUnderStrace(
            {"-e", "trace=rename", "-e",
             "inject=rename:error=ENOSPC:when=" + std::to_string(highScoreSave)},
            losingRun(data));
        EXPECT_EQ(played.status, 0);
        ASSERT_EQ(played.errLines().size(), 1u) << played.err;
        EXPECT_EQ(played.err, "warning: " + data +
                                  "/Morvek.txt: cannot save the settings (No space left on "
                                  "device); the new values are kept and saved at the next "
                                  "chance\n");
        EXPECT_EQ(dir.readFile("data/Morvek.txt"), expected) << "the exit's save wrote them";
        EXPECT_TRUE(temporaryFilesIn(data).empty());
    }
    {
        TemporaryDirectory dir;
        ASSERT_TRUE(dir.writeFile("data/Morvek.txt", kProgress));
        const std::string data = dir.pathOf("data");
        const ProgramResult played = runMorvekUnderStrace(
            {"-e", "trace=rename", "-e", "inject=rename:error=ENOSPC"}, losingRun(data));
        EXPECT_EQ(played.status, 0);
        EXPECT_EQ(played.errLines().size(), 1u) << "every failed save of the run in one line\n"
                                                << played.err;
        EXPECT_NE(played.err.find("/Morvek.txt: cannot save the settings (No space"),
                  std::string::npos);
        EXPECT_EQ(dir.readFile("data/Morvek.txt"), kProgress);
        EXPECT_TRUE(temporaryFilesIn(data).empty());
    }
}

// Something other than the game's own small file under the window file's or the leaderboard
// file's name: one warning and the defaults, never a hang (a pipe) or a flood (/dev/zero, a
// 1 GiB sparse file).
TEST(MorvekDataFolderTest, HostileWindowAndLeaderboardFilesGiveOneWarningAndNeverBlock) {
    const struct {
        const char* name;
        const char* make;  // fifo, zero, folder, huge, junk
        const char* warning;
    } cases[] = {
        {"Window.txt", "fifo", "the window file cannot be used (not a regular file)"},
        {"Window.txt", "zero", "the window file cannot be used (not a regular file)"},
        {"Window.txt", "folder", "the window file cannot be used (not a regular file)"},
        {"Window.txt", "huge", "the window file cannot be used (larger than 64 KiB)"},
        {"Leaderboards.txt", "fifo", "the leaderboard file cannot be read (not a regular file)"},
        {"Leaderboards.txt", "zero", "the leaderboard file cannot be read (not a regular file)"},
        {"Leaderboards.txt", "folder", "the leaderboard file cannot be read (not a regular file)"},
        {"Leaderboards.txt", "huge", "held lines that are no scores of this game; it was replaced"},
        {"Leaderboards.txt", "junk", "held lines that are no scores of this game; it was replaced"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.make);
        TemporaryDirectory dir;
        ASSERT_TRUE(dir.writeFile("data/keep", ""));
        const std::string data = dir.pathOf("data");
        const std::string path = data + "/" + c.name;
        const std::string make = c.make;
        if (make == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        } else if (make == "zero") {
            ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        } else if (make == "folder") {
            ASSERT_TRUE(dir.writeFile(std::string("data/") + c.name + "/x", "x"));
        } else if (make == "huge") {
            ASSERT_TRUE(dir.writeFile(std::string("data/") + c.name, ""));
            ASSERT_EQ(::truncate(path.c_str(), 1LL << 30), 0);
        } else {
            ASSERT_TRUE(dir.writeFile(std::string("data/") + c.name,
                                      "MRVK-LB-REGULAR-01 9 2026-01-01\n\x01\x02 junk\n"));
        }
        const auto start = std::chrono::steady_clock::now();
        const ProgramResult played = runMorvek(losingRun(data));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
        EXPECT_EQ(played.status, 0);
        ASSERT_EQ(played.errLines().size(), 1u) << played.err;
        EXPECT_EQ(played.err.rfind("warning: " + path + ": ", 0), 0u) << played.err;
        EXPECT_NE(played.err.find(c.warning), std::string::npos) << played.err;
        const bool boardFile = std::string(c.name) == "Leaderboards.txt";
        if (boardFile && (make == "huge" || make == "junk")) {
            // Replaced by the boards that could be read, with the run's score on them.
            const std::string boards = dir.readFile(std::string("data/") + c.name);
            EXPECT_LT(boards.size(), 512u);
            EXPECT_NE(boards.find("MRVK-LB-REGULAR-01 4 "), std::string::npos) << boards;
        } else if (boardFile) {
            struct stat status {};
            ASSERT_EQ(::lstat(path.c_str(), &status), 0);
            EXPECT_FALSE(S_ISREG(status.st_mode)) << "left as it was";
        }
    }
}

// Whether a process holds an flock on the file (the kernel's lock table names holder and inode).
bool holdsLock(int pid, const std::string& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        return false;
    }
    std::ifstream locks("/proc/locks");
    std::string line;
    const std::string inode = ":" + std::to_string(status.st_ino) + " ";
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, mode, holder;
        fields >> number >> kind >> advisory >> mode >> holder;
        if (kind == "FLOCK" && holder == std::to_string(pid) &&
            line.find(inode) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Lets a started program run in slices of a millisecond until it holds the lock, and leaves it
// stopped there (SIGCONT goes on). A headless run draws none of its frames, so it may take the
// lock and be gone between two looks of a poll; stopped, it waits as long as the test needs, and
// its run, with a fixed step, is the same as if it had not been stopped.
bool stopHoldingTheLock(const morvek_e2e::StartedProgram& program, const std::string& file) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::kill(program.pid, SIGSTOP) != 0) {
            return false;
        }
        int status = 0;
        if (::waitpid(program.pid, &status, WUNTRACED) != program.pid || !WIFSTOPPED(status)) {
            return false;  // it ended
        }
        if (holdsLock(program.pid, file)) {
            return true;
        }
        ::kill(program.pid, SIGCONT);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// One copy of the game per data folder: a second copy started while the first plays is refused
// at once with status 2 and one line, touching nothing; the first keeps its high score. A
// killed copy leaves no lock behind.
TEST(MorvekDataFolderTest, ASecondCopyOnTheSameDataFolderIsRefusedAndNoHighScoreIsLost) {
    // The first copy alone: what its run leaves (the run repeats exactly with its seed).
    TemporaryDirectory reference;
    std::vector<std::string> longer = losingRun(reference.pathOf("data"));
    longer[12] = "1500";  // --frames
    ASSERT_EQ(runMorvek(longer).status, 0);
    const std::string alone = reference.readFile("data/Morvek.txt");
    ASSERT_NE(alone.find("High Score: 4\n"), std::string::npos) << alone;

    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("data/keep", ""));
    const std::string data = dir.pathOf("data");
    const std::string lock = data + "/Morvek.lock";
    longer[4] = data;  // --data-dir
    morvek_e2e::StartedProgram first = morvek_e2e::startProgram(MORVEK_PROGRAM, longer);
    ASSERT_GT(first.pid, 0);
    const bool holding = stopHoldingTheLock(first, lock);
    if (!holding) {
        ::kill(first.pid, SIGCONT);
    }
    ASSERT_TRUE(holding);

    // A second copy, a different run that would write a different file, while the first holds
    // the folder.
    std::vector<std::string> other = losingRun(data);
    other[10] = "11";  // --seed
    const ProgramResult second = runMorvek(other);
    ASSERT_EQ(::kill(first.pid, SIGCONT), 0);
    EXPECT_EQ(second.status, 2);
    ASSERT_EQ(second.errLines().size(), 1u) << second.err;
    EXPECT_EQ(second.err.rfind("morvek: the data folder " + data + " is in use by another copy", 0),
              0u)
        << second.err;

    const ProgramResult firstResult = morvek_e2e::waitFor(first);
    EXPECT_EQ(firstResult.status, 0) << firstResult.err;
    EXPECT_EQ(dir.readFile("data/Morvek.txt"), alone) << "as if the first copy had been alone";
    EXPECT_TRUE(temporaryFilesIn(data).empty());
    ProgramResult next;
    const json state = startAndReadState(data, next);
    EXPECT_EQ(next.status, 0) << next.err;
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["highScore"], 4);

    // A copy killed outright holds no lock any more.
    longer[12] = "1000000";
    morvek_e2e::StartedProgram killed = morvek_e2e::startProgram(MORVEK_PROGRAM, longer);
    ASSERT_GT(killed.pid, 0);
    // Stopped as soon as it holds the folder, before it can play to a new high score.
    const bool killedHolding = stopHoldingTheLock(killed, lock);
    ASSERT_EQ(::kill(killed.pid, SIGKILL), 0);
    ASSERT_TRUE(killedHolding);
    EXPECT_EQ(morvek_e2e::waitFor(killed).status, -1);
    const json after = startAndReadState(data, next);
    EXPECT_EQ(next.status, 0) << next.err;
    ASSERT_TRUE(after.is_object());
    EXPECT_EQ(after["highScore"], state["highScore"]);
}

}  // namespace
