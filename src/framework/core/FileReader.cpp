/*
 * Turns a named file into a sequence of lines, taken either from a C stream or from a buffer in
 * memory, and parses definition files on top of that. Opening stores the name, tries the stream
 * and falls back to the engine's loader; the mode set there decides whether file_ or data_ serves
 * the reading, the end test and the closing. The definition methods pull from
 * readDefinitionLine(), which pulls from readLine(), so they share one read position and the
 * header has to be read before the entries.
 */
#include "framework/core/FileReader.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "framework/core/KelUtilities.h"

// --- FileReaderModes ----------------------------------------------------------------------------

const char* const FileReaderModes::fileReaderModeStrings[NumberOfFileReaderModes] = {"Text",
                                                                                     "Binary"};

bool FileReaderModes::isValid(int mode) {
    return mode >= Text && mode < NumberOfFileReaderModes;
}

// The range check keeps Invalid (-1) and NumberOfFileReaderModes from indexing outside the name
// table.
const char* FileReaderModes::toString(int mode) {
    return isValid(mode) ? fileReaderModeStrings[mode] : "Invalid";
}

int FileReaderModes::parseFrom(const char* text) {
    if (text == nullptr) {
        return Invalid;
    }
    // Text such as " binary " becomes "binary" and matches index 1; the index is the enum value,
    // so the name table must keep the order of the enum.
    const std::string trimmed = KelUtilities::trimString(text, true, true);
    for (int mode = 0; mode < NumberOfFileReaderModes; ++mode) {
        if (KelUtilities::compareStringsIgnoreCase(trimmed, fileReaderModeStrings[mode]) == 0) {
            return mode;
        }
    }
    return Invalid;
}

int FileReaderModes::parseFrom(const std::string& text) {
    return parseFrom(text.c_str());
}

// --- FileReader ---------------------------------------------------------------------------------

namespace {

bool isLineBreak(char c) {
    return c == '\n' || c == '\r';
}

// True when the stream starts like a compressed buffer; the stream is rewound either way.
bool streamLooksCompressed(std::FILE* file) {
    // A file shorter than 12 bytes gives a smaller count, and the checks receive that count rather
    // than the array size.
    uint8_t head[12];
    const size_t count = std::fread(head, 1, sizeof head, file);
    // Besides moving back to the first byte, this clears the end-of-file flag a short file has
    // just set; otherwise endOfFile() would report true before the first line was read.
    std::rewind(file);
    return engine::FileUtils::isGzipBuffer(head, count) ||
           engine::FileUtils::isCompressedBuffer(head, count);
}

}  // namespace

FileReader::FileReader(const char* fileName, bool openNow)
    : fileName_(fileName == nullptr ? std::string()
                                    : KelUtilities::trimString(fileName, true, true)) {
    // The name is already stored here, so open() finds it equal to fileName_ and goes straight to
    // openStoredName(). A failed open leaves the object closed but named, ready for a later
    // open().
    if (openNow) {
        open(fileName_);
    }
}

FileReader::FileReader(const std::string& fileName, bool openNow)
    : FileReader(fileName.c_str(), openNow) {}

FileReader::~FileReader() {
    close();
}

bool FileReader::open(const std::string& fileName) {
    return open(fileName.c_str());
}

bool FileReader::open(const char* fileName) {
    // The trimmed copy is made before close() can clear line_, so text returned by readLine() of
    // this same reader may be passed as the name.
    const std::string name =
        fileName == nullptr ? std::string() : KelUtilities::trimString(fileName, true, true);
    if (name.empty()) {
        if (open_) {
            return true;
        }
        if (fileName_.empty()) {
            return false;
        }
    } else if (KelUtilities::compareStringsIgnoreCase(name, fileName_) != 0) {
        // Closing comes before the name changes. If the new file then fails to open, the reader
        // stays closed and keeps the new name, not the former one.
        close();
        fileName_ = name;
    } else if (open_) {
        return true;
    }
    return openStoredName();
}

// Expects a closed reader and a name in fileName_. The members that describe an open file are set
// only once a source is ready, so a false result leaves the reader closed.
bool FileReader::openStoredName() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fileName_);
    if (!path.empty()) {
        std::FILE* file = std::fopen(path.c_str(), "r");
        if (file != nullptr) {
            // The regular-file test is needed because fopen() can succeed on a directory in read
            // mode, and reads from it would then fail.
            struct stat status {};
            // A plain file is streamed; a compressed one is left to the loader below, which
            // inflates it, so a packed definition file reads the same on every platform.
            if (::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
                !streamLooksCompressed(file)) {
                file_ = file;
                open_ = true;
                mode_ = FileReaderModes::Text;
                return true;
            }
            std::fclose(file);
        }
    }

    // Reached when the name does not resolve, the stream cannot be opened, or the file is not
    // plain; the loader gets the stored name, not the resolved path. No bytes counts as failure.
    const std::vector<uint8_t> bytes = files->getDataFromFile(fileName_);
    if (bytes.empty()) {
        return false;
    }
    std::vector<uint8_t> plain;
    if (!engine::FileUtils::decompressIfNeeded(bytes.data(), bytes.size(), &plain) ||
        plain.empty()) {
        return false;
    }
    data_.assign(reinterpret_cast<const char*>(plain.data()), plain.size());
    position_ = 0;
    open_ = true;
    mode_ = FileReaderModes::Binary;
    return true;
}

