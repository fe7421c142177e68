#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// Missing and damaged asset files, each reported once. The engine's loaders (pictures, sheet
// definitions, fonts, sounds) call report() when a file they were asked for is missing or cannot
// be used; the first report of a file writes one line,
//
//     warning: /path/Images/Large/bomb.png: damaged PNG: checksum mismatch
//
// on stderr (or to the sink a host or test installs) and later reports of the same file are
// dropped, so a picture asked for every frame costs one line in all. The loaders' own results do
// not change: a missing or damaged asset still gives null or false to the caller. A host reads
// getEntries() to summarise or to choose its exit status.
class AssetWarnings {
public:
    struct Entry {
        std::string file;     // the full path, or the name asked for when it was not found
        std::string problem;  // what is wrong, in a few words
    };
    using Sink = std::function<void(const std::string& line)>;

    static AssetWarnings* getInstance();
    // Drops the instance (entries and sink). For tests and shut-down.
    static void destroyInstance();

    // True when this is the file's first report (its line was written).
    bool report(const std::string& file, const std::string& problem);
    bool wasReported(const std::string& file) const { return reported_.count(file) != 0; }
    // Every file reported, in order.
    const std::vector<Entry>& getEntries() const { return entries_; }
    std::size_t getCount() const { return entries_.size(); }

    // Where the lines go (without their line feed); an empty sink restores stderr.
    void setSink(Sink sink) { sink_ = std::move(sink); }
    // Forgets what was reported, so the next report of a file writes its line again.
    void clear();

private:
    AssetWarnings() = default;

    std::vector<Entry> entries_;
    std::unordered_set<std::string> reported_;
    Sink sink_;
};

}  // namespace engine
