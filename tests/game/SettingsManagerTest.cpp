#include "game/SettingsManager.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "game/ItemManager.h"
#include "game/carnage/MeleeWeaponTypes.h"
#include "support/TemporaryDirectory.h"

namespace {

using Morvek::ItemManager;
using Morvek::MeleeWeaponTypes;
using Morvek::SettingsManager;
using morvek_test::TemporaryDirectory;

const char kFirstSave[] =
    "[Options]\n"
    "Sound Enabled: true\n"
    "Music Enabled: true\n"
    "\n"
    "[User Data]\n"
    "Equipped Weapon: Dagger\n"
    "High Score: 0\n"
    "\n"
    "[Obtained Items]\n"
    "Highest Wave Unlocked: 0\n"
    "Battle Axe: false\n"
    "Dragon Claws: false\n"
    "Eclipse Cutlass: false\n"
    "Buster Sword: false\n"
    "Lightning Blade: false\n"
    "Ice Blade: false\n"
    "Flame Blade: false\n"
    "Hi-Tech Sword: false\n"
    "Wave Z: false\n";

// The first save's file from the line that begins with `line` to its end.
std::string firstSaveFrom(const char* line) {
    const std::string file = kFirstSave;
    return file.substr(file.find(line));
}

// Bytes no editor would write: NULs, stray brackets, separators without keys, high bytes.
const char kGarbage[] =
    "\x00\xff[\x01]\n\x7f\x80:\x00\n[User Data\n:\n=\n]\n\xde\xad\xbe\xef\n\x00\x00[";

// A writable directory of its own, a fresh item manager and a fresh settings manager, both
// registered as the instances, as at start-up.
class SettingsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        engine::FileUtils::getInstance()->setWritablePath(dir_.path() + "/");
        engine::AssetWarnings::getInstance()->setSink(
            [this](const std::string& line) { warnings_.push_back(line); });
        makeManagers();
    }
    void TearDown() override {
        dropManagers();
        engine::FileUtils::destroyInstance();
        engine::AssetWarnings::destroyInstance();
    }
    // The warning lines said since the last call, as a new process would say them.
    std::vector<std::string> takeWarnings() {
        std::vector<std::string> said;
        said.swap(warnings_);
        engine::AssetWarnings::getInstance()->clear();
        return said;
    }

    // A new process: new managers with the defaults, nothing loaded yet.
    void makeManagers() {
        dropManagers();
        items_ = ItemManager::create();
        ASSERT_NE(items_, nullptr);
        items_->retain();
        items_->updateInstance();
        settings_ = SettingsManager::create();
        ASSERT_NE(settings_, nullptr);
        settings_->retain();
        settings_->updateInstance();
    }
    void dropManagers() {
        engine::safeRelease(settings_);
        engine::safeRelease(items_);
        engine::AutoreleasePool::getInstance()->clear();
    }

    // The player's state as one comparable text.
    std::string state() const {
        std::string s = std::string("sound ") + (settings_->soundEnabled ? "on" : "off") +
                        ", music " + (settings_->musicEnabled ? "on" : "off") + ", " +
                        MeleeWeaponTypes::toString(settings_->equippedWeapon) + ", score " +
                        std::to_string(settings_->highScore) + ", wave " +
                        std::to_string(items_->getHighestWaveUnlocked()) + ", obtained:";
        for (int i = 0; i < items_->numberOfItems(); i++) {
            if (items_->getItem(i)->isObtained()) {
                s += " " + items_->getItem(i)->getName() + ";";
            }
        }
        return s;
    }

    TemporaryDirectory dir_;
    ItemManager* items_ = nullptr;
    SettingsManager* settings_ = nullptr;
    std::vector<std::string> warnings_;
};