void FileReader::close() {
    if (!open_) {
        return;
    }
    // The mode tells which resource is held, so it must still be set here and is reset only
    // afterwards. fileName_ is kept, which lets open() without a name reopen the file.
    if (mode_ == FileReaderModes::Text) {
        if (file_ != nullptr) {
            std::fclose(file_);
        }
        file_ = nullptr;
    } else {
        data_.clear();
        data_.shrink_to_fit();
        position_ = 0;
    }
    line_.clear();
    mode_ = FileReaderModes::Invalid;
    open_ = false;
}

bool FileReader::endOfFile() const {
    if (!open_) {
        return true;
    }
    if (mode_ == FileReaderModes::Binary) {
        return position_ < 0 || position_ >= static_cast<long long>(data_.size());
    }
    // A read error ends the reading like the end of the file.
    return file_ == nullptr || std::feof(file_) != 0 || std::ferror(file_) != 0;
}

const std::string& FileReader::readLine() {
    line_.clear();
    if (!open_) {
        return line_;
    }
    if (mode_ == FileReaderModes::Text) {
        char buffer[TEXT_LINE_BUFFER_SIZE];
        if (file_ == nullptr || std::fgets(buffer, sizeof buffer, file_) == nullptr) {
            return line_;
        }
        const char* begin = buffer;
        const char* end = buffer + std::strlen(buffer);
        // fgets() stops after LF, so with LF CR breaks the CR arrives at the front of the next
        // piece and has to be removed there as well.
        while (begin < end && isLineBreak(*begin)) {
            ++begin;
        }
        while (end > begin && isLineBreak(end[-1])) {
            --end;
        }
        // Kept even when the end of the file follows at once: a last line without a line break
        // is data like any other.
        line_.assign(begin, end);
        return line_;
    }

    const long long size = static_cast<long long>(data_.size());
    if (position_ < 0 || position_ >= size) {
        return line_;
    }
    const size_t start = static_cast<size_t>(position_);
    const size_t breakAt = data_.find_first_of("\r\n", start);
    if (breakAt == std::string::npos) {
        line_.assign(data_, start, std::string::npos);
        // Marks the text as used up. Without a break there is no next index to store, and
        // endOfFile() treats a negative position as the end.
        position_ = -1;
        return line_;
    }
    line_.assign(data_, start, breakAt - start);
    size_t next = breakAt + 1;
    // CR LF and LF CR are one break each; LF LF is two.
    if (next < data_.size() && isLineBreak(data_[next]) && data_[next] != data_[breakAt]) {
        ++next;
    }
    position_ = static_cast<long long>(next);
    return line_;
}

bool FileReader::readDefinitionLine(std::string& line) {
    while (!endOfFile()) {
        line = KelUtilities::trimString(readLine(), true, true);
        // The emptiness test also absorbs the empty result readLine() gives at the end of a
        // stream, so the loop ends through endOfFile() instead of returning a blank line.
        if (!line.empty() && !KelUtilities::isComment(line)) {
            return true;
        }
    }
    line.clear();
    return false;
}

bool FileReader::readDefinitionEntry(std::string& key, std::string& value) {
    std::string line;
    while (readDefinitionLine(line)) {
        // A line without ':' or '=', or with nothing before it, gives an empty key and is skipped.
        key = KelUtilities::getVariableID(line);
        if (!key.empty()) {
            value = KelUtilities::getVariableValue(line);
            return true;
        }
    }
    key.clear();
    value.clear();
    return false;
}

bool FileReader::readDefinitionHeader(const char* headerText, float version) {
    std::string line;
    if (headerText == nullptr || !readDefinitionLine(line)) {
        return false;
    }
    // The line is already trimmed, so the last blank stands before the version: "Item List 1.2"
    // splits into "Item List" and "1.2". The line is consumed even when the check fails.
    const size_t cut = line.find_last_of(" \t");
    if (cut == std::string::npos) {
        return false;
    }
    const std::string text = KelUtilities::trimString(line.substr(0, cut), true, true);
    const std::string versionText = KelUtilities::trimString(line.substr(cut + 1), true, true);
    if (text != headerText) {
        return false;
    }
    bool valid = false;
    const float parsed = KelUtilities::parseFloat(versionText, &valid);
    // Exact comparison suits this use: "1.2" is parsed as a double and narrowed to the same float
    // as the literal 1.2f.
    return valid && parsed == version;
}

// Open state, mode and read position play no part, and two readers without a name are equal.
bool FileReader::operator==(const FileReader& other) const {
    return KelUtilities::compareStringsIgnoreCase(fileName_, other.fileName_) == 0;
}
