#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "JavaStandIn.h"
#include "platform/AdHelper.h"
#include "platform/KelActivity.h"
#include "platform/Leaderboards.h"

#if MORVEK_TEST_JVM
#include "engine/jni/JniHelper.h"
#endif

namespace {

using Morvek::AdHelper;
using Morvek::KelActivity;
using Morvek::Leaderboards;
using morvek_test::JavaStandIn;
using Calls = std::vector<std::string>;

// The bridge against the Java stand-in of the host activity in a real JVM: no host is installed,
// so every call goes through JNI.
class KelActivityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here keeps the test body from running, but TearDown() still runs.
        if (!JavaStandIn::unavailableReason().empty()) {
            GTEST_SKIP() << "no Java VM: " << JavaStandIn::unavailableReason();
        }
#if MORVEK_TEST_JVM
        ASSERT_EQ(AdHelper::getHost(), nullptr);
        ASSERT_EQ(Leaderboards::getHost(), nullptr);
        ASSERT_TRUE(JavaStandIn::connect());
        // Taken after connect(), so that the comparison in TearDown() covers what the test itself
        // adds.
        localReferencesBefore_ = JavaStandIn::localReferenceCount();
        // The count is -1 on failure. Without this check, -1 before and -1 after would compare
        // equal and pass although nothing was counted.
        ASSERT_GE(localReferencesBefore_, 0) << "the VM cannot count local references";
#endif
    }

    void TearDown() override {
#if MORVEK_TEST_JVM
        // Null after a skipped SetUp(), when there is nothing to check or disconnect.
        if (JavaStandIn::vm() != nullptr) {
            // Nothing the library did may leave an exception, a local reference or a word from
            // the JVM's checks behind (the stand-in itself prints nothing).
            EXPECT_FALSE(JavaStandIn::exceptionPending());
            // Comes after the exception check, which also clears what it finds: few JNI calls are
            // allowed while an exception is pending, and the count makes several.
            EXPECT_EQ(JavaStandIn::localReferenceCount(), localReferencesBefore_);
            const std::string complaints = JavaStandIn::takeJvmOutput();
            EXPECT_EQ(complaints, "");
            // KelActivityWithoutJava needs the library without a VM and may run later in the same
            // process.
            JavaStandIn::disconnect();
        }
#endif
    }

    long localReferencesBefore_ = 0;
};

#if MORVEK_TEST_JVM

// Above the unsigned 32-bit limit of 4294967295. Cut to 32 bits it would arrive as 705032827, so a
// narrowed score shows in the recorded call.
constexpr std::int64_t beyond32Bits = 5'000'000'123LL;

struct Operation {
    const char* name;
    std::function<bool()> call;  // the result, true for the advertisement operations
    bool expected;
    Calls calls;
};

