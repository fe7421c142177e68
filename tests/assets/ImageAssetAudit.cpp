// Audit of the baked pictures and of the two picture definition files: every image name the
// game asks for resolves at every resource size, through the search folders the application
// sets or as a frame of a listed sprite sheet; sheets, animations and sizes are consistent.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "assets/DefinitionFile.h"

namespace {

namespace fs = std::filesystem;
using morvek_test::DefinitionFile;
using morvek_test::readDefinitionFile;
using morvek_test::sameDefinitionKey;

// The environment variable wins over the compiled-in folder, and an empty value counts as unset,
// so the audit can be pointed at other assets without a rebuild.
fs::path assetsDir() {
    const char* fromEnvironment = std::getenv("MORVEK_ASSETS_DIR");
    return fs::path(fromEnvironment != nullptr && *fromEnvironment ? fromEnvironment
                                                                   : MORVEK_ASSETS_DIR);
}

// One picture resolution: its folder under Images and the numbers from which the tests work out
// expected pixel sizes.
struct ResourceSize {
    const char* folder;
    double scale;      // against the Large pictures
    int designHeight;  // landscape design resolution, fixed height
    int designWidth;
};

// The order matters: tests take index 2 as Large and index 3 as XLarge and assert the folder name.
// The scale follows the design heights, so Small is 320 / 768, about 0.417; the widths do not
// share that ratio (480 against 1024).
constexpr ResourceSize kSizes[] = {
    {"Small", 320.0 / 768.0, 320, 480},
    {"Medium", 640.0 / 768.0, 640, 960},
    {"Large", 1.0, 768, 1024},
    {"XLarge", 2.0, 1536, 2048},
};

// Every picture file the game asks for by name. Families that the game builds by rule
// (trail sprites, code glyphs, splats, gibs, cards) are expanded the way the game builds them.
const std::vector<std::string>& pictureNamesTheGameUses() {
    // The lambda runs once, at the first call; later calls return the same vector, so the
    // reference stays valid between tests.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list = {
            // Play field and displays.
            "newGameBCK.jpg", "newGameBCK2.jpg", "gameMenuPause.png", "heartContainerFull.png",
            "heartContainerEmpty.png", "bombVest.png", "remaining.png",
            // Heads.
            "zombScrunch.png", "zombScream.png", "zombBlegh.png", "zombFace.png", "zombClown.png",
            "ribs.png", "bomb.png", "bucketBottom.png", "bucketTop.png",
            // Gore.
            "heart.png",
            // Weapon streaks, trails and particle pictures.
            "trail1.png", "trail2.png", "trail3.png", "trail11a.png", "trail13.png",
            // Buttons, popups and menus.
            "blank.png", "pauseHolder.png", "popUpCloseX.png", "buttonHuge.png", "buttonMedium.png",
            "buttonLarge.png", "buttonSmall.png", "optionsHolder.png", "endGameBackOverlay.jpg",
            "mainMenuBackYellow.jpg", "mainMenuBackBrown.jpg", "mainGameBack.jpg",
            "splashBackground.jpg", "splashLogoBig.png", "splashSlash.png", "waveZ.png",
            "mainMenuWaveToggle.png", "mainMenuWeaponsEquipped.png", "unlocksPanel.png",
            "shopItemWaveZ.png"};
        // Adds trail6a.png to trail6f.png; the next loop adds trail10a.png to trail10c.png.
        for (char letter = 'a'; letter <= 'f'; ++letter) {
            list.push_back(std::string("trail6") + letter + ".png");
        }
        for (char letter = 'a'; letter <= 'c'; ++letter) {
            list.push_back(std::string("trail10") + letter + ".png");
        }
        for (int i = 1; i <= 21; ++i) {
            list.push_back("weaponMatrix" + std::to_string(i) + ".png");
        }
        for (int i = 1; i <= 11; ++i) {
            list.push_back("guts" + std::to_string(i) + ".png");
        }
        for (int i = 1; i <= 10; ++i) {
            list.push_back("blooodSplat" + std::to_string(i) + ".png");
            list.push_back("sword" + std::to_string(i) + ".png");
            list.push_back("swordBack" + std::to_string(i) + ".png");
        }
        // This family starts at 2, unlike the sword pictures above: no shopItemSword1.png is asked
        // for.
        for (int i = 2; i <= 10; ++i) {
            list.push_back("shopItemSword" + std::to_string(i) + ".png");
        }
        return list;
    }();
    return names;
}

// An animation that must be listed. Name and type are compared without regard to case, and a
// positive maximumDuration is an exclusive bound.
struct RequiredAnimation {
    const char* name;
    const char* type;
    double maximumDuration;  // seconds; 0 for no bound
};

