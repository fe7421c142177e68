#pragma once

#include <jni.h>

namespace engine {

// The engine's way into Java: the one Java VM of the process, the calling thread attached to it,
// and classes found by their JNI name ("com/example/Name"). The same code runs on a phone, where
// the VM arrives through JNI_OnLoad, and in a desktop test that starts a JVM itself.
// Every failure is a null or false; a Java exception raised by a look-up is cleared here.
class JniHelper {
public:
    JniHelper() = delete;

    // Null: no Java VM (the desktop). Forgets the class loader of the previous VM.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment, attaching the thread first when it is not attached
    // (threads attached here are detached when they end). Null without a VM or when attaching
    // fails.
    static JNIEnv* getEnv();

    // Looks classes up through `object`'s class loader from now on. Threads the platform
    // started itself only see the system classes with FindClass; a phone hands the activity
    // here so that its own classes are found from any thread. Null goes back to FindClass.
    static bool setClassLoaderFrom(jobject object);
    // The same with the calling thread's context class loader (in JNI_OnLoad: the loader of
    // the application that loads the library). False when the thread has none.
    static bool setClassLoaderOfCurrentThread();

    // A local reference to the class, or null (with no exception left pending).
    static jclass findClass(JNIEnv* env, const char* className);

    // Clears a pending Java exception; whether there was one.
    static bool clearException(JNIEnv* env);
};

// What a method look-up found. All of it is local to the current native frame.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // local reference: release with deleteLocalRefs()
    jmethodID methodID = nullptr;

    // Deletes the class reference; safe to call twice.
    void deleteLocalRefs();
};

// Static and instance method look-ups by class, name and signature. False (with the info
// emptied and no exception pending) when the VM, the class or the method is missing.
bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature);
bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                   const char* signature);

}  // namespace engine