TEST_F(SettingsManagerTest, StartsWithTheDefaultsAndRegistersItself) {
    EXPECT_EQ(SettingsManager::getInstance(), settings_);
    EXPECT_EQ(state(), "sound on, music on, Dagger, score 0, wave 0, obtained:");
    EXPECT_EQ(settings_->getSettings().numberOfVariables(), 0);
    EXPECT_STREQ(SettingsManager::defaultSettingsFileName, "Morvek.txt");
    EXPECT_EQ(SettingsManager::getSettingsFilePath(), dir_.path() + "/Morvek.txt");

    settings_->soundEnabled = false;
    settings_->musicEnabled = false;
    settings_->equippedWeapon = MeleeWeaponTypes::IceBlade;
    settings_->highScore = 42;
    settings_->reset();
    EXPECT_EQ(state(), "sound on, music on, Ice Blade, score 42, wave 0, obtained:");
}

TEST_F(SettingsManagerTest, FirstSaveWritesTheWholeFileByteForByteAndASecondSaveTheSame) {
    ASSERT_TRUE(settings_->save());
    EXPECT_EQ(dir_.readFile("Morvek.txt"), kFirstSave);
    ASSERT_TRUE(settings_->save());
    EXPECT_EQ(dir_.readFile("Morvek.txt"), kFirstSave);
    EXPECT_EQ(dir_.listing(), "Morvek.txt");
}

TEST_F(SettingsManagerTest, SaveThenLoadRestoresEverythingThePlayerKeeps) {
    settings_->soundEnabled = false;
    settings_->musicEnabled = true;
    settings_->equippedWeapon = MeleeWeaponTypes::HiTechSword;
    settings_->highScore = 2147483647L;
    items_->setHighestWaveUnlocked(17);
    for (int i = 0; i < items_->numberOfItems(); i++) {
        items_->getItem(i)->setObtained(i % 2 == 0 || i == 9);
    }
    const std::string saved = state();
    ASSERT_TRUE(settings_->save());
    const std::string file = dir_.readFile("Morvek.txt");

    makeManagers();
    ASSERT_NE(state(), saved);
    ASSERT_TRUE(settings_->load());
    EXPECT_EQ(state(), saved);
    EXPECT_EQ(state(),
              "sound off, music on, Hi-Tech Sword, score 2147483647, wave 17, obtained: Battle "
              "Axe; Eclipse Cutlass; Lightning Blade; Flame Blade; Wave Z;");

    // And every item is obtained too, after the round trip.
    items_->unlockAll();
    ASSERT_TRUE(settings_->save());
    makeManagers();
    ASSERT_TRUE(settings_->load());
    EXPECT_EQ(items_->numberOfLockedItems(), 0);
    EXPECT_EQ(items_->getHighestWaveUnlocked(), 20);

    // Saving what was loaded changes nothing in the file.
    ASSERT_TRUE(dir_.writeFile("Morvek.txt", file));
    makeManagers();
    ASSERT_TRUE(settings_->load());
    ASSERT_TRUE(settings_->save());
    EXPECT_EQ(dir_.readFile("Morvek.txt"), file);
}

TEST_F(SettingsManagerTest, AMissingFileChangesNothing) {
    settings_->highScore = 7;
    items_->setHighestWaveUnlocked(3);
    items_->getItem(0)->setObtained(true);
    const std::string before = state();
    EXPECT_FALSE(settings_->load());
    EXPECT_FALSE(settings_->loadFrom("Other.txt"));
    EXPECT_FALSE(settings_->loadFrom(""));
    EXPECT_FALSE(settings_->loadFrom(static_cast<const char*>(nullptr)));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(dir_.listing(), "");
}