constexpr RequiredAnimation kRequiredAnimations[] = {
    {"Explosion", "Single", 1.0},
    {"Fizzle", "Single", 1.0},
    {"Plasma Disc", "Loop", 0.0},
};

// Head pictures and the collision radius they are drawn around (design units).
struct HeadPicture {
    const char* name;
    // One design unit is one pixel at Large. The test multiplies by the scale of the size, so
    // radius 50 means a circle 100 pixels wide at Large and 200 at XLarge.
    double radius;
};

constexpr HeadPicture kHeadPictures[] = {
    {"zombScrunch.png", 50}, {"zombScream.png", 50}, {"zombBlegh.png", 50}, {"zombFace.png", 50},
    {"zombClown.png", 50},   {"ribs.png", 50},       {"bomb.png", 52},
};

// Full-screen backgrounds: they must cover the design height and a 16:9 screen's width.
constexpr const char* kFullScreenBackgrounds[] = {
    "newGameBCK.jpg",         "newGameBCK2.jpg",  "endGameBackOverlay.jpg",
    "mainMenuBackYellow.jpg", "mainGameBack.jpg", "splashBackground.jpg",
};

// Pictures whose drawing may run to their canvas edge, and which edges: the motion-streak
// textures are stretched along the swipe, so their ends are cut on purpose.
struct FullBleedPicture {
    const char* name;
    bool leftAndRight;
    bool topAndBottom;
};

// These are excused at the left and right only; their top and bottom edges are still checked for
// cut drawing.
constexpr FullBleedPicture kFullBleedPictures[] = {
    {"trail1.png", true, false},
    {"trail2.png", true, false},
    {"trail3.png", true, false},
};

// Also holds a record while it is being read, where an empty string means that the field has not
// come yet.
struct SheetEntry {
    std::string name;
    std::string image;
    std::string definition;
};

// Reads the sheet records: three keys in any order; a repeated key within a record or an
// empty value ends the list, as the game's reader does.
std::vector<SheetEntry> readSheetEntries(const DefinitionFile& file) {
    std::vector<SheetEntry> sheets;
    SheetEntry current;
    for (const auto& line : file.lines) {
        // Points at the field of the current record that this line fills; it stays null for an
        // unknown key.
        std::string* field = nullptr;
        if (sameDefinitionKey(line.key, "Sprite Sheet Name")) {
            field = &current.name;
        } else if (sameDefinitionKey(line.key, "Sprite Sheet Image File Name")) {
            field = &current.image;
        } else if (sameDefinitionKey(line.key, "Sprite Sheet Definition File Name")) {
            field = &current.definition;
        }
        // Tested before the unknown-key check, so an unknown key with an empty value ends the list
        // as well.
        if (line.value.empty()) {
            break;
        }
        if (field == nullptr) {
            continue;
        }
        // A filled field means a new record has begun before the old one got its three values.
        // Stopping here keeps fields of two records from being mixed into one sheet.
        if (!field->empty()) {
            ADD_FAILURE() << "line " << line.lineNumber << ": \"" << line.key
                          << "\" repeated before its record was complete";
            break;
        }
        *field = line.value;
        // A record has no closing line: the third value completes it, whichever key that is.
        // Clearing current lets the next record start; one still incomplete at the end of the file
        // is not added.
        if (!current.name.empty() && !current.image.empty() && !current.definition.empty()) {
            sheets.push_back(current);
            current = {};
        }
    }
    return sheets;
}

// The -1 values mean not read yet. Zero could not serve for the duration, because a duration of 0
// counts as given. frameNames is filled when the record is complete.
struct AnimationEntry {
    std::string name;
    std::string type;
    double duration = -1;
    int frameCount = -1;
    std::string spriteName;
    std::string sheetName;
    std::vector<std::string> frameNames;
};

// Frame names of the generated form: prefix + (trailing number + k) + ".png".
std::vector<std::string> generatedFrameNames(const std::string& spriteName, int count) {
    // Walks back over the trailing digits, so that digits ends as the length of the prefix.
    // "boom07" with count 3 splits into "boom" and 7 and gives boom7.png, boom8.png and boom9.png;
    // leading zeros are lost.
    size_t digits = spriteName.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(spriteName[digits - 1]))) {
        --digits;
    }
    std::string prefix = spriteName.substr(0, digits);
    // Without trailing digits the numbering starts at 0: "spark" gives spark0.png first. The size
    // check keeps std::stoi from an empty string, on which it would throw.
    int start = digits < spriteName.size() ? std::stoi(spriteName.substr(digits)) : 0;
    // A name made of digits alone is kept whole as the prefix and counted from 1: "12" gives
    // 121.png, then 122.png.
    if (digits == 0) {
        prefix = spriteName;
        start = 1;
    }
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        names.push_back(prefix + std::to_string(start + k) + ".png");
    }
    return names;
}

