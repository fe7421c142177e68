/*
 * Checks a store of named text values grouped in categories, in memory and as a text file. Most
 * tests build a collection by calls or from a written file and flatten it with entriesOf into
 * category, id and value, because the collection's own equality ignores values. The failing writes
 * run in a forked child with a file size limit, and the parent then looks at what is left on disk.
 * The last tests compare the indexed load with a simple line-by-line model and bound its time on a
 * large file. Each file lives in a temporary directory of its own test or case.
 */
#include "framework/core/VariableCollection.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "framework/core/KelUtilities.h"
#include "support/TemporaryDirectory.h"

namespace {

using morvek_test::TemporaryDirectory;

// One entry as read back: category name ("" for none), id, value.
struct Entry {
    std::string category;
    std::string id;
    std::string value;
    // Compares all three fields, which lets whole lists of entries be compared at once.
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    return out << "[" << e.category << "] '" << e.id << "' = '" << e.value << "'";
}

// Follows the storage order and resolves category numbers to names, so two collections that number
// their categories differently can still be compared. An uncategorised variable has no name to
// look up and gets "".
std::vector<Entry> entriesOf(const VariableCollection& collection) {
    std::vector<Entry> entries;
    for (int i = 0; i < collection.numberOfVariables(); ++i) {
        const Variable* v = collection.getVariable(i);
        const char* category = collection.getCategory(v->getCategory());
        entries.push_back({category == nullptr ? "" : category, v->getID(), v->getValue()});
    }
    return entries;
}

VariableCollection settingsExample() {
    VariableCollection collection;
    collection.addVariable("Sound Enabled", "true", "Options");
    collection.addVariable("Music Enabled", "false", "Options");
    collection.addVariable("High Score", "250", "User Data");
    return collection;
}

TEST(VariableCollectionTest, WritesCategoriesAsBracketedHeadersClosedByAnEmptyLine) {
    TemporaryDirectory dir;
    const std::string path = dir.pathOf("Morvek.txt");
    ASSERT_TRUE(settingsExample().writeTo(path));
    EXPECT_EQ(
        dir.readFile("Morvek.txt"),
        "[Options]\nSound Enabled: true\nMusic Enabled: false\n\n[User Data]\nHigh Score: 250\n");
    // Only the file itself is left in the directory: the temporary file was renamed over it.
    EXPECT_EQ(dir.listing(), "Morvek.txt");
}

// Sorting brings "Loose" to the front and puts "C" next to "A". In the file an uncategorised entry
// would be taken for a member of any header above it, so it has to come first or after an empty
// line. The collection read back lacks "Empty" and still compares equal, so categories without
// variables do not count.
TEST(VariableCollectionTest,
     UncategorisedVariablesComeFirstAfterSortingAndNoEmptyCategoryIsWritten) {
    VariableCollection collection;
    collection.addVariable("A", "1", "First");
    collection.addVariable("Loose", "x");
    collection.addVariable("B", "2", "Second");
    collection.addVariable("C", "3", "First");
    collection.addCategory("Empty");
    collection.sortVariables();

    TemporaryDirectory dir;
    ASSERT_TRUE(collection.writeTo(dir.pathOf("f.txt")));
    EXPECT_EQ(dir.readFile("f.txt"), "Loose: x\n\n[First]\nA: 1\nC: 3\n\n[Second]\nB: 2\n");

    // Read back: same ids, values and categories, in the same order.
    auto read = VariableCollection::readFrom(dir.pathOf("f.txt"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(entriesOf(*read), entriesOf(collection));
    EXPECT_TRUE(*read == collection);
}

// The letter of an id stands for its category's place, a for none, b for number 0 and c for number
// 1; the digit gives the order of adding within it. Equal categories must keep that order.
TEST(VariableCollectionTest, SortIsStableByCategoryNumber) {
    VariableCollection collection;
    collection.addCategory("zero");
    collection.addCategory("one");
    // Ids name their expected final place.
    const std::vector<std::pair<const char*, const char*>> added = {
        {"c3", "one"},  {"a0", nullptr},  {"b1", "zero"}, {"c4", "one"},
        {"b2", "zero"}, {"a0b", nullptr}, {"c5", "one"},
    };
    for (const auto& [id, category] : added) {
        ASSERT_TRUE(collection.addVariable(id, "v", category));
    }
    collection.sortVariables();
    std::vector<std::string> order;
    for (int i = 0; i < collection.numberOfVariables(); ++i) {
        order.push_back(collection.getVariable(i)->getID());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a0", "a0b", "b1", "b2", "c3", "c4", "c5"}));
}

struct ReadCase {
    const char* name;
    // A std::string and not a C string, so that a case can contain zero bytes; such a case passes
    // its length explicitly.
    std::string content;
    std::vector<Entry> expected;
};

TEST(VariableCollectionTest, ReadsTheFileGrammar) {
    // Each case is one rule of the format. With carriage returns the header ends in '\r' and not
    // in ']', so it is no header; having no separator either, it is dropped, and the entry below
    // stays uncategorised with the '\r' in its value.
    const ReadCase cases[] = {
        {"headers are trimmed and reused ignoring case",
         "[ Options ]\nA: 1\n\n[options]\nB: 2\n",
         {{"Options", "A", "1"}, {"Options", "B", "2"}}},
        {"only the first separator splits; an empty value is kept",
         "Key = a: b\nOther:\n",
         {{"", "Key", "a: b"}, {"", "Other", ""}}},
        {"an empty id and a line without separator are dropped",
         ": value\nno separator\nKept: yes\n",
         {{"", "Kept", "yes"}}},
        {"the first of two equal keys in one category wins",
         "[C]\nKey: first\nkey: second\n",
         {{"C", "Key", "first"}}},
        {"the same key under two categories gives two variables",
         "[One]\nKey: 1\n\n[Two]\nKey: 2\n",
         {{"One", "Key", "1"}, {"Two", "Key", "2"}}},
        {"entries after an empty line are uncategorised",
         "[C]\nIn: 1\n\nOut: 2\n",
         {{"C", "In", "1"}, {"", "Out", "2"}}},
        {"blank brackets give no category",
         "[]\nA: 1\n[  ]\nB: 2\n",
         {{"", "A", "1"}, {"", "B", "2"}}},
        {"there is no comment syntax", "// note: kept\n", {{"", "// note", "kept"}}},
        {"the last line without a line feed is read",
         "[C]\nA: 1\nLast: 2",
         {{"C", "A", "1"}, {"C", "Last", "2"}}},
        {"carriage-return line ends hide the headers", "[C]\r\nA: 1\r\n", {{"", "A", "1\r"}}},
        {"an empty file gives an empty collection", "", {}},
        {"binary garbage with zero bytes is skipped safely",
         std::string("\x01\x02\0\xff[\0]\n\0:\0\nA: 1\n", 17),
         {{"", "A", "1"}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        ASSERT_TRUE(dir.writeFile("f.txt", c.content));
        auto collection = VariableCollection::readFrom(dir.pathOf("f.txt"));
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(entriesOf(*collection), c.expected);
    }
}

// The line is cut at MAXIMUM_LINE_LENGTH characters, three of which are "A: ", so the value keeps
// three fewer. The rest of the line is skipped and not read as a line of its own, hence exactly
// two variables.
TEST(VariableCollectionTest, AnOverlongLineKeepsItsBeginningAndReadingGoesOn) {
    const std::string longValue(5000, 'x');
    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("f.txt", "A: " + longValue + "\nB: 2\n"));
    auto collection = VariableCollection::readFrom(dir.pathOf("f.txt"));
    ASSERT_NE(collection, nullptr);
    ASSERT_EQ(collection->numberOfVariables(), 2);
    EXPECT_EQ(std::string(collection->getValue("A")),
              std::string(VariableCollection::MAXIMUM_LINE_LENGTH - 3, 'x'));
    EXPECT_STREQ(collection->getValue("B"), "2");
}

TEST(VariableCollectionTest, ReadFromGivesNullForWhatIsNotAReadableFile) {
    TemporaryDirectory dir;
    EXPECT_EQ(VariableCollection::readFrom(static_cast<const char*>(nullptr)), nullptr);
    EXPECT_EQ(VariableCollection::readFrom(""), nullptr);
    EXPECT_EQ(VariableCollection::readFrom(dir.pathOf("missing.txt")), nullptr);
    // On POSIX systems a directory can be opened for reading, so a successful open alone does not
    // make it a file.
    EXPECT_EQ(VariableCollection::readFrom(dir.path()), nullptr);  // a directory
}

// A category name that does not exist counts as no category, while leaving the name out searches
// all variables in storage order. That is why the unknown name finds "loose" and the bare key
// finds "inside". Ids and names are matched trimmed and without regard to case.
TEST(VariableCollectionTest, CategoryLookUpsFallBackToUncategorisedForUnknownNames) {
    VariableCollection collection;
    ASSERT_TRUE(collection.addVariable("Key", "inside", "Cat"));
    ASSERT_TRUE(collection.addVariable("Key", "loose"));
    EXPECT_STREQ(collection.getValue("key", "cat"), "inside");
    EXPECT_STREQ(collection.getValue("Key", "No Such Category"), "loose");
    EXPECT_STREQ(collection.getValue("Key", ""), "loose");
    EXPECT_STREQ(collection.getValue(" KEY "), "inside");  // key alone: first in storage order
    EXPECT_EQ(collection.getValue("Missing"), nullptr);
    EXPECT_EQ(collection.getValue(""), nullptr);
    EXPECT_EQ(collection.indexOfVariable(static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(collection.indexOfCategory(static_cast<const char*>(nullptr)), -1);

    // An uncategorised id blocks the same id in a new category (the new name counts as none).
    EXPECT_FALSE(collection.addVariable("Key", "v", "New"));
    EXPECT_EQ(collection.indexOfCategory("New"), -1);
    EXPECT_FALSE(collection.addVariable("  ", "v", "Cat"));
    EXPECT_EQ(collection.addCategory("  "), Variable::NO_CATEGORY);
}

// A second call with the same id and category in another case updates the value instead of adding
// a variable. Numbers and flags are stored as text, with six decimals for 0.25, and text values
// are trimmed. An empty id is ignored.
TEST(VariableCollectionTest, SetValueCreatesOrUpdates) {
    VariableCollection collection;
    collection.setValue("High Score", 10, "User Data");
    ASSERT_EQ(collection.numberOfCategories(), 1);
    EXPECT_STREQ(collection.getValue("High Score", "User Data"), "10");
    collection.setValue("high score", 20, "user data");
    EXPECT_EQ(collection.numberOfVariables(), 1);
    EXPECT_STREQ(collection.getValue("High Score", "User Data"), "20");

    collection.setValue(std::string("Ratio"), 0.25, std::string("User Data"));
    collection.setValue("Flag", true, "Options");
    EXPECT_STREQ(collection.getValue("Ratio"), "0.250000");
    EXPECT_STREQ(collection.getValue("Flag", "Options"), "true");

    // Without a category every variable of the id changes.
    collection.addVariable("Flag", "false", "Other");
    collection.setValue("FLAG", "  on  ");
    EXPECT_STREQ(collection.getValue("Flag", "Options"), "on");
    EXPECT_STREQ(collection.getValue("Flag", "Other"), "on");
    const int before = collection.numberOfVariables();
    collection.setValue("Fresh", 7);
    EXPECT_EQ(collection.numberOfVariables(), before + 1);
    EXPECT_EQ(collection.getVariable("Fresh")->getCategory(), Variable::NO_CATEGORY);
    collection.setValue("", "ignored");
    EXPECT_EQ(collection.numberOfVariables(), before + 1);
}

// The collection takes ownership only when it returns true. The refused variables here are local
// objects, which it must neither keep nor delete; the accepted one is allocated with new because
// the collection owns it from then on. Category 0 is "Cat", and number 5 does not exist.
TEST(VariableCollectionTest, AddingAVariableObjectChecksItBeforeTakingOwnership) {
    VariableCollection collection;
    collection.addVariable("Key", "1", "Cat");
    Variable duplicate("key", "2", 0);
    EXPECT_FALSE(collection.addVariable(&duplicate));
    Variable unknownCategory("Other", "2", 5);
    EXPECT_FALSE(collection.addVariable(&unknownCategory));
    Variable emptyId("", "2");
    EXPECT_FALSE(collection.addVariable(&emptyId));
    EXPECT_FALSE(collection.addVariable(static_cast<Variable*>(nullptr)));

    auto* accepted = new Variable("Key", "3");  // uncategorised: a different slot
    ASSERT_TRUE(collection.addVariable(accepted));
    EXPECT_EQ(collection.getVariable("Key", nullptr), accepted);
    // Looks for an equal id and category, not for the same address: the duplicate was refused, yet
    // it finds the stored "Key" in "Cat".
    EXPECT_EQ(collection.indexOfVariable(&duplicate), 0);
}

// Removing a category removes its variables too. Each later category moves down one number,
// "Second" from 1 to 0 and "Third" from 2 to 1, and the variables have to follow, or "b" would
// show up under "Third".
TEST(VariableCollectionTest, RemovingTheFirstCategoryRenumbersTheOthers) {
    VariableCollection collection;
    collection.addVariable("a", "1", "First");
    collection.addVariable("b", "2", "Second");
    collection.addVariable("c", "3", "Third");
    collection.addVariable("loose", "4");
    ASSERT_TRUE(collection.removeCategory("FIRST"));
    EXPECT_FALSE(collection.removeCategory("First"));
    EXPECT_EQ(entriesOf(collection),
              (std::vector<Entry>{{"Second", "b", "2"}, {"Third", "c", "3"}, {"", "loose", "4"}}));
    EXPECT_EQ(collection.getVariablesInCategory("Third").size(), 1u);
    EXPECT_EQ(collection.getVariablesInCategory("Third")[0], collection.getVariable("c"));
}

// Valid indexes are 0 to 2. An id that exists under another category is not removed, and a probe
// object removes the variable with its id and category. Categories stay when their last variable
// goes, but clearVariables drops them as well.
TEST(VariableCollectionTest, RemovalAndClearing) {
    VariableCollection collection = settingsExample();
    EXPECT_FALSE(collection.removeVariable(3));
    EXPECT_FALSE(collection.removeVariable(-1));
    EXPECT_FALSE(collection.removeVariable("High Score", "Options"));
    EXPECT_TRUE(collection.removeVariable("high score", "user data"));
    EXPECT_TRUE(collection.removeVariable(std::string("Sound Enabled")));
    Variable probe("music enabled", "", 0);
    EXPECT_TRUE(collection.removeVariable(&probe));
    EXPECT_EQ(collection.numberOfVariables(), 0);
    EXPECT_EQ(collection.numberOfCategories(), 2);
    collection.addVariable("x", "y", "z");
    collection.clearVariables();
    EXPECT_EQ(collection.numberOfVariables(), 0);
    EXPECT_EQ(collection.numberOfCategories(), 0);
}

// Changing a value in the copy must leave the original alone, and the two still count as equal
// because only ids and categories are compared. Assignment replaces what the target held before.
TEST(VariableCollectionTest, CopiesAreDeepAndEqualityIgnoresValues) {
    const VariableCollection original = settingsExample();
    VariableCollection copy(original);
    copy.setValue("High Score", "999", "User Data");
    EXPECT_STREQ(original.getValue("High Score"), "250");
    EXPECT_TRUE(copy == original);

    VariableCollection assigned;
    assigned.addVariable("something", "else");
    assigned = original;
    EXPECT_EQ(entriesOf(assigned), entriesOf(original));
    assigned.addVariable("Extra", "1");
    EXPECT_TRUE(assigned != original);
    // The same ids and values as the original, with two of the three under another category.
    VariableCollection otherCategory;
    otherCategory.addVariable("Sound Enabled", "true", "User Data");
    otherCategory.addVariable("Music Enabled", "false", "User Data");
    otherCategory.addVariable("High Score", "250", "User Data");
    EXPECT_TRUE(otherCategory != original);
}

// --- writing that fails
// ---------------------------------------------------------------------------

const char* const kOldSettings = "[Options]\nSound Enabled: false\n";

// Two hundred lines come to well over a thousand bytes, far beyond the 64 the limited child may
// write.
VariableCollection largeCollection() {
    VariableCollection collection;
    for (int i = 0; i < 200; ++i) {
        collection.setValue(("Key " + std::to_string(i)).c_str(), i, "Bulk");
    }
    return collection;
}

// Runs writeTo in a child whose files may not grow beyond a few bytes. With `killOnLimit` the
// child dies of the signal the limit raises, in the middle of writing; otherwise the signal is
// ignored, the write fails with an error and the child reports writeTo's result.
int writeInLimitedChild(const std::string& path, bool killOnLimit) {
    const VariableCollection collection = largeCollection();
    // The file size limit and the signal setting apply to a whole process, so they are changed in
    // a child and the test runner keeps its own. The collection is built before the fork, which
    // leaves the child only the write.
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, killOnLimit ? SIG_DFL : SIG_IGN);
        struct rlimit limit {};
        // A write past 64 bytes raises SIGXFSZ, whose default action ends the process; when it is
        // ignored, the write fails with an error instead. The child leaves through _exit, so that
        // it neither runs the test program's exit handlers nor flushes output buffers copied from
        // the parent. Its exit code is 1 when writeTo returns true and 0 when it returns false.
        limit.rlim_cur = limit.rlim_max = 64;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(collection.writeTo(path) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The new text goes to a temporary file first, so the limit is hit there and the old file is never
// opened for writing.
TEST(VariableCollectionTest, AFailedWriteLeavesTheOldFileIntactAndReportsFalse) {
    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("Morvek.txt", kOldSettings));
    const int status = writeInLimitedChild(dir.pathOf("Morvek.txt"), false);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "writeTo reported success";
    EXPECT_EQ(dir.readFile("Morvek.txt"), kOldSettings);
    EXPECT_EQ(dir.listing(), "Morvek.txt") << "the temporary file was not removed";
}

// A killed process cannot clean up, so only the old file is checked here and not the directory
// listing. It must still be complete and readable, which holds because the rename comes after the
// whole text is written.
TEST(VariableCollectionTest, AWriterKilledMidWriteLeavesTheOldFileIntact) {
    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("Morvek.txt", kOldSettings));
    const int status = writeInLimitedChild(dir.pathOf("Morvek.txt"), true);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(dir.readFile("Morvek.txt"), kOldSettings);
    auto collection = VariableCollection::readFrom(dir.pathOf("Morvek.txt"));
    ASSERT_NE(collection, nullptr);
    EXPECT_STREQ(collection->getValue("Sound Enabled", "Options"), "false");
}

// The listing at the end shows that the attempt against a directory left no temporary file beside
// it.
TEST(VariableCollectionTest, WriteToFailsWithoutHarmWhereNoFileCanBeReplaced) {
    TemporaryDirectory dir;
    const VariableCollection collection = settingsExample();
    EXPECT_FALSE(collection.writeTo(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(collection.writeTo(""));
    EXPECT_FALSE(collection.writeTo(dir.pathOf("no/such/folder/Morvek.txt")));
    ASSERT_TRUE(dir.writeFile("taken/inner.txt", "keep"));
    EXPECT_FALSE(collection.writeTo(dir.pathOf("taken")));  // a directory is in the way
    EXPECT_EQ(dir.readFile("taken/inner.txt"), "keep");
    EXPECT_EQ(dir.listing(), "taken");
}

// The rename puts a newly created file in place of the old one, so the old permissions have to be
// carried over or the new file would keep the ones it was created with. The last check makes sure
// the file really was replaced.
TEST(VariableCollectionTest, ReplacingAFileKeepsItsPermissions) {
    TemporaryDirectory dir;
    ASSERT_TRUE(dir.writeFile("Morvek.txt", kOldSettings));
    ASSERT_EQ(::chmod(dir.pathOf("Morvek.txt").c_str(), 0640), 0);
    ASSERT_TRUE(settingsExample().writeTo(dir.pathOf("Morvek.txt")));
    struct stat status {};
    ASSERT_EQ(::stat(dir.pathOf("Morvek.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_NE(dir.readFile("Morvek.txt"), kOldSettings);
}

}  // namespace

namespace {

// The collection the documented one-line-at-a-time rules make of these lines: addCategory for
// a header, addVariable for an entry, the first occurrence of an id in a category winning.
void readLineByLine(const std::vector<std::string>& lines, VariableCollection& expected) {
    int category = Variable::NO_CATEGORY;
    for (const std::string& raw : lines) {
        const std::string line = KelUtilities::trimString(raw, true, false);
        if (line.empty()) {
            category = Variable::NO_CATEGORY;
        } else if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // The length test above keeps a lone "[" from passing as both first and last
            // character. Blank brackets make addCategory return NO_CATEGORY, which leaves the
            // entries below uncategorised.
            category = expected.addCategory(line.substr(1, line.size() - 2));
        } else if (Variable* v = Variable::parseFrom(line.c_str())) {
            // The category must be set before the variable is added, because an id is only a
            // duplicate within its category. A refused variable still belongs to the caller and is
            // deleted here.
            v->setCategory(category);
            if (!expected.addVariable(v)) {
                delete v;
            }
        }
    }
}

// The load indexes ids and categories by hash; it must make exactly the collection the
// line-by-line rules make. Two files are read both ways: one of clashing cases, reused and blank
// headers, uncategorised runs and malformed lines; one of many short distinct keys with case
// twins, which outgrows the index's first size.
TEST(VariableCollectionTest, TheIndexedLoadMatchesTheLineByLineRules) {
    // A small generator with a fixed start, so the same lines come out on each run. Unsigned
    // arithmetic wraps without undefined behaviour, and the upper bits are used because the low
    // bits of such a generator repeat quickly. The range must not be 0.
    unsigned state = 12345;
    const auto next = [&state](unsigned range) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % range;
    };
    // Three spellings of one category, two blank ones, and others that return again and again, so
    // the load has to find a category made earlier.
    const char* const headers[] = {"[Options]", "[ options ]", "[OPTIONS]",        "[User Data]",
                                   "[]",        "[ \t ]",      "[Obtained Items]", "[x]"};
    const char* const keys[] = {"Sound", "sound", "SOUND ", " Music", "Score",
                                "score", "A",     "a",      "Wave Z", "wave z"};
    std::vector<std::string> mixed;
    for (int i = 0; i < 3000; ++i) {
        const unsigned pick = next(20);
        if (pick == 0) {
            mixed.emplace_back(headers[next(8)]);
        } else if (pick == 1) {
            mixed.emplace_back("");
        } else if (pick == 2) {
            mixed.emplace_back("no separator here");
        } else if (pick == 3) {
            mixed.emplace_back(": no key");
        } else {
            // Ten spellings times forty numbers make at most 400 different keys, so most entries
            // repeat one. The value is the line's number, which shows the occurrence that was
            // kept.
            mixed.push_back(std::string(keys[next(10)]) + std::to_string(next(40)) +
                            (next(2) == 0 ? ": " : " = ") + std::to_string(i));
        }
    }
    // Nearly every key new and lines of a few bytes: more ids than the size of the file led the
    // index to expect. Every fifth line repeats an earlier key in the other case.
    std::vector<std::string> shortKeys = {"[s]"};
    // An even number is written with "k" and an odd one with "K"; a repeat turns this round, so
    // number 6 appears first as "k6:" and later as "K6:". The first repeat comes at i = 4, so next
    // is never called with a range of 0.
    for (int i = 0; i < 14000; ++i) {
        const bool repeat = i % 5 == 4;
        const int key = repeat ? static_cast<int>(next(static_cast<unsigned>(i))) : i;
        shortKeys.push_back(((repeat ? key + 1 : key) % 2 == 0 ? "k" : "K") + std::to_string(key) +
                            ":");
    }

    for (const auto* lines : {&mixed, &shortKeys}) {
        TemporaryDirectory dir;
        std::string text;
        for (const std::string& line : *lines) {
            text += line + "\n";
        }
        ASSERT_TRUE(dir.writeFile("many.txt", text));
        const auto read = VariableCollection::readFrom(dir.pathOf("many.txt"));
        ASSERT_NE(read, nullptr);
        VariableCollection expected;
        readLineByLine(*lines, expected);
        ASSERT_GT(expected.numberOfVariables(), 100);
        EXPECT_EQ(entriesOf(*read), entriesOf(expected));
        // Categories without entries do not show up in entriesOf, so they are compared separately.
        // The names also tell whether the first spelling of a header was kept.
        ASSERT_EQ(read->numberOfCategories(), expected.numberOfCategories());
        for (int i = 0; i < expected.numberOfCategories(); ++i) {
            EXPECT_STREQ(read->getCategory(i), expected.getCategory(i));
        }
    }
}

// 100 000 keys used to take minutes (each key was checked against every earlier one); now the
// load is linear. The bound is loose enough for a sanitizer build on a busy machine.
TEST(VariableCollectionTest, AHundredThousandKeysLoadInLinearTime) {
    TemporaryDirectory dir;
    std::string text = "[Obtained Items]\n";
    // A new header follows every thousandth item, which makes 100 of them besides "[Obtained
    // Items]". The last one has no entries and still counts, hence 101 categories.
    for (int i = 0; i < 100000; ++i) {
        text += "Item " + std::to_string(i) + ": true\n";
        if (i % 1000 == 999) {
            text += "\n[Category " + std::to_string(i / 1000) + "]\n";
        }
    }
    ASSERT_TRUE(dir.writeFile("big.txt", text));
    const auto start = std::chrono::steady_clock::now();
    const auto read = VariableCollection::readFrom(dir.pathOf("big.txt"));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->numberOfVariables(), 100000);
    EXPECT_EQ(read->numberOfCategories(), 101);
    EXPECT_LT(elapsed, std::chrono::seconds(10));

    // A bound on the size refuses the file before reading it, and one it fits in reads it all.
    EXPECT_EQ(VariableCollection::readFrom(dir.pathOf("big.txt"), 1024 * 1024), nullptr);
    // The text is about 1.7 million bytes, more than the 1 048 576 allowed above. Here the bound
    // equals the size exactly, so it is inclusive.
    const auto fits =
        VariableCollection::readFrom(dir.pathOf("big.txt"), static_cast<long long>(text.size()));
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->numberOfVariables(), 100000);
}

}  // namespace
