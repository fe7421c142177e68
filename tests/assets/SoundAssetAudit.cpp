// Audit of the baked sounds, songs, fonts and "Sounds.cfg": every sound group and file the game
// asks for is listed, each listed length is the real length of its file, songs are long enough
// for the music manager, levels are sane and the fonts the labels name are real TrueType files.
// Lengths are measured here with readers of our own (WAV chunks, Ogg pages) so the audit does
// not trust the tool that wrote the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "DefinitionFile.h"

namespace {

namespace fs = std::filesystem;

// Root for every lookup below: Sounds.cfg, Sounds/, Music/ and Fonts/ are all joined onto this
// path.
const fs::path kAssets = MORVEK_ASSETS_DIR;

struct ListedSound {
    std::string group;
    // Bare file name as listed; locate() turns it into a path under Sounds/ or Music/.
    std::string file;
    // Kept beside the parsed number so that a bad value can be quoted in the problem message.
    std::string durationText;
    double duration = -1.0;
};

struct SoundList {
    bool opened = false;
    std::string headerText;
    std::string version;
    std::vector<ListedSound> sounds;
    std::vector<std::string> problems;  // incomplete or repeated record keys, bad numbers

    // Matches names with the same key comparison the parser uses. The pointers aim into sounds, so
    // they hold only while this list lives and its vector is not changed. An unknown name gives an
    // empty result.
    std::vector<const ListedSound*> group(const std::string& name) const {
        std::vector<const ListedSound*> found;
        for (const ListedSound& s : sounds) {
            if (morvek_test::sameDefinitionKey(s.group, name)) {
                found.push_back(&s);
            }
        }
        return found;
    }
};

// Groups the key lines into records of three keys, as the game's loader does.
SoundList readSoundList() {
    SoundList list;
    const morvek_test::DefinitionFile file =
        morvek_test::readDefinitionFile(kAssets / "Sounds.cfg");
    list.opened = file.opened;
    list.headerText = file.headerText;
    list.version = file.version;
    ListedSound current;
    // One flag per key of the record being built. A record closes when all three are set, so the
    // keys may come in any order within it.
    bool hasGroup = false, hasFile = false, hasDuration = false;
    for (const morvek_test::DefinitionLine& line : file.lines) {
        // Both pointers are set together, so the three keys share one check and one store below.
        bool* flag = nullptr;
        std::string* target = nullptr;
        if (morvek_test::sameDefinitionKey(line.key, "Sound Group Name")) {
            flag = &hasGroup;
            target = &current.group;
        } else if (morvek_test::sameDefinitionKey(line.key, "Sound File Name")) {
            flag = &hasFile;
            target = &current.file;
        } else if (morvek_test::sameDefinitionKey(line.key, "Sound Duration")) {
            flag = &hasDuration;
            target = &current.durationText;
        } else {
            // Keys other than these three are passed over without being counted as problems.
            continue;
        }
        // The first value wins and the flags stay as they were. If record A lacks its duration,
        // B's group and file are reported as repeated, then B's duration closes A; the record
        // after that starts cleanly.
        if (*flag || line.value.empty()) {
            list.problems.push_back("line " + std::to_string(line.lineNumber) + ": " + line.key +
                                    (line.value.empty() ? " is empty" : " repeated in a record"));
            continue;
        }
        *flag = true;
        *target = line.value;
        if (hasGroup && hasFile && hasDuration) {
            char* end = nullptr;
            current.duration = std::strtod(current.durationText.c_str(), &end);
            // The whole text must be consumed: "1.25" passes, "1.25s" stops at the s and is
            // reported. The record is added either way, so the later tests still see its group and
            // file.
            if (end == current.durationText.c_str() || *end != '\0') {
                list.problems.push_back("line " + std::to_string(line.lineNumber) + ": duration '" +
                                        current.durationText + "' is no number");
            }
            list.sounds.push_back(current);
            // Values and flags must be reset together, or the next record would count its first
            // keys as repeats.
            current = ListedSound{};
            hasGroup = hasFile = hasDuration = false;
        }
    }
    if (hasGroup || hasFile || hasDuration) {
        list.problems.push_back("the last record is incomplete");
    }
    return list;
}

// A file that cannot be opened gives an empty vector, which the size checks of the callers turn
// into a failure.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

// Reads little-endian whatever the host's byte order: 44 AC 00 00 in hex gives 44100. The caller
// must make sure that four bytes are there.
uint32_t u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

struct Pcm {
    // Set only after a data chunk has been read with a usable format; channels and sampleRate may
    // already be filled in while this is still false.
    bool valid = false;
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved
    // Samples of all channels are counted together, hence the division by channels: 88200 values
    // in 2 channels at 44100 Hz last 1 second. A valid result has both divisors at 1 or more.
    double seconds() const { return valid ? double(samples.size()) / channels / sampleRate : -1.0; }
};

Pcm readWav(const fs::path& path) {
    Pcm pcm;
    const std::vector<uint8_t> data = readBytes(path);
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        return pcm;
    }
    int bits = 0;
    // Walks the RIFF chunks, each a four-byte id, a four-byte size and a body; ids not handled
    // here are stepped over.
    for (size_t pos = 12; pos + 8 <= data.size();) {
        const uint32_t size = u32(&data[pos + 4]);
        const size_t body = pos + 8;
        // The 16 bytes checked here cover the fields read below: channels at offset 2, rate at 4,
        // bits per sample at 14.
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && body + 16 <= data.size()) {
            pcm.channels = data[body + 2] | data[body + 3] << 8;
            pcm.sampleRate = int(u32(&data[body + 4]));
            bits = data[body + 14] | data[body + 15] << 8;
        } else if (std::memcmp(&data[pos], "data", 4) == 0) {
            // A data chunk that comes before the format chunk is refused too, because bits is then
            // still 0.
            if (bits != 16 || pcm.channels < 1 || pcm.sampleRate < 1) {
                return pcm;
            }
            // The chunk's stated size is capped at the end of the file, so a cut-off file is
            // measured by the bytes it really holds.
            const size_t end = std::min<size_t>(data.size(), body + size);
            for (size_t p = body; p + 1 < end; p += 2) {
                // The cast to int16_t brings back the sign: 0x8000 becomes -1.0 and 0x7FFF just
                // under 1.0.
                pcm.samples.push_back(float(int16_t(data[p] | data[p + 1] << 8)) / 32768.0f);
            }
            pcm.valid = true;
            return pcm;
        }
        // RIFF pads chunks to an even length, so a body of 5 bytes moves the position on by 6.
        pos = body + size + (size & 1u);
    }
    return pcm;
}