// Reads animations of the generated form (frame-name pattern plus sheet), the form this
// project's file uses; a record in another form is reported.
std::vector<AnimationEntry> readAnimationEntries(const DefinitionFile& file) {
    std::vector<AnimationEntry> animations;
    AnimationEntry current;
    // Looks at current by reference, so it can be asked after each line. Sprite name and sheet
    // name are left out of the test, which is why they must come before the last of these four
    // values.
    auto complete = [&] {
        return !current.name.empty() && !current.type.empty() && current.duration >= 0 &&
               current.frameCount >= 1;
    };
    // Unlike in the sheet reader, a repeated key overwrites the earlier value and an unknown key
    // is passed over.
    for (const auto& line : file.lines) {
        if (sameDefinitionKey(line.key, "Animation Name")) {
            current.name = line.value;
        } else if (sameDefinitionKey(line.key, "Animation Type")) {
            current.type = line.value;
        } else if (sameDefinitionKey(line.key, "Animation Duration")) {
            // atof and atoi return 0 for text without a number. Such a duration still counts as
            // given, while a frame count of 0 keeps the record open.
            current.duration = std::atof(line.value.c_str());
        } else if (sameDefinitionKey(line.key, "Number of Frames")) {
            current.frameCount = std::atoi(line.value.c_str());
        } else if (sameDefinitionKey(line.key, "Sprite Name")) {
            current.spriteName = line.value;
        } else if (sameDefinitionKey(line.key, "Sprite Sheet Name")) {
            current.sheetName = line.value;
        }
        if (complete()) {
            // Happens when, for example, the frame count closes the record and the sprite name
            // follows below it. Reading stops, since the late keys would otherwise land in the
            // next record.
            if (current.spriteName.empty() || current.sheetName.empty()) {
                ADD_FAILURE() << "animation \"" << current.name << "\" (line " << line.lineNumber
                              << ") is complete before its frame pattern and sheet are given";
                break;
            }
            current.frameNames = generatedFrameNames(current.spriteName, current.frameCount);
            animations.push_back(current);
            current = {};
        }
    }
    return animations;
}

// A rectangle in pixels of the sheet image, with x and y at its top left corner.
struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PictureSize {
    int w = 0, h = 0;
};

std::optional<PictureSize> pictureSize(const fs::path& path) {
    int w = 0, h = 0, n = 0;
    // stbi_info reads the header without decoding the picture, which keeps the many size checks
    // cheap. A missing file and an unknown format both end as nullopt.
    if (stbi_info(path.string().c_str(), &w, &h, &n) == 0) {
        return std::nullopt;
    }
    return PictureSize{w, h};
}

