// The settings-file reader: any bytes must give a collection or null, never a crash, and whatever
// was read must survive being written and read again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/VariableCollection.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = morvek_fuzz::writeScratchFile("settings.txt", data, size);
    auto collection = VariableCollection::readFrom(path);
    if (collection == nullptr) {
        return 0;
    }
    for (int i = 0; i < collection->numberOfVariables(); ++i) {
        const Variable* variable = collection->getVariable(i);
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
