#pragma once

#include <memory>
#include <string>

class FileReader;

// One texture image with its frame-definition file. Loading hands both to the engine's
// sprite-frame cache, after which every frame of the sheet is known by name.
class SpriteSheet {
public:
    SpriteSheet(const char* name, const char* imageFileName, const char* definitionFileName);
    SpriteSheet(const std::string& name, const std::string& imageFileName,
                const std::string& definitionFileName);
    SpriteSheet(const SpriteSheet&) = default;
    SpriteSheet& operator=(const SpriteSheet&) = default;
    virtual ~SpriteSheet() = default;

    const std::string& getName() const { return name_; }
    const std::string& getImageFileName() const { return imageFileName_; }
    const std::string& getDefinitionFileName() const { return definitionFileName_; }
    bool isLoaded() const { return loaded_; }

    // Trimmed; a blank text is refused and the old value stays.
    bool setName(const char* name);
    bool setName(const std::string& name);
    bool setImageFileName(const char* fileName);
    bool setImageFileName(const std::string& fileName);
    bool setDefinitionFileName(const char* fileName);
    bool setDefinitionFileName(const std::string& fileName);

    // All three names are set.
    bool isValid() const;
    static bool isValid(const SpriteSheet* sheet);

    // Hands the sheet to the sprite-frame cache once it has succeeded. False (and not loaded) for
    // an invalid sheet and for one whose definition or picture the engine cannot read.
    bool load();

    // Reads one record (the three keys in any order); null at the end of the file, on a key
    // given twice in the record or on a key with an empty value.
    static std::unique_ptr<SpriteSheet> readFrom(FileReader& reader);

    // Names equal ignoring case.
    bool operator==(const SpriteSheet& other) const;
    bool operator!=(const SpriteSheet& other) const { return !(*this == other); }

private:
    std::string name_;
    std::string imageFileName_;
    std::string definitionFileName_;
    bool loaded_ = false;
};