std::string firstBytes(const fs::path& path, size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    // Cuts the string to what was really read, so a short or unreadable file gives a shorter
    // string that fails the signature comparison instead of matching on filler bytes.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// A listed sheet with its image path resolved for one size and its frame rectangles keyed by frame
// name.
struct LoadedSheet {
    SheetEntry entry;
    fs::path image;
    std::map<std::string, FrameRect> frames;
};

// The assets as the application sees them at one resource size.
class AssetsAtSize {
public:
    explicit AssetsAtSize(const ResourceSize& size) : size_(size) {
        const fs::path root = assetsDir();
        // Search paths in the application's order, then the resource root itself.
        folders_ = {root / "Images" / size.folder,
                    root / "Images",
                    root / "Fonts",
                    root / "Sounds",
                    root / "Music",
                    root};
    }

    const ResourceSize& size() const { return size_; }

    // The first folder that has the file wins, so a picture in the size's own folder hides one of
    // the same name in Images. A picture found only in a shared folder resolves to the same file
    // at all four sizes.
    std::optional<fs::path> resolve(const std::string& name) const {
        for (const fs::path& folder : folders_) {
            const fs::path candidate = folder / name;
            if (fs::is_regular_file(candidate)) {
                return candidate;
            }
        }
        return std::nullopt;
    }

    // Loads every listed sheet; failures are reported as test failures with the size.
    void loadSheets(const std::vector<SheetEntry>& entries) {
        // A sheet that fails to load is left out, so sheets_ can be shorter than entries; the
        // frame test compares the two counts to notice this.
        for (const SheetEntry& entry : entries) {
            LoadedSheet sheet{entry, {}, {}};
            const auto image = resolve(entry.image);
            const auto definition = resolve(entry.definition);
            if (!image || !definition) {
                ADD_FAILURE() << size_.folder << ": sheet \"" << entry.name
                              << "\" lacks its image or definition file";
                continue;
            }
            sheet.image = *image;
            std::ifstream in(*definition);
            // The last argument turns parse exceptions off: a broken file gives a discarded value,
            // which the next check reports with its path.
            const auto json = nlohmann::json::parse(in, nullptr, false);
            if (json.is_discarded() || !json.contains("frames") || !json["frames"].is_object()) {
                ADD_FAILURE() << size_.folder << ": " << *definition << " is not a frame hash";
                continue;
            }
            for (const auto& [frameName, frame] : json["frames"].items()) {
                // at() throws when a member is missing, so no rectangle is stored with a silent
                // zero in place of a missing number.
                const auto& r = frame.at("frame");
                sheet.frames[frameName] = {r.at("x").get<int>(), r.at("y").get<int>(),
                                           r.at("w").get<int>(), r.at("h").get<int>()};
            }
            sheets_.push_back(std::move(sheet));
            // Added together with the sheet, with an empty object when the file has no "meta", so
            // that one index fits both vectors.
            metas_.push_back(json.value("meta", nlohmann::json::object()));
        }
    }

    const std::vector<LoadedSheet>& sheets() const { return sheets_; }
    const nlohmann::json& meta(size_t index) const { return metas_[index]; }

    // Searches the sheets in list order and returns the first that has the frame. The pointer
    // leads into sheets_, so another loadSheets call may invalidate it.
    const LoadedSheet* sheetWithFrame(const std::string& frameName) const {
        for (const LoadedSheet& sheet : sheets_) {
            if (sheet.frames.count(frameName) != 0) {
                return &sheet;
            }
        }
        return nullptr;
    }

private:
    ResourceSize size_;
    std::vector<fs::path> folders_;
    std::vector<LoadedSheet> sheets_;
    std::vector<nlohmann::json> metas_;
};

// googletest builds a new fixture for each test, so the definition files and sheets are read again
// every time, and a fault found while loading them shows up in each test of this group.
class ImageAssetAudit : public ::testing::Test {
protected:
    void SetUp() override {
        sheetFile_ = readDefinitionFile(assetsDir() / "SpriteSheets.cfg");
        animationFile_ = readDefinitionFile(assetsDir() / "Animations.cfg");
        // A failed assertion here ends SetUp, and googletest then skips the test body, so no test
        // runs on lists that were not read.
        ASSERT_TRUE(sheetFile_.opened) << "no SpriteSheets.cfg in " << assetsDir();
        ASSERT_TRUE(animationFile_.opened) << "no Animations.cfg in " << assetsDir();
        sheetEntries_ = readSheetEntries(sheetFile_);
        animations_ = readAnimationEntries(animationFile_);
        for (const ResourceSize& size : kSizes) {
            // Keeps the order of kSizes, on which the fixed indexes in later tests rely.
            sizes_.emplace_back(size);
            sizes_.back().loadSheets(sheetEntries_);
        }
    }

    DefinitionFile sheetFile_;
    DefinitionFile animationFile_;
    std::vector<SheetEntry> sheetEntries_;
    std::vector<AnimationEntry> animations_;
    std::vector<AssetsAtSize> sizes_;
};

TEST_F(ImageAssetAudit, DefinitionFilesCarryTheHeadersTheGameAccepts) {
    struct Case {
        const DefinitionFile* file;
        const char* header;
    };
    const Case cases[] = {{&sheetFile_, "Sprite Sheet Collection Definition File"},
                          {&animationFile_, "Animation Collection Definition File"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.file->headerText, c.header);
        // The version must parse as the float 2 (so "2" and "2.0" both pass, "2.5" does not).
        char* end = nullptr;
        // strtod leaves end at the first character it could not use: "2.0" is consumed whole,
        // while "2x" stops at the x and fails.
        const double version = std::strtod(c.file->version.c_str(), &end);
        EXPECT_TRUE(!c.file->version.empty() && *end == '\0' && version == 2.0)
            << c.header << ": version \"" << c.file->version << "\"";
    }
    EXPECT_FALSE(sheetEntries_.empty());
    std::set<std::string> names;
    for (const SheetEntry& entry : sheetEntries_) {
        // Names are compared in lower case, so "Heads" and "heads" count as the same sheet, in
        // line with how animations are matched to sheets below.
        std::string lower;
        for (char ch : entry.name) {
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        }
        // The game keeps the first of two same-named sheets: a second would silently vanish.
        EXPECT_TRUE(names.insert(lower).second) << "sheet \"" << entry.name << "\" listed twice";
    }
}

TEST_F(ImageAssetAudit, EveryPictureTheGameNamesResolvesAtEverySize) {
    for (const AssetsAtSize& assets : sizes_) {
        for (const std::string& name : pictureNamesTheGameUses()) {
            // Either form is enough. Both are looked up because the signature check below applies
            // only to single files; a frame has no file format of its own.
            const bool asFile = assets.resolve(name).has_value();
            const bool asFrame = assets.sheetWithFrame(name) != nullptr;
            EXPECT_TRUE(asFile || asFrame) << assets.size().folder << ": " << name;
            if (asFile) {
                // The extension the game asks for must match the real format.
                const auto path = *assets.resolve(name);
                const std::string head = firstBytes(path, 4);
                // A JPEG is told by three bytes, as the fourth varies, and a PNG by four. The
                // picture list holds no other extension.
                if (path.extension() == ".jpg") {
                    EXPECT_EQ(head.substr(0, 3), std::string("\xFF\xD8\xFF")) << path;
                } else {
                    EXPECT_EQ(head, std::string("\x89PNG")) << path;
                }
            }
        }
    }
}

TEST_F(ImageAssetAudit, SheetFramesLieInsideTheirImageWithoutOverlapping) {
    for (const AssetsAtSize& assets : sizes_) {
        // Stops at a size where a sheet was skipped while loading; the loop below would otherwise
        // pass over it without a word.
        ASSERT_EQ(assets.sheets().size(), sheetEntries_.size()) << assets.size().folder;
        // Made anew for each size, because the same frame names recur at every resolution and may
        // be unique only within one.
        std::map<std::string, std::string> frameOwner;
        for (size_t i = 0; i < assets.sheets().size(); ++i) {
            const LoadedSheet& sheet = assets.sheets()[i];
            const std::string where = std::string(assets.size().folder) + "/" + sheet.entry.name;
            const auto size = pictureSize(sheet.image);
            ASSERT_TRUE(size.has_value()) << where << ": unreadable " << sheet.image;
            const auto& meta = assets.meta(i);
            // The image name and size written in the definition must agree with the real file, so
            // rectangles made for another version of the image are noticed.
            EXPECT_EQ(meta.value("image", std::string()), sheet.entry.image) << where;
            EXPECT_EQ(meta["size"].value("w", -1), size->w) << where;
            EXPECT_EQ(meta["size"].value("h", -1), size->h) << where;
            EXPECT_FALSE(sheet.frames.empty()) << where;
            std::vector<std::pair<std::string, FrameRect>> placed;
            for (const auto& [name, r] : sheet.frames) {
                EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= size->w &&
                            r.y + r.h <= size->h)
                    << where << ": " << name << " at " << r.x << "," << r.y << " " << r.w << "x"
                    << r.h << " in " << size->w << "x" << size->h;
                // Compares a frame with those already placed, so each pair in the sheet is tested
                // once.
                for (const auto& [otherName, o] : placed) {
                    // The strict comparisons let frames touch: one at x 0 with width 10 and one at
                    // x 10 share an edge, since 10 < 10 is false.
                    const bool overlap =
                        r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h;
                    EXPECT_FALSE(overlap) << where << ": " << name << " overlaps " << otherName;
                }
                placed.emplace_back(name, r);
                // One frame name in two sheets would let one silently replace the other.
                const auto [it, fresh] = frameOwner.emplace(name, sheet.entry.name);
                EXPECT_TRUE(fresh) << assets.size().folder << ": " << name << " in both "
                                   << it->second << " and " << sheet.entry.name;
                // A frame that is also a single picture must show the same picture size
                // (a stale sheet would not).
                if (const auto single = assets.resolve(name)) {
                    const auto singleSize = pictureSize(*single);
                    ASSERT_TRUE(singleSize.has_value()) << *single;
                    EXPECT_TRUE(singleSize->w == r.w && singleSize->h == r.h)
                        << where << ": frame " << name << " is " << r.w << "x" << r.h
                        << ", the file " << singleSize->w << "x" << singleSize->h;
                }
            }
        }
    }
}