TEST_F(KelActivityBridgeTest, EveryOperationCallsTheActivityWithItsArguments) {
    const std::vector<Operation> operations = {
        {"ad not visible",
         [] { return AdHelper::isInterstitialAdVisible(); },
         false,
         {"getActivity", "isInterstitialAdVisible"}},
        {"ad visible",
         [] {
             JavaStandIn::setInterstitialVisible(true);
             return AdHelper::isInterstitialAdVisible();
         },
         true,
         {"getActivity", "isInterstitialAdVisible"}},
        {"show ad",
         [] {
             // The function returns nothing, so the fixed true only fills the column; the recorded
             // calls are the real check.
             AdHelper::showInterstitialAd();
             return true;
         },
         true,
         {"getActivity", "showInterstitialAd"}},
        {"hide ad",
         [] {
             AdHelper::hideInterstitialAd();
             return true;
         },
         true,
         {"getActivity", "hideInterstitialAd"}},
        {"leaderboards available",
         [] { return Leaderboards::areLeaderboardsAvailable(); },
         true,
         {"getActivity", "areLeaderboardsAvailable"}},
        {"leaderboards unavailable",
         [] {
             JavaStandIn::setLeaderboardsAvailable(false);
             return Leaderboards::areLeaderboardsAvailable();
         },
         false,
         {"getActivity", "areLeaderboardsAvailable"}},
        {"score beyond 32 bits",
         [] { return Leaderboards::submitScore(beyond32Bits, "MRVK-LB-REGULAR-01"); },
         true,
         {"getActivity", "submitScore(MRVK-LB-REGULAR-01|18, 5000000123)"}},
        {"largest score",
         [] { return Leaderboards::submitScore(INT64_MAX, "MRVK-LB-WAVE-Z-001"); },
         true,
         {"getActivity", "submitScore(MRVK-LB-WAVE-Z-001|18, 9223372036854775807)"}},
        {"score refused by the service",
         [] {
             // The false answer comes from Java here: the record below still lists submitScore,
             // which tells a refusal by the service from a call that was never made.
             JavaStandIn::setAnswer(false);
             return Leaderboards::submitScore(7, "MRVK-LB-REGULAR-01");
         },
         false,
         {"getActivity", "submitScore(MRVK-LB-REGULAR-01|18, 7)"}},
        // UTF-8 text arrives as the same characters (é and Ž are one UTF-16 unit each).
        {"identifier beyond ASCII",
         [] { return Leaderboards::submitScore(1, "Zé-\xC5\xBD"); },
         true,
         {"getActivity", "submitScore(Zé-\xC5\xBD|4, 1)"}},
        {"one leaderboard",
         [] { return Leaderboards::showLeaderboard("MRVK-LB-WAVE-Z-001"); },
         true,
         {"getActivity", "showLeaderboard(MRVK-LB-WAVE-Z-001|18)"}},
        {"one leaderboard refused",
         [] {
             JavaStandIn::setAnswer(false);
             return Leaderboards::showLeaderboard("MRVK-LB-WAVE-Z-001");
         },
         false,
         {"getActivity", "showLeaderboard(MRVK-LB-WAVE-Z-001|18)"}},
        {"all leaderboards",
         [] { return Leaderboards::showLeaderboards(); },
         true,
         {"getActivity", "showLeaderboards"}},
    };
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // Undoes what earlier rows set; otherwise the refused answer of one row would carry over
        // to the next, which expects true.
        JavaStandIn::reset(true);
        EXPECT_EQ(operation.call(), operation.expected);
        // Compared even when the result was wrong, and taking the record leaves it empty for the
        // next row.
        EXPECT_EQ(JavaStandIn::takeCalls(), operation.calls);
    }
}

TEST_F(KelActivityBridgeTest, BlankOrUnpassableIdentifiersAreRefusedBeforeJavaIsAsked) {
    EXPECT_FALSE(Leaderboards::submitScore(10, nullptr));
    EXPECT_FALSE(Leaderboards::submitScore(10, ""));
    EXPECT_FALSE(Leaderboards::showLeaderboard(nullptr));
    EXPECT_FALSE(Leaderboards::showLeaderboard(""));
    // Text a phone's runtime would abort the app over: not UTF-8, or UTF-8 that Java's modified
    // UTF-8 spells otherwise.
    for (const char* text : {"ID-\xff", "ID-\xC3", "ID-\xC0\x80", "ID-\xE0\x80\xAF",
                             "ID-\xED\xA0\x80", "ID-\xF0\x9F\x98\x80", "\x80ID"}) {
        // The list holds a byte UTF-8 never uses, sequences cut short or lacking their first byte,
        // overlong forms, a surrogate, and a four-byte character, which modified UTF-8 writes as
        // two sequences of three bytes.
        SCOPED_TRACE(text);
        EXPECT_FALSE(KelActivity::isPassableText(text));
        EXPECT_FALSE(Leaderboards::submitScore(10, text));
        EXPECT_FALSE(Leaderboards::showLeaderboard(text));
    }
    // The false answers alone could also have come from Java; the empty record, without even a
    // getActivity, shows that the library refused by itself.
    EXPECT_EQ(JavaStandIn::takeCalls(), Calls{});
    // Sequences of two and three bytes are spelled the same in both encodings, so ordinary text
    // beyond ASCII must pass.
    EXPECT_TRUE(KelActivity::isPassableText("Z\xC3\xA9-\xC5\xBD-\xE2\x82\xAC"));
}

