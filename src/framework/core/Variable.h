#pragma once

#include <string>

// One key–value entry of a VariableCollection, optionally in one of the collection's categories.
// The key and the value are kept trimmed of spaces and tabs; the category is an index into the
// owning collection's category list, or NO_CATEGORY.
class Variable {
public:
    static constexpr char SEPARATORS[] = {':', '='};  // the first is the one written
    static constexpr int NUMBER_OF_SEPARATORS = 2;
    static constexpr int NO_CATEGORY = -1;

    Variable(const char* id = nullptr, const char* value = nullptr, int category = NO_CATEGORY);
    Variable(const std::string& id, const std::string& value, int category = NO_CATEGORY);
    Variable(const Variable&) = default;
    Variable& operator=(const Variable&) = default;

    const char* getID() const { return id_.c_str(); }
    const char* getValue() const { return value_.c_str(); }
    int getCategory() const { return category_; }

    void setID(const char* id);
    void setID(const std::string& id);
    void setValue(const char* value);
    void setValue(const std::string& value);
    void setValue(int value);
    void setValue(double value);
    void setValue(bool value);
    // Any negative category is stored as NO_CATEGORY.
    void setCategory(int category);
    void removeCategory() { category_ = NO_CATEGORY; }

    // Equal ids (ignoring case) in the same category; values are not compared.
    bool operator==(const Variable& other) const;
    bool operator!=(const Variable& other) const { return !(*this == other); }

    // Splits "id: value" (or "id = value") at the first separator. Null (nothing allocated) for a
    // blank line or one without a separator; otherwise a new uncategorised variable owned by the
    // caller, whose id or value may be empty.
    static Variable* parseFrom(const char* line);
    static Variable* parseFrom(const std::string& line);

private:
    std::string id_;
    std::string value_;
    int category_ = NO_CATEGORY;
};