// First checks that the animations named in code exist with the right type and duration, then that
// all listed animations, required or not, have their frames in the sheet they name.
TEST_F(ImageAssetAudit, AnimationsTheGameAsksForHaveTheirFramesAtEverySize) {
    for (const RequiredAnimation& required : kRequiredAnimations) {
        const AnimationEntry* found = nullptr;
        // Takes the first entry whose name matches, ignoring case; a later one of the same name is
        // not compared with the requirements.
        for (const AnimationEntry& a : animations_) {
            if (sameDefinitionKey(a.name, required.name)) {
                found = &a;
                break;
            }
        }
        ASSERT_NE(found, nullptr) << "no animation \"" << required.name << "\"";
        EXPECT_TRUE(sameDefinitionKey(found->type, required.type))
            << required.name << ": " << found->type;
        // The lower bound also holds for Plasma Disc, which has no upper one. An animation may
        // last exactly 1/30 second but must stay below its maximum.
        EXPECT_GE(found->duration, 1.0 / 30.0) << required.name;
        if (required.maximumDuration > 0) {
            EXPECT_LT(found->duration, required.maximumDuration) << required.name;
        }
    }
    ASSERT_FALSE(animations_.empty());
    for (const AnimationEntry& animation : animations_) {
        bool sheetListed = false;
        for (const SheetEntry& entry : sheetEntries_) {
            sheetListed = sheetListed || sameDefinitionKey(entry.name, animation.sheetName);
        }
        EXPECT_TRUE(sheetListed) << animation.name << ": sheet \"" << animation.sheetName
                                 << "\" is not listed";
        for (const AssetsAtSize& assets : sizes_) {
            // Starts empty for each size, since a frame's pixel size changes with the resolution;
            // only frames of the same size are compared.
            std::optional<PictureSize> firstSize;
            for (const std::string& frame : animation.frameNames) {
                const LoadedSheet* sheet = assets.sheetWithFrame(frame);
                ASSERT_NE(sheet, nullptr) << assets.size().folder << ": " << animation.name
                                          << " frame " << frame << " is in no sheet";
                // sheetWithFrame returns the first sheet with that frame, so this also fails when
                // an earlier sheet holds a frame of the same name.
                EXPECT_TRUE(sameDefinitionKey(sheet->entry.name, animation.sheetName))
                    << frame << " is in " << sheet->entry.name;
                // Frames of one flip-book share one size, or the picture would jump.
                const FrameRect& r = sheet->frames.at(frame);
                if (!firstSize) {
                    firstSize = PictureSize{r.w, r.h};
                }
                EXPECT_TRUE(r.w == firstSize->w && r.h == firstSize->h)
                    << assets.size().folder << ": " << frame;
            }
        }
    }
}