TEST_F(KelActivityBridgeTest, TheJavaClassDeclaresEveryMethodWithTheLibrarysSignature) {
    JNIEnv* env = JavaStandIn::env();
    jclass activity = engine::JniHelper::findClass(env, KelActivity::CLASS_NAME);
    ASSERT_NE(activity, nullptr);
    // getActivity is static and the other methods belong to an instance. JNI looks the two kinds
    // up separately, so it is checked apart from the loop.
    EXPECT_NE(env->GetStaticMethodID(activity, KelActivity::GET_ACTIVITY.name,
                                     KelActivity::GET_ACTIVITY.signature),
              nullptr);
    for (const KelActivity::Method& method :
         {KelActivity::IS_INTERSTITIAL_AD_VISIBLE, KelActivity::SHOW_INTERSTITIAL_AD,
          KelActivity::HIDE_INTERSTITIAL_AD, KelActivity::ARE_LEADERBOARDS_AVAILABLE,
          KelActivity::SUBMIT_SCORE, KelActivity::SHOW_LEADERBOARD, KelActivity::SHOW_LEADERBOARDS,
          KelActivity::INTERSTITIAL_AD_DISMISSED}) {
        // The lookup matches name and signature together, return type included, so a changed
        // parameter on either side fails here.
        EXPECT_NE(env->GetMethodID(activity, method.name, method.signature), nullptr)
            << method.name << method.signature;
        // A failed lookup leaves a NoSuchMethodError pending. Clearing it lets the remaining
        // methods be looked up and reported in the same run.
        engine::JniHelper::clearException(env);
    }
    env->DeleteLocalRef(activity);
}

TEST_F(KelActivityBridgeTest, TheNativeCallbackIsExportedUnderJavasNameAndDoesNothing) {
    // Searches the symbols visible in the whole process, so a function that is compiled but hidden
    // gives null. The name follows the JNI scheme: Java_, the class with underscores for its
    // separators, then the method.
    void* exported =
        ::dlsym(RTLD_DEFAULT, "Java_com_kelgames_morvek_KelActivity_interstitialAdDismissed");
    ASSERT_NE(exported, nullptr);
    // Bound to the stand-in's native method, as the JVM binds it by name in the phone's library
    // (the stand-in's own loader has no library to search).
    JNIEnv* env = JavaStandIn::env();
    jclass activity = engine::JniHelper::findClass(env, KelActivity::CLASS_NAME);
    ASSERT_NE(activity, nullptr);
    const JNINativeMethod native{
        const_cast<char*>(KelActivity::INTERSTITIAL_AD_DISMISSED.name),
        const_cast<char*>(KelActivity::INTERSTITIAL_AD_DISMISSED.signature), exported};
    // Refused when the class has no native method of this name and signature, so this also checks
    // the library's constant against the Java declaration.
    ASSERT_EQ(env->RegisterNatives(activity, &native, 1), JNI_OK);
    env->DeleteLocalRef(activity);

    JavaStandIn::setInterstitialVisible(true);
    EXPECT_TRUE(AdHelper::isInterstitialAdVisible());
    JavaStandIn::dismissInterstitialAd();
    EXPECT_FALSE(JavaStandIn::exceptionPending());
    // Nobody set the advertisement to invisible from here: the dismissal in Java did it, and the
    // record below places it between the two questions.
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible());
    EXPECT_EQ(JavaStandIn::takeCalls(),
              (Calls{"getActivity", "isInterstitialAdVisible", "interstitialAdDismissed",
                     "getActivity", "isInterstitialAdVisible"}));
}

