/*
 * Builds intact and damaged variants of a real Ogg file and compares the problem text reported for
 * each, with an empty text meaning no complaint. The cuts are placed by scanning the song for page
 * markers, and each variant is written under the same name in a temporary directory. Paths that
 * are not regular files and the recognition of names by extension are checked afterwards.
 */
#include "engine/audio/OggCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TemporaryDirectory.h"

namespace {

using engine::OggCheck;

std::string bytesOf(const std::string& path) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
    // which the size check in the test catches.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where each page of a whole stream begins.
std::vector<std::size_t> pageStarts(const std::string& ogg) {
    std::vector<std::size_t> starts;
    for (std::size_t at = ogg.find("OggS"); at != std::string::npos;
         at = ogg.find("OggS", at + 1)) {
        starts.push_back(at);
    }
    return starts;
}

// A real song of the game, whole and cut at every kind of place.
TEST(OggCheckTest, AWholeStreamPassesAndEveryCutIsFound) {
    const std::string song = bytesOf(std::string(MORVEK_ASSETS_DIR) + "/Music/Brain_Drain.ogg");
    ASSERT_GT(song.size(), 100000u);
    const std::vector<std::size_t> pages = pageStarts(song);
    ASSERT_GT(pages.size(), 10u);
    morvek_test::TemporaryDirectory dir;
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"the whole song", song, ""},
        {"cut in half", song.substr(0, song.size() / 2), "truncated Ogg stream"},
        {"cut inside a page header", song.substr(0, pages[5] + 10), "truncated Ogg stream"},
        {"cut at a page boundary, the closing page lost", song.substr(0, pages.back()),
         "truncated Ogg stream (no closing page)"},
        {"one byte short", song.substr(0, song.size() - 1), "truncated Ogg stream"},
        {"junk after the end", song + "x", "truncated Ogg stream"},
        {"a page overwritten",
         song.substr(0, pages[3]) + std::string(64, 'z') + song.substr(pages[3] + 64),
         "damaged Ogg stream"},
        {"a WAV under an Ogg name", "RIFF\x24\0\0\0WAVEfmt " + std::string(40, '\0'),
         "not an Ogg stream"},
        {"empty", "", "empty file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(dir.writeFile("song.ogg", c.bytes));
        EXPECT_EQ(OggCheck::problemWith(dir.pathOf("song.ogg")), c.problem);
    }
    ASSERT_TRUE(dir.writeFile("folder.ogg/x", "x"));
    EXPECT_EQ(OggCheck::problemWith(dir.pathOf("folder.ogg")), "not a regular file");
    // Opening a pipe for reading normally blocks until a writer appears, so the kind of file must
    // be settled before it is opened.
    ASSERT_EQ(::mkfifo(dir.pathOf("pipe.ogg").c_str(), 0600), 0);
    EXPECT_EQ(OggCheck::problemWith(dir.pathOf("pipe.ogg")), "not a regular file");
    // An empty result therefore does not prove that the file exists.
    EXPECT_EQ(OggCheck::problemWith(dir.pathOf("missing.ogg")), "") << "the loader's to say";

    EXPECT_TRUE(OggCheck::isOggName("a/b.ogg"));
    // The extension matches in either case, but needs its dot and must end the name.
    EXPECT_TRUE(OggCheck::isOggName("B.OGG"));
    EXPECT_FALSE(OggCheck::isOggName("b.wav"));
    EXPECT_FALSE(OggCheck::isOggName("ogg"));
    EXPECT_FALSE(OggCheck::isOggName("b.ogg.txt"));
}

}  // namespace
