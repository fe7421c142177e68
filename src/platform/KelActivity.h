#pragma once

#include <cstdint>

namespace Morvek {

// The host activity on the phone, reached through the engine's JNI utility. Every call first
// asks the activity's class for the activity object ("getActivity"), then calls one instance
// method on it by name and signature. Without a Java VM (the desktop), or when the class, the
// activity or the method is missing, a call does nothing and answers false; a Java exception
// raised by the call is cleared, so the next call works.
class KelActivity {
public:
    KelActivity() = delete;

    struct Method {
        const char* name;
        const char* signature;
    };

    // The one place where both sides of the bridge are written down: the Java class declares
    // exactly these methods (the JVM tests look every one of them up on the Java stand-in).
    static constexpr const char* CLASS_NAME = "com/kelgames/morvek/KelActivity";
    static constexpr Method GET_ACTIVITY{"getActivity", "()Ljava/lang/Object;"};
    static constexpr Method IS_INTERSTITIAL_AD_VISIBLE{"isInterstitialAdVisible", "()Z"};
    static constexpr Method SHOW_INTERSTITIAL_AD{"showInterstitialAd", "()V"};
    static constexpr Method HIDE_INTERSTITIAL_AD{"hideInterstitialAd", "()V"};
    static constexpr Method ARE_LEADERBOARDS_AVAILABLE{"areLeaderboardsAvailable", "()Z"};
    // boolean submitScore(String leaderboardID, long score)
    static constexpr Method SUBMIT_SCORE{"submitScore", "(Ljava/lang/String;J)Z"};
    static constexpr Method SHOW_LEADERBOARD{"showLeaderboard", "(Ljava/lang/String;)Z"};
    static constexpr Method SHOW_LEADERBOARDS{"showLeaderboards", "()Z"};
    // Declared native on the Java side; the library exports it under JNI's naming rule.
    static constexpr Method INTERSTITIAL_AD_DISMISSED{"interstitialAdDismissed", "()V"};

    // Whether a Java VM is there to call (a phone, or a test that started one).
    static bool isJavaAvailable();

    // The method's boolean result; false when it could not be called or threw.
    static bool callBoolean(const Method& method);
    // Whether the method was called and returned without an exception.
    static bool callVoid(const Method& method);
    // Whether the text can go to Java as it is: UTF-8 that Java's own (modified) UTF-8 reads the
    // same, i.e. no malformed bytes and no four-byte sequences. A phone's runtime aborts the
    // whole app on anything else, so such text is refused before JNI is touched.
    static bool isPassableText(const char* text);
    // With the text as a Java string made from UTF-8; false for text that cannot pass.
    static bool callBooleanWithText(const Method& method, const char* text);
    // The text, then the number as a Java long.
    static bool callBooleanWithTextAndLong(const Method& method, const char* text,
                                           std::int64_t number);
};

}  // namespace Morvek
