/*
 * Tests line reading from plain files, which are streamed in Text mode, and from gzip or packed
 * files, which are read from memory in Binary mode. It also covers the definition reads, which
 * take a header, a line or a key with its value. Each test that needs files writes them to a
 * temporary directory set as the resource root and opens them by name. A reader must be open
 * before it delivers anything; a closed one reports the end and returns empty lines.
 */
#include "framework/core/FileReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::FileUtils;

// Building from the iterator range keeps zero bytes, which compressed data may contain.
std::string asText(const std::vector<uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string gzipped(const std::string& text) {
    return asText(FileUtils::gzip(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string packed(const std::string& text) {
    return asText(FileUtils::compress(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Every line a reader delivers until endOfFile, the read that meets the end included.
std::vector<std::string> allLines(FileReader& reader) {
    std::vector<std::string> lines;
    // The limit of 1000 lines stops a reader that never reports its end, so such a case fails the
    // comparison and does not hang.
    while (!reader.endOfFile() && lines.size() < 1000) {
        lines.push_back(reader.readLine());
    }
    return lines;
}

// Files live in a temporary resource root, so names are resolved like asset names.
class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting from a new instance drops root and search paths set by an earlier test.
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // As a member it is built before SetUp and destroyed after TearDown, so the directory outlasts
    // the root path that points at it.
    morvek_test::TemporaryDirectory dir_;
};

struct LinesCase {
    const char* name;
    std::string content;  // stored as it is; a gzip or packed copy must read the same way
    int expectedMode;
    std::vector<std::string> expected;
};

TEST_F(FileReaderTest, CutsTheSameLinesFromStreamsAndFromMemory) {
    using V = std::vector<std::string>;
    // The two modes differ on a final break. A stream meets its end only by reading past it, so
    // "a\nb\n" gives a third, empty line, while "\nx\n" in memory ends with "x". In memory, two
    // different break characters in a row count as one break and two equal ones as two.
    const LinesCase cases[] = {
        {"stream, final line break: one empty read at the end", "a\nb\n", FileReaderModes::Text,
         V{"a", "b", ""}},
        {"stream, last line without a break is delivered", "a\nb", FileReaderModes::Text,
         V{"a", "b"}},
        {"stream keeps blanks and strips CR LF", "  a \r\nb\r\n", FileReaderModes::Text,
         V{"  a ", "b", ""}},
        {"stream, empty file", "", FileReaderModes::Text, V{""}},
        {"memory, CR LF and LF CR are one break", gzipped("a\r\nb\n\rc"), FileReaderModes::Binary,
         V{"a", "b", "c"}},
        {"memory, LF LF is an empty line", gzipped("a\n\nb"), FileReaderModes::Binary,
         V{"a", "", "b"}},
        {"memory, a break first gives an empty first line", gzipped("\nx\n"),
         FileReaderModes::Binary, V{"", "x"}},
        {"memory, CR CR is two breaks and blanks are kept", gzipped(" a\r\r b "),
         FileReaderModes::Binary, V{" a", "", " b "}},
        {"memory, the engine's own packed format", packed("one\ntwo"), FileReaderModes::Binary,
         V{"one", "two"}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dir_.writeFile("lines.txt", c.content));
        // With false the file stays closed until open() is called; with true the constructor opens
        // it.
        FileReader reader("lines.txt", false);
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(reader.getMode(), c.expectedMode);
        EXPECT_EQ(allLines(reader), c.expected);
        EXPECT_TRUE(reader.endOfFile());
        // Reading past the end is allowed and gives an empty string.
        EXPECT_EQ(reader.readLine(), "");
    }
}

TEST_F(FileReaderTest, LongLinesArriveInPiecesWithoutOverrun) {
    const std::string longLine(300, 'x');
    ASSERT_TRUE(dir_.writeFile("long.txt", longLine + "\nend\n"));
    FileReader reader("long.txt");
    ASSERT_TRUE(reader.open());
    // One read from a stream delivers at most 255 characters, so 300 arrive as 255 and 45. The
    // break after the second piece belongs to it and adds no empty line.
    EXPECT_EQ(reader.readLine(), std::string(255, 'x'));
    EXPECT_EQ(reader.readLine(), std::string(45, 'x'));
    EXPECT_EQ(reader.readLine(), "end");

    // In memory a long line is one line whatever its length.
    const std::string huge(100000, 'y');
    ASSERT_TRUE(dir_.writeFile("huge.gz", gzipped(huge + "\nz")));
    FileReader packedReader("huge.gz");
    ASSERT_TRUE(packedReader.open());
    EXPECT_EQ(packedReader.readLine(), huge);
    EXPECT_EQ(packedReader.readLine(), "z");
    EXPECT_TRUE(packedReader.endOfFile());
}

TEST_F(FileReaderTest, OpenFailsForWhatCannotBeRead) {
    ASSERT_TRUE(dir_.writeFile("folder/inside.txt", "x\n"));
    ASSERT_TRUE(dir_.writeFile("empty.gz", gzipped("")));
    // The length is passed because the content holds a zero byte, where a plain C string would
    // end: 4 escaped bytes and 7 letters make 11.
    ASSERT_TRUE(dir_.writeFile("corrupt.gz", std::string("\x1f\x8b\x08\x00garbage", 11)));
    ASSERT_TRUE(dir_.writeFile("corrupt.mvkz",
                               std::string("MVKZ\x00\x01\x00\x00\x00\x00\x00\x09nonsense", 20)));
    // A gzip file that unpacks to nothing fails to open, unlike an empty plain file, which opens
    // and gives one empty line.
    const char* names[] = {"missing.txt", "folder", "empty.gz", "corrupt.gz", "corrupt.mvkz"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        FileReader reader(name);
        EXPECT_FALSE(reader.open());
        EXPECT_FALSE(reader.isOpen());
        EXPECT_EQ(reader.getMode(), -1);
        EXPECT_TRUE(reader.endOfFile());
        EXPECT_EQ(reader.readLine(), "");
    }
    FileReader unnamed;
    EXPECT_FALSE(unnamed.open());
    EXPECT_FALSE(unnamed.open(""));
}

TEST_F(FileReaderTest, OpeningTheOpenNameAgainDoesNotRestart) {
    ASSERT_TRUE(dir_.writeFile("Data.txt", "1\n2\n3\n"));
    ASSERT_TRUE(dir_.writeFile("other.txt", "other\n"));
    // Blanks and line breaks around the name are trimmed before it is stored.
    FileReader reader(" Data.txt \n");
    EXPECT_EQ(reader.getFileName(), "Data.txt");
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.readLine(), "1");
    // Names are compared ignoring case, so this is the file already open: the call succeeds and
    // the position stays, which is why the next line is "2" and not "1".
    EXPECT_TRUE(reader.open("DATA.TXT"));
    EXPECT_TRUE(reader.open());
    EXPECT_EQ(reader.readLine(), "2");

    // Another name closes the reader and opens that one.
    ASSERT_TRUE(reader.open("other.txt"));
    EXPECT_EQ(reader.getFileName(), "other.txt");
    EXPECT_EQ(reader.readLine(), "other");

    // A closed reader opens again from the start; a failed open of a new name leaves it closed.
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.getMode(), -1);
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.readLine(), "other");
    EXPECT_FALSE(reader.open("missing.txt"));
    EXPECT_FALSE(reader.isOpen());
}

TEST_F(FileReaderTest, AReopenedPackedFileStartsAgainAtTheFirstLine) {
    ASSERT_TRUE(dir_.writeFile("p.gz", gzipped("first\nsecond")));
    FileReader reader("p.gz", true);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.readLine(), "first");
    EXPECT_EQ(reader.readLine(), "second");
    EXPECT_TRUE(reader.endOfFile());
    // Closing gives up the position at the end, so the next open has to start again from the first
    // line.
    reader.close();
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.readLine(), "first");
}

TEST_F(FileReaderTest, NamesAreResolvedThroughTheSearchPaths) {
    ASSERT_TRUE(dir_.writeFile("Images/Large/pic.txt", "large\n"));
    ASSERT_TRUE(dir_.writeFile("Images/pic.txt", "plain\n"));
    // Both folders hold a pic.txt, and the earlier path must win.
    FileUtils::getInstance()->setSearchPaths({"Images/Large", "Images"});
    FileReader reader("pic.txt");
    ASSERT_TRUE(reader.open());
    EXPECT_EQ(reader.readLine(), "large");
}

TEST_F(FileReaderTest, EqualityComparesNamesIgnoringCase) {
    // No file is written here, because equality needs only the names and not an open reader.
    EXPECT_TRUE(FileReader("Sounds.cfg") == FileReader(std::string("sounds.CFG")));
    EXPECT_TRUE(FileReader("Sounds.cfg") != FileReader("Sound.cfg"));
}

struct HeaderCase {
    std::string content;
    bool accepted;
};

TEST_F(FileReaderTest, HeaderTextMustMatchExactlyAndVersionMustParseToTheSameNumber) {
    const std::string header = "Sprite Sheet Collection Definition File";
    // Blank lines and comments may come before the header, but the first other line must be the
    // header itself. Blanks must separate text and version: "2.0" passes as equal to 2, while "2x"
    // and "+2" are refused although a lenient number parser would read 2 from them.
    const HeaderCase cases[] = {
        {header + " 2\n", true},
        {header + " 2.0\n", true},
        {"// leading comment\n\n   \t" + header + "\t2  \n", true},
        {header + "   2", true},
        {"sprite sheet collection definition file 2\n", false},
        {header + " 2.5\n", false},
        {header + "\n", false},
        {header + " 2x\n", false},
        {header + " +2\n", false},
        {header + "2\n", false},
        {"Sprite Sheet Collection Definition File, 2\n", false},
        {"SpriteSheets 2\n" + header + " 2\n", false},
        {"", false},
        {"// only a comment\n\n", false},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE("content '" + c.content + "'");
        ASSERT_TRUE(dir_.writeFile("h.cfg", c.content));
        FileReader reader("h.cfg");
        ASSERT_TRUE(reader.open());
        EXPECT_EQ(reader.readDefinitionHeader(header.c_str(), 2.0f), c.accepted);
    }
}

TEST_F(FileReaderTest, DefinitionLinesSkipBlanksAndCommentsUpToTheLastLine) {
    // Blanks and the CR are cut from both ends, so "  Key: a  \r" becomes "Key: a". The last line
    // counts even without a break.
    ASSERT_TRUE(dir_.writeFile("d.cfg", "\n  // note\n  Key: a  \r\n\t\n// x\nLast = b"));
    FileReader reader("d.cfg");
    ASSERT_TRUE(reader.open());
    std::string line;
    ASSERT_TRUE(reader.readDefinitionLine(line));
    EXPECT_EQ(line, "Key: a");
    ASSERT_TRUE(reader.readDefinitionLine(line));
    EXPECT_EQ(line, "Last = b");
    EXPECT_FALSE(reader.readDefinitionLine(line));
    // The string is emptied at the end, so the caller does not keep the previous line.
    EXPECT_EQ(line, "");
}

TEST_F(FileReaderTest, DefinitionEntriesSplitKeyAndValueAndPassOverKeylessLines) {
    ASSERT_TRUE(
        dir_.writeFile("e.cfg", "// c\nno key here\nName: Fire Blade \n: orphan\nEmpty:\nLast=7"));
    FileReader reader("e.cfg");
    ASSERT_TRUE(reader.open());
    std::string key;
    std::string value;
    const std::pair<std::string, std::string> expected[] = {
        {"Name", "Fire Blade"}, {"Empty", ""}, {"Last", "7"}};
    for (const auto& [k, v] : expected) {
        ASSERT_TRUE(reader.readDefinitionEntry(key, value)) << k;
        EXPECT_EQ(key, k);
        EXPECT_EQ(value, v);
    }
    EXPECT_FALSE(reader.readDefinitionEntry(key, value));
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
}

TEST(FileReaderModesTest, NamesParseAndPrint) {
    EXPECT_EQ(FileReaderModes::defaultFileReaderMode, FileReaderModes::Text);
    const struct {
        const char* text;
        int mode;
    } cases[] = {{"Text", 0}, {" binary\r\n", 1}, {"TEXT", 0}, {"Binar", -1}, {"", -1}};
    // Case and surrounding blanks are ignored, but the name must be complete: "Binar" gives -1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FileReaderModes::parseFrom(c.text), c.mode);
        EXPECT_EQ(FileReaderModes::parseFrom(std::string(c.text)), c.mode);
    }
    // The cast selects the const char* overload; null gives -1 like an unknown name.
    EXPECT_EQ(FileReaderModes::parseFrom(static_cast<const char*>(nullptr)), -1);
    EXPECT_STREQ(FileReaderModes::toString(1), "Binary");
    EXPECT_STREQ(FileReaderModes::toString(2), "Invalid");
    EXPECT_STREQ(FileReaderModes::toString(-1), "Invalid");
    EXPECT_TRUE(FileReaderModes::isValid(0));
    EXPECT_FALSE(FileReaderModes::isValid(2));
}

}  // namespace
