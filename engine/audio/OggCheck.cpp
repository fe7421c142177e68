/*
 * Checks that an Ogg file is structurally whole by hopping from page header to page header,
 * without reading the audio data. problemWith() opens the file, takes its size and hands both to
 * walkPages(), whose text is the answer: empty for a whole stream, a short reason otherwise. Reads
 * go through readAt() at explicit offsets, so the descriptor's own position plays no part.
 */
#include "engine/audio/OggCheck.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "engine/assets/BoundedFile.h"

namespace engine {

namespace {

constexpr std::size_t PAGE_HEADER_SIZE = 27;
constexpr unsigned char END_OF_STREAM = 0x04;

bool readAt(int fd, unsigned char* buffer, std::size_t size, long long offset) {
    std::size_t done = 0;
    while (done < size) {
        // pread may return fewer bytes than asked, so the loop carries on from where it stopped; 0
        // means the file ended early and counts as a failure.
        const ssize_t got = ::pread(fd, buffer + done, size - done,
                                    static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

std::string walkPages(int fd, long long size) {
    if (size == 0) {
        return "empty file";
    }
    long long offset = 0;
    unsigned char lastFlags = 0;
    unsigned char header[PAGE_HEADER_SIZE];
    unsigned char lacing[255];
    while (offset < size) {
        if (offset + static_cast<long long>(PAGE_HEADER_SIZE) > size) {
            return "truncated Ogg stream";
        }
        if (!readAt(fd, header, PAGE_HEADER_SIZE, offset)) {
            return "read error";
        }
        if (std::memcmp(header, "OggS", 4) != 0 || header[4] != 0) {
            return offset == 0 ? "not an Ogg stream" : "damaged Ogg stream";
        }
        const std::size_t segments = header[26];
        if (offset + static_cast<long long>(PAGE_HEADER_SIZE + segments) > size) {
            return "truncated Ogg stream";
        }
        if (!readAt(fd, lacing, segments, offset + static_cast<long long>(PAGE_HEADER_SIZE))) {
            return "read error";
        }
        // The segment table's bytes add up to the body length. With two segments of 255 and 10 the
        // body is 265, and the next page must start 27 + 2 + 265 = 294 bytes further on.
        long long body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            body += lacing[i];
        }
        offset += static_cast<long long>(PAGE_HEADER_SIZE + segments) + body;
        lastFlags = header[5];
    }
    // The last page's body was skipped unread, so an offset past the size shows that it was cut
    // short.
    if (offset != size) {
        return "truncated Ogg stream";
    }
    if ((lastFlags & END_OF_STREAM) == 0) {
        return "truncated Ogg stream (no closing page)";
    }
    return std::string();
}

}  // namespace

bool OggCheck::isOggName(const std::string& name) {
    if (name.size() < 4) {
        return false;
    }
    const std::string tail = name.substr(name.size() - 4);
    return tail[0] == '.' && (tail[1] == 'o' || tail[1] == 'O') &&
           (tail[2] == 'g' || tail[2] == 'G') && (tail[3] == 'g' || tail[3] == 'G');
}

std::string OggCheck::problemWith(const std::string& path) {
    int fd = -1;
    const BoundedFile::Result opened = BoundedFile::open(path, MAXIMUM_FILE_SIZE, fd);
    if (opened.status == BoundedFile::Status::Missing) {
        return std::string();  // the loader says "missing" in its own words
    }
    if (!opened.ok()) {
        return opened.describe();
    }
    struct stat status {};
    std::string problem;
    if (::fstat(fd, &status) != 0) {
        problem = "read error";
    } else {
        problem = walkPages(fd, static_cast<long long>(status.st_size));
    }
    ::close(fd);
    return problem;
}

}  // namespace engine
