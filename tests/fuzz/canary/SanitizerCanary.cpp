// A harness that is faulty on purpose: "UB!" overflows a signed integer (undefined behaviour) and
// "OOB" reads past a heap block; anything else is harmless. It proves that the sanitizer builds
// stop at a finding instead of printing it and carrying on: run on faulty/ it must fail (a CTest
// expecting failure in the sanitizer build, a check in scripts/fuzz.sh in the fuzz build), and on
// clean/ it must pass.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) {
        return 0;
    }
    if (std::memcmp(data, "UB!", 3) == 0) {
        volatile int largest = INT_MAX;
        const int overflowed = largest + static_cast<int>(size);
        return overflowed == 0 ? 1 : 0;
    }
    if (std::memcmp(data, "OOB", 3) == 0) {
        std::vector<uint8_t> block(size);
        volatile size_t past = block.size() + 8;
        return block.data()[past];
    }
    return 0;
}
