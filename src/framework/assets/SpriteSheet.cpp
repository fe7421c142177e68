/*
 * Describes a sprite sheet by three trimmed texts, its name, image file and definition file, and
 * loads it into the engine's shared sprite-frame cache. readFrom collects the three from key and
 * value entries, and load passes the two file names on once all three are set. After a success
 * loaded_ keeps further calls from reaching the cache again.
 */
#include "framework/assets/SpriteSheet.h"

#include "engine/assets/SpriteFrameCache.h"
#include "framework/core/FileReader.h"
#include "framework/core/KelUtilities.h"

namespace {

std::string trimmed(const char* text) {
    return text == nullptr ? std::string() : KelUtilities::trimString(text, true, true);
}

// Trims into a local first, so that a blank or null text leaves the field as it was.
bool setTrimmed(std::string& field, const char* text) {
    std::string value = trimmed(text);
    if (value.empty()) {
        return false;
    }
    field = std::move(value);
    return true;
}

const char* const kNameKey = "Sprite Sheet Name";
const char* const kImageKey = "Sprite Sheet Image File Name";
const char* const kDefinitionKey = "Sprite Sheet Definition File Name";

}  // namespace

// Blank arguments are accepted here, unlike in the setters; the sheet is then merely not valid and
// load refuses it.
SpriteSheet::SpriteSheet(const char* name, const char* imageFileName,
                         const char* definitionFileName)
    : name_(trimmed(name)),
      imageFileName_(trimmed(imageFileName)),
      definitionFileName_(trimmed(definitionFileName)) {}

SpriteSheet::SpriteSheet(const std::string& name, const std::string& imageFileName,
                         const std::string& definitionFileName)
    : SpriteSheet(name.c_str(), imageFileName.c_str(), definitionFileName.c_str()) {}

bool SpriteSheet::setName(const char* name) {
    return setTrimmed(name_, name);
}
bool SpriteSheet::setName(const std::string& name) {
    return setName(name.c_str());
}
bool SpriteSheet::setImageFileName(const char* fileName) {
    return setTrimmed(imageFileName_, fileName);
}
bool SpriteSheet::setImageFileName(const std::string& fileName) {
    return setImageFileName(fileName.c_str());
}
bool SpriteSheet::setDefinitionFileName(const char* fileName) {
    return setTrimmed(definitionFileName_, fileName);
}
bool SpriteSheet::setDefinitionFileName(const std::string& fileName) {
    return setDefinitionFileName(fileName.c_str());
}

bool SpriteSheet::isValid() const {
    return !name_.empty() && !imageFileName_.empty() && !definitionFileName_.empty();
}

bool SpriteSheet::isValid(const SpriteSheet* sheet) {
    return sheet != nullptr && sheet->isValid();
}

bool SpriteSheet::load() {
    // A copied sheet takes loaded_ along, so a copy of a loaded sheet returns here without going
    // to the cache.
    if (loaded_) {
        return true;
    }
    if (!isValid()) {
        return false;
    }
    // A sheet whose definition or picture the engine refused has no frames, so it is not loaded;
    // the engine has reported the file, and a later load() tries again.
    loaded_ = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(definitionFileName_,
                                                                               imageFileName_);
    return loaded_;
}

// Entries are taken only until the third field is filled, so the next call starts right after this
// record. With a name, an image and then a second name, the name field is already set and the
// result is null.
std::unique_ptr<SpriteSheet> SpriteSheet::readFrom(FileReader& reader) {
    std::string name;
    std::string image;
    std::string definition;
    std::string key;
    std::string value;
    while (reader.readDefinitionEntry(key, value)) {
        // A key with an empty value ends the records, whichever key it is.
        if (value.empty()) {
            return nullptr;
        }
        std::string* field = nullptr;
        if (KelUtilities::compareStringsIgnoreCase(key, kNameKey) == 0) {
            field = &name;
        } else if (KelUtilities::compareStringsIgnoreCase(key, kImageKey) == 0) {
            field = &image;
        } else if (KelUtilities::compareStringsIgnoreCase(key, kDefinitionKey) == 0) {
            field = &definition;
        } else {
            // An unknown key with a value is skipped and does not end the record.
            continue;
        }
        if (!field->empty()) {
            return nullptr;
        }
        *field = value;
        if (!name.empty() && !image.empty() && !definition.empty()) {
            return std::make_unique<SpriteSheet>(name, image, definition);
        }
    }
    return nullptr;
}

// File names and the loaded state do not count: two sheets with one name and different images are
// equal.
bool SpriteSheet::operator==(const SpriteSheet& other) const {
    return KelUtilities::compareStringsIgnoreCase(name_, other.name_) == 0;
}
