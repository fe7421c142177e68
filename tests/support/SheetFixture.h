#pragma once

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/TemporaryDirectory.h"

namespace morvek_test {

// A running engine whose resource root is a fresh temporary folder, with helpers that write
// small sprite sheets (a PNG plus its JSON-hash frame definition) and single images into it.
// The picture caches are forgotten before and after each test.
class SheetFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes <name>.png (width 4 × frames, height 4) and <name>.json defining one 4×4 frame per
    // entry of frameNames, left to right.
    void writeSheet(const std::string& name, const std::vector<std::string>& frameNames) const;
    // Writes a single PNG of the given size.
    void writeImage(const std::string& fileName, int width, int height) const;

    TemporaryDirectory dir_;
};

}  // namespace morvek_test