// Every bad file keeps what can be read and leaves the rest as it was. Each case starts from the
// same state: sound and music on, Buster Sword, score 100, wave 4, Battle Axe obtained.
TEST_F(SettingsManagerTest, BadFilesKeepEveryValueThatCanBeRead) {
    struct Case {
        const char* what;
        std::string content;
        std::string expected;
    };
    const std::string start =
        "sound on, music on, Buster Sword, score 100, wave 4, obtained: Battle Axe;";
    const Case cases[] = {
        {"empty", "", start},
        {"blank lines", "\n\n  \n", start},
        {"truncated inside a key", "[Options]\nSound Enabled: false\nMusic Ena",
         "sound off, music on, Buster Sword, score 100, wave 4, obtained: Battle Axe;"},
        {"truncated after a value without its line feed",
         "[Options]\nSound Enabled: true\n\n[User Data]\nHigh Score: 12",
         "sound on, music on, Buster Sword, score 12, wave 4, obtained: Battle Axe;"},
        {"odd case and blanks",
         "  [ options ]  \n  sound enabled  =  FALSE \nMUSIC ENABLED:False\n\n[user data]\n"
         "equipped weapon:   battle AXE  \n\thigh score :  250 \n\n[OBTAINED ITEMS]\n"
         "highest wave unlocked: 9\nice blade: YES\nbattle axe: off\n",
         "sound off, music off, Battle Axe, score 250, wave 9, obtained: Ice Blade;"},
        {"words the switches do not take", "[Options]\nSound Enabled: yes\nMusic Enabled: 0\n",
         start},
        {"negative score", "[User Data]\nHigh Score: -5\n", start},
        {"score with letters", "[User Data]\nHigh Score: 12x\n", start},
        {"score beyond 32 bits", "[User Data]\nHigh Score: 2147483648\n", start},
        {"score with a sign", "[User Data]\nHigh Score: +12\n", start},
        {"empty score and unknown weapon", "[User Data]\nHigh Score:\nEquipped Weapon: Flame\n",
         start},
        {"negative and non-numeric waves",
         "[Obtained Items]\nHighest Wave Unlocked: -2\nDragon Claws: maybe\n", start},
        {"only the music switch", "[Options]\nMusic Enabled: false\n",
         "sound on, music off, Buster Sword, score 100, wave 4, obtained: Battle Axe;"},
        {"values without any category",
         "Sound Enabled: false\nEquipped Weapon: Ice Blade\nHigh Score: 3\nWave Z: true\n",
         "sound off, music on, Ice Blade, score 3, wave 4, obtained: Battle Axe; Wave Z;"},
        {"carriage-return line ends",
         "[Options]\r\nSound Enabled: false\r\nMusic Enabled: false\r\n\r\n[User Data]\r\n"
         "High Score: 55\r\n",
         "sound off, music off, Buster Sword, score 55, wave 4, obtained: Battle Axe;"},
        {"binary garbage", std::string(kGarbage, sizeof(kGarbage) - 1), start},
        {"a very long line",
         "[User Data]\nHigh Score: " + std::string(5000, '9') + "\nEquipped Weapon: Ice Blade\n",
         "sound on, music on, Ice Blade, score 100, wave 4, obtained: Battle Axe;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeManagers();
        settings_->equippedWeapon = MeleeWeaponTypes::BusterSword;
        settings_->highScore = 100;
        items_->setHighestWaveUnlocked(4);
        items_->getItem(0)->setObtained(true);
        ASSERT_EQ(state(), start);

        ASSERT_TRUE(dir_.writeFile("Morvek.txt", c.content));
        EXPECT_TRUE(settings_->load());
        EXPECT_EQ(state(), c.expected);

        // The next save writes a clean file that a new process reads back to the same state.
        const std::string loaded = state();
        ASSERT_TRUE(settings_->save());
        makeManagers();
        ASSERT_TRUE(settings_->load());
        EXPECT_EQ(state(), loaded);
    }
}

TEST_F(SettingsManagerTest, UnknownKeysAndCategoriesAreKeptAndWrittenBack) {
    ASSERT_TRUE(dir_.writeFile("Morvek.txt",
                               "Loose: 1\n"
                               "\n"
                               "[Options]\n"
                               "Language: fr\n"
                               "Music Enabled: false\n"
                               "\n"
                               "[Cloud]\n"
                               "Token Hint: abc: def\n"
                               "\n"
                               "[Obtained Items]\n"
                               "Golden Spoon: true\n"
                               "Scimitar of Life: true\n"));
    ASSERT_TRUE(settings_->load());
    settings_->highScore = 9;
    ASSERT_TRUE(settings_->save());
    EXPECT_EQ(dir_.readFile("Morvek.txt"),
              "Loose: 1\n"
              "\n"
              "[Options]\n"
              "Language: fr\n"
              "Music Enabled: false\n"
              "Sound Enabled: true\n"
              "\n"
              "[Cloud]\n"
              "Token Hint: abc: def\n"
              "\n"
              "[Obtained Items]\n"
              "Golden Spoon: true\n"
              "Scimitar of Life: true\n" +
                  firstSaveFrom("Highest Wave Unlocked") +
                  "\n"
                  "[User Data]\n"
                  "Equipped Weapon: Dagger\n"
                  "High Score: 9\n");
}

// A hand-made file without headers is read, and the next save puts each managed value into its
// category: left uncategorised beside a new category it would never be read again.
TEST_F(SettingsManagerTest, UncategorisedManagedValuesMoveIntoTheirCategoriesOnSave) {
    ASSERT_TRUE(dir_.writeFile("Morvek.txt",
                               "Sound Enabled: false\nHigh Score: 3\nLoose: x\nWave Z: true\n"));
    ASSERT_TRUE(settings_->load());
    ASSERT_TRUE(settings_->save());
    std::string expected = kFirstSave;
    expected.replace(expected.find("Sound Enabled: true"), 19, "Sound Enabled: false");
    expected.replace(expected.find("High Score: 0"), 13, "High Score: 3");
    expected.replace(expected.find("Wave Z: false"), 13, "Wave Z: true");
    EXPECT_EQ(dir_.readFile("Morvek.txt"), "Loose: x\n\n" + expected);
}

TEST_F(SettingsManagerTest, AnOutOfRangeWeaponInMemoryIsSavedAsTheDefault) {
    settings_->equippedWeapon = 42;
    ASSERT_TRUE(settings_->save());
    makeManagers();
    settings_->equippedWeapon = MeleeWeaponTypes::IceBlade;
    ASSERT_TRUE(settings_->load());
    EXPECT_EQ(settings_->equippedWeapon, MeleeWeaponTypes::Dagger);
}

TEST_F(SettingsManagerTest, SavingWhereNoFileCanBeWrittenFailsWithoutHarm) {
    // A writable directory below a regular file can neither exist nor be created, even as root.
    ASSERT_TRUE(dir_.writeFile("blocker", "not a directory"));
    engine::FileUtils::getInstance()->setWritablePath(dir_.pathOf("blocker") + "/data/");
    EXPECT_FALSE(settings_->save());
    EXPECT_FALSE(settings_->load());
    EXPECT_EQ(dir_.readFile("blocker"), "not a directory");

    // A directory standing where the file should be.
    engine::FileUtils::getInstance()->setWritablePath(dir_.path() + "/");
    ASSERT_TRUE(dir_.writeFile("Morvek.txt/keep", "inside"));
    EXPECT_FALSE(settings_->save());
    EXPECT_EQ(dir_.readFile("Morvek.txt/keep"), "inside");
    EXPECT_FALSE(settings_->saveTo(""));
    EXPECT_FALSE(settings_->saveTo(static_cast<const char*>(nullptr)));
}

// The disk refuses the write half-way (a file-size limit stands in for a full disk, which also
// stops root): save reports false and the player's existing file is untouched.
TEST_F(SettingsManagerTest, AFailedSaveLeavesTheExistingFileIntact) {
    const std::string old =
        "[Options]\nSound Enabled: false\nMusic Enabled: true\n\n[User Data]\n"
        "Equipped Weapon: Ice Blade\nHigh Score: 4321\n";
    ASSERT_TRUE(dir_.writeFile("Morvek.txt", old));
    ASSERT_TRUE(settings_->load());
    settings_->highScore = 99999;
    items_->unlockAll();

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(settings_->save() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "save reported success";
    EXPECT_EQ(dir_.readFile("Morvek.txt"), old);
    EXPECT_EQ(dir_.listing(), "Morvek.txt");

    makeManagers();
    ASSERT_TRUE(settings_->load());
    EXPECT_EQ(state(), "sound off, music on, Ice Blade, score 4321, wave 0, obtained:");
}

// A settings file that exists but cannot be read holds the player's progress: the load leaves
// the defaults in memory, so the next save would overwrite it. It is moved aside first, byte for
// byte, and the save then writes a fresh file beside it.
TEST_F(SettingsManagerTest, UnreadableFilesAreKeptAsideAndNeverOverwritten) {
    const std::string progress = "[User Data]\nEquipped Weapon: Ice Blade\nHigh Score: 4321\n";
    const std::string path = dir_.pathOf("Morvek.txt");
    const std::string aside = path + ".unreadable";
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"50 MB: far larger than any file the game writes",
         [&] {
             // Real progress at the start, then a sparse tail: made at once, 50 MB long.
             return dir_.writeFile("Morvek.txt", progress) &&
                    ::truncate(path.c_str(), 50L * 1024 * 1024) == 0;
         }},
        {"a folder where the file should be", [&] { return dir_.writeFile("Morvek.txt/x", "x"); }},
        {"a named pipe, which would block a plain open until something writes to it",
         [&] { return ::mkfifo(path.c_str(), 0600) == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(aside);
        ASSERT_TRUE(c.make());
        struct stat before {};
        ASSERT_EQ(::lstat(path.c_str(), &before), 0);
        makeManagers();

        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(settings_->load());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
            << "the start-up must not wait for the file";
        EXPECT_EQ(state(), "sound on, music on, Dagger, score 0, wave 0, obtained:");
        EXPECT_EQ(settings_->getKeptAsidePath(), aside);
        const std::vector<std::string> said = takeWarnings();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].rfind("warning: " + aside + ": the settings file " + path, 0), 0u)
            << said[0];
        struct stat after {};
        ASSERT_EQ(::lstat(aside.c_str(), &after), 0) << "kept beside it";
        EXPECT_EQ(after.st_ino, before.st_ino) << "moved, not copied or rewritten";
        EXPECT_EQ(after.st_size, before.st_size);

        // The next save writes the defaults into a new file and leaves the kept one alone.
        ASSERT_TRUE(settings_->save());
        EXPECT_EQ(dir_.readFile("Morvek.txt"), kFirstSave);
        ASSERT_EQ(::lstat(aside.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_TRUE(takeWarnings().empty());
    }
    // The kept 50 MB file was the first; its progress is still at its start.
    std::filesystem::remove_all(aside);
    ASSERT_TRUE(dir_.writeFile("Morvek.txt", progress));
    ASSERT_EQ(::truncate(path.c_str(), 50L * 1024 * 1024), 0);
    makeManagers();
    EXPECT_FALSE(settings_->load());
    std::ifstream kept(aside, std::ios::binary);
    std::string head(progress.size(), '\0');
    kept.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_EQ(head, progress);
}

// A file that cannot be read says nothing of what it holds (reading /proc/self/mem at 0 fails
// with EIO, as a failing disk would): it stays where it is, the game plays with the defaults,
// no save of the run touches it, and that is said once. A later start that can read it again
// finds the progress as it was.
TEST_F(SettingsManagerTest, AFileThatCannotBeReadIsLeftAloneAndNotWrittenThisRun) {
    const std::string path = dir_.pathOf("Morvek.txt");
    ASSERT_EQ(::symlink("/proc/self/mem", path.c_str()), 0);
    EXPECT_FALSE(settings_->load());
    EXPECT_EQ(state(), "sound on, music on, Dagger, score 0, wave 0, obtained:");
    EXPECT_EQ(settings_->getKeptAsidePath(), "");
    EXPECT_EQ(settings_->getUnreadPath(), path);
    const std::vector<std::string> said = takeWarnings();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0],
              "warning: " + path +
                  ": cannot be read (Input/output error); playing with the default settings, "
                  "and the file is left as it is and not saved to until the next start");

    settings_->highScore = 12;
    EXPECT_FALSE(settings_->save());
    EXPECT_FALSE(settings_->save());
    EXPECT_EQ(std::filesystem::read_symlink(path), "/proc/self/mem") << "untouched";
    EXPECT_EQ(dir_.listing(), "Morvek.txt") << "nothing moved aside, no temporary file";
    EXPECT_TRUE(takeWarnings().empty()) << "said once, at the load";

    // The error gone (the real file back), the next start reads it.
    std::filesystem::remove(path);
    ASSERT_TRUE(dir_.writeFile("Morvek.txt", "[User Data]\nHigh Score: 268\n"));
    makeManagers();
    EXPECT_TRUE(settings_->load());
    EXPECT_EQ(settings_->highScore, 268);
    EXPECT_EQ(settings_->getUnreadPath(), "");
    EXPECT_TRUE(settings_->save());
}

