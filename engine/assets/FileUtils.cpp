/*
 * Resolves file names to paths, reads and writes whole files, and packs or unpacks compressed
 * buffers. File lookups go through fullPathForFilename, which walks the resolved search paths and
 * then the resource root; reading and sizing build on it, while writing and removing take paths as
 * given. The instance keeps two parallel lists of search paths, raw and resolved, so that a new
 * root can re-resolve the raw ones. The compression functions are static and touch none of that
 * state; both inflaters share inflateStream and its output cap.
 */
#include "engine/assets/FileUtils.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Created by the first getInstance() call, and anew by the first one after destroyInstance(), so a
// pointer must not be kept across a destroy.
FileUtils* s_instance = nullptr;

constexpr uint8_t OWN_MAGIC[4] = {'M', 'V', 'K', 'Z'};
// The fields sit at fixed offsets: magic at 0, version at 4, method at 6, length at 8, and the
// zlib stream from 12.
constexpr std::size_t OWN_HEADER_SIZE = 12;
constexpr uint16_t OWN_VERSION = 1;
constexpr uint16_t OWN_METHOD_ZLIB = 0;

uint16_t readBE16(const uint8_t* p) {
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}
uint32_t readBE32(const uint8_t* p) {
    // Each byte is widened before the shift; as a plain int, a first byte of 0x80 or more would
    // overflow when shifted by 24.
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute value counts; an empty or relative one falls through to HOME.
    if (xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/morvek/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/morvek/";
    }
    std::error_code ec;
    const fs::path temp = fs::temp_directory_path(ec);
    return (ec ? std::string("/tmp") : temp.string()) + "/morvek/";
}

// Inflates one zlib or gzip stream (windowBits chooses) from data into out, joining gzip
// members. Returns false on any error or when the output would exceed the limit.
bool inflateStream(const uint8_t* data, std::size_t size, int windowBits, bool multiMember,
                   std::vector<uint8_t>* out) {
    // No valid stream is zero bytes long, so empty input is a failure here and not an empty
    // result.
    if (data == nullptr || out == nullptr || size == 0) {
        return false;
    }
    std::vector<uint8_t> result;
    // A first guess at the output, four times the input but within the cap: 1 MiB reserves 4 MiB,
    // 100 MiB reserves 256 MiB. The vector still grows if the guess is short.
    result.reserve(std::min<std::size_t>(size * 4, FileUtils::MAX_INFLATED_SIZE));
    z_stream stream{};
    if (inflateInit2(&stream, windowBits) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(data);
    std::size_t consumedTotal = 0;
    uint8_t chunk[16384];
    bool ok = true;
    for (;;) {
        // zlib counts in uInt; feed at most that much at a time.
        const std::size_t remaining = size - consumedTotal;
        stream.avail_in = static_cast<uInt>(std::min<std::size_t>(remaining, 1u << 30));
        stream.next_in = const_cast<Bytef*>(data + consumedTotal);
        const uInt availBefore = stream.avail_in;
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        const int status = inflate(&stream, Z_NO_FLUSH);
        // The drop in avail_in is what inflate took. consumedTotal alone decides where the next
        // round starts reading, so it must be updated before any of the exits below look at it.
        consumedTotal += availBefore - stream.avail_in;
        const std::size_t produced = sizeof(chunk) - stream.avail_out;
        // Tested before the chunk is appended, so the result never passes the cap, however far a
        // small input expands.
        if (result.size() + produced > FileUtils::MAX_INFLATED_SIZE) {
            ok = false;
            break;
        }
        result.insert(result.end(), chunk, chunk + produced);
        if (status == Z_STREAM_END) {
            // After a gzip member ends, 0x1f (the first byte of the gzip magic) announces another
            // one. Any other trailing bytes, such as zero padding, end the reading with success.
            if (multiMember && consumedTotal < size && data[consumedTotal] == 0x1f) {
                if (inflateReset(&stream) != Z_OK) {
                    ok = false;
                    break;
                }
                continue;
            }
            break;
        }
        if (status != Z_OK) {
            ok = false;  // corrupt data, or Z_BUF_ERROR: input ended before the stream did
            break;
        }
        // Input used up and room left in the chunk means inflate has nothing more to give, yet the
        // stream has not ended. A full chunk may hide pending output, so that case goes round once
        // more.
        if (consumedTotal >= size && stream.avail_out != 0) {
            ok = false;  // truncated
            break;
        }
    }
    inflateEnd(&stream);
    if (!ok) {
        return false;
    }
    // The caller's vector changes only here, after the whole stream has been inflated.
    out->swap(result);
    return true;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new FileUtils();
    }
    return s_instance;
}

