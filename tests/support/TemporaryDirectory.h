#pragma once

#include <string>

namespace morvek_test {

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes. Tests write their small fixture files here.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // The directory, without a trailing slash; empty when it could not be made.
    const std::string& path() const { return path_; }
    std::string pathOf(const std::string& name) const { return path_ + "/" + name; }

    // Writes the bytes as they are; false on failure. Creates missing folders of `name`.
    bool writeFile(const std::string& name, const std::string& bytes) const;
    // The whole file, or an empty text when it cannot be read.
    std::string readFile(const std::string& name) const;
    // Names of the entries directly in the directory, sorted.
    std::string listing() const;

private:
    std::string path_;
};

}  // namespace morvek_test