TEST_F(KelActivityBridgeTest, WithoutAnActivityEveryCallDoesNothing) {
    JavaStandIn::reset(false);
    JavaStandIn::setInterstitialVisible(true);
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible()) << "the game keeps running";
    AdHelper::showInterstitialAd();
    AdHelper::hideInterstitialAd();
    EXPECT_FALSE(Leaderboards::areLeaderboardsAvailable());
    EXPECT_FALSE(Leaderboards::submitScore(5, "MRVK-LB-REGULAR-01"));
    EXPECT_FALSE(Leaderboards::showLeaderboard("MRVK-LB-REGULAR-01"));
    EXPECT_FALSE(Leaderboards::showLeaderboards());
    // One getActivity for each of the seven calls above: the activity is asked for anew each time,
    // and its absence is not remembered.
    EXPECT_EQ(JavaStandIn::takeCalls(), Calls(7, "getActivity")) << "no instance method called";
}

TEST_F(KelActivityBridgeTest, AMissingMethodOrSignatureAnswersFalseAndTheNextCallWorks) {
    // Each row must fail at the lookup. The third names a method that exists, but with another
    // return type, which is part of the signature.
    const KelActivity::Method missing[] = {
        {"noSuchMethod", "()Z"},
        // The score as a Java int: the lookup must fail rather than cut the score.
        {"submitScore", "(Ljava/lang/String;I)Z"},
        {"isInterstitialAdVisible", "()V"},
        {"", "()Z"},
    };
    for (const KelActivity::Method& method : missing) {
        SCOPED_TRACE(std::string(method.name) + method.signature);
        // All four ways of calling get the same row, whether or not their arguments would fit the
        // signature, because the lookup fails before an argument is passed.
        EXPECT_FALSE(KelActivity::callBoolean(method));
        EXPECT_FALSE(KelActivity::callVoid(method));
        EXPECT_FALSE(KelActivity::callBooleanWithText(method, "MRVK-LB-REGULAR-01"));
        EXPECT_FALSE(KelActivity::callBooleanWithTextAndLong(method, "MRVK-LB-REGULAR-01", 1));
        EXPECT_FALSE(JavaStandIn::exceptionPending());
    }
    // Drops whatever the failed calls recorded, so that the comparison below covers the working
    // call alone.
    JavaStandIn::takeCalls();
    EXPECT_TRUE(Leaderboards::submitScore(3, "MRVK-LB-REGULAR-01"));
    EXPECT_EQ(JavaStandIn::takeCalls(),
              (Calls{"getActivity", "submitScore(MRVK-LB-REGULAR-01|18, 3)"}));
}

TEST_F(KelActivityBridgeTest, AMissingClassAnswersFalseAndTheGameKeepsRunning) {
    JavaStandIn::setInterstitialVisible(true);  // while the test's helper still finds the class
    // The system class path does not hold the stand-in: without its loader the class is missing.
    ASSERT_TRUE(engine::JniHelper::setClassLoaderFrom(nullptr));
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible());
    AdHelper::showInterstitialAd();
    EXPECT_FALSE(Leaderboards::areLeaderboardsAvailable());
    EXPECT_FALSE(Leaderboards::submitScore(5, "MRVK-LB-REGULAR-01"));
    EXPECT_FALSE(Leaderboards::showLeaderboards());
    EXPECT_FALSE(JavaStandIn::exceptionPending());

    // Must come before takeCalls(), which finds the class through the same loader. Without it the
    // list would be empty for that reason and the next check would prove nothing.
    ASSERT_TRUE(engine::JniHelper::setClassLoaderFrom(JavaStandIn::loaderHandle()));
    EXPECT_EQ(JavaStandIn::takeCalls(), Calls{}) << "nothing reached Java";
    // True because the setting made at the start is still held: the same loader leads back to the
    // same class and its state.
    EXPECT_TRUE(AdHelper::isInterstitialAdVisible());
}

