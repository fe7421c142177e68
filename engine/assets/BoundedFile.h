#pragma once

#include <string>

namespace engine {

// Opens and reads the files a program takes from its users' folders (its saves, its settings,
// scripts handed to it) so that nothing placed there can stall or swamp it: only a regular file
// is read, it is opened without blocking (a named pipe would otherwise hold the caller until
// something writes to it), and a file larger than the caller's bound is refused before any of it
// is read (a link to /dev/zero or a huge sparse file would otherwise fill the memory).
//
// Also the names of the temporary files that the programs' atomic saves write beside their
// files, so that those left by an interrupted save can be found and removed.
class BoundedFile {
public:
    enum class Status {
        Read,       // the whole file was read
        Missing,    // nothing of that name (ENOENT, or a path through something missing)
        NotAFile,   // a folder, a pipe, a device or a socket
        TooLarge,   // more than the bound
        ReadError,  // it is there but could not be opened or read (I/O error, no permission)
    };

    struct Result {
        Status status = Status::Missing;
        int error = 0;         // errno of the failing call, for ReadError (and Missing)
        long long limit = -1;  // the bound, for TooLarge
        bool ok() const { return status == Status::Read; }
        // A few words for a warning line: "not a regular file", "larger than 64 KiB",
        // "Input/output error"...
        std::string describe() const;
    };

    BoundedFile() = delete;

    // Reads the whole regular file into `contents`, refusing one of more than `maximumSize`
    // bytes (also when it grows while being read). `contents` is cleared unless the file is read.
    static Result read(const std::string& path, long long maximumSize, std::string& contents);
    // Opens the regular file for ordinary blocking reads; the descriptor (or -1) in `descriptor`.
    // The same checks as read(); the caller closes the descriptor.
    static Result open(const std::string& path, long long maximumSize, int& descriptor);

    // The name pattern of an atomic save's temporary file: the file's own path followed by this
    // suffix, the X's replaced as mkstemp does. The "tmp-" keeps it apart from names a player
    // gives copies of their own ("Morvek.txt.backup"), which are never removed.
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp-XXXXXX";
    // Removes the regular files of `folder` whose names are `fileName` followed by a temporary
    // suffix as mkstemp makes it (".tmp-" and six letters or digits) and nothing else. The
    // number removed.
    static int removeStaleTemporaries(const std::string& folder, const std::string& fileName);
};

}  // namespace engine
