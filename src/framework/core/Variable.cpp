/*
 * Holds one entry as two strings and a category number, and parses such an entry from a line of
 * text. Text passes through trimBlanks on its way in, while numbers and booleans are formatted
 * straight into the value.
 */
#include "framework/core/Variable.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "framework/core/KelUtilities.h"

namespace {

// Null becomes an empty string, so getID and getValue have text to return even then.
std::string trimBlanks(const char* text) {
    return text == nullptr ? std::string() : KelUtilities::trimString(text, true, false);
}

}  // namespace

Variable::Variable(const char* id, const char* value, int category)
    : id_(trimBlanks(id)), value_(trimBlanks(value)) {
    setCategory(category);
}

Variable::Variable(const std::string& id, const std::string& value, int category)
    : Variable(id.c_str(), value.c_str(), category) {}

void Variable::setID(const char* id) {
    id_ = trimBlanks(id);
}

void Variable::setID(const std::string& id) {
    setID(id.c_str());
}

void Variable::setValue(const char* value) {
    value_ = trimBlanks(value);
}

void Variable::setValue(const std::string& value) {
    setValue(value.c_str());
}

void Variable::setValue(int value) {
    // The longest int, "-2147483648", takes 11 characters and a terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    value_ = text;
}

void Variable::setValue(double value) {
    // "%f" of the largest double has over 300 digits; size the text from the value itself.
    const int length = std::snprintf(nullptr, 0, "%f", value);
    if (length < 0) {
        value_.clear();
        return;
    }
    // snprintf also writes a terminator, so one extra character is reserved and then cut off: 0.5
    // gives "0.500000", length 8, in a text of 9.
    value_.assign(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(value_.data(), value_.size(), "%f", value);
    value_.resize(static_cast<size_t>(length));
}

void Variable::setValue(bool value) {
    value_ = value ? "true" : "false";
}

void Variable::setCategory(int category) {
    category_ = category < 0 ? NO_CATEGORY : category;
}

bool Variable::operator==(const Variable& other) const {
    return category_ == other.category_ &&
           KelUtilities::compareStringsIgnoreCase(id_.c_str(), other.id_.c_str()) == 0;
}

Variable* Variable::parseFrom(const char* line) {
    if (line == nullptr) {
        return nullptr;
    }
    const std::string trimmed = KelUtilities::trimString(line, true, false);
    if (trimmed.empty()) {
        return nullptr;
    }
    // SEPARATORS has no terminator, so its length is passed along. Whichever separator comes first
    // splits the line: "url = a:b" gives "url" and "a:b" after the constructor's trimming.
    const size_t separator =
        trimmed.find_first_of(std::string_view(SEPARATORS, NUMBER_OF_SEPARATORS));
    if (separator == std::string::npos) {
        return nullptr;
    }
    const std::string id = trimmed.substr(0, separator);
    const std::string value = trimmed.substr(separator + 1);
    return new (std::nothrow) Variable(id.c_str(), value.c_str(), NO_CATEGORY);
}

Variable* Variable::parseFrom(const std::string& line) {
    return parseFrom(KelUtilities::trimString(line, true, true).c_str());
}
