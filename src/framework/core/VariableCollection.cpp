/*
 * Keeps an ordered list of key-value entries, each optionally tied to a category by its index, and
 * loads and saves them as text with "[Name]" headings. Most public calls trim their text and end
 * in a few linear searches: indexOfCategory turns a name into a number, and findVariable finds the
 * first entry with that id, ignoring case. Adding goes through a duplicate check, while loading
 * applies the same rule through a temporary hash index. Entries refer to categories_ by position,
 * so any change to that list must renumber them. Saving builds the whole text first, writes it to
 * a temporary file and renames that over the target.
 */
#include "framework/core/VariableCollection.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <new>
#include <unordered_map>
#include <vector>

#include "framework/core/KelUtilities.h"

namespace {

// Turns null into an empty text, which the searches below treat as "not found". Line breaks are
// kept; only spaces and tabs go.
std::string trimBlanks(const char* text) {
    return text == nullptr ? std::string() : KelUtilities::trimString(text, true, false);
}

bool sameText(const std::string& a, const std::string& b) {
    return KelUtilities::compareStringsIgnoreCase(a.c_str(), b.c_str()) == 0;
}

// Formats through a scratch Variable, so a number stored by way of setValueText reads the same as
// one given to Variable::setValue directly.
std::string formatValue(int value) {
    Variable formatted;
    formatted.setValue(value);
    return formatted.getValue();
}

std::string formatValue(double value) {
    Variable formatted;
    formatted.setValue(value);
    return formatted.getValue();
}

std::string formatValue(bool value) {
    return value ? "true" : "false";
}

// Reads one line up to a line feed into `line`, keeping at most `limit` characters and skipping
// the rest of a longer line; `bytesRead` counts every byte taken from the file. False when
// nothing was left to read (end of file or a read error).
bool readFileLine(std::FILE* file, std::string& line, size_t limit, long long& bytesRead) {
    line.clear();
    int c = std::getc(file);
    if (c == EOF) {
        return false;
    }
    while (c != EOF && c != '\n') {
        ++bytesRead;
        if (line.size() < limit) {
            line.push_back(static_cast<char>(c));
        }
        c = std::getc(file);
    }
    if (c == '\n') {
        ++bytesRead;
    }
    return true;
}

// The key under which strcasecmp sees two texts as equal (it folds each byte with tolower).
std::string foldCase(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

// The ids already read, per category, for one load: an open-addressing table of (hash, position
// in the collection) pairs, so each entry costs one probe of a compact array instead of a scan of
// every earlier entry (or a node of a hash set per key). Equal hashes are confirmed against the
// stored variable with the collection's own comparison.
class LoadIndex {
public:
    explicit LoadIndex(std::size_t expected) {
        // The size must stay a power of two, since size - 1 serves as the bit mask for slot
        // numbers. An expected count of 100 doubles 64 to 128 and then to 256, leaving the table
        // at most half full.
        std::size_t size = 64;
        while (size < expected * 2) {
            size *= 2;
        }
        slots_.assign(size, Slot{0, -1});
    }

    // True (and remembered at `position`) when no earlier entry has this id in this category.
    template <typename Stored>
    bool insert(const char* id, int category, int position, const Stored& stored) {
        // At least half the slots stay empty, which is what ends the endless probe loop below.
        // With 64 slots the 32nd entry still fits (32 * 2 = 64), while the 33rd doubles the table
        // first.
        if ((count_ + 1) * 2 > slots_.size()) {
            grow(stored);
        }
        const uint64_t full = hashOf(id, category);
        const auto hash = static_cast<uint32_t>(full >> 32);
        // The low bits choose the starting slot and the high half is stored for comparison, so two
        // ids that collide on a slot usually still differ in the stored part. The mask wraps the
        // probe from the last slot to the first.
        for (std::size_t i = full & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.position < 0) {
                slot = Slot{hash, position};
                ++count_;
                return true;
            }
            if (slot.hash == hash) {
                const Variable& other = *stored[static_cast<std::size_t>(slot.position)];
                if (other.getCategory() == category &&
                    KelUtilities::compareStringsIgnoreCase(other.getID(), id) == 0) {
                    // The earlier entry wins; the table is left unchanged.
                    return false;
                }
            }
        }
    }

private:
    // Eight bytes, so the table of a large file stays small enough for the caches.
    struct Slot {
        uint32_t hash;  // the hash's high half, to skip most mismatches without a comparison
        int position;   // -1: empty
    };

    // FNV-1a over the bytes as strcasecmp folds them, then the category, then a final mix: the
    // table's slot comes from the low bits, which FNV leaves poorly spread for ids that differ
    // only in their last digits ("Note 1", "Note 2", ...), and linear probing would cluster.
    static uint64_t hashOf(const char* id, int category) {
        uint64_t hash = 14695981039346656037ULL;
        for (const char* c = id; *c != '\0'; ++c) {
            hash ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(*c)));
            hash *= 1099511628211ULL;
        }
        hash ^= static_cast<uint64_t>(static_cast<uint32_t>(category));
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdULL;
        hash ^= hash >> 33;
        hash *= 0xc4ceb9fe1a85ec53ULL;
        return hash ^ (hash >> 33);
    }

    template <typename Stored>
    void grow(const Stored& stored) {
        std::vector<Slot> old(slots_.size() * 2, Slot{0, -1});
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.position < 0) {
                continue;
            }
            const Variable& variable = *stored[static_cast<std::size_t>(slot.position)];
            for (std::size_t i =
                     hashOf(variable.getID(), variable.getCategory()) & (slots_.size() - 1);
                 ; i = (i + 1) & (slots_.size() - 1)) {
                if (slots_[i].position < 0) {
                    slots_[i] = slot;
                    break;
                }
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

bool writeAll(std::FILE* file, const std::string& text) {
    return text.empty() || std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Makes a rename inside the directory durable; best effort, the rename itself has succeeded.
void syncDirectoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const std::string directory =
        slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

// Copies each Variable into a new object, so the two collections share no entries and a change in
// one does not show in the other. The category numbers stay correct because categories_ is copied
// in the same order.
VariableCollection::VariableCollection(const VariableCollection& other)
    : categories_(other.categories_) {
    variables_.reserve(other.variables_.size());
    for (const auto& variable : other.variables_) {
        variables_.push_back(std::make_unique<Variable>(*variable));
    }
}

VariableCollection& VariableCollection::operator=(const VariableCollection& other) {
    if (this != &other) {
        // The copy is completed before the members are replaced, so an allocation failure leaves
        // this collection as it was. Pointers to its former entries become invalid afterwards.
        VariableCollection copy(other);
        variables_ = std::move(copy.variables_);
        categories_ = std::move(copy.categories_);
    }
    return *this;
}

// --- categories ---------------------------------------------------------------------------------

const char* VariableCollection::getCategory(int index) const {
    if (index < 0 || index >= numberOfCategories()) {
        return nullptr;
    }
    return categories_[static_cast<size_t>(index)].c_str();
}

// Null, blank and unknown names all give -1, the same number as Variable::NO_CATEGORY.
int VariableCollection::indexOfCategory(const char* name) const {
    const std::string trimmed = trimBlanks(name);
    if (trimmed.empty()) {
        return -1;
    }
    for (size_t i = 0; i < categories_.size(); ++i) {
        if (sameText(categories_[i], trimmed)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int VariableCollection::indexOfCategory(const std::string& name) const {
    return indexOfCategory(name.c_str());
}

// Returns the existing number when the name is already present in any letter case, and the first
// spelling is kept. A null or blank name adds nothing and means uncategorised.
int VariableCollection::addCategory(const char* name) {
    const std::string trimmed = trimBlanks(name);
    if (trimmed.empty()) {
        return Variable::NO_CATEGORY;
    }
    const int existing = indexOfCategory(trimmed.c_str());
    if (existing >= 0) {
        return existing;
    }
    categories_.push_back(trimmed);
    return numberOfCategories() - 1;
}

int VariableCollection::addCategory(const std::string& name) {
    return addCategory(name.c_str());
}

bool VariableCollection::removeCategory(const char* name) {
    const int index = indexOfCategory(name);
    if (index < 0) {
        return false;
    }
    // Entries of the category are erased before the others are renumbered. In the reverse order,
    // removing category 1 would first turn the entries of category 2 into 1 and then erase them as
    // well.
    std::erase_if(variables_, [index](const auto& v) { return v->getCategory() == index; });
    // Closes the gap that the erase from categories_ leaves: after removing category 1, entries
    // numbered 2 become 1, while 0 and the uncategorised -1 stay.
    for (auto& variable : variables_) {
        if (variable->getCategory() > index) {
            variable->setCategory(variable->getCategory() - 1);
        }
    }
    categories_.erase(categories_.begin() + index);
    return true;
}

bool VariableCollection::removeCategory(const std::string& name) {
    return removeCategory(name.c_str());
}

// --- look-ups -----------------------------------------------------------------------------------

int VariableCollection::findVariable(const std::string& trimmedId, int category) const {
    if (trimmedId.empty()) {
        return -1;
    }
    for (size_t i = 0; i < variables_.size(); ++i) {
        if (variables_[i]->getCategory() == category &&
            sameText(variables_[i]->getID(), trimmedId)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Searches across all categories, so when an id occurs in several of them the first in list order
// is returned.
int VariableCollection::findVariable(const std::string& trimmedId) const {
    if (trimmedId.empty()) {
        return -1;
    }
    for (size_t i = 0; i < variables_.size(); ++i) {
        if (sameText(variables_[i]->getID(), trimmedId)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The collection keeps ownership. Since each entry is a separate heap object, the pointer survives
// additions and sorting, but not the removal of that entry. The -1 of a failed search falls out of
// range and gives null, which the overloads by id rely on.
Variable* VariableCollection::getVariable(int index) const {
    if (index < 0 || index >= numberOfVariables()) {
        return nullptr;
    }
    return variables_[static_cast<size_t>(index)].get();
}

bool VariableCollection::hasVariable(const char* id) const {
    return indexOfVariable(id) >= 0;
}
bool VariableCollection::hasVariable(const std::string& id) const {
    return hasVariable(id.c_str());
}
int VariableCollection::indexOfVariable(const char* id) const {
    return findVariable(trimBlanks(id));
}
int VariableCollection::indexOfVariable(const std::string& id) const {
    return indexOfVariable(id.c_str());
}
Variable* VariableCollection::getVariable(const char* id) const {
    return getVariable(indexOfVariable(id));
}
Variable* VariableCollection::getVariable(const std::string& id) const {
    return getVariable(id.c_str());
}
// The text belongs to the entry, so it is valid only until that entry's value is changed or the
// entry is removed. Null means no such entry, whereas an entry with an empty value gives "".
const char* VariableCollection::getValue(const char* id) const {
    const Variable* variable = getVariable(id);
    return variable == nullptr ? nullptr : variable->getValue();
}
const char* VariableCollection::getValue(const std::string& id) const {
    return getValue(id.c_str());
}

bool VariableCollection::hasVariable(const char* id, const char* category) const {
    return indexOfVariable(id, category) >= 0;
}
bool VariableCollection::hasVariable(const std::string& id, const std::string& category) const {
    return hasVariable(id.c_str(), category.c_str());
}
// A null, blank or unknown category name yields -1, so the search then covers the uncategorised
// entries.
int VariableCollection::indexOfVariable(const char* id, const char* category) const {
    return findVariable(trimBlanks(id), indexOfCategory(category));
}
int VariableCollection::indexOfVariable(const std::string& id, const std::string& category) const {
    return indexOfVariable(id.c_str(), category.c_str());
}
Variable* VariableCollection::getVariable(const char* id, const char* category) const {
    return getVariable(indexOfVariable(id, category));
}
Variable* VariableCollection::getVariable(const std::string& id,
                                          const std::string& category) const {
    return getVariable(id.c_str(), category.c_str());
}
const char* VariableCollection::getValue(const char* id, const char* category) const {
    const Variable* variable = getVariable(id, category);
    return variable == nullptr ? nullptr : variable->getValue();
}
const char* VariableCollection::getValue(const std::string& id, const std::string& category) const {
    return getValue(id.c_str(), category.c_str());
}

bool VariableCollection::hasVariable(const Variable* variable) const {
    return indexOfVariable(variable) >= 0;
}

// Looks for an entry with the same id and category number, not for the same object, so a Variable
// outside the collection can serve as the key.
int VariableCollection::indexOfVariable(const Variable* variable) const {
    if (variable == nullptr) {
        return -1;
    }
    return findVariable(variable->getID(), variable->getCategory());
}

// --- changes ------------------------------------------------------------------------------------

bool VariableCollection::addVariable(const char* id, const char* value, const char* category) {
    const std::string trimmedId = trimBlanks(id);
    if (trimmedId.empty() || hasVariable(trimmedId.c_str(), category)) {
        return false;
    }
    const int number = addCategory(category);
    variables_.push_back(std::make_unique<Variable>(trimmedId.c_str(), value, number));
    return true;
}

bool VariableCollection::addVariable(const std::string& id, const std::string& value,
                                     const std::string& category) {
    return addVariable(id.c_str(), value.c_str(), category.c_str());
}

// Takes ownership of the pointer only when it returns true; after false the caller still has to
// release it. The category number must already exist in this collection, and any uncategorised
// number passes that test.
bool VariableCollection::addVariable(Variable* variable) {
    if (variable == nullptr || variable->getID()[0] == '\0' ||
        variable->getCategory() >= numberOfCategories() || hasVariable(variable)) {
        return false;
    }
    variables_.emplace_back(variable);
    return true;
}

// Without a category the value goes to every entry with this id, in whichever category it is. Only
// when there is none is a new uncategorised entry added. Null and blank ids change nothing.
void VariableCollection::setValueText(const char* id, const std::string& value) {
    const std::string trimmedId = trimBlanks(id);
    if (trimmedId.empty()) {
        return;
    }
    bool found = false;
    for (auto& variable : variables_) {
        if (sameText(variable->getID(), trimmedId)) {
            variable->setValue(value.c_str());
            found = true;
        }
    }
    if (!found) {
        addVariable(trimmedId.c_str(), value.c_str(), nullptr);
    }
}

// Changes at most one entry, in contrast to the form without a category, and adds it when the
// look-up finds none.
void VariableCollection::setValueText(const char* id, const std::string& value,
                                      const char* category) {
    Variable* variable = getVariable(id, category);
    if (variable != nullptr) {
        variable->setValue(value.c_str());
    } else {
        addVariable(id, value.c_str(), category);
    }
}

// Null is stored as an empty value. The text is copied before any entry changes, so a pointer
// obtained from getValue on this same collection can be passed in.
void VariableCollection::setValue(const char* id, const char* value) {
    setValueText(id, value == nullptr ? std::string() : std::string(value));
}
void VariableCollection::setValue(const std::string& id, const std::string& value) {
    setValueText(id.c_str(), value);
}
void VariableCollection::setValue(const char* id, int value) {
    setValueText(id, formatValue(value));
}
void VariableCollection::setValue(const std::string& id, int value) {
    setValueText(id.c_str(), formatValue(value));
}
void VariableCollection::setValue(const char* id, double value) {
    setValueText(id, formatValue(value));
}
void VariableCollection::setValue(const std::string& id, double value) {
    setValueText(id.c_str(), formatValue(value));
}
void VariableCollection::setValue(const char* id, bool value) {
    setValueText(id, formatValue(value));
}
void VariableCollection::setValue(const std::string& id, bool value) {
    setValueText(id.c_str(), formatValue(value));
}
void VariableCollection::setValue(const char* id, const char* value, const char* category) {
    setValueText(id, value == nullptr ? std::string() : std::string(value), category);
}
void VariableCollection::setValue(const std::string& id, const std::string& value,
                                  const std::string& category) {
    setValueText(id.c_str(), value, category.c_str());
}
void VariableCollection::setValue(const char* id, int value, const char* category) {
    setValueText(id, formatValue(value), category);
}
void VariableCollection::setValue(const std::string& id, int value, const std::string& category) {
    setValueText(id.c_str(), formatValue(value), category.c_str());
}
void VariableCollection::setValue(const char* id, double value, const char* category) {
    setValueText(id, formatValue(value), category);
}
void VariableCollection::setValue(const std::string& id, double value,
                                  const std::string& category) {
    setValueText(id.c_str(), formatValue(value), category.c_str());
}
void VariableCollection::setValue(const char* id, bool value, const char* category) {
    setValueText(id, formatValue(value), category);
}
void VariableCollection::setValue(const std::string& id, bool value, const std::string& category) {
    setValueText(id.c_str(), formatValue(value), category.c_str());
}

// The range check also absorbs the -1 of a failed look-up, which lets the overloads below pass
// their search result straight in. Later entries move down by one index, and a category left
// without entries remains in the list.
bool VariableCollection::removeVariable(int index) {
    if (index < 0 || index >= numberOfVariables()) {
        return false;
    }
    variables_.erase(variables_.begin() + index);
    return true;
}
// Removes only the first match, even when the id exists in several categories.
bool VariableCollection::removeVariable(const char* id) {
    return removeVariable(indexOfVariable(id));
}
bool VariableCollection::removeVariable(const std::string& id) {
    return removeVariable(id.c_str());
}
bool VariableCollection::removeVariable(const char* id, const char* category) {
    return removeVariable(indexOfVariable(id, category));
}
bool VariableCollection::removeVariable(const std::string& id, const std::string& category) {
    return removeVariable(id.c_str(), category.c_str());
}
// Matches by id and category number. When the argument is itself an entry of this collection, it
// is destroyed by a successful call and must not be used afterwards.
bool VariableCollection::removeVariable(const Variable* variable) {
    return removeVariable(indexOfVariable(variable));
}

void VariableCollection::clearVariables() {
    variables_.clear();
    categories_.clear();
}

// The pointers are borrowed, in list order, and the collection still owns the entries. A null or
// blank name returns the uncategorised ones.
std::vector<Variable*> VariableCollection::getVariablesInCategory(const char* category) const {
    const int number = indexOfCategory(category);
    std::vector<Variable*> result;
    for (const auto& variable : variables_) {
        if (variable->getCategory() == number) {
            result.push_back(variable.get());
        }
    }
    return result;
}

std::vector<Variable*> VariableCollection::getVariablesInCategory(
    const std::string& category) const {
    return getVariablesInCategory(category.c_str());
}

// Uncategorised entries come first because their number is -1, and entries of one category keep
// their relative order. Categories 1, -1, 1, 0 become -1, 0, 1, 1, with the two 1s in their former
// order. Only the owning pointers move, so pointers to entries stay valid while indices do not.
void VariableCollection::sortVariables() {
    // A stable merge by category number; a later entry moves ahead only when strictly smaller.
    std::vector<std::unique_ptr<Variable>> buffer(variables_.size());
    const auto sortRange = [&](auto& self, size_t begin, size_t end) -> void {
        if (end - begin < 2) {
            return;
        }
        const size_t middle = begin + (end - begin) / 2;
        self(self, begin, middle);
        self(self, middle, end);
        size_t left = begin;
        size_t right = middle;
        size_t out = begin;
        while (left < middle && right < end) {
            // Must remain a strict comparison: on equal categories the left entry is taken first,
            // which is what keeps the sort stable.
            if (variables_[right]->getCategory() < variables_[left]->getCategory()) {
                buffer[out++] = std::move(variables_[right++]);
            } else {
                buffer[out++] = std::move(variables_[left++]);
            }
        }
        while (left < middle) {
            buffer[out++] = std::move(variables_[left++]);
        }
        while (right < end) {
            buffer[out++] = std::move(variables_[right++]);
        }
        // The merged run goes back into variables_ before returning, because the enclosing merge
        // reads its two halves from there.
        for (size_t i = begin; i < end; ++i) {
            variables_[i] = std::move(buffer[i]);
        }
    };
    sortRange(sortRange, 0, variables_.size());
}

// --- the file -----------------------------------------------------------------------------------

std::unique_ptr<VariableCollection> VariableCollection::readFrom(const char* fileName) {
    return readFrom(fileName, UNLIMITED_SIZE);
}

std::unique_ptr<VariableCollection> VariableCollection::readFrom(const char* fileName,
                                                                 long long maximumSize) {
    engine::BoundedFile::Result outcome;
    return readFrom(fileName == nullptr ? std::string() : std::string(fileName), maximumSize,
                    outcome);
}

// Returns null with the reason in `outcome` when opening, reading or the size limit fails; no
// partly read collection is handed out. Lines without a separator or with an empty id are skipped,
// and of duplicate entries the first is kept.
std::unique_ptr<VariableCollection> VariableCollection::readFrom(
    const std::string& fileName, long long maximumSize, engine::BoundedFile::Result& outcome) {
    // Only a regular file, opened without blocking and measured first (see BoundedFile).
    int descriptor = -1;
    outcome = engine::BoundedFile::open(fileName, maximumSize, descriptor);
    if (!outcome.ok()) {
        return nullptr;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        outcome.status = engine::BoundedFile::Status::ReadError;
        // errno is saved before the descriptor is closed, since close may overwrite it.
        outcome.error = errno;
        ::close(descriptor);
        return nullptr;
    }
    // From here on the stream owns the descriptor, so later exits call fclose alone. Until fdopen
    // succeeds, each failure path has to close the descriptor itself.
    std::FILE* file = ::fdopen(descriptor, "r");
    if (file == nullptr) {
        outcome.status = engine::BoundedFile::Status::ReadError;
        outcome.error = errno;
        ::close(descriptor);
        return nullptr;
    }

    auto collection = std::unique_ptr<VariableCollection>(new (std::nothrow) VariableCollection);
    if (collection == nullptr) {
        std::fclose(file);
        return nullptr;
    }
    // Indexes for this load only, so that reading stays linear in the file's length: the
    // duplicate rule of addVariable (same id ignoring case in the same category) and the reuse of
    // a category name by addCategory, each answered by one hash look-up instead of a scan.
    std::unordered_map<std::string, int> categoryByName;
    // Sized from the file (an entry takes a few bytes at least), so neither grows often.
    const auto expected = static_cast<std::size_t>(status.st_size / 16) + 16;
    LoadIndex idsSeen(expected);
    collection->variables_.reserve(expected);
    int category = Variable::NO_CATEGORY;
    std::string line;
    line.reserve(MAXIMUM_LINE_LENGTH);
    long long bytesRead = 0;
    bool tooLarge = false;
    // The last line counts even without a line feed after it: a hand-edited file must not lose
    // its last entry.
    errno = 0;
    // The size test runs before the line is used, and reading exactly maximumSize bytes is still
    // allowed. A negative maximum turns the test off.
    while (readFileLine(file, line, MAXIMUM_LINE_LENGTH, bytesRead)) {
        // The file may have grown since it was measured.
        if (maximumSize >= 0 && bytesRead > maximumSize) {
            tooLarge = true;
            break;
        }
        const std::string trimmed = KelUtilities::trimString(line, true, false);
        // A blank line ends the current category, so entries after it are uncategorised until the
        // next heading.
        if (trimmed.empty()) {
            category = Variable::NO_CATEGORY;
            continue;
        }
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            const std::string name = trimBlanks(trimmed.substr(1, trimmed.size() - 2).c_str());
            if (name.empty()) {
                category = Variable::NO_CATEGORY;
                continue;
            }
            // The 0 is a placeholder that is replaced at once when the name is new. A second
            // heading that differs only in case, such as "[SOUND]" after "[Sound]", reuses the
            // first number, so its entries join the same category.
            const auto known = categoryByName.try_emplace(foldCase(name), 0);
            if (known.second) {
                collection->categories_.push_back(name);
                known.first->second = collection->numberOfCategories() - 1;
            }
            category = known.first->second;
            continue;
        }
        std::unique_ptr<Variable> variable(Variable::parseFrom(trimmed.c_str()));
        if (variable == nullptr || variable->getID()[0] == '\0') {
            continue;
        }
        // Must be set before the entry is stored, because the index reads the category back from
        // the stored variable when it compares or grows.
        variable->setCategory(category);
        // The current count is the position the entry receives from the push_back directly below.
        // A duplicate is not appended, and its unique_ptr releases it.
        if (idsSeen.insert(variable->getID(), category, collection->numberOfVariables(),
                           collection->variables_)) {
            collection->variables_.push_back(std::move(variable));
        }
    }
    // getc returns EOF for a failure as well as for the end of the file, so ferror has to tell
    // them apart. EIO stands in when the failure left no errno, so that an error is never reported
    // as 0. It is read before fclose, which may change errno.
    const int readError = std::ferror(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    std::fclose(file);
    if (readError != 0) {
        outcome.status = engine::BoundedFile::Status::ReadError;
        outcome.error = readError;
        return nullptr;
    }
    if (tooLarge) {
        outcome.status = engine::BoundedFile::Status::TooLarge;
        outcome.limit = maximumSize;
        return nullptr;
    }
    return collection;
}

std::unique_ptr<VariableCollection> VariableCollection::readFrom(const std::string& fileName) {
    return readFrom(fileName.c_str());
}

std::unique_ptr<VariableCollection> VariableCollection::readFrom(const std::string& fileName,
                                                                 long long maximumSize) {
    engine::BoundedFile::Result outcome;
    return readFrom(fileName, maximumSize, outcome);
}

bool VariableCollection::writeTo(const char* fileName) const {
    int error = 0;
    return fileName != nullptr && writeTo(std::string(fileName), error);
}

// On failure the file at `fileName` is left as it was, and `error` holds the errno of the first
// step that failed. An empty name is refused with `error` at 0.
bool VariableCollection::writeTo(const std::string& fileName, int& error) const {
    error = 0;
    if (fileName.empty()) {
        return false;
    }
    const std::string& path = fileName;

    std::string text;
    int previous = Variable::NO_CATEGORY;
    for (size_t i = 0; i < variables_.size(); ++i) {
        const Variable& variable = *variables_[i];
        // A category number changed by hand to one that does not exist is written uncategorised.
        const int category = variable.getCategory() < numberOfCategories() ? variable.getCategory()
                                                                           : Variable::NO_CATEGORY;
        // A heading appears only where the category differs from that of the entry before, so
        // neighbouring entries share one. The blank line in front of it is omitted at the top of
        // the file. An uncategorised "a" followed by "b" in "Sound" gives "a: 1", a blank line,
        // "[Sound]" and "b: 2".
        if (category != Variable::NO_CATEGORY && category != previous) {
            if (i != 0) {
                text += KelUtilities::newLine;
            }
            text += '[';
            text += categories_[static_cast<size_t>(category)];
            text += ']';
            text += KelUtilities::newLine;
        }
        text += variable.getID();
        text += Variable::SEPARATORS[0];
        text += ' ';
        text += variable.getValue();
        text += KelUtilities::newLine;
        previous = category;
    }

    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // writes the name it chose into this string, which is why the string must be modifiable and is
    // used for every later step.
    std::string temporary = path + engine::BoundedFile::TEMPORARY_SUFFIX;
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = errno;
        return false;
    }
    struct stat old {};
    // mkstemp creates a file only its owner can access, so the permissions are set explicitly:
    // those of the regular file being replaced, or 0644 when there is none.
    const mode_t mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)
                            ? static_cast<mode_t>(old.st_mode & 07777)
                            : static_cast<mode_t>(0644);
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) {
        error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    // The order matters: fflush hands the buffered text to the system, and only then can fsync
    // force it to storage. Both precede the rename, so that the final name does not come to refer
    // to data not yet stored. The chain stops at the first failure, whose errno is saved next.
    bool written = ::fchmod(fd, mode) == 0 && writeAll(file, text) && std::fflush(file) == 0 &&
                   ::fsync(fd) == 0;
    if (!written) {
        error = errno;
    }
    // fclose runs in every case and releases the descriptor too, but its own error is recorded
    // only if nothing failed earlier.
    if (std::fclose(file) != 0 && written) {
        error = errno;
        written = false;
    }
    // The rename replaces the target in one step, so another reader sees either the complete old
    // file or the complete new one.
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        written = false;
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncDirectoryOf(path);
    return true;
}

bool VariableCollection::writeTo(const std::string& fileName) const {
    int error = 0;
    return writeTo(fileName, error);
}

// Order does not matter: after the counts agree, each entry is looked up in the other collection
// by id, ignoring case, and category number. Values take no part, as in Variable's own comparison.
bool VariableCollection::operator==(const VariableCollection& other) const {
    if (numberOfVariables() != other.numberOfVariables()) {
        return false;
    }
    for (const auto& variable : variables_) {
        if (!other.hasVariable(variable.get())) {
            return false;
        }
    }
    return true;
}
