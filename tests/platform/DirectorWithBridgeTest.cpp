#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JavaStandIn.h"
#include "director/DirectorFixture.h"
#include "director/GameDirector.h"
#include "framework/assets/AudioManager.h"
#include "game/GameModes.h"
#include "game/SettingsManager.h"
#include "platform/AdHelper.h"
#include "platform/Leaderboards.h"
#include "ui/LosePopup.h"

#if MORVEK_TEST_JVM
#include <dlfcn.h>

#include "engine/jni/JniHelper.h"
#include "platform/KelActivity.h"
#endif

namespace {

using morvek_test::JavaStandIn;
using Calls = std::vector<std::string>;

// The director with the real bridge: no stand-in host in C++, the Java activity stand-in behind
// JNI instead.
class DirectorWithBridgeTest : public morvek_test::DirectorFixture {
protected:
    void SetUp() override {
        if (!JavaStandIn::unavailableReason().empty()) {
            GTEST_SKIP() << "no Java VM: " << JavaStandIn::unavailableReason();
        }
        DirectorFixture::SetUp();
        Morvek::AdHelper::setHost(nullptr);
        Morvek::Leaderboards::setHost(nullptr);
#if MORVEK_TEST_JVM
        ASSERT_TRUE(JavaStandIn::connect());
        bindNativeCallback();
        localReferencesBefore_ = JavaStandIn::localReferenceCount();
        ASSERT_GE(localReferencesBefore_, 0) << "the VM cannot count local references";
#endif
    }

    void TearDown() override {
#if MORVEK_TEST_JVM
        if (JavaStandIn::vm() != nullptr) {
            // A frame of play through the bridge leaves no local reference and no word from the
            // JVM's checks behind.
            EXPECT_EQ(JavaStandIn::localReferenceCount(), localReferencesBefore_);
            EXPECT_EQ(JavaStandIn::takeJvmOutput(), "");
            JavaStandIn::disconnect();
        }
#endif
        if (director_ != nullptr) {
            DirectorFixture::TearDown();
        }
    }

#if MORVEK_TEST_JVM
    // As the phone's runtime binds it by its exported name.
    static void bindNativeCallback() {
        void* exported =
            ::dlsym(RTLD_DEFAULT, "Java_com_kelgames_morvek_KelActivity_interstitialAdDismissed");
        ASSERT_NE(exported, nullptr);
        JNIEnv* env = JavaStandIn::env();
        jclass activity = engine::JniHelper::findClass(env, Morvek::KelActivity::CLASS_NAME);
        ASSERT_NE(activity, nullptr);
        const JNINativeMethod native{
            const_cast<char*>(Morvek::KelActivity::INTERSTITIAL_AD_DISMISSED.name),
            const_cast<char*>(Morvek::KelActivity::INTERSTITIAL_AD_DISMISSED.signature), exported};
        ASSERT_EQ(env->RegisterNatives(activity, &native, 1), JNI_OK);
        env->DeleteLocalRef(activity);
    }
#endif

#if MORVEK_TEST_JVM
    // The calls of the given method among those recorded since the last take.
    static Calls takeCallsOf(const std::string& method) {
        Calls matching;
        for (const std::string& call : JavaStandIn::takeCalls()) {
            if (call.compare(0, method.size(), method) == 0) {
                matching.push_back(call);
            }
        }
        return matching;
    }
#endif

    long localReferencesBefore_ = 0;
};

#if MORVEK_TEST_JVM

TEST_F(DirectorWithBridgeTest, AnInterstitialReportedVisibleStandsTheGameStillUntilItIsGone) {
    ASSERT_TRUE(director_->startGame(0));
    const int sounds = audioManager_->numberOfActiveSounds();
    ASSERT_GT(sounds, 0) << "the countdown sound plays";
    const std::size_t audioCalls = audio_.calls().size();
    JavaStandIn::takeCalls();

    JavaStandIn::setInterstitialVisible(true);
    frames(10, 1.0f);
    EXPECT_EQ(takeCallsOf("isInterstitialAdVisible").size(), 10u) << "asked every frame";
    EXPECT_TRUE(director_->isCountingDownUntilNextWave());
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 3.0f);
    EXPECT_EQ(director_->getRemainingSpawns(), 15);
    EXPECT_EQ(audioManager_->numberOfActiveSounds(), sounds) << "no sound was retired";
    EXPECT_EQ(audio_.calls().size(), audioCalls) << "the audio engine was not touched";

    // The player closes the advertisement: the activity calls back and reports it gone.
    JavaStandIn::dismissInterstitialAd();
    EXPECT_FALSE(JavaStandIn::exceptionPending());
    frame(0.5f);
    EXPECT_FLOAT_EQ(director_->getTimeUntilNextWave(), 2.5f);
    frames(3, 1.0f);
    EXPECT_FALSE(director_->isCountingDownUntilNextWave());
    EXPECT_LT(director_->getRemainingSpawns(), 15) << "spawning went on";
}

TEST_F(DirectorWithBridgeTest, ANewHighScoreIsSubmittedOnceAndEverySecondLossAsksForAnAd) {
    JavaStandIn::takeCalls();
    loseWithScore(12);
    EXPECT_EQ(takeCallsOf("submitScore"), Calls{"submitScore(MRVK-LB-REGULAR-01|18, 12)"});
    frames(30);
    EXPECT_EQ(takeCallsOf("submitScore"), Calls{});

    // Lower, then higher: only the higher one is a new high score.
    loseWithScore(5);
    Calls second = JavaStandIn::takeCalls();
    EXPECT_EQ(std::count(second.begin(), second.end(), "showInterstitialAd"), 1);
    EXPECT_EQ(
        std::count_if(second.begin(), second.end(),
                      [](const std::string& call) { return call.rfind("submitScore", 0) == 0; }),
        0);
    loseWithScore(40);
    EXPECT_EQ(takeCallsOf("submitScore"), Calls{"submitScore(MRVK-LB-REGULAR-01|18, 40)"});
    EXPECT_EQ(settings_->highScore, 40);
}

TEST_F(DirectorWithBridgeTest, EnteringWaveZSubmitsTheRegularScoreOnlyForARunFromWaveZero) {
    struct Run {
        int startingWave;
        Calls submitted;
    };
    const Run runs[] = {
        {0, {"submitScore(MRVK-LB-REGULAR-01|18, 321)"}},
        {5, {}},
        {20, {}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE("started at wave " + std::to_string(run.startingWave));
        ASSERT_TRUE(director_->startGame(run.startingWave));
        ASSERT_TRUE(director_->setCurrentWave(20, false));
        ASSERT_TRUE(director_->setScore(321));
        JavaStandIn::takeCalls();
        ASSERT_TRUE(director_->incrementCurrentWave());
        EXPECT_EQ(director_->getGameMode(), Morvek::GameModes::WaveZ);
        EXPECT_EQ(takeCallsOf("submitScore"), run.submitted);
    }
}

#else

// Without a JDK the tests above are not built; this one stands for them in the results, where
// the fixture reports it skipped and says why.
TEST_F(DirectorWithBridgeTest, NeedsAJavaVM) {
    FAIL() << "ran without a Java VM";
}

#endif

}  // namespace
