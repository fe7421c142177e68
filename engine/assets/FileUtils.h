#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// File access for the engine and the game.
//
// Names are resolved against a resource root (the baked assets folder, or wherever the host
// says) and a list of search paths relative to it: an absolute path is taken as given;
// otherwise each search path is tried in order, then the resource root itself, and the first
// existing regular file wins. A directory is never taken for a file.
//
// Compressed content: getDataFromFile returns the bytes as stored; decompressIfNeeded() turns a
// gzip stream or the engine's own compressed format into the plain bytes. The own format is a
// 12-byte header — the magic "MVKZ", a big-endian 16-bit version (1), a big-endian 16-bit method
// (0 = zlib) and the big-endian 32-bit uncompressed length — followed by a zlib stream.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets the instance (root, search paths, writable path). For tests.
    static void destroyInstance();

    // --- locating files -------------------------------------------------------------------------

    // The folder against which search paths and names are resolved; stored with a trailing '/'.
    void setDefaultResourceRootPath(const std::string& path);
    const std::string& getDefaultResourceRootPath() const { return resourceRoot_; }

    // Replaces the search paths. Relative entries are relative to the resource root; each is
    // stored with a trailing '/'. Empty entries are dropped.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    // The stored search paths, made absolute.
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or "" when none is found (or the name is empty).
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);
    // Size in bytes of the resolved file, or -1.
    long long getFileSize(const std::string& filename) const;

    // --- reading --------------------------------------------------------------------------------

    // No asset or settings file comes near this; a larger file is refused rather than read whole.
    static constexpr std::size_t MAX_FILE_SIZE = 256u * 1024u * 1024u;

    // The file's bytes as stored, or false (out untouched) when it cannot be found or read, or is
    // larger than MAX_FILE_SIZE.
    bool getContents(const std::string& filename, std::vector<uint8_t>* out) const;
    // The bytes; empty on failure.
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    // The content as text; "" on failure.
    std::string getStringFromFile(const std::string& filename) const;

    // --- writing --------------------------------------------------------------------------------

    // A per-user data folder, with a trailing '/': the set one, or by default
    // $XDG_DATA_HOME/morvek/ (else ~/.local/share/morvek/). Created when missing.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Writes through a temporary file that then replaces the target, so a failed write leaves
    // the old file whole. Paths are used as given (not resolved). false on any failure.
    bool writeDataToFile(const uint8_t* data, std::size_t size, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    // Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& fullPath) const;

    // --- compression ----------------------------------------------------------------------------

    // Upper bound of what the inflaters produce, against hostile or broken input.
    static constexpr std::size_t MAX_INFLATED_SIZE = 256u * 1024u * 1024u;

    static bool isGzipBuffer(const uint8_t* data, std::size_t size);
    static bool isCompressedBuffer(const uint8_t* data, std::size_t size);
    // Inflates a gzip stream (concatenated members are joined). false on corrupt or truncated
    // data or when the result would exceed MAX_INFLATED_SIZE.
    static bool inflateGzip(const uint8_t* data, std::size_t size, std::vector<uint8_t>* out);
    // Inflates the engine's own format. false on a bad header, corrupt data or a length that
    // differs from the header's.
    static bool inflateCompressed(const uint8_t* data, std::size_t size, std::vector<uint8_t>* out);
    // Writes the engine's own format.
    static std::vector<uint8_t> compress(const uint8_t* data, std::size_t size);
    // Writes a gzip stream (for tools and tests).
    static std::vector<uint8_t> gzip(const uint8_t* data, std::size_t size);
    // Plain bytes for any of the three forms: compressed ones are inflated, others copied.
    // false only when a compressed buffer fails to inflate.
    static bool decompressIfNeeded(const uint8_t* data, std::size_t size,
                                   std::vector<uint8_t>* out);

private:
    FileUtils();
    static std::string withTrailingSlash(const std::string& path);
    static bool isRegularFile(const std::string& path);
    std::string resolveSearchPath(const std::string& path) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> rawSearchPaths_;  // as given, re-resolved when the root changes
    std::string writablePath_;                 // empty: the default
};

}  // namespace engine
