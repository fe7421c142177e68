/*
 * Owns one uniquely named folder from construction to destruction and reads, writes and lists
 * files in it. An empty path marks a folder that could not be made, and writing and removal check
 * for it first.
 */
#include "support/TemporaryDirectory.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace morvek_test {

TemporaryDirectory::TemporaryDirectory() {
    std::error_code error;
    std::string base = std::filesystem::temp_directory_path(error).string();
    if (error) {
        base = "/tmp";
    }
    std::string pattern = base + "/morvek-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // holds the real name afterwards.
    if (::mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

TemporaryDirectory::~TemporaryDirectory() {
    if (!path_.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
}

bool TemporaryDirectory::writeFile(const std::string& name, const std::string& bytes) const {
    if (path_.empty()) {
        return false;
    }
    const std::filesystem::path file = pathOf(name);
    std::error_code error;
    // The error is not looked at here: if the folder is missing, opening the file fails and the
    // stream's state gives false.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string TemporaryDirectory::readFile(const std::string& name) const {
    std::ifstream in(pathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TemporaryDirectory::listing() const {
    std::vector<std::string> names;
    std::error_code error;
    // On an error the iterator equals the end, so the listing is empty.
    for (const auto& entry : std::filesystem::directory_iterator(path_, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string result;
    for (const auto& name : names) {
        result += result.empty() ? name : " " + name;
    }
    return result;
}

}  // namespace morvek_test