TEST_F(ImageAssetAudit, PicturesKeepTheirProportionAcrossSizes) {
    // Large is the reference because its scale is 1. The assertion guards the fixed index against
    // a change in the order of kSizes.
    const AssetsAtSize& large = sizes_[2];
    ASSERT_STREQ(large.size().folder, "Large");
    // Names that are sheet images themselves are left out, because a sheet's canvas depends on how
    // its frames are packed and need not scale.
    std::set<std::string> sheetImages;
    for (const SheetEntry& entry : sheetEntries_) {
        sheetImages.insert(entry.image);
    }
    for (const std::string& name : pictureNamesTheGameUses()) {
        const auto largePath = large.resolve(name);
        if (!largePath || name == "blank.png" || sheetImages.count(name) != 0) {
            continue;  // frames only, or sizes that do not scale
        }
        const auto largeSize = pictureSize(*largePath);
        ASSERT_TRUE(largeSize.has_value()) << *largePath;
        for (const AssetsAtSize& assets : sizes_) {
            const auto path = assets.resolve(name);
            // A picture that is a single file at Large must be one at the other sizes too; a sheet
            // frame does not count here.
            ASSERT_TRUE(path.has_value()) << assets.size().folder << ": " << name;
            const auto size = pictureSize(*path);
            ASSERT_TRUE(size.has_value()) << *path;
            const double w = largeSize->w * assets.size().scale;
            const double h = largeSize->h * assets.size().scale;
            // One pixel of leeway absorbs rounding: a width of 100 at Large gives 41.67 at Small,
            // so 41 and 42 pass and 40 fails.
            EXPECT_TRUE(std::abs(size->w - w) <= 1.0 && std::abs(size->h - h) <= 1.0)
                << assets.size().folder << ": " << name << " is " << size->w << "x" << size->h
                << ", expected about " << w << "x" << h;
        }
    }
}

TEST_F(ImageAssetAudit, HeadsFitTheirCollisionCirclesAndBackgroundsCoverTheScreen) {
    for (const AssetsAtSize& assets : sizes_) {
        const double scale = assets.size().scale;
        for (const HeadPicture& head : kHeadPictures) {
            // Looks for single files only: a head that existed just as a sheet frame would fail
            // here and end the test.
            const auto path = assets.resolve(head.name);
            ASSERT_TRUE(path.has_value()) << assets.size().folder << ": " << head.name;
            const auto size = pictureSize(*path);
            ASSERT_TRUE(size.has_value()) << *path;
            // The drawing covers the circle but not much more, so hits match what is seen.
            const double diameter = 2 * head.radius * scale;
            // Width and height are checked alike. Radius 50 at Large allows sides from 99 to 140;
            // at Small the circle is 41.67 wide, which allows 41 to 58.
            for (int side : {size->w, size->h}) {
                EXPECT_TRUE(side >= diameter - 1 && side <= diameter * 1.4)
                    << assets.size().folder << ": " << head.name << " side " << side
                    << " for a circle of " << diameter;
            }
        }
        // The width a 16:9 screen shows at this design height, rounded down: 768 * 16 / 9 gives
        // 1365 at Large and 320 * 16 / 9 gives 568 at Small.
        const int coverWidth =
            static_cast<int>(std::floor(assets.size().designHeight * 16.0 / 9.0));
        for (const char* background : kFullScreenBackgrounds) {
            const auto path = assets.resolve(background);
            ASSERT_TRUE(path.has_value()) << assets.size().folder << ": " << background;
            const auto size = pictureSize(*path);
            ASSERT_TRUE(size.has_value()) << *path;
            EXPECT_GE(size->h, assets.size().designHeight) << assets.size().folder << background;
            // With the present sizes the 16:9 width is the larger one (568 over 480, 1137 over
            // 960, 1365 over 1024, 2730 over 2048); the maximum keeps the check right for a design
            // wider than 16:9.
            EXPECT_GE(size->w, std::max(coverWidth, assets.size().designWidth))
                << assets.size().folder << ": " << background;
        }
    }
}

