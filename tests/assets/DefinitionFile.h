// A small reader of the game's definition files for the asset audits: the header line with its
// version, then key-value lines split at the first ':' or '=', with blank lines and "//"
// comments skipped and both sides trimmed. It is deliberately independent of the game's own
// loaders so that the audit checks the files, not the loaders.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace morvek_test {

struct DefinitionLine {
    std::string key;
    std::string value;
    int lineNumber = 0;
};

struct DefinitionFile {
    bool opened = false;
    std::string headerText;
    std::string version;
    std::vector<DefinitionLine> lines;
};

inline std::string trimDefinitionText(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

inline bool sameDefinitionKey(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

inline DefinitionFile readDefinitionFile(const std::filesystem::path& path) {
    DefinitionFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return file;
    }
    file.opened = true;
    std::string raw;
    bool headerSeen = false;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = trimDefinitionText(raw);
        if (line.empty() || line.rfind("//", 0) == 0) {
            continue;
        }
        if (!headerSeen) {
            headerSeen = true;
            const size_t cut = line.find_last_of(" \t");
            if (cut != std::string::npos) {
                file.headerText = trimDefinitionText(line.substr(0, cut));
                file.version = trimDefinitionText(line.substr(cut + 1));
            } else {
                file.headerText = line;
            }
            continue;
        }
        const size_t separator = line.find_first_of(":=");
        if (separator == std::string::npos) {
            continue;
        }
        DefinitionLine entry{trimDefinitionText(line.substr(0, separator)),
                             trimDefinitionText(line.substr(separator + 1)), number};
        if (!entry.key.empty()) {
            file.lines.push_back(std::move(entry));
        }
    }
    return file;
}

}  // namespace morvek_test
