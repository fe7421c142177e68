#pragma once

#include <string>
#include <vector>

#if MORVEK_TEST_JVM
#include <jni.h>
#endif

namespace morvek_test {

// The one Java VM of the test process, started on first use with the harness on its class path
// and -Xcheck:jni (whose complaints land in takeJvmOutput()). The activity stand-in is loaded by a
// class loader of its own; the library reaches it once JniHelper uses that loader.
class JavaStandIn {
public:
    // Why there is no VM (the build found no JDK, or the VM did not start), or empty.
    static std::string unavailableReason();

#if MORVEK_TEST_JVM
    static JavaVM* vm();
    static JNIEnv* env();
    // An object whose class loader sees the stand-in (a global reference).
    static jobject loaderHandle();

    // Points the library at the VM and the stand-in's loader, and resets the stand-in.
    static bool connect(bool withActivity = true);
    // The library forgets the VM again (the desktop's state).
    static void disconnect();

    static void reset(bool withActivity);
    static void setInterstitialVisible(bool visible);
    static void setLeaderboardsAvailable(bool available);
    static void setAnswer(bool answer);
    static void setFailingMethod(const char* name);
    // The calls the stand-in recorded since the last take, oldest first.
    static std::vector<std::string> takeCalls();
    static void dismissInterstitialAd();
    // Whether a Java exception is pending in the test's own environment (cleared).
    static bool exceptionPending();

    // What the JVM printed (its JNI checks) since the last take.
    static std::string takeJvmOutput();

    // How many JNI local references the calling thread holds, or -1 when the VM cannot say. An
    // attached native thread has no Java frame to free them, so a bridge call that forgets one
    // raises this for good.
    static long localReferenceCount();
#endif
};

}  // namespace morvek_test