TEST_F(KelActivityBridgeTest, TheLoadingThreadsContextLoaderFindsTheActivityFromAnyThread) {
    JNIEnv* env = JavaStandIn::env();
    // The harness class is on the VM's own class path, so plain FindClass reaches it without the
    // loader that this test takes away.
    jclass harness = env->FindClass("morvek/test/StandInLoader");
    ASSERT_NE(harness, nullptr);
    jmethodID swap = env->GetStaticMethodID(harness, "swapContextLoader",
                                            "(Ljava/lang/Object;)Ljava/lang/ClassLoader;");
    ASSERT_NE(swap, nullptr);
    JavaStandIn::setInterstitialVisible(true);

    // What JNI_OnLoad does on the thread whose context loader is the application's.
    jobject previous = env->CallStaticObjectMethod(harness, swap, JavaStandIn::loaderHandle());
    ASSERT_FALSE(JavaStandIn::exceptionPending());
    // Forgets the loader from connect(), so that finding the class again can be credited to
    // setClassLoaderOfCurrentThread().
    ASSERT_TRUE(engine::JniHelper::setClassLoaderFrom(nullptr));
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible()) << "the system class path lacks it";
    EXPECT_TRUE(engine::JniHelper::setClassLoaderOfCurrentThread());
    // The context loader is put back before the new thread starts, so what that thread finds rests
    // on the loader the library kept.
    jobject restored = env->CallStaticObjectMethod(harness, swap, previous);
    ASSERT_FALSE(JavaStandIn::exceptionPending());

    bool visible = false;
    std::thread game([&] { visible = AdHelper::isInterstitialAdVisible(); });
    // Waiting for the thread to end is what makes reading its result here free of a race.
    game.join();
    EXPECT_TRUE(visible) << "found from a thread of the game's own";
    // TearDown() compares the count of local references, so those made by this test have to go. A
    // context loader may be null, hence the check.
    for (jobject local : {previous, restored, static_cast<jobject>(harness)}) {
        if (local != nullptr) {
            env->DeleteLocalRef(local);
        }
    }
}

TEST_F(KelActivityBridgeTest, AJavaExceptionIsClearedAndAnswersFalse) {
    // Pairs the Java method that will throw with a call that reaches it. In the first row the
    // throw comes earlier, while the activity is being fetched.
    const std::vector<std::pair<const char*, std::function<bool()>>> failing = {
        {"getActivity", [] { return Leaderboards::showLeaderboards(); }},
        {"isInterstitialAdVisible", [] { return AdHelper::isInterstitialAdVisible(); }},
        {"areLeaderboardsAvailable", [] { return Leaderboards::areLeaderboardsAvailable(); }},
        {"submitScore", [] { return Leaderboards::submitScore(9, "MRVK-LB-REGULAR-01"); }},
        {"showLeaderboard", [] { return Leaderboards::showLeaderboard("MRVK-LB-REGULAR-01"); }},
        {"showLeaderboards", [] { return Leaderboards::showLeaderboards(); }},
    };
    for (const auto& [method, call] : failing) {
        SCOPED_TRACE(method);
        JavaStandIn::reset(true);
        JavaStandIn::setInterstitialVisible(true);
        JavaStandIn::setFailingMethod(method);
        EXPECT_FALSE(call());
        EXPECT_FALSE(JavaStandIn::exceptionPending());
        // In the getActivity row this call meets the exception too; in the other rows it goes
        // through.
        AdHelper::showInterstitialAd();  // a void call that throws goes by quietly
        // Replaces the failing name, since the question below would otherwise throw again in the
        // getActivity and isInterstitialAdVisible rows.
        JavaStandIn::setFailingMethod("");
        EXPECT_TRUE(AdHelper::isInterstitialAdVisible()) << "the next call works";
    }
    JavaStandIn::reset(true);
    JavaStandIn::setFailingMethod("showInterstitialAd");
    // showInterstitialAd() returns nothing, so the failure is checked on callVoid(), which does
    // report it.
    EXPECT_FALSE(KelActivity::callVoid(KelActivity::SHOW_INTERSTITIAL_AD));
    EXPECT_FALSE(JavaStandIn::exceptionPending());
}

