// The line reader on its own, streamed and from memory: every byte sequence must end in a finite
// number of lines that never exceed the input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/core/FileReader.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    morvek_fuzz::writeDefinitionFile("lines.cfg", data, size);
    FileReader reader("lines.cfg");
    if (!reader.open()) {
        return 0;
    }
    size_t delivered = 0;
    size_t reads = 0;
    while (!reader.endOfFile()) {
        delivered += reader.readLine().size();
        // Each read consumes at least one byte of the plain text, which gzip can only make
        // so much larger than its input.
        if (++reads > 1032 * size + 2 || delivered > 1032 * size) {
            std::abort();
        }
    }
    return 0;
}
