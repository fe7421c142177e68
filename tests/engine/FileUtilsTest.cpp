/*
 * Runs the engine's file access class against real files in a temporary folder: name lookup,
 * reading, compression and writing. The fixture rebuilds the FileUtils singleton before each test
 * and points it at that folder, so search paths and root never carry over. Tests then set search
 * paths, resolve or read names through the instance, and compare contents that say which copy was
 * found. The compression helpers are static and work on byte buffers, so those tests touch the
 * disk only to show that stored bytes survive.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::FileUtils;

std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An instance left from earlier in the process would keep its search paths and writable
        // path, so it goes before a new one is fetched.
        FileUtils::destroyInstance();
        files_ = FileUtils::getInstance();
        files_->setDefaultResourceRootPath(dir_.path());
        // The same name in two search folders and at the root; each says where it is.
        ASSERT_TRUE(dir_.writeFile("Images/Large/hero.png", "large"));
        ASSERT_TRUE(dir_.writeFile("Images/hero.png", "images"));
        ASSERT_TRUE(dir_.writeFile("hero.png", "root"));
        ASSERT_TRUE(dir_.writeFile("Images/only-here.png", "images only"));
        ASSERT_TRUE(dir_.writeFile("Sounds.cfg", "definitions"));
        // A directory with a file's name shadows nothing.
        std::filesystem::create_directories(dir_.pathOf("Images/Large/folder.png"));
        ASSERT_TRUE(dir_.writeFile("Images/folder.png", "real file"));
    }
    // Runs before the fixture's members are destroyed, so the singleton is gone before the folder
    // it points at.
    void TearDown() override { FileUtils::destroyInstance(); }

    morvek_test::TemporaryDirectory dir_;
    // Borrowed from the singleton and not deleted here; it dangles once destroyInstance has run.
    FileUtils* files_ = nullptr;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrderThenTheResourceRoot) {
    struct Case {
        std::vector<std::string> searchPaths;
        std::string name;
        std::string expectedContent;  // empty: not found
    };
    // Rows one and two swap the folders to show that order decides between equal names. Fonts and
    // Sounds are not created by the fixture, so that row falls through to "root". For folder.png
    // the first folder holds only a directory of that name, so the search goes on to Images.
    const Case cases[] = {
        {{"Images/Large", "Images"}, "hero.png", "large"},
        {{"Images", "Images/Large"}, "hero.png", "images"},
        {{}, "hero.png", "root"},
        {{"Fonts", "Sounds"}, "hero.png", "root"},
        {{"Images/Large", "Images"}, "only-here.png", "images only"},
        {{"Images/Large", "Images"}, "Sounds.cfg", "definitions"},
        {{"Images/Large", "Images"}, "folder.png", "real file"},
        {{"Images/Large", "Images"}, "missing.png", ""},
        {{"Images"}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the list of the row before. hero.png resolves differently in consecutive rows,
        // so an answer remembered from the old list would fail here.
        files_->setSearchPaths(c.searchPaths);
        const std::string path = files_->fullPathForFilename(c.name);
        EXPECT_EQ(files_->isFileExist(c.name), !c.expectedContent.empty());
        if (c.expectedContent.empty()) {
            EXPECT_EQ(path, "");
            EXPECT_TRUE(files_->getDataFromFile(c.name).empty());
        } else {
            EXPECT_EQ(files_->getStringFromFile(c.name), c.expectedContent);
        }
    }
}

TEST_F(FileUtilsTest, AbsolutePathsAreTakenAsGivenAndDirectoriesAreNotFiles) {
    files_->setSearchPaths({"Images/Large"});
    const std::string absolute = dir_.pathOf("Images/hero.png");
    EXPECT_EQ(files_->fullPathForFilename(absolute), absolute);
    // The search path holds its own hero.png with "large"; getting "images" proves that an
    // absolute name bypasses the search.
    EXPECT_EQ(files_->getStringFromFile(absolute), "images");
    EXPECT_FALSE(files_->isFileExist(dir_.pathOf("Images")));
    EXPECT_TRUE(files_->isDirectoryExist(dir_.pathOf("Images")));
    // There is no Images folder inside Images/Large, so this relative name is found through the
    // root.
    EXPECT_TRUE(files_->isDirectoryExist("Images"));
    EXPECT_FALSE(files_->isFileExist(dir_.pathOf("nothing.png")));

    std::vector<uint8_t> untouched = bytesOf("keep");
    EXPECT_FALSE(files_->getContents("Images", &untouched));
    EXPECT_EQ(untouched, bytesOf("keep")) << "a failed read leaves the output alone";
}

TEST_F(FileUtilsTest, ChangingTheRootReResolvesRelativeSearchPaths) {
    files_->setSearchPaths({"Images"});
    morvek_test::TemporaryDirectory other;
    ASSERT_TRUE(other.writeFile("Images/hero.png", "other root"));
    files_->setDefaultResourceRootPath(other.path());
    EXPECT_EQ(files_->getStringFromFile("hero.png"), "other root");
    // The list was given as a relative name before the root changed, yet it reads back as a full
    // path under the new root, with a closing slash.
    EXPECT_EQ(files_->getSearchPaths().front(), other.path() + "/Images/");
}

TEST_F(FileUtilsTest, ReadsBinaryContentExactly) {
    // The explicit length is needed: without it the string would end at the zero byte and hold
    // only "a".
    const std::string binary("a\0b\r\n\xff", 6);
    ASSERT_TRUE(dir_.writeFile("blob.bin", binary));
    const std::vector<uint8_t> data = files_->getDataFromFile("blob.bin");
    EXPECT_EQ(data, bytesOf(binary));
    EXPECT_EQ(files_->getFileSize("blob.bin"), 6);
    // -1 keeps a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(files_->getFileSize("missing"), -1);
}

TEST_F(FileUtilsTest, FilesLargerThanTheCapAreRefusedWithoutBeingRead) {
    // A sparse file: huge on paper, costs no disk.
    ASSERT_TRUE(dir_.writeFile("huge.png", "x"));
    // One byte over the limit, the smallest size that must be refused.
    std::filesystem::resize_file(dir_.pathOf("huge.png"), FileUtils::MAX_FILE_SIZE + 1);
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(files_->getContents("huge.png", &out));
    EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(files_->getDataFromFile("huge.png").empty());
    EXPECT_EQ(files_->getStringFromFile("huge.png"), "");

    // The same name reads normally once the file is small again, so a refusal must not be
    // remembered.
    std::filesystem::resize_file(dir_.pathOf("huge.png"), 1024);
    EXPECT_EQ(files_->getDataFromFile("huge.png").size(), 1024u);
}

TEST_F(FileUtilsTest, GzipAndOwnFormatRoundTripThroughFiles) {
    std::string text;
    // The lines differ only in their number, which gives the repetition that the size check below
    // relies on.
    for (int i = 0; i < 2000; ++i) {
        text += "line " + std::to_string(i) + " of the definition file\n";
    }
    const std::vector<uint8_t> plain = bytesOf(text);
    const std::vector<uint8_t> gz = FileUtils::gzip(plain.data(), plain.size());
    const std::vector<uint8_t> own = FileUtils::compress(plain.data(), plain.size());
    ASSERT_TRUE(FileUtils::isGzipBuffer(gz.data(), gz.size()));
    ASSERT_TRUE(FileUtils::isCompressedBuffer(own.data(), own.size()));
    EXPECT_LT(gz.size(), plain.size() / 4);
    ASSERT_TRUE(dir_.writeFile("defs.gz", std::string(gz.begin(), gz.end())));
    ASSERT_TRUE(dir_.writeFile("defs.mvkz", std::string(own.begin(), own.end())));

    for (const char* name : {"defs.gz", "defs.mvkz"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> stored = files_->getDataFromFile(name);
        std::vector<uint8_t> out;
        // The call gets bytes and no file name, so the content alone has to tell the two formats
        // apart.
        ASSERT_TRUE(FileUtils::decompressIfNeeded(stored.data(), stored.size(), &out));
        EXPECT_EQ(out, plain);
    }
    // Plain bytes pass through unchanged.
    std::vector<uint8_t> out;
    ASSERT_TRUE(FileUtils::decompressIfNeeded(plain.data(), plain.size(), &out));
    EXPECT_EQ(out, plain);

    // Two gzip members make one stream.
    std::vector<uint8_t> twice = gz;
    twice.insert(twice.end(), gz.begin(), gz.end());
    // out still holds the plain text from the call above. Exactly twice the size shows that both
    // members were read and that the old content was replaced, not appended to.
    ASSERT_TRUE(FileUtils::inflateGzip(twice.data(), twice.size(), &out));
    EXPECT_EQ(out.size(), plain.size() * 2);
}

TEST_F(FileUtilsTest, BrokenCompressedDataFailsWithoutTouchingTheOutput) {
    const std::vector<uint8_t> plain = bytesOf(std::string(5000, 'z') + "tail");
    const std::vector<uint8_t> gz = FileUtils::gzip(plain.data(), plain.size());
    const std::vector<uint8_t> own = FileUtils::compress(plain.data(), plain.size());

    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    std::vector<Case> cases;
    // A gzip stream ends with an 8-byte checksum and length, so cutting 12 bytes also removes the
    // last 4 bytes of compressed data.
    cases.push_back({"truncated gzip", std::vector<uint8_t>(gz.begin(), gz.end() - 12)});
    // Ten bytes are the fixed gzip header, leaving a valid signature with no data behind it.
    cases.push_back({"header only gzip", std::vector<uint8_t>(gz.begin(), gz.begin() + 10)});
    std::vector<uint8_t> flipped = gz;
    flipped[flipped.size() / 2] ^= 0x55;
    cases.push_back({"corrupt gzip", flipped});
    cases.push_back({"truncated own", std::vector<uint8_t>(own.begin(), own.end() - 5)});
    std::vector<uint8_t> wrongLength = own;
    wrongLength[11] ^= 1;
    cases.push_back({"own with wrong length", wrongLength});
    std::vector<uint8_t> hugeLength = own;
    hugeLength[8] = 0xff;
    cases.push_back({"own claiming 4 GB", hugeLength});
    std::vector<uint8_t> wrongVersion = own;
    // The damaged header must still be recognised as compressed: taken for plain bytes, it would
    // pass through and count as success.
    wrongVersion[5] = 9;
    cases.push_back({"own of an unknown version", wrongVersion});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> out = bytesOf("untouched");
        EXPECT_FALSE(FileUtils::decompressIfNeeded(c.data.data(), c.data.size(), &out));
        EXPECT_EQ(out, bytesOf("untouched"));
    }
}

TEST_F(FileUtilsTest, EmptyContentCompressesAndInflates) {
    const std::vector<uint8_t> own = FileUtils::compress(nullptr, 0);
    // Starts non-empty so that success has to clear it; an untouched buffer would fail the check.
    std::vector<uint8_t> out = bytesOf("x");
    ASSERT_TRUE(FileUtils::inflateCompressed(own.data(), own.size(), &out));
    EXPECT_TRUE(out.empty());
}

TEST_F(FileUtilsTest, WritablePathDefaultsToThePerUserDataFolderAndCanBeSet) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text that getenv pointed to.
    const std::string savedValue = saved != nullptr ? saved : "";
    setenv("XDG_DATA_HOME", dir_.pathOf("xdg").c_str(), 1);
    const std::string path = files_->getWritablePath();
    EXPECT_EQ(path, dir_.pathOf("xdg") + "/morvek/");
    EXPECT_TRUE(std::filesystem::is_directory(path)) << "created on demand";
    // The environment is shared by the whole process, so it is put back, with unset kept distinct
    // from empty. The checks above are EXPECT, not ASSERT, so a failure there cannot skip this.
    if (saved != nullptr) {
        setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }

    // Given without a closing slash; the getter adds it, so file names can be appended directly.
    files_->setWritablePath(dir_.pathOf("saves"));
    EXPECT_EQ(files_->getWritablePath(), dir_.pathOf("saves") + "/");
    const std::string target = files_->getWritablePath() + "Morvek.txt";
    ASSERT_TRUE(files_->writeStringToFile("first", target));
    ASSERT_TRUE(files_->writeStringToFile("second", target));
    // The second write replaces the first rather than adding to it.
    EXPECT_EQ(dir_.readFile("saves/Morvek.txt"), "second");
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
    // Missing parent folders make a write fail; they are not created along the way.
    EXPECT_FALSE(files_->writeStringToFile("x", dir_.pathOf("no/such/folder/file.txt")));
    EXPECT_FALSE(files_->writeStringToFile("x", dir_.pathOf("saves"))) << "a directory";
}

}  // namespace
