// A headless run of the engine tour over an asset folder with damaged and missing files: the run
// ends normally, says once per file what is wrong, and still draws its frame.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramEmulator.h"
#include "engine/assets/Image.h"
#include "support/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

// The baked folder mirrored with links, so single files can be replaced without copying it all.
void mirror(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            mirror(entry.path(), target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

void replace(const fs::path& file, const std::string& bytes) {
    fs::remove(file);
    ASSERT_TRUE(writeFile(file.string(), bytes)) << file;
}

TEST(DamagedAssetsRunTest, TheTourWarnsOncePerDamagedFileAndStillDraws) {
    const char* assets = std::getenv("MORVEK_ASSETS_DIR");
    const std::string tour = std::string(MORVEK_BINARY_DIR) + "/bin/engine-tour";
    if (assets == nullptr || !fs::exists(std::string(assets) + "/Images/Large/bomb.png") ||
        !fs::exists(tour)) {
        GTEST_SKIP() << "needs the baked assets and build/bin/engine-tour";
    }
    morvek_test::TemporaryDirectory dir;
    const fs::path root = fs::path(dir.path()) / "assets";
    mirror(assets, root);
    const fs::path large = root / "Images" / "Large";
    // The reproducer that broke the old decoder, under the bomb's name.
    replace(large / "bomb.png", std::string("\xff\xd8\xff\xc4\x01\xa2\x00\xfb\xe8", 9));
    fs::remove(large / "gore.png");  // the picture of a sheet whose definition is there
    const std::string heads = readFile((fs::path(assets) / "Images/Large/heads.png").string());
    replace(large / "heads.png", heads.substr(0, heads.size() / 2));
    const std::string font = readFile(std::string(assets) + "/Fonts/Batty_Girl.ttf");
    replace(root / "Fonts" / "Batty_Girl.ttf", font.substr(0, font.size() / 2));

    const std::string screenshot = std::string(MORVEK_TEST_OUTPUT_DIR) + "/damaged-assets-tour.png";
    fs::create_directories(MORVEK_TEST_OUTPUT_DIR);
    fs::remove(screenshot);
    const std::string errors = dir.pathOf("stderr.txt");
    std::string emulator;  // a cross build's tour runs under the tests' emulator
    for (const char* const* word = programEmulator; *word != nullptr; ++word) {
        emulator += std::string("'") + *word + "' ";
    }
    const std::string command =
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + emulator + "'" + tour +
        "' --headless --frames 90 --fixed-dt 0.0166667 --screenshot '" + screenshot +
        "' --assets '" + root.string() + "' 2>'" + errors + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "damaged assets are not a reason to stop";

    // One line per damaged or missing file, each naming it and the fault; nothing repeated over
    // the 90 frames.
    std::map<std::string, int> warnings;
    std::istringstream lines(readFile(errors));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("warning: ", 0) == 0) {
            ++warnings[line];
        }
    }
    const std::vector<std::string> expected = {
        "warning: " + (large / "bomb.png").string() + ": damaged JPEG: Premature end of JPEG file",
        "warning: gore.png: missing picture",
        "warning: " + (large / "heads.png").string() + ": damaged PNG: cut short",
        "warning: " + (root / "Fonts" / "Batty_Girl.ttf").string() +
            ": damaged font: the letter 'A' cannot be drawn",
    };
    for (const std::string& line : expected) {
        EXPECT_EQ(warnings[line], 1) << line << "\nstderr:\n" << readFile(errors);
    }
    EXPECT_EQ(warnings.size(), expected.size()) << readFile(errors);

    // The frame was drawn: the screenshot is a real picture with more than its background in it.
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageData(
        reinterpret_cast<const uint8_t*>(readFile(screenshot).data()), readFile(screenshot).size()))
        << shot.getFailureText();
    std::map<uint32_t, int> colours;
    for (int y = 0; y < shot.getHeight(); y += 4) {
        for (int x = 0; x < shot.getWidth(); x += 4) {
            ++colours[shot.getPixel(x, y)];
        }
    }
    EXPECT_GT(colours.size(), 50u) << "only " << colours.size() << " colours drawn";
}

}  // namespace
