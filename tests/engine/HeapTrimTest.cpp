// Large buffers let go (decoded pictures a back end has copied) are handed back to the system
// after the frame, instead of staying resident as holes in the heap.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "engine/base/HeapTrim.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace {

using engine::HeapTrim;

// Starts from nothing noted, whatever ran before in this process.
void drain() {
    HeapTrim::noteFreed(HeapTrim::THRESHOLD_BYTES);
    ASSERT_TRUE(HeapTrim::trimIfWorthIt());
    ASSERT_EQ(HeapTrim::pendingBytes(), 0u);
}

}  // namespace

TEST(HeapTrim, TrimsOnlyOnceAMegabyteWasLetGoAndStartsCountingAgain) {
    drain();
    HeapTrim::noteFreed(HeapTrim::THRESHOLD_BYTES / 2);
    EXPECT_FALSE(HeapTrim::trimIfWorthIt()) << "half a megabyte is not worth a walk of the heap";
    EXPECT_EQ(HeapTrim::pendingBytes(), HeapTrim::THRESHOLD_BYTES / 2);
    HeapTrim::noteFreed(HeapTrim::THRESHOLD_BYTES / 2);
    EXPECT_TRUE(HeapTrim::trimIfWorthIt());
    EXPECT_EQ(HeapTrim::pendingBytes(), 0u);
    EXPECT_FALSE(HeapTrim::trimIfWorthIt());
}

TEST(HeapTrim, APictureGivenUpAfterUploadIsNoted) {
    drain();
    morvek_test::TemporaryDirectory dir;
    const std::string path = dir.pathOf("big.png");
    ASSERT_TRUE(morvek_test::writePng(path, 256, 128, [](int x, int y) {
        return morvek_test::Rgba{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 9, 200};
    }));
    engine::Texture2D* texture = engine::Texture2D::create();
    ASSERT_TRUE(texture->initWithFile(path, 256, 128, false));
    ASSERT_NE(texture->getPixels(), nullptr);
    EXPECT_EQ(HeapTrim::pendingBytes(), 0u) << "decoding frees nothing worth noting";
    ASSERT_TRUE(texture->releasePixels());
    EXPECT_GE(HeapTrim::pendingBytes(), 256u * 128u * 4u);
    EXPECT_FALSE(texture->releasePixels()) << "nothing left to give up";
    EXPECT_GE(HeapTrim::pendingBytes(), 256u * 128u * 4u);
    EXPECT_LT(HeapTrim::pendingBytes(), 2u * 256u * 128u * 4u);
}

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {
// Resident pages of this process, in bytes.
std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace

TEST(HeapTrim, AHoleInTheMiddleOfTheHeapGoesBackToTheSystem) {
    drain();
    // 24 MB in blocks small enough to come from the heap rather than a mapping of their own,
    // every page touched, with a block kept after them so the freed run is a hole, not the top.
    constexpr std::size_t BLOCK = 48 * 1024;
    constexpr std::size_t COUNT = 512;
    std::vector<std::unique_ptr<uint8_t[]>> blocks;
    blocks.reserve(COUNT);
    for (std::size_t i = 0; i < COUNT; ++i) {
        blocks.emplace_back(new uint8_t[BLOCK]);
        for (std::size_t at = 0; at < BLOCK; at += 512) {
            blocks.back()[at] = static_cast<uint8_t>(i + at);
        }
    }
    std::unique_ptr<uint8_t[]> pin(new uint8_t[BLOCK]);
    pin[0] = 1;
    blocks.clear();
    const std::size_t before = residentBytes();
    HeapTrim::noteFreed(BLOCK * COUNT);
    ASSERT_TRUE(HeapTrim::trimIfWorthIt());
    const std::size_t after = residentBytes();
    EXPECT_GT(before, after + BLOCK * COUNT / 2)
        << "resident before " << before << " bytes, after " << after;
    EXPECT_EQ(pin[0], 1);
}
#endif
