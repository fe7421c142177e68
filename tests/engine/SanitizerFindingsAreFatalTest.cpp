// In the sanitizer build a finding must end the process: a report that is printed and then
// passed over would let a test, or a fuzz run, succeed on undefined behaviour. Each faulty
// statement below has to kill its child process with the sanitizer's message.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

#if defined(MORVEK_SANITIZERS)
// Results go here, so the optimiser cannot drop the faulty statements as unused.
volatile int sink = 0;

int overflowSignedInteger(int step) {
    volatile int largest = INT_MAX;
    return largest + step;
}

int readPastTheEnd(std::size_t size) {
    std::vector<uint8_t> block(size, 1);
    volatile std::size_t past = size + 4;
    return block.data()[past];
}

int indexPastAnArray(int index) {
    int table[4] = {1, 2, 3, 4};
    volatile int at = index;
    return table[at];
}
#endif

TEST(SanitizerFindingsAreFatalTest, UndefinedBehaviourAndBadMemoryAccessEndTheProcess) {
#if !defined(MORVEK_SANITIZERS)
    GTEST_SKIP() << "a build without sanitizers";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(sink = overflowSignedInteger(3), "runtime error: signed integer overflow");
    EXPECT_DEATH(sink = indexPastAnArray(6), "runtime error: index 6 out of bounds");
    EXPECT_DEATH(sink = readPastTheEnd(16), "heap-buffer-overflow");
#endif
}

}  // namespace
