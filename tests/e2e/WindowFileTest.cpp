/*
 * Checks how the saved fullscreen choice is parsed from text, written to disk and read back. The
 * parsing test works on strings alone, while the other takes one path through a pipe, a good file
 * and a folder. That second test catches warnings through the process-wide `AssetWarnings` sink,
 * so it depends on the reporter's memory of paths already reported.
 */
#include "WindowFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_desktop::WindowFile;

// A line counts only if it starts exactly with "Fullscreen: ", space included: without the space
// there is no choice, but with an empty value the choice is false. Only "true" gives true, with or
// without a line ending. The lengths 17 and 20 keep the NUL bytes inside the strings.
TEST(WindowFileTest, TheFirstFullscreenLineDecides) {
    const struct {
        std::string text;
        std::optional<bool> choice;
    } cases[] = {
        {"Fullscreen: true\n", true},
        {"Fullscreen: false\n", false},
        {"Fullscreen: true", true},
        {"Fullscreen: true\r\n", true},
        {"# note\nFullscreen: true\nFullscreen: false\n", true},
        {"Fullscreen: yes\n", false},
        {"Fullscreen: \n", false},
        {"Fullscreen:", std::nullopt},
        {" Fullscreen: true\n", std::nullopt},
        {"fullscreen: true\n", std::nullopt},
        {"", std::nullopt},
        {std::string("\0Fullscreen: true", 17), std::nullopt},
        {std::string("x\0\nFullscreen: true\n", 20), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowFile::parse(c.text), c.choice) << c.text;
    }
}

// Written through a temporary file renamed over the old one: a pipe in its place is replaced,
// not waited on, and nothing is left beside it.
TEST(WindowFileTest, AWriteReplacesWhateverIsThereAndReadsBack) {
    morvek_test::TemporaryDirectory dir;
    const std::string path = dir.pathOf(WindowFile::FILE_NAME);
    std::vector<std::string> said;
    engine::AssetWarnings::getInstance()->setSink(
        [&said](const std::string& line) { said.push_back(line); });
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(WindowFile::read(path));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "warning: " + path +
                           ": the window file cannot be used (not a regular file); starting in "
                           "a window");
    ASSERT_TRUE(WindowFile::write(path, true));
    EXPECT_EQ(dir.readFile(WindowFile::FILE_NAME), "Fullscreen: true\n");
    EXPECT_TRUE(WindowFile::read(path));
    ASSERT_TRUE(WindowFile::write(path, false));
    EXPECT_FALSE(WindowFile::read(path));
    EXPECT_EQ(dir.listing(), WindowFile::FILE_NAME);

    // A folder in the way cannot be replaced: said once, and the game goes on.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    ASSERT_TRUE(dir.writeFile(std::string(WindowFile::FILE_NAME) + "/x", "x"));
    // The pipe already used up this path's one warning, so without clearing, the failed write
    // would add no line. The sink stays installed.
    engine::AssetWarnings::getInstance()->clear();
    said.clear();
    EXPECT_FALSE(WindowFile::write(path, true));
    EXPECT_FALSE(WindowFile::write(path, true));
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("cannot save the window's fullscreen choice (Is a directory)"),
              std::string::npos)
        << said[0];
    EXPECT_EQ(dir.listing(), WindowFile::FILE_NAME);
    // The sink refers to the local `said`, so it must go before the test returns.
    engine::AssetWarnings::destroyInstance();
}

}  // namespace