// A decoded picture with four bytes per pixel, rows from top to bottom and no padding between
// them.
struct Pixels {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    unsigned char alpha(int x, int y) const {
        // Alpha is the fourth byte of a pixel: in a picture 10 wide, x 3 and y 2 give (2 * 10 + 3)
        // * 4 + 3 = 95. There is no range check, so callers stay within w and h.
        return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
};

// The picture of a name as the game would draw it: its own file, or its frame cut from a sheet.
std::optional<Pixels> picturePixels(const AssetsAtSize& assets, const std::string& name) {
    fs::path file;
    FrameRect rect;
    bool whole = true;
    // A single file wins over a sheet frame of the same name. Its rectangle can be set only after
    // decoding, when the size is known, which is what whole records.
    if (const auto single = assets.resolve(name)) {
        file = *single;
    } else if (const LoadedSheet* sheet = assets.sheetWithFrame(name)) {
        file = sheet->image;
        rect = sheet->frames.at(name);
        whole = false;
    } else {
        return std::nullopt;
    }
    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA whatever the file holds, so alpha sits at a fixed offset; a picture
    // without alpha comes back opaque.
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (data == nullptr) {
        return std::nullopt;
    }
    if (whole) {
        rect = {0, 0, w, h};
    }
    Pixels pixels;
    // A frame reaching past the right or bottom of its image is not copied. pixels.w then stays 0
    // and the function returns nullopt instead of reading beyond the data.
    if (rect.x + rect.w <= w && rect.y + rect.h <= h) {
        pixels.w = rect.w;
        pixels.h = rect.h;
        for (int y = 0; y < rect.h; ++y) {
            // Skips to the frame's own row and column: in an image 100 wide, a frame at x 10, y 5
            // starts at byte (5 * 100 + 10) * 4 = 2040.
            const unsigned char* row = data + (static_cast<size_t>(rect.y + y) * w + rect.x) * 4;
            pixels.rgba.insert(pixels.rgba.end(), row, row + static_cast<size_t>(rect.w) * 4);
        }
    }
    // The rows were copied into the vector, so the decoded image can be freed here for both
    // outcomes of the bounds check.
    stbi_image_free(data);
    return pixels.w > 0 ? std::optional<Pixels>(pixels) : std::nullopt;
}

TEST_F(ImageAssetAudit, DrawingsStayInsideTheirCanvas) {
    // Ink that runs off the canvas shows as a hard straight cut (a clipped fuse, bucket rim or
    // blade tip): the outermost pixels may carry only the faint edge of an antialiased shape.
    // Every size is the same drawing; the finest one tells a cut from a tight margin, which at
    // the small sizes also lands in the edge pixels.
    constexpr int kMostEdgeAlpha = 128;
    const AssetsAtSize& xlarge = sizes_[3];
    ASSERT_STREQ(xlarge.size().folder, "XLarge");
    std::vector<std::string> names;
    for (const std::string& name : pictureNamesTheGameUses()) {
        // JPEG pictures have no alpha and would come back opaque, failing at every edge. blank.png
        // has a test of its own.
        if (fs::path(name).extension() == ".png" && name != "blank.png") {
            names.push_back(name);
        }
    }
    // Animation frames are added by their generated names and cut from their sheets one by one. A
    // name listed twice is merely checked twice.
    for (const AnimationEntry& animation : animations_) {
        names.insert(names.end(), animation.frameNames.begin(), animation.frameNames.end());
    }
    for (const std::string& name : names) {
        const auto pixels = picturePixels(xlarge, name);
        ASSERT_TRUE(pixels.has_value()) << "XLarge: " << name;
        // A picture without an entry in the full-bleed table keeps both flags false and must stay
        // clear of all four edges.
        bool mayTouchLeftRight = false, mayTouchTopBottom = false;
        for (const FullBleedPicture& bleed : kFullBleedPictures) {
            if (name == bleed.name) {
                mayTouchLeftRight = bleed.leftAndRight;
                mayTouchTopBottom = bleed.topAndBottom;
            }
        }
        const int w = pixels->w, h = pixels->h;
        // Each holds the strongest alpha found along its edge, so a single opaque pixel is enough
        // to fail, and a corner pixel counts for two edges.
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 0; x < w; ++x) {
            top = std::max<int>(top, pixels->alpha(x, 0));
            bottom = std::max<int>(bottom, pixels->alpha(x, h - 1));
        }
        for (int y = 0; y < h; ++y) {
            left = std::max<int>(left, pixels->alpha(0, y));
            right = std::max<int>(right, pixels->alpha(w - 1, y));
        }
        // The limit is inclusive: alpha 128 on an edge passes and 129 fails.
        if (!mayTouchTopBottom) {
            EXPECT_LE(top, kMostEdgeAlpha) << name << " is cut at its top edge";
            EXPECT_LE(bottom, kMostEdgeAlpha) << name << " is cut at its bottom edge";
        }
        if (!mayTouchLeftRight) {
            EXPECT_LE(left, kMostEdgeAlpha) << name << " is cut at its left edge";
            EXPECT_LE(right, kMostEdgeAlpha) << name << " is cut at its right edge";
        }
    }
}

