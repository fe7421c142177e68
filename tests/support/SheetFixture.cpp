/*
 * Gives tests real picture files to load: the set-up empties the picture caches and points asset
 * lookup at the test's own folder, and the two writers then put files there.
 */
#include "support/SheetFixture.h"

#include "engine/assets/FileUtils.h"
#include "support/PictureFixtures.h"

namespace morvek_test {

void SheetFixture::SetUp() {
    EngineFixture::SetUp();
    resetPictureCaches();
    engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
}

void SheetFixture::TearDown() {
    EngineFixture::TearDown();
    // Frames cached from this test could otherwise answer for equally named files of the next one.
    resetPictureCaches();
}

void SheetFixture::writeSheet(const std::string& name,
                              const std::vector<std::string>& frameNames) const {
    const int count = static_cast<int>(frameNames.size());
    // An empty name list still gives a picture 4 pixels wide, with no frames defined.
    const int width = 4 * (count > 0 ? count : 1);
    // A failed ASSERT leaves only this helper, so the JSON is skipped but the calling test runs
    // on.
    ASSERT_TRUE(writePng(dir_.pathOf(name + ".png"), width, 4, [](int x, int) {
        return Rgba{uint8_t(40 * x), 0, 0, 255};
    }));
    std::string json = "{\"frames\": {";
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(4 * i);
        // Appended piece by piece: one long chain of temporaries trips a false -Wrestrict in
        // GCC 12's optimiser.
        if (i > 0) {
            json += ",";
        }
        json += "\"";
        // Names go in unescaped, so they must not hold quotes or backslashes.
        json += frameNames[static_cast<size_t>(i)];
        json += "\": {\"frame\": {\"x\": ";
        json += x;
        json +=
            ", \"y\": 0, \"w\": 4, \"h\": 4}, \"rotated\": false, \"trimmed\": false, "
            "\"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": 4, \"h\": 4}, "
            "\"sourceSize\": {\"w\": 4, \"h\": 4}}";
    }
    json += "}, \"meta\": {\"image\": \"" + name +
            ".png\", \"size\": {\"w\": " + std::to_string(width) + ", \"h\": 4}}}";
    ASSERT_TRUE(dir_.writeFile(name + ".json", json));
}

void SheetFixture::writeImage(const std::string& fileName, int width, int height) const {
    ASSERT_TRUE(writePng(dir_.pathOf(fileName), width, height, [](int, int) {
        return Rgba{0, 200, 0, 255};
    }));
}

}  // namespace morvek_test
