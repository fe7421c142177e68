#include "framework/assets/SpriteSheetCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/SpriteFrameCache.h"
#include "framework/core/FileReader.h"
#include "support/SheetFixture.h"

namespace {

const std::string kHeader = "Sprite Sheet Collection Definition File 2\n";

// One complete record takes three lines. The picture and the definition share the base name, so
// file must be one that writeSheet was given if the sheet is to load.
std::string record(const std::string& name, const std::string& file) {
    return "Sprite Sheet Name: " + name + "\nSprite Sheet Image File Name: " + file +
           ".png\nSprite Sheet Definition File Name: " + file + ".json\n";
}

class SpriteSheetCollectionTest : public morvek_test::SheetFixture {
protected:
    void SetUp() override {
        SheetFixture::SetUp();
        writeSheet("gore", {"gib1.png", "gib2.png"});
        writeSheet("effects", {"boom1.png"});
    }

    // Puts order, count and load state into one string, such as "Gore=gore.png*,
    // Effects=effects.png", where the star marks a loaded sheet. One comparison then also catches
    // a surplus or missing sheet.
    std::string names(const SpriteSheetCollection& collection) const {
        std::string text;
        for (int i = 0; i < collection.numberOfSpriteSheets(); ++i) {
            const SpriteSheet* sheet = collection.getSpriteSheet(i);
            text += (i == 0 ? "" : ", ") + sheet->getName() + "=" + sheet->getImageFileName() +
                    (sheet->isLoaded() ? "*" : "");
        }
        return text;
    }
};

TEST_F(SpriteSheetCollectionTest, LoadsEverySheetIntoTheFrameCache) {
    dir_.writeFile("SpriteSheets.cfg", kHeader + "\n// gore first\n" + record("Gore", "gore") +
                                           "\n" + record("Effects", "effects"));
    auto collection = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(names(*collection), "Gore=gore.png*, Effects=effects.png*");
    auto* cache = engine::SpriteFrameCache::getInstance();
    for (const char* frame : {"gib1.png", "gib2.png", "boom1.png"}) {
        EXPECT_NE(cache->getSpriteFrameByName(frame), nullptr) << frame;
    }
    EXPECT_EQ(collection->getSpriteSheet("GORE"), collection->getSpriteSheet(0));
    EXPECT_EQ(collection->indexOfSpriteSheet("effects"), 1);
}

struct RecordsCase {
    const char* name;
    std::string records;
    const char* expected;
};

TEST_F(SpriteSheetCollectionTest, GroupsRecordsAndStopsAtTheFirstMalformedOne) {
    const RecordsCase cases[] = {
        {"keys in any order",
         "Sprite Sheet Definition File Name: gore.json\nUnknown: 1\nno separator\n"
         "Sprite Sheet Image File Name: gore.png\nsprite sheet name = Gore\n",
         "Gore=gore.png*"},
        {"the first of two equal names is kept", record("Gore", "gore") + record("gore", "effects"),
         "Gore=gore.png*"},
        {"a repeated key ends the reading; what came before stays loaded",
         record("Gore", "gore") + "Sprite Sheet Name: A\nSprite Sheet Name: B\n" +
             record("Effects", "effects"),
         "Gore=gore.png*"},
        {"an empty value ends the reading",
         record("Gore", "gore") + "Sprite Sheet Name:\n" + record("Effects", "effects"),
         "Gore=gore.png*"},
        {"an empty value ends the reading whatever the key",
         record("Gore", "gore") + "Notes:\n" + record("Effects", "effects"), "Gore=gore.png*"},
        {"an incomplete last record is dropped",
         record("Gore", "gore") + "Sprite Sheet Name: Effects\n", "Gore=gore.png*"},
        {"no records", "", ""},
    };
    for (const RecordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir_.writeFile("SpriteSheets.cfg", kHeader + c.records);
        auto collection = SpriteSheetCollection::readFrom(std::string("SpriteSheets.cfg"), true);
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(names(*collection), c.expected);
    }
}

TEST_F(SpriteSheetCollectionTest, AWrongHeaderOrAMissingFileGivesNoCollection) {
    const std::string bodies[] = {
        "sprite sheet collection definition file 2\n" + record("Gore", "gore"),
        "Sprite Sheet Collection Definition File 2.5\n" + record("Gore", "gore"),
        "Sprite Sheet Collection Definition File\n" + record("Gore", "gore"),
        record("Gore", "gore"),
        "",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        dir_.writeFile("SpriteSheets.cfg", body);
        EXPECT_EQ(SpriteSheetCollection::readFrom("SpriteSheets.cfg", true), nullptr);
    }
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("gib1.png"), nullptr);
    EXPECT_EQ(SpriteSheetCollection::readFrom("Missing.cfg", true), nullptr);
    EXPECT_EQ(SpriteSheetCollection::readFrom("", true), nullptr);
    EXPECT_EQ(SpriteSheetCollection::readFrom(static_cast<const char*>(nullptr), true), nullptr);
}