void FileUtils::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

FileUtils::FileUtils() {
    std::error_code ec;
    // The root starts as the working directory at the time of construction; a later change of
    // directory does not move it.
    const fs::path cwd = fs::current_path(ec);
    resourceRoot_ = withTrailingSlash(ec ? std::string(".") : cwd.string());
}

std::string FileUtils::withTrailingSlash(const std::string& path) {
    // An empty path stays empty instead of becoming "/". setWritablePath("") relies on this to
    // bring back the default folder.
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + "/";
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

bool FileUtils::isRegularFile(const std::string& path) {
    std::error_code ec;
    // Links are followed, and an error such as a missing path counts as "no" instead of throwing.
    return fs::is_regular_file(fs::path(path), ec);
}

void FileUtils::setDefaultResourceRootPath(const std::string& path) {
    std::string root = path.empty() ? std::string(".") : path;
    if (!isAbsolutePath(root)) {
        std::error_code ec;
        // Pins a relative root to the current working directory: "../assets" seen from /work/build
        // becomes "/work/assets/". If that fails, the root is kept as given.
        const fs::path absolute = fs::absolute(fs::path(root), ec);
        if (!ec) {
            root = absolute.lexically_normal().string();
        }
    }
    resourceRoot_ = withTrailingSlash(root);
    // The copy is needed: setSearchPaths clears rawSearchPaths_ before it reads its argument, so
    // passing the member itself would lose every path. resourceRoot_ must already be set, because
    // the paths are resolved against it.
    setSearchPaths(std::vector<std::string>(rawSearchPaths_));
}

std::string FileUtils::resolveSearchPath(const std::string& path) const {
    // Plain joining works because resourceRoot_ is stored with its slash: "/work/assets/" and "ui"
    // give "/work/assets/ui/".
    return withTrailingSlash(isAbsolutePath(path) ? path : resourceRoot_ + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    rawSearchPaths_.clear();
    searchPaths_.clear();
    for (const std::string& path : paths) {
        // An empty entry is skipped for both lists, so that the same index keeps meaning the same
        // path in each.
        if (path.empty()) {
            continue;
        }
        rawSearchPaths_.push_back(path);
        searchPaths_.push_back(resolveSearchPath(path));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) {
        return;
    }
    if (front) {
        // Both lists take the new path at the same end; the order of the raw list is what a later
        // change of root rebuilds the lookup order from.
        rawSearchPaths_.insert(rawSearchPaths_.begin(), path);
        searchPaths_.insert(searchPaths_.begin(), resolveSearchPath(path));
    } else {
        rawSearchPaths_.push_back(path);
        searchPaths_.push_back(resolveSearchPath(path));
    }
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return std::string();
    }
    if (isAbsolutePath(filename)) {
        // An absolute name is checked on its own and never falls back to the search paths.
        return isRegularFile(filename) ? filename : std::string();
    }
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = searchPath + filename;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    std::string candidate = resourceRoot_ + filename;
    if (isRegularFile(candidate)) {
        return candidate;
    }
    return std::string();
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    if (isAbsolutePath(path)) {
        return fs::is_directory(fs::path(path), ec);
    }
    // Same order as for files, but only a folder counts. An error on one candidate reads as "not
    // there" and the search goes on.
    for (const std::string& searchPath : searchPaths_) {
        if (fs::is_directory(fs::path(searchPath + path), ec)) {
            return true;
        }
    }
    return fs::is_directory(fs::path(resourceRoot_ + path), ec);
}

long long FileUtils::getFileSize(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return -1;
    }
    std::error_code ec;
    const auto size = fs::file_size(fs::path(path), ec);
    return ec ? -1 : static_cast<long long>(size);
}

