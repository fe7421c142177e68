/*
 * Checks BoundedFile against a real temporary directory. The first test puts one kind of thing
 * after another under a single name, reads it through both read and open with a bound of 1024
 * bytes, and compares the status, the wording, the contents and the descriptor left behind. The
 * second fills a folder with names that match the temporary pattern and names that just miss it,
 * then checks which are left after the clean-up.
 */
#include "engine/assets/BoundedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "support/TemporaryDirectory.h"

namespace {

using engine::BoundedFile;
using Status = engine::BoundedFile::Status;

// Whatever sits under the name, the read ends at once with the file's bytes or a reason, and
// never holds more than the bound in memory.
TEST(BoundedFileTest, OnlyARegularFileWithinTheBoundIsRead) {
    morvek_test::TemporaryDirectory dir;
    const std::string path = dir.pathOf("file");
    // make puts the thing in place and returns false when it could not, so a failed set-up stops
    // the test instead of passing for a result of the read.
    const struct {
        const char* what;
        std::function<bool()> make;
        Status status;
        const char* described;
    } cases[] = {
        {"a small file", [&] { return dir.writeFile("file", "a\nb\0c"); }, Status::Read, "read"},
        {"an empty file", [&] { return dir.writeFile("file", ""); }, Status::Read, "read"},
        {"nothing", [] { return true; }, Status::Missing, "missing"},
        {"a path through a file", [&] { return dir.writeFile("file", "x"); }, Status::Missing,
         "missing"},
        {"a folder", [&] { return dir.writeFile("file/x", "x"); }, Status::NotAFile,
         "not a regular file"},
        {"a named pipe with no writer", [&] { return ::mkfifo(path.c_str(), 0600) == 0; },
         Status::NotAFile, "not a regular file"},
        {"a link to /dev/zero", [&] { return ::symlink("/dev/zero", path.c_str()) == 0; },
         Status::NotAFile, "not a regular file"},
        {"a dangling link",
         [&] { return ::symlink(dir.pathOf("none").c_str(), path.c_str()) == 0; }, Status::Missing,
         "missing"},
        {"one byte over the bound", [&] { return dir.writeFile("file", std::string(1025, 'x')); },
         Status::TooLarge, "larger than 1 KiB"},
        {"1 GiB, sparse",
         [&] { return dir.writeFile("file", "") && ::truncate(path.c_str(), 1LL << 30) == 0; },
         Status::TooLarge, "larger than 1 KiB"},
        // Reading /proc/self/mem at offset 0 fails with EIO, as a failing disk would.
        {"a read error", [&] { return ::symlink("/proc/self/mem", path.c_str()) == 0; },
         Status::ReadError, "Input/output error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one name, so the last one's file, folder, pipe or link has to go first.
        // remove_all deletes a link itself and does not follow it, so /dev/zero is not touched.
        std::filesystem::remove_all(path);
        ASSERT_TRUE(c.make());
        // Here a plain file stands where a folder is needed, and the expected answer is the same
        // as for a name that does not exist.
        const std::string name =
            std::string(c.what) == "a path through a file" ? path + "/inside" : path;
        // Filled beforehand so that a failed read has to clear it; an untouched string would show
        // up below.
        std::string contents = "left over";
        // Opening a pipe for reading normally waits for a writer, and /dev/zero has no end, so a
        // read that took either for a file would hang or run on past this second.
        const auto start = std::chrono::steady_clock::now();
        const BoundedFile::Result result = BoundedFile::read(name, 1024, contents);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.describe(), c.described);
        if (result.ok()) {
            EXPECT_EQ(contents, dir.readFile("file"));
        } else {
            EXPECT_EQ(contents, "");
        }
        // Neither a descriptor nor -1, so a failed open that left it alone would be noticed.
        int fd = -2;
        // The read error case opens well, because its fault only appears once bytes are asked for.
        // The size bound, though, already holds at open.
        EXPECT_EQ(BoundedFile::open(name, 1024, fd).ok(),
                  c.status == Status::Read || c.status == Status::ReadError);
        if (fd >= 0) {
            // Handed back for ordinary blocking reads.
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(fd);
        } else {
            EXPECT_EQ(fd, -1);
        }
    }
}

// Only what an atomic save of that name leaves: the name, ".tmp-" and six letters or digits,
// as a regular file directly in the folder.
TEST(BoundedFileTest, StaleTemporariesOfOneNameAreRemovedAndNothingElse) {
    morvek_test::TemporaryDirectory dir;
    for (const char* name : {"Save.txt.tmp-a1B2c3", "Save.txt.tmp-ZZZZZZ", "Save.txt.tmp-000000"}) {
        ASSERT_TRUE(dir.writeFile(name, "stale"));
    }
    // Each differs from the pattern in one respect: five or seven characters at the end, a dash
    // among the six, another separator, another base name, or another case.
    for (const char* name : {"Save.txt", "Save.txt.backup", "Save.txt.a1B2c3", "Save.txt.tmp-a1B2c",
                             "Save.txt.tmp-a1B2c3d", "Save.txt.tmp-a1-2c3", "Save.txt.tmp_a1B2c3",
                             "Other.txt.tmp-a1B2c3", "save.txt.tmp-a1B2c3"}) {
        ASSERT_TRUE(dir.writeFile(name, "kept"));
    }
    // This link and the folder below both have matching names, and stay only because they are not
    // regular files.
    ASSERT_EQ(::symlink(dir.pathOf("Save.txt").c_str(), dir.pathOf("Save.txt.tmp-Link00").c_str()),
              0);
    ASSERT_TRUE(dir.writeFile("Save.txt.tmp-Dir000/x", "kept"));
    EXPECT_EQ(BoundedFile::removeStaleTemporaries(dir.path(), "Save.txt"), 3);
    EXPECT_EQ(dir.listing(),
              "Other.txt.tmp-a1B2c3 Save.txt Save.txt.a1B2c3 Save.txt.backup Save.txt.tmp-Dir000 "
              "Save.txt.tmp-Link00 Save.txt.tmp-a1-2c3 Save.txt.tmp-a1B2c Save.txt.tmp-a1B2c3d "
              "Save.txt.tmp_a1B2c3 save.txt.tmp-a1B2c3");
    // A second pass finds nothing left to remove, and a trailing slash on the folder does no harm.
    EXPECT_EQ(BoundedFile::removeStaleTemporaries(dir.path() + "/", "Save.txt"), 0);
    // A name that contains a path and a folder that does not exist both count as nothing removed.
    EXPECT_EQ(BoundedFile::removeStaleTemporaries(dir.path(), "../Save.txt"), 0);
    EXPECT_EQ(BoundedFile::removeStaleTemporaries(dir.pathOf("none"), "Save.txt"), 0);
}

}  // namespace
