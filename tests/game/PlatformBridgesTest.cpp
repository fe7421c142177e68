/*
 * Checks that the static calls of AdHelper and Leaderboards reach an installed host, and that they
 * do nothing and answer false without one. The host pointers are static and outlive a test. The
 * first test therefore needs them to be null, and the second sets them back to null at its end.
 */
#include <gtest/gtest.h>

#include "DirectorFixture.h"
#include "platform/AdHelper.h"
#include "platform/Leaderboards.h"

namespace {

using Morvek::AdHelper;
using Morvek::Leaderboards;

TEST(PlatformBridgesTest, WithoutAHostNothingIsShownAndEveryCallAnswersFalse) {
    ASSERT_EQ(AdHelper::getHost(), nullptr);
    ASSERT_EQ(Leaderboards::getHost(), nullptr);
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible());
    AdHelper::showInterstitialAd();
    AdHelper::hideInterstitialAd();
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible());
    EXPECT_FALSE(Leaderboards::areLeaderboardsAvailable());
    EXPECT_FALSE(Leaderboards::submitScore(10, "MRVK-LB-REGULAR-01"));
    EXPECT_FALSE(Leaderboards::showLeaderboard("MRVK-LB-REGULAR-01"));
    EXPECT_FALSE(Leaderboards::showLeaderboards());
}

TEST(PlatformBridgesTest, CallsReachTheHostAndBlankIdentifiersDoNot) {
    morvek_test::FakeAdHost ads;
    morvek_test::FakeLeaderboardHost boards;
    AdHelper::setHost(&ads);
    Leaderboards::setHost(&boards);

    ads.visible = true;
    EXPECT_TRUE(AdHelper::isInterstitialAdVisible());
    AdHelper::showInterstitialAd();
    AdHelper::hideInterstitialAd();
    EXPECT_EQ(ads.shown, 1);
    EXPECT_EQ(ads.hidden, 1);

    // Blank identifiers are refused before the host is called, so its list of submissions stays
    // empty.
    EXPECT_FALSE(Leaderboards::submitScore(10, nullptr));
    EXPECT_FALSE(Leaderboards::submitScore(10, ""));
    EXPECT_FALSE(Leaderboards::showLeaderboard(""));
    EXPECT_TRUE(boards.submissions.empty());
    EXPECT_TRUE(Leaderboards::submitScore(42, "MRVK-LB-WAVE-Z-001"));
    ASSERT_EQ(boards.submissions.size(), 1u);
    EXPECT_EQ(boards.submissions[0].first, 42);
    EXPECT_EQ(boards.submissions[0].second, "MRVK-LB-WAVE-Z-001");

    // The fakes are local to this test, so the static pointers must let go of them before they are
    // destroyed.
    AdHelper::setHost(nullptr);
    Leaderboards::setHost(nullptr);
}

}  // namespace
