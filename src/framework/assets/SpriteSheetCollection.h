#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/assets/SpriteSheet.h"

class FileReader;

// The list of sprite sheets read from the sprite-sheet definition file, no two of one name
// (ignoring case). The first collection constructed is the instance.
class SpriteSheetCollection {
public:
    static const char* const SPRITE_SHEET_COLLECTION_HEADER;
    static constexpr float SPRITE_SHEET_COLLECTION_VERSION = 2.0f;

    static SpriteSheetCollection* getInstance();
    void updateInstance();

    SpriteSheetCollection();
    SpriteSheetCollection(const SpriteSheetCollection& other);
    SpriteSheetCollection& operator=(const SpriteSheetCollection& other);
    // A destroyed instance unregisters itself.
    virtual ~SpriteSheetCollection();

    int numberOfSpriteSheets() const { return static_cast<int>(sheets_.size()); }
    SpriteSheet* getSpriteSheet(int index) const;
    SpriteSheet* getSpriteSheet(const char* name) const;
    SpriteSheet* getSpriteSheet(const std::string& name) const;
    bool hasSpriteSheet(const char* name) const { return indexOfSpriteSheet(name) >= 0; }
    bool hasSpriteSheet(const std::string& name) const { return indexOfSpriteSheet(name) >= 0; }
    bool hasSpriteSheet(const SpriteSheet* sheet) const { return indexOfSpriteSheet(sheet) >= 0; }
    int indexOfSpriteSheet(const char* name) const;
    int indexOfSpriteSheet(const std::string& name) const;
    int indexOfSpriteSheet(const SpriteSheet* sheet) const;

    // Stores a copy of a valid sheet whose name is not taken.
    bool addSpriteSheet(const SpriteSheet* sheet);
    bool addSpriteSheet(const char* name, const char* imageFileName,
                        const char* definitionFileName);
    bool addSpriteSheet(const std::string& name, const std::string& imageFileName,
                        const std::string& definitionFileName);
    bool removeSpriteSheet(int index);
    bool removeSpriteSheet(const char* name);
    bool removeSpriteSheet(const std::string& name);
    bool removeSpriteSheet(const SpriteSheet* sheet);
    void clearSpriteSheets() { sheets_.clear(); }

    void loadAllSpriteSheets();

    // Null for a file that cannot be opened or a wrong header; otherwise every record up to the
    // first malformed one (and with loadAll, each of them loaded).
    static std::unique_ptr<SpriteSheetCollection> readFrom(const char* fileName, bool loadAll);
    static std::unique_ptr<SpriteSheetCollection> readFrom(const std::string& fileName,
                                                           bool loadAll);
    static std::unique_ptr<SpriteSheetCollection> readFrom(FileReader& reader, bool loadAll);

private:
    static SpriteSheetCollection* instance;

    std::vector<std::unique_ptr<SpriteSheet>> sheets_;
};