// Length of an Ogg Vorbis file: the granule position of the last page (its sample count) over
// the rate in the identification header of the first page.
double oggSeconds(const fs::path& path) {
    const std::vector<uint8_t> data = readBytes(path);
    // 58 bytes is a 27-byte page header, one segment table entry and the 30-byte Vorbis
    // identification packet. The minimum also keeps the size() - 27 below from wrapping round.
    if (data.size() < 58 || std::memcmp(data.data(), "OggS", 4) != 0) {
        return -1.0;
    }
    // Byte 26 counts the segment table entries that sit between the page header and the packet;
    // with one entry the packet starts at 28.
    const size_t packet = 27 + data[26];
    if (packet + 16 > data.size() || data[packet] != 1 ||
        std::memcmp(&data[packet + 1], "vorbis", 6) != 0) {
        return -1.0;
    }
    // The rate follows the type byte, "vorbis", the four-byte version and the channel byte: 1 + 6
    // + 4 + 1 = 12.
    const uint32_t rate = u32(&data[packet + 12]);
    // Searches backwards for the last page. Starting 27 bytes before the end keeps a full page
    // header in range, and stopping before 0 means the first page is not taken for the last.
    for (size_t pos = data.size() - 27; pos > 0; --pos) {
        if (std::memcmp(&data[pos], "OggS", 4) == 0) {
            // Byte 5 of a page holds its flags, and 0x04 marks the end of the stream.
            if ((data[pos + 5] & 0x04) == 0 || rate == 0) {
                return -1.0;  // the stream does not end properly
            }
            uint64_t granule = 0;
            // The granule position is eight little-endian bytes from offset 6, so the highest byte
            // goes in first.
            for (int i = 7; i >= 0; --i) {
                granule = granule << 8 | data[pos + 6 + i];
            }
            // For example, 2646000 samples at 44100 Hz give 60 seconds.
            return double(granule) / rate;
        }
    }
    return -1.0;
}

