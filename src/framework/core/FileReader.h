#pragma once

#include <cstdio>
#include <string>

// How a FileReader obtained its bytes.
class FileReaderModes {
public:
    enum FileReaderMode {
        Invalid = -1,
        Text,    // an open stream of the standard file functions
        Binary,  // the whole content, loaded (and decompressed) through the engine's file utilities
        NumberOfFileReaderModes
    };

    static const char* const fileReaderModeStrings[NumberOfFileReaderModes];
    static constexpr FileReaderMode defaultFileReaderMode = Text;

    static bool isValid(int mode);
    // The mode's name, or "Invalid".
    static const char* toString(int mode);
    // Trimmed, ignoring case; -1 for null or unknown text.
    static int parseFrom(const char* text);
    static int parseFrom(const std::string& text);
};

// Reads one named file line by line. The name is resolved through the engine's search paths. A
// plain file is read as a stream ("Text"); a file the standard functions cannot open, or one
// that is compressed (gzip or the engine's own format), is loaded whole through the engine's file
// utilities, decompressed, and cut into lines from memory ("Binary"). Both modes deliver the same
// lines, the last one included when no line break follows it; a line longer than
// TEXT_LINE_BUFFER_SIZE - 1 characters arrives in pieces in "Text" mode.
//
// The definition files share one layout on top of this reader: blank and "//" comment lines are
// skipped, the first remaining line is "<header text> <version>", then key–value lines follow;
// readDefinitionLine(), readDefinitionEntry() and readDefinitionHeader() implement that much.
class FileReader {
public:
    static constexpr int TEXT_LINE_BUFFER_SIZE = 256;

    explicit FileReader(const char* fileName = nullptr, bool openNow = false);
    explicit FileReader(const std::string& fileName, bool openNow = false);
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    virtual ~FileReader();

    const std::string& getFileName() const { return fileName_; }
    bool isOpen() const { return open_; }
    // A FileReaderModes value, -1 while closed.
    int getMode() const { return mode_; }

    // A blank name reopens the stored one; another name (ignoring case) closes the reader first.
    // Opening the name that is already open does nothing and succeeds.
    bool open(const char* fileName = nullptr);
    bool open(const std::string& fileName);
    void close();

    // True when closed, after the last line, or after a read error.
    bool endOfFile() const;
    // The next line without its line break (empty when closed or at the end); the reference is
    // valid until the next call on this reader.
    const std::string& readLine();

    // The next line trimmed of blanks and line breaks that is neither empty nor a comment; false
    // (and an empty line) when the file ends first.
    bool readDefinitionLine(std::string& line);
    // The next definition line that has a key, split into its key and (possibly empty) value;
    // lines without a key are passed over. false (both empty) when the file ends first.
    bool readDefinitionEntry(std::string& key, std::string& value);
    // Reads the first meaningful line as "<header text> <version>": the text before the last
    // blank must equal `headerText` exactly and the rest must parse as the float `version`.
    bool readDefinitionHeader(const char* headerText, float version);

    // Readers are equal when their file names are equal ignoring case.
    bool operator==(const FileReader& other) const;
    bool operator!=(const FileReader& other) const { return !(*this == other); }

private:
    bool openStoredName();

    std::string fileName_;
    bool open_ = false;
    std::FILE* file_ = nullptr;
    std::string data_;
    // Binary mode: index of the next unread character, -1 after a last line without a break.
    long long position_ = 0;
    int mode_ = FileReaderModes::Invalid;
    std::string line_;
};
