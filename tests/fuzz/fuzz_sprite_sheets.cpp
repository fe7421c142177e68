// The sprite-sheet definition loader over any bytes, streamed or from memory, with every sheet
// it reads handed to the frame cache. The named files do not exist, which must be harmless: no
// sheet counts as loaded, and the files are reported.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/SpriteFrameCache.h"
#include "framework/assets/SpriteSheetCollection.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::AssetWarnings* warnings = engine::AssetWarnings::getInstance();
    warnings->setSink([](const std::string&) {});
    warnings->clear();
    morvek_fuzz::writeDefinitionFile("SpriteSheets.cfg", data, size);
    auto sheets = SpriteSheetCollection::readFrom("SpriteSheets.cfg", true);
    if (sheets != nullptr) {
        for (int i = 0; i < sheets->numberOfSpriteSheets(); ++i) {
            const SpriteSheet* sheet = sheets->getSpriteSheet(i);
            if (!sheet->isValid() || sheet->isLoaded() || warnings->getCount() == 0 ||
                sheets->getSpriteSheet(sheet->getName()) != sheet) {
                std::abort();
            }
        }
    }
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    return 0;
}