bool FileUtils::getContents(const std::string& filename, std::vector<uint8_t>* out) const {
    if (out == nullptr) {
        return false;
    }
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    const auto size = fs::file_size(fs::path(path), ec);
    // An early refusal that spares reading a huge file. If the size cannot be had, the loop below
    // still enforces the cap.
    if (!ec && size > MAX_FILE_SIZE) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    bool ok = true;
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof(chunk), file);
        // The size can change under us (a file still being written); stop at the cap regardless.
        if (bytes.size() + got > MAX_FILE_SIZE) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short read means the end or an error, and ferror tells them apart. A file of exactly
        // 16384 bytes takes a second read, which returns 0 and ends the loop.
        if (got < sizeof(chunk)) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    if (!ok) {
        return false;
    }
    out->swap(bytes);
    return true;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    std::vector<uint8_t> bytes;
    // The result can be ignored because getContents leaves bytes empty on failure; callers who
    // must tell that from an empty file need getContents itself.
    getContents(filename, &bytes);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    std::vector<uint8_t> bytes;
    if (!getContents(filename, &bytes)) {
        return std::string();
    }
    return std::string(bytes.begin(), bytes.end());
}

std::string FileUtils::getWritablePath() const {
    const std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    // The path is returned whether or not the folder could be made, so a failure shows up when
    // something is written there.
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = withTrailingSlash(path);
}

bool FileUtils::writeDataToFile(const uint8_t* data, std::size_t size,
                                const std::string& fullPath) const {
    // A null pointer is accepted together with size 0, which writes an empty file.
    if (fullPath.empty() || (data == nullptr && size > 0)) {
        return false;
    }
    std::error_code ec;
    if (fs::is_directory(fs::path(fullPath), ec)) {
        return false;
    }
    // Lies beside the target, hence normally on the same file system, where a rename can replace
    // the old file in one step.
    const std::string temporary = fullPath + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
    // fwrite may only fill a buffer, so a full disk can first show at the flush or the close. All
    // three results count, and the file is closed even after a failed write.
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        std::remove(temporary.c_str());
        return false;
    }
    fs::rename(fs::path(temporary), fs::path(fullPath), ec);
    if (ec) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const {
    return writeDataToFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(), fullPath);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(path), ec);
    // create_directories also returns false when the folder was already there, so the answer comes
    // from looking at the path afterwards.
    return fs::is_directory(fs::path(path), ec);
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    // Without this test, fs::remove would also delete an empty folder. A link to a regular file
    // passes, and then the link goes, not its target.
    if (!fs::is_regular_file(fs::path(fullPath), ec)) {
        return false;
    }
    return fs::remove(fs::path(fullPath), ec);
}

// --- compression
// ----------------------------------------------------------------------------------

bool FileUtils::isGzipBuffer(const uint8_t* data, std::size_t size) {
    return data != nullptr && size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
}

bool FileUtils::isCompressedBuffer(const uint8_t* data, std::size_t size) {
    // Demanding the full 12 bytes lets inflateCompressed read every header field without checking
    // the size again.
    return data != nullptr && size >= OWN_HEADER_SIZE &&
           std::memcmp(data, OWN_MAGIC, sizeof(OWN_MAGIC)) == 0;
}

bool FileUtils::inflateGzip(const uint8_t* data, std::size_t size, std::vector<uint8_t>* out) {
    if (!isGzipBuffer(data, size)) {
        return false;
    }
    // 15 is zlib's largest window, and adding 16 makes it expect a gzip wrapper instead of a zlib
    // one.
    return inflateStream(data, size, 15 + 16, true, out);
}

