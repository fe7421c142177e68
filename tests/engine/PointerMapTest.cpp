#include "engine/base/PointerMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// A long random mix of inserts, replacements and removals against the standard map, over keys
// that crowd a few home slots (addresses a fixed stride apart, as objects of one size are), so
// that runs wrap around the table's end and removals shift entries back across it.
TEST(PointerMapTest, AgreesWithAStandardMapThroughRandomChurn) {
    std::vector<char> storage(4096 * 64);
    std::vector<const void*> keys;
    for (std::size_t i = 0; i < 4096; ++i) {
        keys.push_back(storage.data() + i * 64);
    }
    for (const std::size_t population : {std::size_t{7}, std::size_t{300}, std::size_t{4096}}) {
        SCOPED_TRACE(population);
        engine::PointerMap<int> map(8);
        std::unordered_map<const void*, int> reference;
        std::mt19937 random(static_cast<unsigned>(population));
        for (int step = 0; step < 40000; ++step) {
            const void* key = keys[random() % population];
            switch (random() % 3) {
                case 0:
                    map.insert(key, step);
                    reference[key] = step;
                    break;
                case 1:
                    EXPECT_EQ(map.erase(key), reference.erase(key) == 1) << "step " << step;
                    break;
                default: {
                    const int* found = map.find(key);
                    const auto expected = reference.find(key);
                    ASSERT_EQ(found != nullptr, expected != reference.end()) << "step " << step;
                    if (found != nullptr) {
                        EXPECT_EQ(*found, expected->second) << "step " << step;
                    }
                }
            }
            ASSERT_EQ(map.size(), reference.size()) << "step " << step;
        }
        for (const void* key : keys) {
            EXPECT_EQ(map.find(key) != nullptr, reference.count(key) == 1);
        }
        map.clear();
        EXPECT_EQ(map.size(), 0u);
        EXPECT_EQ(map.find(keys[0]), nullptr);
    }
}

TEST(PointerMapTest, NullKeysAreNeitherStoredNorFound) {
    engine::PointerMap<int> map;
    map.insert(nullptr, 1);
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(nullptr), nullptr);
    EXPECT_FALSE(map.erase(nullptr));
}

}  // namespace