// Where the game's search paths find a sound or song.
fs::path locate(const std::string& file) {
    // Sounds/ is tried first, so a name present in both folders resolves there. An empty path
    // means neither has it.
    for (const char* folder : {"Sounds", "Music"}) {
        if (fs::is_regular_file(kAssets / folder / file)) {
            return kAssets / folder / file;
        }
    }
    return {};
}

double measuredSeconds(const fs::path& path) {
    // Anything not ending in exactly ".ogg" is read as WAV. Both readers give -1.0 for a file they
    // cannot make sense of.
    if (path.extension() == ".ogg") {
        return oggSeconds(path);
    }
    return readWav(path).seconds();
}

// In seconds. A file of 1.234 s may be listed as 1.23 but not as 1.22.
constexpr double kDurationTolerance = 0.010;

class SoundAssetAudit : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = readSoundList();
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a list
        // that was not opened.
        ASSERT_TRUE(list_.opened) << "no baked Sounds.cfg under " << kAssets
                                  << " (build the 'assets' target)";
    }
    SoundList list_;
};

TEST_F(SoundAssetAudit, FileHasTheHeaderAndOnlyCompleteRecords) {
    EXPECT_EQ(list_.headerText, "Sound Group Collection Definition File");
    char* end = nullptr;
    // Compared as a number, so "1" and "1.0" both pass; an empty text fails because nothing is
    // consumed.
    const double version = std::strtod(list_.version.c_str(), &end);
    EXPECT_TRUE(end != list_.version.c_str() && *end == '\0' && version == 1.0)
        << "version '" << list_.version << "'";
    for (const std::string& problem : list_.problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_FALSE(list_.sounds.empty());
}

TEST_F(SoundAssetAudit, EveryListedSoundExistsWithItsMeasuredLength) {
    std::map<std::string, std::string> firstGroupOfFile;
    for (const ListedSound& sound : list_.sounds) {
        SCOPED_TRACE(sound.group + " / " + sound.file);
        const fs::path path = locate(sound.file);
        // The fatal checks end the whole test, so sounds after the first missing or unreadable
        // file are not examined in that run.
        ASSERT_FALSE(path.empty()) << "not found in Sounds/ or Music/";
        const double measured = measuredSeconds(path);
        ASSERT_GT(measured, 0.0) << "unreadable or empty file";
        EXPECT_GT(sound.duration, 0.0) << "a duration of 0 makes the game drop the sound";
        EXPECT_NEAR(sound.duration, measured, kDurationTolerance);
        // A file in two groups would make a by-name play take whichever comes first.
        const auto [it, inserted] = firstGroupOfFile.emplace(sound.file, sound.group);
        // emplace keeps the earlier entry, so the message names the group that listed the file
        // first. A file listed twice in one group fails as well.
        EXPECT_TRUE(inserted) << "also listed in " << it->second;
    }
}

TEST_F(SoundAssetAudit, EveryGroupTheGameAsksForHoldsSeveralVariants) {
    const char* groups[] = {
        "Zombie Death",
        "Zombie Chest",
        "Zombie Bucket",
        "Zombie Groan",
        "Explosion",
        "Fizzle",
        "Dagger Hit Sounds",
        "Battle Axe Hit Sounds",
        "Dragon Claws Hit Sounds",
        "Eclipse Cutlass Hit Sounds",
        "Buster Sword Hit Sounds",
        "Lightning Blade Hit Sounds",
        "Ice Blade Hit Sounds",
        "Flame Blade Hit Sounds",
        "Hi-Tech Sword Hit Sounds",
        "Scimitar of Life Hit Sounds",
        "Lightning Blade Activate Sounds",
        "Ice Blade Activate Sounds",
        "Flame Blade Activate Sounds",
    };
    for (const char* name : groups) {
        SCOPED_TRACE(name);
        const auto members = list_.group(name);
        ASSERT_GE(members.size(), 2u) << "a random pick needs several variants";
        // One match is enough here; the test of every listed sound holds each member to its
        // length.
        int matching = 0;
        for (const ListedSound* s : members) {
            const fs::path path = locate(s->file);
            if (!path.empty() &&
                std::fabs(measuredSeconds(path) - s->duration) <= kDurationTolerance) {
                ++matching;
            }
        }
        EXPECT_GE(matching, 1) << "no member whose listed duration matches its file";
    }
}

TEST_F(SoundAssetAudit, FilesPlayedByNameAreListedSoTheirLengthIsKnown) {
    // A by-name play takes its duration from whichever group lists the file; an unlisted file
    // gets 0, and a looped one would then be re-triggered every frame.
    const char* files[] = {"Menu_Button.wav", "Weapon_Unlock.wav", "Wave_Countdown.wav",
                           "Wave_Complete.wav", "Fire_Loop.wav"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(fs::is_regular_file(kAssets / "Sounds" / file));
        // File names are compared exactly, unlike group names, which go through sameDefinitionKey.
        const auto listed = std::find_if(list_.sounds.begin(), list_.sounds.end(),
                                         [&](const ListedSound& s) { return s.file == file; });
        // Must be fatal, since listed is dereferenced next.
        ASSERT_NE(listed, list_.sounds.end()) << "not listed in any group";
        EXPECT_NEAR(listed->duration, measuredSeconds(kAssets / "Sounds" / file),
                    kDurationTolerance);
    }
}

TEST_F(SoundAssetAudit, MusicHoldsAtLeastThreeSongsOfAMinuteOrMore) {
    const auto songs = list_.group("Music");
    EXPECT_GE(songs.size(), 3u);
    for (const ListedSound* song : songs) {
        SCOPED_TRACE(song->file);
        // Built directly instead of through locate(), so a song that lies in Sounds/ fails.
        const fs::path path = kAssets / "Music" / song->file;
        ASSERT_TRUE(fs::is_regular_file(path)) << "songs live in Music/";
        const double measured = measuredSeconds(path);
        EXPECT_GE(measured, 60.0);
        EXPECT_NEAR(song->duration, measured, kDurationTolerance);
    }
}

TEST_F(SoundAssetAudit, EffectsAreAudibleAndNeverClip) {
    int checked = 0;
    // Goes by the folder and not by the list, so effects that no group names are checked too.
    // Subfolders are not entered.
    for (const fs::directory_entry& entry : fs::directory_iterator(kAssets / "Sounds")) {
        if (entry.path().extension() != ".wav") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const Pcm pcm = readWav(entry.path());
        ASSERT_TRUE(pcm.valid) << "not 16-bit PCM WAV";
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : pcm.samples) {
            peak = std::max(peak, std::fabs(s));
            energy += double(s) * s;
        }
        // An RMS beside the peak catches a lone click: one sample of 0.3 among 10000 silent ones
        // passes the peak check but has an RMS of only 0.003.
        const double rms = std::sqrt(energy / double(pcm.samples.size()));
        EXPECT_LT(peak, 0.99f) << "clipped or at full scale";
        EXPECT_GT(peak, 0.25f) << "too quiet to hear over the music";
        EXPECT_GT(rms, 0.01) << "mostly silence";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no effects in Sounds/";
}

TEST_F(SoundAssetAudit, FireLoopRunsStraightIntoItsOwnStart) {
    const Pcm pcm = readWav(kAssets / "Sounds" / "Fire_Loop.wav");
    ASSERT_TRUE(pcm.valid);
    // With one channel, neighbouring values are neighbours in time, which the step comparison
    // below relies on.
    ASSERT_EQ(pcm.channels, 1);
    const std::vector<float>& s = pcm.samples;
    // More than half a second of sound also keeps the short windows at both ends inside the
    // buffer.
    ASSERT_GT(s.size(), size_t(pcm.sampleRate / 2));
    // The step across the loop point must look like the steps just around it (a cut shows as a
    // jump far larger than its neighbours), and neither end may fade (a gap would be heard on
    // every re-trigger).
    const size_t around = size_t(pcm.sampleRate / 500);
    double localEnergy = 0.0;
    // Sums the squared steps at both ends. At 44100 Hz around is 88, giving 87 steps per end and
    // 174 in the mean below; the step across the loop point is left out.
    for (size_t i = 1; i < around; ++i) {
        localEnergy += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        const size_t j = s.size() - i;
        localEnergy += double(s[j] - s[j - 1]) * (s[j] - s[j - 1]);
    }
    const double localStepRms = std::sqrt(localEnergy / double(2 * (around - 1)));
    EXPECT_LE(std::fabs(s.front() - s.back()), 3.0 * localStepRms);
    double energy = 0.0;
    for (float v : s) {
        energy += double(v) * v;
    }
    const double rms = std::sqrt(energy / double(s.size()));
    // 2 ms: short enough that even a 10 ms fade shows, long enough to average a few crackles.
    const size_t edge = size_t(pcm.sampleRate / 500);
    // RMS of the window starting at from; from + edge must not pass the end of s.
    auto edgeRms = [&](size_t from) {
        double e = 0.0;
        for (size_t i = from; i < from + edge; ++i) {
            e += double(s[i]) * s[i];
        }
        return std::sqrt(e / double(edge));
    };
    // Measured against the loop's own level, so loudness does not matter. A linear 10 ms fade-in
    // only reaches a gain of 0.2 within 2 ms, about 0.12 as an RMS, well under 0.4.
    EXPECT_GT(edgeRms(0), 0.4 * rms) << "the loop starts with a fade-in";
    EXPECT_GT(edgeRms(s.size() - edge), 0.4 * rms) << "the loop ends with a fade-out";
}

TEST(FontAssetAudit, FontsTheLabelsNameAreTrueTypeFilesWithTheirLicences) {
    const char* fonts[] = {"Batty_Girl.ttf", "OpenSans-Regular.ttf", "OpenSans-Semibold.ttf",
                           "OpenSans-Bold.ttf", "OpenSans-ExtraBold.ttf"};
    for (const char* font : fonts) {
        SCOPED_TRACE(font);
        const std::vector<uint8_t> data = readBytes(kAssets / "Fonts" / font);
        // An absent file reads as empty, so this covers both cases and makes the four-byte tests
        // below stay in range.
        ASSERT_GE(data.size(), 12u) << "missing or empty";
        // Accepts the two TrueType signatures, 00 01 00 00 and "true"; an OpenType font with CFF
        // outlines starts with "OTTO" and fails.
        const bool trueType = (data[0] == 0 && data[1] == 1 && data[2] == 0 && data[3] == 0) ||
                              std::memcmp(data.data(), "true", 4) == 0;
        EXPECT_TRUE(trueType) << "not a TrueType font";
    }
    for (const char* licence : {"Batty_Girl-LICENSE.txt", "OpenSans-LICENSE.txt"}) {
        const fs::path path = kAssets / "Fonts" / licence;
        // file_size throws for a missing file, so the existence test has to come first.
        EXPECT_TRUE(fs::is_regular_file(path) && fs::file_size(path) > 100u) << licence;
    }
}

}  // namespace
