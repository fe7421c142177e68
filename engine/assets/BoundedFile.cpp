/*
 * Reads whole regular files up to a size limit and clears away temporary files left by saves.
 * Reading goes through open, which checks the file's type and size on the descriptor and hands it
 * over in blocking mode; read then counts the bytes again as they arrive. Outcomes come back as a
 * status with an error number or the limit, which describe puts into words.
 */
#include "engine/assets/BoundedFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Accepts the fixed part followed by exactly six ASCII letters or digits: .tmp-a1B2c3 matches,
// while .tmp-a1B2c and .tmp-a1B2c- do not.
bool isTemporarySuffix(const char* suffix) {
    const std::size_t fixed = std::strlen(BoundedFile::TEMPORARY_SUFFIX) - 6;  // ".tmp-"
    if (std::strlen(suffix) != fixed + 6 ||
        std::strncmp(suffix, BoundedFile::TEMPORARY_SUFFIX, fixed) != 0) {
        return false;
    }
    for (const char* c = suffix + fixed; *c != '\0'; ++c) {
        const bool letterOrDigit =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        if (!letterOrDigit) {
            return false;
        }
    }
    return true;
}

// Picks the largest unit that divides evenly, so the number is never rounded: 2097152 gives 2 MiB,
// 3072 gives 3 KiB and 1536 stays 1536 bytes.
std::string sizeInWords(long long bytes) {
    if (bytes >= 1024LL * 1024 && bytes % (1024LL * 1024) == 0) {
        return std::to_string(bytes / (1024LL * 1024)) + " MiB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return std::to_string(bytes / 1024) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

// Also used for success: open returns it with Status::Read and no error number.
BoundedFile::Result failure(BoundedFile::Status status, int error = 0) {
    BoundedFile::Result result;
    result.status = status;
    result.error = error;
    return result;
}

BoundedFile::Result tooLarge(long long limit) {
    BoundedFile::Result result;
    result.status = BoundedFile::Status::TooLarge;
    result.limit = limit;
    return result;
}

}  // namespace

std::string BoundedFile::Result::describe() const {
    switch (status) {
        case Status::Read:
            return "read";
        case Status::Missing:
            return "missing";
        case Status::NotAFile:
            return "not a regular file";
        case Status::TooLarge:
            return limit >= 0 ? "larger than " + sizeInWords(limit) : std::string("too large");
        case Status::ReadError:
            break;
    }
    return error != 0 ? std::string(std::strerror(error)) : std::string("read error");
}

BoundedFile::Result BoundedFile::open(const std::string& path, long long maximumSize,
                                      int& descriptor) {
    descriptor = -1;
    if (path.empty()) {
        return failure(Status::Missing, ENOENT);
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer, O_NOCTTY keeps a
    // terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of
    // programs executed later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR) {
            return failure(Status::Missing, error);
        }
        // Opening a folder for reading succeeds; these say the name is not a file to read.
        if (error == EISDIR || error == ENXIO || error == ENODEV || error == ELOOP) {
            return failure(Status::NotAFile, error);
        }
        return failure(Status::ReadError, error);
    }
    struct stat status {};
    // Asks the descriptor, not the path, so the answer is about the file that was opened even if
    // the name now leads elsewhere.
    if (::fstat(fd, &status) != 0) {
        // Saved first because close may change errno.
        const int error = errno;
        ::close(fd);
        return failure(Status::ReadError, error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return failure(Status::NotAFile);
    }
    // A negative maximum means no limit. With a maximum of 1024, a file of 1024 bytes passes and
    // one of 1025 is refused.
    if (maximumSize >= 0 && static_cast<long long>(status.st_size) > maximumSize) {
        ::close(fd);
        return tooLarge(maximumSize);
    }
    // Non-blocking mode was wanted for the open alone. Only the O_NONBLOCK flag is cleared; the
    // others are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        const int error = errno;
        ::close(fd);
        return failure(Status::ReadError, error);
    }
    // Set only on success, when closing it becomes the caller's task; on failure it stays -1.
    descriptor = fd;
    return failure(Status::Read);
}

BoundedFile::Result BoundedFile::read(const std::string& path, long long maximumSize,
                                      std::string& contents) {
    contents.clear();
    int fd = -1;
    Result result = open(path, maximumSize, fd);
    if (!result.ok()) {
        return result;
    }
    struct stat status {};
    // Only a hint to save reallocations: the loop reads until the end whatever the size says, so a
    // failed fstat is harmless here.
    if (::fstat(fd, &status) == 0 && status.st_size > 0) {
        contents.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[16384];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            // A signal interrupted the call before any data arrived, so it is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            result = failure(Status::ReadError, errno);
            break;
        }
        if (got == 0) {
            break;
        }
        // The file may have grown since it was measured.
        if (maximumSize >= 0 && static_cast<long long>(contents.size()) + got > maximumSize) {
            result = tooLarge(maximumSize);
            break;
        }
        contents.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // A failed read leaves no partial contents for the caller to mistake for the file.
    if (!result.ok()) {
        contents.clear();
        contents.shrink_to_fit();
    }
    return result;
}

// Problems are passed over: a folder that cannot be listed gives 0, and an entry that cannot be
// removed is not counted.
int BoundedFile::removeStaleTemporaries(const std::string& folder, const std::string& fileName) {
    // A slash can never occur in a directory entry's name, and an empty name would match files
    // consisting of the suffix alone.
    if (fileName.empty() || fileName.find('/') != std::string::npos) {
        return 0;
    }
    // An empty folder means the current directory, which also keeps the back() call below valid.
    const std::string directory = folder.empty() ? std::string(".") : folder;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) {
        return 0;
    }
    const std::string separator = directory.back() == '/' ? "" : "/";
    int removed = 0;
    while (const dirent* entry = ::readdir(listing)) {
        const char* name = entry->d_name;
        // For save.dat, the entry save.dat.tmp-a1B2c3 passes and save.dat itself does not, as
        // nothing follows the name. The prefix test comes first so that the pointer past it stays
        // inside the entry's name.
        if (std::strncmp(name, fileName.c_str(), fileName.size()) != 0 ||
            !isTemporarySuffix(name + fileName.size())) {
            continue;
        }
        const std::string path = directory + separator + name;
        struct stat status {};
        // Only what a save leaves: a regular file, never a link or a folder of that name.
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(listing);
    return removed;
}

}  // namespace engine