TEST_F(ImageAssetAudit, SilhouettesHaveTheShapeOfTheirWeapon) {
    // The rack shows a weapon's silhouette in its place: a silhouette that lost the outline or a
    // tip (a filter region or clip cutting it) would show another shape. The silhouette is the
    // weapon's coverage at one uniform opacity, pixel for pixel.
    for (const AssetsAtSize& assets : sizes_) {
        for (int i = 1; i <= 10; ++i) {
            const std::string weapon = "sword" + std::to_string(i) + ".png";
            const std::string shadow = "swordBack" + std::to_string(i) + ".png";
            const std::string where = std::string(assets.size().folder) + ": " + shadow;
            const auto front = picturePixels(assets, weapon);
            const auto back = picturePixels(assets, shadow);
            ASSERT_TRUE(front.has_value() && back.has_value()) << where;
            // Must hold before the loops below, which read both pictures with the coordinates of
            // the front one.
            ASSERT_TRUE(front->w == back->w && front->h == back->h) << where;
            // The strongest alpha in each picture; their ratio gives the opacity at which the
            // silhouette was drawn.
            int frontMost = 0, backMost = 0;
            for (int y = 0; y < front->h; ++y) {
                for (int x = 0; x < front->w; ++x) {
                    frontMost = std::max<int>(frontMost, front->alpha(x, y));
                    backMost = std::max<int>(backMost, back->alpha(x, y));
                }
            }
            // A fully transparent weapon has no shape to compare and would make the division below
            // one by zero.
            ASSERT_GT(frontMost, 0) << where;
            EXPECT_GT(backMost, 128) << where << " is too faint to read as a shape";
            // With a weapon peaking at 255 and a silhouette at 153 the opacity is 0.6, so a weapon
            // pixel of alpha 100 should appear as 60 in the silhouette.
            const double opacity = static_cast<double>(backMost) / frontMost;
            int differing = 0;
            for (int y = 0; y < front->h; ++y) {
                for (int x = 0; x < front->w; ++x) {
                    const double expected = opacity * front->alpha(x, y);
                    // Up to 16 alpha steps of difference are accepted, so where 60 is expected, 44
                    // to 76 pass. Pixels are counted rather than reported singly, which gives one
                    // message per silhouette.
                    differing += std::abs(back->alpha(x, y) - expected) > 16 ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0)
                << where << ": " << differing << " pixels differ in coverage from " << weapon;
        }
    }
}

TEST_F(ImageAssetAudit, BlankIsOneTransparentPixelAtEverySize) {
    for (const AssetsAtSize& assets : sizes_) {
        // blank.png has to be a file: the edge and proportion tests skip it, so its size and
        // transparency are checked here.
        const auto path = assets.resolve("blank.png");
        ASSERT_TRUE(path.has_value()) << assets.size().folder;
        int w = 0, h = 0, n = 0;
        // With four channels forced, a file without alpha reads as opaque and fails the
        // transparency check below.
        unsigned char* pixels = stbi_load(path->string().c_str(), &w, &h, &n, 4);
        // Ends the test before the pixel is read, since a failed decode returns null.
        ASSERT_NE(pixels, nullptr) << *path;
        EXPECT_EQ(w, 1) << *path;
        EXPECT_EQ(h, 1) << *path;
        // Byte 3 is the alpha of the first pixel; its colour is left unchecked because it does not
        // show.
        EXPECT_EQ(pixels[3], 0) << *path << " is not transparent";
        stbi_image_free(pixels);
    }
}

}  // namespace
