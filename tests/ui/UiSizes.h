/*
 * Runs a UI suite once for each screen size, with the test parameter serving as the fixture's
 * design size.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Size.h"
#include "ui/UiFixture.h"

// The two screen shapes every layout is checked at: 4:3 and 16:9.
class UiSizedTest : public UiFixture, public ::testing::WithParamInterface<engine::Size> {
protected:
    UiSizedTest() : UiFixture(GetParam()) {}
    float width() const { return GetParam().width; }
    float height() const { return GetParam().height; }
};

// The casts drop the decimal point, which a test name may not contain: 1024 by 768 becomes
// "1024x768".
inline std::string sizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

#define MORVEK_AT_BOTH_SIZES(suite) \
    INSTANTIATE_TEST_SUITE_P(       \
        Screens, suite,             \
        ::testing::Values(engine::Size(1024.0f, 768.0f), engine::Size(1280.0f, 720.0f)), sizeName)
