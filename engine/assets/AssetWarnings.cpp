#include "engine/assets/AssetWarnings.h"

#include <cstdio>

namespace engine {

namespace {
AssetWarnings* instance = nullptr;
}  // namespace

AssetWarnings* AssetWarnings::getInstance() {
    if (instance == nullptr) {
        instance = new AssetWarnings();
    }
    return instance;
}

void AssetWarnings::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool AssetWarnings::report(const std::string& file, const std::string& problem) {
    if (!reported_.insert(file).second) {
        return false;
    }
    entries_.push_back(Entry{file, problem});
    // Names come from asset folders and definition files: control characters are shown as '?'
    // so a hostile name cannot move the terminal's cursor or forge another line.
    std::string line = "warning: " + file + ": " + problem;
    for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    if (sink_) {
        sink_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    return true;
}

void AssetWarnings::clear() {
    entries_.clear();
    reported_.clear();
}

}  // namespace engine