// A save that fails (here the rename, over a folder in the way) is said once with its reason; the
// values stay in memory and the next save point writes them.
TEST_F(SettingsManagerTest, AFailedSaveIsSaidOnceAndTheNextSaveWritesTheKeptValues) {
    ASSERT_TRUE(dir_.writeFile("Morvek.txt/in-the-way", "x"));
    settings_->highScore = 77;
    EXPECT_FALSE(settings_->saveTo("Morvek.txt"));
    EXPECT_FALSE(settings_->saveTo("Morvek.txt"));
    const std::vector<std::string> said = takeWarnings();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot save the settings (Is a directory)"), std::string::npos)
        << said[0];
    EXPECT_EQ(dir_.listing(), "Morvek.txt") << "no temporary file left";

    std::filesystem::remove_all(dir_.pathOf("Morvek.txt"));
    ASSERT_TRUE(settings_->saveTo("Morvek.txt"));
    EXPECT_NE(dir_.readFile("Morvek.txt").find("High Score: 77\n"), std::string::npos);
}

// Every earlier backup is kept; when no name is left to move the file to, it stays where it is
// and saves over it are refused instead.
TEST_F(SettingsManagerTest, EarlierBackupsAreKeptAndAFileThatCannotMoveIsNotWrittenOver) {
    const std::string path = dir_.pathOf("Morvek.txt");
    ASSERT_TRUE(dir_.writeFile("Morvek.txt.unreadable", "first backup"));
    ASSERT_TRUE(dir_.writeFile("Morvek.txt/x", "second"));
    EXPECT_FALSE(settings_->load());
    EXPECT_EQ(settings_->getKeptAsidePath(), path + ".unreadable.2");
    EXPECT_EQ(dir_.readFile("Morvek.txt.unreadable"), "first backup");
    EXPECT_EQ(dir_.readFile("Morvek.txt.unreadable.2/x"), "second");

    for (int i = 3; i <= 100; ++i) {
        ASSERT_TRUE(dir_.writeFile("Morvek.txt.unreadable." + std::to_string(i), "taken"));
    }
    ASSERT_TRUE(dir_.writeFile("Morvek.txt", std::string(5 * 1024 * 1024, 'x')));
    makeManagers();
    EXPECT_FALSE(settings_->load());
    EXPECT_EQ(settings_->getKeptAsidePath(), "");
    EXPECT_FALSE(settings_->save()) << "the unreadable file must not be overwritten";
    EXPECT_EQ(std::filesystem::file_size(path), 5u * 1024 * 1024);
    // Once the player removes it, saving works again.
    std::filesystem::remove(path);
    EXPECT_TRUE(settings_->save());
    EXPECT_EQ(dir_.readFile("Morvek.txt"), kFirstSave);
}

