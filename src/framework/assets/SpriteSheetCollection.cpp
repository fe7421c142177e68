/*
 * Holds copies of sprite sheets, finds them by name and can load them all into the engine's frame
 * cache. The addSpriteSheet overloads end in the one that refuses invalid sheets and names already
 * taken. Look-up and removal by name go through an index, where -1 means no match and fails the
 * range test. readFrom checks the header, adds records until the reader yields none, then loads
 * them on request. The collections share a static pointer to the current instance.
 */
#include "framework/assets/SpriteSheetCollection.h"

#include "framework/assets/NameMatching.h"
#include "framework/core/FileReader.h"

const char* const SpriteSheetCollection::SPRITE_SHEET_COLLECTION_HEADER =
    "Sprite Sheet Collection Definition File";

SpriteSheetCollection* SpriteSheetCollection::instance = nullptr;

SpriteSheetCollection* SpriteSheetCollection::getInstance() {
    return instance;
}

void SpriteSheetCollection::updateInstance() {
    instance = this;
}

SpriteSheetCollection::SpriteSheetCollection() {
    if (instance == nullptr) {
        instance = this;
    }
}

// Runs the default constructor first, so a copy too becomes the instance when there is none, and
// then copies the sheets by assignment.
SpriteSheetCollection::SpriteSheetCollection(const SpriteSheetCollection& other)
    : SpriteSheetCollection() {
    *this = other;
}

SpriteSheetCollection& SpriteSheetCollection::operator=(const SpriteSheetCollection& other) {
    if (this != &other) {
        // The copies are complete before sheets_ changes, so an exception while copying leaves
        // this collection as it was. The move then destroys the old sheets, and pointers to them
        // from getSpriteSheet dangle.
        std::vector<std::unique_ptr<SpriteSheet>> copies;
        copies.reserve(other.sheets_.size());
        for (const auto& sheet : other.sheets_) {
            copies.push_back(std::make_unique<SpriteSheet>(*sheet));
        }
        sheets_ = std::move(copies);
    }
    return *this;
}

SpriteSheetCollection::~SpriteSheetCollection() {
    if (instance == this) {
        instance = nullptr;
    }
}

SpriteSheet* SpriteSheetCollection::getSpriteSheet(int index) const {
    if (index < 0 || index >= numberOfSpriteSheets()) {
        return nullptr;
    }
    return sheets_[static_cast<size_t>(index)].get();
}

SpriteSheet* SpriteSheetCollection::getSpriteSheet(const char* name) const {
    return getSpriteSheet(indexOfSpriteSheet(name));
}

SpriteSheet* SpriteSheetCollection::getSpriteSheet(const std::string& name) const {
    return getSpriteSheet(name.c_str());
}

int SpriteSheetCollection::indexOfSpriteSheet(const char* name) const {
    if (name == nullptr || name[0] == '\0') {
        return -1;
    }
    for (size_t i = 0; i < sheets_.size(); ++i) {
        if (NameMatching::sameName(sheets_[i]->getName(), name)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SpriteSheetCollection::indexOfSpriteSheet(const std::string& name) const {
    return indexOfSpriteSheet(name.c_str());
}

int SpriteSheetCollection::indexOfSpriteSheet(const SpriteSheet* sheet) const {
    return sheet == nullptr ? -1 : indexOfSpriteSheet(sheet->getName());
}

bool SpriteSheetCollection::addSpriteSheet(const SpriteSheet* sheet) {
    // The validity test also covers null, so it must come before the look-up, though that returns
    // -1 for null as well.
    if (!SpriteSheet::isValid(sheet) || hasSpriteSheet(sheet)) {
        return false;
    }
    // The caller keeps the original, which may be a local as in the overload below. The loaded
    // state of the original is copied too.
    sheets_.push_back(std::make_unique<SpriteSheet>(*sheet));
    return true;
}

bool SpriteSheetCollection::addSpriteSheet(const char* name, const char* imageFileName,
                                           const char* definitionFileName) {
    const SpriteSheet sheet(name, imageFileName, definitionFileName);
    return addSpriteSheet(&sheet);
}

bool SpriteSheetCollection::addSpriteSheet(const std::string& name,
                                           const std::string& imageFileName,
                                           const std::string& definitionFileName) {
    return addSpriteSheet(name.c_str(), imageFileName.c_str(), definitionFileName.c_str());
}

bool SpriteSheetCollection::removeSpriteSheet(int index) {
    if (index < 0 || index >= numberOfSpriteSheets()) {
        return false;
    }
    // Frames the sheet has put in the engine's cache are not taken out here.
    sheets_.erase(sheets_.begin() + index);
    return true;
}

bool SpriteSheetCollection::removeSpriteSheet(const char* name) {
    return removeSpriteSheet(indexOfSpriteSheet(name));
}

bool SpriteSheetCollection::removeSpriteSheet(const std::string& name) {
    return removeSpriteSheet(name.c_str());
}

// Removes the first stored sheet of the same name, which need not be the object passed in. If it
// is that object, the pointer dangles afterwards.
bool SpriteSheetCollection::removeSpriteSheet(const SpriteSheet* sheet) {
    return removeSpriteSheet(indexOfSpriteSheet(sheet));
}

void SpriteSheetCollection::loadAllSpriteSheets() {
    // Results are not looked at: a sheet that fails does not stop the rest, and isLoaded tells
    // which ones succeeded.
    for (auto& sheet : sheets_) {
        sheet->load();
    }
}

std::unique_ptr<SpriteSheetCollection> SpriteSheetCollection::readFrom(const char* fileName,
                                                                       bool loadAll) {
    if (NameMatching::trimmed(fileName).empty()) {
        return nullptr;
    }
    FileReader reader(fileName, false);
    if (!reader.open()) {
        return nullptr;
    }
    auto collection = readFrom(reader, loadAll);
    reader.close();
    return collection;
}

std::unique_ptr<SpriteSheetCollection> SpriteSheetCollection::readFrom(const std::string& fileName,
                                                                       bool loadAll) {
    return readFrom(fileName.c_str(), loadAll);
}

std::unique_ptr<SpriteSheetCollection> SpriteSheetCollection::readFrom(FileReader& reader,
                                                                       bool loadAll) {
    const bool openedHere = !reader.isOpen();
    if (openedHere && !reader.open()) {
        return nullptr;
    }
    if (!reader.readDefinitionHeader(SPRITE_SHEET_COLLECTION_HEADER,
                                     SPRITE_SHEET_COLLECTION_VERSION)) {
        return nullptr;
    }
    // The new collection registers itself if there is no instance yet, so destroying the returned
    // object can leave getInstance null again.
    auto collection = std::make_unique<SpriteSheetCollection>();
    while (std::unique_ptr<SpriteSheet> sheet = SpriteSheet::readFrom(reader)) {
        // A refused sheet is dropped and reading goes on, so of two records with the same name the
        // first stays.
        collection->addSpriteSheet(sheet.get());
    }
    if (loadAll) {
        collection->loadAllSpriteSheets();
    }
    if (openedHere) {
        reader.close();
    }
    return collection;
}
