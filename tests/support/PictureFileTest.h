#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetWarnings.h"
#include "engine/assets/FileUtils.h"
#include "support/PictureFixtures.h"
#include "support/TemporaryDirectory.h"

namespace morvek_test {

// A test that reads pictures from files of its own: fresh picture caches, the assets looked up in
// a temporary folder, and every asset warning kept in `lines_`.
class PictureFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetPictureCaches();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_.path());
        engine::AssetWarnings::getInstance()->setSink(
            [this](const std::string& line) { lines_.push_back(line); });
    }
    void TearDown() override { resetPictureCaches(); }

    TemporaryDirectory dir_;
    std::vector<std::string> lines_;
};

}  // namespace morvek_test