TEST_F(SettingsManagerTest, CopiesAreDeepAndTheRegistryForgetsADestroyedManager) {
    ASSERT_TRUE(dir_.writeFile("Morvek.txt", "[Options]\nSound Enabled: false\nExtra: 1\n"));
    ASSERT_TRUE(settings_->load());
    settings_->highScore = 5;

    SettingsManager copy(*settings_);
    EXPECT_FALSE(copy.soundEnabled);
    EXPECT_EQ(copy.highScore, 5);
    EXPECT_STREQ(copy.getSettings().getValue("Extra", "Options"), "1");
    EXPECT_NE(&copy.getSettings(), &settings_->getSettings());

    SettingsManager assigned;
    assigned = *settings_;
    EXPECT_EQ(assigned.highScore, 5);
    EXPECT_EQ(assigned.getSettings().numberOfVariables(), 2);

    // The copies write their own collections: saving one does not touch the other.
    copy.highScore = 77;
    ASSERT_TRUE(copy.saveTo("Copy.txt"));
    EXPECT_EQ(settings_->getSettings().getValue("High Score", "User Data"), nullptr);
    EXPECT_EQ(SettingsManager::getInstance(), settings_);

    engine::safeRelease(settings_);
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(SettingsManager::getInstance(), nullptr);
}

}  // namespace
