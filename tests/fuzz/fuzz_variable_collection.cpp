// The settings-file reader: any bytes must give a collection or null, never a crash; the indexed
// load must make exactly the collection the one-line-at-a-time rules make (addCategory for a
// header, addVariable for an entry); and whatever was read must survive being written and read
// again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/KelUtilities.h"
#include "framework/core/VariableCollection.h"
#include "fuzz/FuzzInput.h"

namespace {

// The lines as the reader sees them: up to each line feed, at most MAXIMUM_LINE_LENGTH
// characters kept, a last line without a line feed counted.
std::vector<std::string> linesOf(const uint8_t* data, size_t size) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            if (line.size() < static_cast<size_t>(VariableCollection::MAXIMUM_LINE_LENGTH)) {
                line.push_back(static_cast<char>(data[i]));
            }
            open = true;
        }
    }
    if (open) {
        lines.push_back(line);
    }
    return lines;
}

void readLineByLine(const std::vector<std::string>& lines, VariableCollection& expected) {
    int category = Variable::NO_CATEGORY;
    for (const std::string& raw : lines) {
        const std::string line = KelUtilities::trimString(raw, true, false);
        if (line.empty()) {
            category = Variable::NO_CATEGORY;
        } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            category = expected.addCategory(line.substr(1, line.size() - 2));
        } else if (Variable* v = Variable::parseFrom(line.c_str())) {
            v->setCategory(category);
            if (!expected.addVariable(v)) {
                delete v;
            }
        }
    }
}

bool same(const char* a, const char* b) {
    return (a == nullptr && b == nullptr) || (a != nullptr && b != nullptr && !std::strcmp(a, b));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = morvek_fuzz::writeScratchFile("settings.txt", data, size);
    auto collection = VariableCollection::readFrom(path);
    if (collection == nullptr) {
        return 0;
    }
    VariableCollection expected;
    readLineByLine(linesOf(data, size), expected);
    if (expected.numberOfVariables() != collection->numberOfVariables() ||
        expected.numberOfCategories() != collection->numberOfCategories()) {
        std::abort();
    }
    for (int i = 0; i < expected.numberOfCategories(); ++i) {
        if (!same(expected.getCategory(i), collection->getCategory(i))) {
            std::abort();
        }
    }
    for (int i = 0; i < collection->numberOfVariables(); ++i) {
        const Variable* variable = collection->getVariable(i);
        const Variable* reference = expected.getVariable(i);
        if (!same(variable->getID(), reference->getID()) ||
            !same(variable->getValue(), reference->getValue()) ||
            variable->getCategory() != reference->getCategory()) {
            std::abort();  // the indexed load kept another entry than the rules do
        }
        const char* category = collection->getCategory(variable->getCategory());
        if (collection->getVariable(variable->getID(), category) != variable) {
            std::abort();  // every stored variable is found under its own category
        }
    }
    collection->sortVariables();
    const std::string copyPath = morvek_fuzz::scratchDirectory() + "/copy.txt";
    if (!collection->writeTo(copyPath) || VariableCollection::readFrom(copyPath) == nullptr) {
        std::abort();
    }
    return 0;
}
