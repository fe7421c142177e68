#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/BoundedFile.h"
#include "framework/core/Variable.h"

// An ordered key–value store whose entries may belong to named categories, with its own text
// format (the settings file):
//
//     [Options]
//     Sound Enabled: true
//
//     [User Data]
//     High Score: 250
//
// Keys and category names are trimmed of spaces and tabs and compared ignoring case. Within one
// category (and among uncategorised entries) an id occurs at most once. Look-ups by key alone find
// the first entry in storage order; look-ups by key and category select the category by name, and
// an unknown category name selects the uncategorised entry.
class VariableCollection {
public:
    VariableCollection() = default;
    VariableCollection(const VariableCollection& other);
    VariableCollection& operator=(const VariableCollection& other);
    ~VariableCollection() = default;

    // --- categories -----------------------------------------------------------------------------

    int numberOfCategories() const { return static_cast<int>(categories_.size()); }
    // Null when the index is out of range.
    const char* getCategory(int index) const;
    // -1 for a null, empty or unknown name.
    int indexOfCategory(const char* name) const;
    int indexOfCategory(const std::string& name) const;
    // The index of the category of that name, appended when new; NO_CATEGORY for a blank name.
    int addCategory(const char* name);
    int addCategory(const std::string& name);
    // Destroys the category's variables and renumbers those of later categories.
    bool removeCategory(const char* name);
    bool removeCategory(const std::string& name);

    // --- variables ------------------------------------------------------------------------------

    int numberOfVariables() const { return static_cast<int>(variables_.size()); }
    Variable* getVariable(int index) const;

    bool hasVariable(const char* id) const;
    bool hasVariable(const std::string& id) const;
    int indexOfVariable(const char* id) const;
    int indexOfVariable(const std::string& id) const;
    Variable* getVariable(const char* id) const;
    Variable* getVariable(const std::string& id) const;
    // The variable's own text, valid until it changes or is removed; null when absent.
    const char* getValue(const char* id) const;
    const char* getValue(const std::string& id) const;

    bool hasVariable(const char* id, const char* category) const;
    bool hasVariable(const std::string& id, const std::string& category) const;
    int indexOfVariable(const char* id, const char* category) const;
    int indexOfVariable(const std::string& id, const std::string& category) const;
    Variable* getVariable(const char* id, const char* category) const;
    Variable* getVariable(const std::string& id, const std::string& category) const;
    const char* getValue(const char* id, const char* category) const;
    const char* getValue(const std::string& id, const std::string& category) const;

    // Same id (ignoring case) and same category number.
    bool hasVariable(const Variable* variable) const;
    int indexOfVariable(const Variable* variable) const;

    // False for a blank id or when the id already exists in that category; a new category name is
    // created.
    bool addVariable(const char* id, const char* value, const char* category = nullptr);
    bool addVariable(const std::string& id, const std::string& value,
                     const std::string& category = std::string());
    // Takes ownership only when it returns true: not null, id not empty, not a duplicate, and a
    // category number that exists (or none).
    bool addVariable(Variable* variable);

    // Without a category: every variable of that id gets the value; an uncategorised one is added
    // when there is none. With a category: the variable of that id in that category (see the
    // look-up rule above) gets the value, or is added (creating the category).
    void setValue(const char* id, const char* value);
    void setValue(const std::string& id, const std::string& value);
    void setValue(const char* id, int value);
    void setValue(const std::string& id, int value);
    void setValue(const char* id, double value);
    void setValue(const std::string& id, double value);
    void setValue(const char* id, bool value);
    void setValue(const std::string& id, bool value);
    void setValue(const char* id, const char* value, const char* category);
    void setValue(const std::string& id, const std::string& value, const std::string& category);
    void setValue(const char* id, int value, const char* category);
    void setValue(const std::string& id, int value, const std::string& category);
    void setValue(const char* id, double value, const char* category);
    void setValue(const std::string& id, double value, const std::string& category);
    void setValue(const char* id, bool value, const char* category);
    void setValue(const std::string& id, bool value, const std::string& category);

    bool removeVariable(int index);
    bool removeVariable(const char* id);
    bool removeVariable(const std::string& id);
    bool removeVariable(const char* id, const char* category);
    bool removeVariable(const std::string& id, const std::string& category);
    bool removeVariable(const Variable* variable);
    // Destroys every variable and every category name.
    void clearVariables();

    // The collection's own variables (not copies) whose category is the named one.
    std::vector<Variable*> getVariablesInCategory(const char* category) const;
    std::vector<Variable*> getVariablesInCategory(const std::string& category) const;

    // Stable sort by category number: uncategorised first, then categories in creation order.
    void sortVariables();

    // --- the file -------------------------------------------------------------------------------

    // Reads the file at that path (no search paths). Null for a blank name, a file that cannot be
    // opened or read, or something that is not a regular file (a named pipe is not waited on);
    // malformed lines are skipped. A line longer than MAXIMUM_LINE_LENGTH characters keeps its
    // beginning; the rest of it is skipped.
    // The load is linear in the file's length (a 100 000-key file reads in well under a second).
    static std::unique_ptr<VariableCollection> readFrom(const char* fileName);
    static std::unique_ptr<VariableCollection> readFrom(const std::string& fileName);
    // The same, also null for a file longer than maximumSize bytes (UNLIMITED_SIZE: no bound),
    // checked before anything is read and again while reading.
    static std::unique_ptr<VariableCollection> readFrom(const char* fileName,
                                                        long long maximumSize);
    static std::unique_ptr<VariableCollection> readFrom(const std::string& fileName,
                                                        long long maximumSize);
    // The same, telling why a file was not read: missing, not a regular file, too large, or a
    // read error (which says nothing of what the file holds).
    static std::unique_ptr<VariableCollection> readFrom(const std::string& fileName,
                                                        long long maximumSize,
                                                        engine::BoundedFile::Result& outcome);
    static constexpr long long UNLIMITED_SIZE = -1;

    // Replaces the file at that path with the whole collection. The text goes to a temporary file
    // beside it, is flushed to the disk and then renamed over the old file, so a failed or
    // interrupted write never leaves a truncated file: on false the old file is as it was.
    bool writeTo(const char* fileName) const;
    bool writeTo(const std::string& fileName) const;
    // The same; on false `error` holds the errno of the call that failed (0 when none was set).
    bool writeTo(const std::string& fileName, int& error) const;

    static constexpr int MAXIMUM_LINE_LENGTH = 1023;

    // Same number of variables and every variable has a match (id and category) in the other;
    // values are not compared.
    bool operator==(const VariableCollection& other) const;
    bool operator!=(const VariableCollection& other) const { return !(*this == other); }

private:
    int findVariable(const std::string& trimmedId, int category) const;
    int findVariable(const std::string& trimmedId) const;
    void setValueText(const char* id, const std::string& value);
    void setValueText(const char* id, const std::string& value, const char* category);

    std::vector<std::unique_ptr<Variable>> variables_;
    std::vector<std::string> categories_;
};
