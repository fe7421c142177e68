// Songs that cannot be played, through the real program: each is said once on stderr and the
// game plays on without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_e2e::ProgramResult;
using morvek_e2e::runMorvek;

// The baked assets, linked in, with a Music folder of the test's own.
std::string assetsWithOwnMusic(const morvek_test::TemporaryDirectory& dir) {
    const std::filesystem::path assets = MORVEK_ASSETS_DIR;
    const std::filesystem::path copy = dir.pathOf("assets");
    std::filesystem::create_directories(copy / "Music");
    for (const auto& entry : std::filesystem::directory_iterator(assets)) {
        if (entry.path().filename() != "Music") {
            std::filesystem::create_symlink(entry.path(), copy / entry.path().filename());
        }
    }
    return copy.string();
}

std::vector<std::string> songNames() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(MORVEK_ASSETS_DIR) + "/Music")) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

void expectOnlyDistinctLinesSaying(const ProgramResult& result, const std::string& words) {
    const std::vector<std::string> lines = result.errLines();
    ASSERT_FALSE(lines.empty()) << "a song the game tried is said";
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size())
        << "each once\n"
        << result.err;
    for (const std::string& line : lines) {
        EXPECT_EQ(line.rfind("warning: ", 0), 0u) << line;
        EXPECT_NE(line.find(words), std::string::npos) << line;
    }
}

TEST(MorvekDamagedSongsTest, ACutSongOrAFolderInItsPlaceIsSaidOnceAndPlayGoesOn) {
    const std::vector<std::string> play = {
        "--data-dir",   "",  "--size",   "320x180", "--fixed-dt", "0.0166667",
        "--seed",       "3", "--frames", "60",      "--no-vsync", "--autoplay=0.05",
        "--start-wave", "0"};
    {
        // Cut songs, found when the sound device loads them: a window with SDL's dummy audio.
        morvek_test::TemporaryDirectory dir;
        const std::string assets = assetsWithOwnMusic(dir);
        for (const std::string& name : songNames()) {
            std::ifstream whole(std::string(MORVEK_ASSETS_DIR) + "/Music/" + name,
                                std::ios::binary);
            const std::string song((std::istreambuf_iterator<char>(whole)),
                                   std::istreambuf_iterator<char>());
            ASSERT_TRUE(dir.writeFile("assets/Music/" + name, song.substr(0, song.size() / 4)));
        }
        std::vector<std::string> args = play;
        args[1] = dir.pathOf("data");
        args.insert(args.end(), {"--assets", assets});
        // A window's drivers keep a few allocations for the process: leaks are checked by the
        // headless run below, where everything is ours.
        const ProgramResult result = runMorvek(
            args, {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
        EXPECT_EQ(result.status, 0);
        expectOnlyDistinctLinesSaying(result, ".ogg: damaged music: truncated Ogg stream");
    }
    {
        // Folders in the songs' places, found by the game before any sound device is asked.
        morvek_test::TemporaryDirectory dir;
        const std::string assets = assetsWithOwnMusic(dir);
        for (const std::string& name : songNames()) {
            ASSERT_TRUE(dir.writeFile("assets/Music/" + name + "/x", "x"));
        }
        std::vector<std::string> args = play;
        args[1] = dir.pathOf("data");
        args.insert(args.end(), {"--assets", assets, "--headless"});
        const ProgramResult result = runMorvek(args);
        EXPECT_EQ(result.status, 0);
        expectOnlyDistinctLinesSaying(
            result, ".ogg: cannot be played: no regular file of that name in the asset folders");
    }
}

}  // namespace