TEST_F(KelActivityBridgeTest, ManyCallsLeaveNoLocalReferenceBehind) {
    // An attached native thread has no Java frame to free local references: each one the bridge
    // forgot would pile up until the VM runs out.
    const long before = JavaStandIn::localReferenceCount();
    // 2000 rounds of 4 calls: a single reference forgotten in each call would raise the count by
    // 8000.
    for (int i = 0; i < 2000; ++i) {
        AdHelper::isInterstitialAdVisible();
        Leaderboards::submitScore(i, "MRVK-LB-REGULAR-01");
        Leaderboards::showLeaderboard("MRVK-LB-WAVE-Z-001");
        AdHelper::showInterstitialAd();
    }
    // Runs before the count, so the references that takeCalls() makes while reading the long
    // record are checked as well.
    JavaStandIn::takeCalls();
    EXPECT_EQ(JavaStandIn::localReferenceCount(), before);
}

TEST_F(KelActivityBridgeTest, CanaryTheCountSeesForgottenLocalReferences) {
    // Proves the check the other tests rely on: a reference that is not deleted is counted,
    // around a bridge call as inside one.
    JNIEnv* env = JavaStandIn::env();
    const long before = JavaStandIn::localReferenceCount();
    std::vector<jstring> forgotten{env->NewStringUTF("forgotten")};
    AdHelper::isInterstitialAdVisible();
    // The one string held on purpose, and nothing from the bridge call in between.
    EXPECT_EQ(JavaStandIn::localReferenceCount(), before + 1);
    // Starts at 1 because one string exists already: 63 more make 64, and the second reference to
    // the first string makes the 65 expected below.
    for (int i = 1; i < 64; ++i) {
        forgotten.push_back(env->NewStringUTF("forgotten"));
    }
    // The same string twice is two references, and a null reference is none.
    forgotten.push_back(static_cast<jstring>(env->NewLocalRef(forgotten.front())));
    EXPECT_EQ(env->NewLocalRef(nullptr), nullptr);
    EXPECT_EQ(JavaStandIn::localReferenceCount(), before + 65);
    // Without this the comparison in TearDown() would fail for this test.
    for (jstring string : forgotten) {
        env->DeleteLocalRef(string);
    }
    EXPECT_EQ(JavaStandIn::localReferenceCount(), before);
    // Some JVMs' checks also warn about the references this test holds on purpose.
    JavaStandIn::takeJvmOutput();
}

TEST_F(KelActivityBridgeTest, AThreadOfItsOwnIsAttachedForTheCall) {
    JavaStandIn::setInterstitialVisible(true);
    bool visible = false;
    // Starts as true, the value that fails, so the check below passes if the thread really found
    // itself unattached.
    bool attachedBefore = true;
    std::thread other([&] {
        void* env = nullptr;
        // Asked before the bridge call and without JavaStandIn::env(), which would attach the
        // thread itself and spoil the test.
        attachedBefore = JavaStandIn::vm()->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
        visible = AdHelper::isInterstitialAdVisible();
    });
    other.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(visible);
    EXPECT_EQ(JavaStandIn::takeCalls(), (Calls{"getActivity", "isInterstitialAdVisible"}));
}

#else

// Without a JDK the tests above are not built; this one stands for them in the results, where
// the fixture reports it skipped and says why.
TEST_F(KelActivityBridgeTest, NeedsAJavaVM) {
    // Reached if SetUp() did not skip, which would mean that the reason was empty in a build
    // without a JDK.
    FAIL() << "ran without a Java VM";
}

#endif

TEST(KelActivityWithoutJava, EveryCallAnswersAsIfThereIsNoActivity) {
    // An assertion that stops the test: with a VM still set, the answers below would say nothing
    // about the state without Java. The plain TEST does not connect one.
    ASSERT_FALSE(KelActivity::isJavaAvailable());
    EXPECT_FALSE(AdHelper::isInterstitialAdVisible());
    AdHelper::showInterstitialAd();
    AdHelper::hideInterstitialAd();
    EXPECT_FALSE(KelActivity::callBoolean(KelActivity::ARE_LEADERBOARDS_AVAILABLE));
    EXPECT_FALSE(KelActivity::callVoid(KelActivity::SHOW_INTERSTITIAL_AD));
    EXPECT_FALSE(KelActivity::callBooleanWithTextAndLong(KelActivity::SUBMIT_SCORE, "x", 1));
}

}  // namespace