TEST_F(SpriteSheetCollectionTest, WithoutLoadAllNothingReachesTheCacheAndAReaderKeepsItsState) {
    dir_.writeFile("SpriteSheets.cfg", kHeader + record("Gore", "gore"));
    FileReader reader("SpriteSheets.cfg");
    ASSERT_TRUE(reader.open());
    auto collection = SpriteSheetCollection::readFrom(reader, false);
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(reader.isOpen());  // the caller opened it
    EXPECT_EQ(names(*collection), "Gore=gore.png");
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("gib1.png"), nullptr);

    FileReader closed("SpriteSheets.cfg");
    ASSERT_NE(SpriteSheetCollection::readFrom(closed, false), nullptr);
    EXPECT_FALSE(closed.isOpen());
}

TEST_F(SpriteSheetCollectionTest, ASheetIsHandedToTheCacheOnce) {
    SpriteSheet sheet(" Gore ", "gore.png", "gore.json");
    EXPECT_EQ(sheet.getName(), "Gore");
    ASSERT_TRUE(sheet.load());
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_NE(cache->getSpriteFrameByName("gib1.png"), nullptr);
    // Emptying the cache does not reset the sheet. The next load reports success from the
    // remembered state and brings no frames back, so whoever clears the cache cannot rely on load
    // to refill it.
    cache->removeSpriteFrames();
    EXPECT_TRUE(sheet.load());
    EXPECT_EQ(cache->getSpriteFrameByName("gib1.png"), nullptr);

    // A sheet whose files the engine cannot read is not loaded, and neither is an invalid one.
    SpriteSheet broken("Broken", "nothing.png", "nothing.json");
    EXPECT_FALSE(broken.load());
    EXPECT_FALSE(broken.isLoaded());
    SpriteSheet invalid("Invalid", "", "x.json");
    EXPECT_FALSE(invalid.isValid());
    EXPECT_FALSE(invalid.load());
    EXPECT_FALSE(SpriteSheet::isValid(nullptr));
}

// A sheet whose picture is damaged brings no frames, so it does not count as loaded; the sheets
// beside it load as usual and the damaged file is reported once.
TEST_F(SpriteSheetCollectionTest, ASheetWhosePictureFailedIsNotLoaded) {
    writeSheet("scratched", {"shard.png"});
    std::string png = dir_.readFile("scratched.png");
    ASSERT_GT(png.size(), 40u);
    png[png.size() / 2] = static_cast<char>(png[png.size() / 2] ^ 0x5A);
    ASSERT_TRUE(dir_.writeFile("scratched.png", png));
    std::vector<std::string> lines;
    engine::AssetWarnings::getInstance()->setSink(
        [&lines](const std::string& line) { lines.push_back(line); });

    dir_.writeFile("SpriteSheets.cfg",
                   kHeader + record("Gore", "gore") + record("Scratched", "scratched"));
    auto collection = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
    ASSERT_NE(collection, nullptr);
    EXPECT_EQ(names(*collection), "Gore=gore.png*, Scratched=scratched.png");
    EXPECT_FALSE(collection->getSpriteSheet("Scratched")->load()) << "a second try fails too";
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("shard.png"), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              "warning: " + dir_.pathOf("scratched.png") + ": damaged PNG: checksum mismatch");
}

TEST_F(SpriteSheetCollectionTest, EditingRefusesBlankNamesAndDuplicates) {
    SpriteSheet sheet("Gore", "gore.png", "gore.json");
    // A refused value leaves the old one in place, and an accepted one is stored trimmed, as
    // "other.png" shows.
    EXPECT_FALSE(sheet.setName("  "));
    EXPECT_FALSE(sheet.setImageFileName(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(sheet.setDefinitionFileName(std::string("\t")));
    EXPECT_EQ(sheet.getName(), "Gore");
    EXPECT_TRUE(sheet.setImageFileName(" other.png "));
    EXPECT_EQ(sheet.getImageFileName(), "other.png");

    SpriteSheetCollection collection;
    EXPECT_TRUE(collection.addSpriteSheet(&sheet));
    EXPECT_NE(collection.getSpriteSheet(0), &sheet);  // a copy is stored
    // The duplicate check ignores case. The next call is refused for its empty image name, since a
    // sheet needs all its names to be valid.
    EXPECT_FALSE(collection.addSpriteSheet("GORE", "a.png", "a.json"));
    EXPECT_FALSE(collection.addSpriteSheet("Blank", "", "a.json"));
    EXPECT_FALSE(collection.addSpriteSheet(static_cast<const SpriteSheet*>(nullptr)));
    EXPECT_TRUE(collection.addSpriteSheet(std::string("Effects"), "e.png", "e.json"));
    SpriteSheetCollection copy(collection);
    // No star appears, because adding a sheet does not load it.
    EXPECT_EQ(names(copy), "Gore=other.png, Effects=e.png");
    EXPECT_TRUE(copy.removeSpriteSheet("gore"));
    EXPECT_FALSE(copy.removeSpriteSheet(4));
    // Removing from the copy must leave the original with both sheets, as each collection holds
    // its own.
    EXPECT_EQ(collection.numberOfSpriteSheets(), 2);
    EXPECT_EQ(copy.numberOfSpriteSheets(), 1);
}

}  // namespace