bool FileUtils::inflateCompressed(const uint8_t* data, std::size_t size,
                                  std::vector<uint8_t>* out) {
    if (!isCompressedBuffer(data, size) || out == nullptr) {
        return false;
    }
    if (readBE16(data + 4) != OWN_VERSION || readBE16(data + 6) != OWN_METHOD_ZLIB) {
        return false;
    }
    const uint32_t expected = readBE32(data + 8);
    // A declared length over the cap is refused before anything is inflated.
    if (expected > MAX_INFLATED_SIZE) {
        return false;
    }
    std::vector<uint8_t> result;
    // A bare header with length 0 is what compress() writes for empty input; inflateStream would
    // reject the zero bytes that follow it.
    if (expected == 0 && size == OWN_HEADER_SIZE) {
        out->clear();
        return true;
    }
    if (!inflateStream(data + OWN_HEADER_SIZE, size - OWN_HEADER_SIZE, 15, false, &result)) {
        return false;
    }
    // Catches a stream that is sound in itself but does not yield the length its header declares.
    if (result.size() != expected) {
        return false;
    }
    out->swap(result);
    return true;
}

std::vector<uint8_t> FileUtils::compress(const uint8_t* data, std::size_t size) {
    std::vector<uint8_t> result(OWN_HEADER_SIZE);
    std::memcpy(result.data(), OWN_MAGIC, sizeof(OWN_MAGIC));
    result[4] = 0;
    result[5] = OWN_VERSION;
    result[6] = 0;
    result[7] = OWN_METHOD_ZLIB;
    // Stored most significant byte first: 300 is 0x12C and becomes 00 00 01 2C.
    const uint32_t length = static_cast<uint32_t>(size);
    result[8] = static_cast<uint8_t>(length >> 24);
    result[9] = static_cast<uint8_t>(length >> 16);
    result[10] = static_cast<uint8_t>(length >> 8);
    result[11] = static_cast<uint8_t>(length);
    if (size == 0) {
        return result;
    }
    // Room for the worst case. compress2 then overwrites bound with the bytes it really wrote, and
    // the last resize trims the buffer to that.
    uLongf bound = compressBound(static_cast<uLong>(size));
    result.resize(OWN_HEADER_SIZE + bound);
    if (compress2(result.data() + OWN_HEADER_SIZE, &bound, data, static_cast<uLong>(size),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return std::vector<uint8_t>();
    }
    result.resize(OWN_HEADER_SIZE + bound);
    return result;
}

std::vector<uint8_t> FileUtils::gzip(const uint8_t* data, std::size_t size) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return std::vector<uint8_t>();
    }
    // deflateBound leaves room for the whole output, so a single deflate call with Z_FINISH can
    // complete the stream. Any status but Z_STREAM_END means it did not, and the result is empty.
    std::vector<uint8_t> result(deflateBound(&stream, static_cast<uLong>(size)) + 32);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = result.data();
    stream.avail_out = static_cast<uInt>(result.size());
    const int status = deflate(&stream, Z_FINISH);
    const std::size_t produced = result.size() - stream.avail_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return std::vector<uint8_t>();
    }
    result.resize(produced);
    return result;
}

bool FileUtils::decompressIfNeeded(const uint8_t* data, std::size_t size,
                                   std::vector<uint8_t>* out) {
    if (out == nullptr) {
        return false;
    }
    if (isCompressedBuffer(data, size)) {
        return inflateCompressed(data, size, out);
    }
    if (isGzipBuffer(data, size)) {
        return inflateGzip(data, size, out);
    }
    if (data == nullptr || size == 0) {
        out->clear();
    } else {
        // data must not point into *out, since a vector cannot be assigned from its own elements.
        out->assign(data, data + size);
    }
    return true;
}

}  // namespace engine
