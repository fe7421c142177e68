#include "JavaStandIn.h"

#if MORVEK_TEST_JVM

#include <jvmti.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/jni/JniHelper.h"

namespace morvek_test {

namespace {

constexpr const char* STAND_IN = "com/kelgames/morvek/KelActivity";

// Guards output(): the JVM may print from one thread while a test takes the text on another.
std::mutex outputMutex;
std::string& output() {
    static std::string text;
    return text;
}

// The JVM's printing goes through here: kept for the tests and passed on to stderr.
jint JNICALL capturePrint(FILE* stream, const char* format, va_list arguments) {
    // A va_list can be walked once, and the text is formatted twice: the copy fills the buffer,
    // the original goes to vfprintf below.
    va_list copy;
    va_copy(copy, arguments);
    char buffer[2048];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (length > 0) {
        std::lock_guard<std::mutex> lock(outputMutex);
        // vsnprintf returns the length of the full text, not of what it stored. A message of 100
        // characters appends 100; one of 3000 appends 2047, the buffer less its terminating zero.
        output().append(buffer, static_cast<std::size_t>(length) < sizeof buffer
                                    ? static_cast<std::size_t>(length)
                                    : sizeof buffer - 1);
    }
    return std::vfprintf(stream, format, arguments);
}

struct StartedVM {
    JavaVM* vm = nullptr;
    jobject handle = nullptr;
    std::string reason;
};

StartedVM start() {
    StartedVM started;
    // The first option points into this string, so it has to live until JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + MORVEK_JAVA_HARNESS_DIR;
    JavaVMOption options[4];
    options[0].optionString = classPath.data();
    options[1].optionString = const_cast<char*>("-Xcheck:jni");
    // The test process keeps its own signal handlers (sanitizers, gtest).
    options[2].optionString = const_cast<char*>("-Xrs");
    options[3].optionString = const_cast<char*>("vfprintf");
    // The "vfprintf" option takes its function through extraInfo, not through the option text.
    options[3].extraInfo = reinterpret_cast<void*>(&capturePrint);
    JavaVMInitArgs arguments{};
    arguments.version = JNI_VERSION_1_8;
    arguments.nOptions = 4;
    arguments.options = options;
    // An option the VM does not know makes the start fail instead of being dropped without a word.
    arguments.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&started.vm, reinterpret_cast<void**>(&env), &arguments) != JNI_OK) {
        started.vm = nullptr;
        started.reason = "the Java VM did not start";
        return started;
    }
    jclass loader = env->FindClass("morvek/test/StandInLoader");
    jmethodID load = loader == nullptr
                         ? nullptr
                         : env->GetStaticMethodID(loader, "loaderHandle",
                                                  "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring folder = env->NewStringUTF(MORVEK_JAVA_STAND_IN_DIR);
    jobject handle = load == nullptr ? nullptr : env->CallStaticObjectMethod(loader, load, folder);
    // If the loading threw, the exception is cleared and the handle dropped, so the failure ends
    // in a reason below.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        handle = nullptr;
    }
    if (handle == nullptr) {
        started.reason = "the activity stand-in could not be loaded";
        return started;
    }
    // A local reference is valid on this thread alone; the global one can be used from other
    // threads and after this function returns.
    started.handle = env->NewGlobalRef(handle);
    env->DeleteLocalRef(handle);
    env->DeleteLocalRef(folder);
    env->DeleteLocalRef(loader);
    return started;
}

const StartedVM& started() {
    // A static local is initialised once even when several threads arrive together, so a second VM
    // is not attempted.
    static const StartedVM vm = start();
    return vm;
}

// The class is found with whatever loader JniHelper holds at that moment. The caller has to delete
// the returned local reference.
jclass standInClass(JNIEnv* env) {
    return engine::JniHelper::findClass(env, STAND_IN);
}

// Calls a static method of the stand-in; false when it is missing or threw.
template <typename... Arguments>
bool callStatic(const char* name, const char* signature, Arguments... arguments) {
    JNIEnv* env = JavaStandIn::env();
    jclass standIn = standInClass(env);
    if (standIn == nullptr) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(standIn, name, signature);
    if (method != nullptr) {
        env->CallStaticVoidMethod(standIn, method, arguments...);
    }
    // An exception from the Java method may still be pending here; DeleteLocalRef is one of the
    // few JNI calls allowed in that state.
    env->DeleteLocalRef(standIn);
    return method != nullptr && !engine::JniHelper::clearException(env);
}

// The tool interface with object tags, which the local reference count needs; null when the VM
// offers neither.
jvmtiEnv* toolInterface() {
    static jvmtiEnv* const tools = []() -> jvmtiEnv* {
        jvmtiEnv* environment = nullptr;
        if (JavaStandIn::vm() == nullptr ||
            JavaStandIn::vm()->GetEnv(reinterpret_cast<void**>(&environment), JVMTI_VERSION_1_2) !=
                JNI_OK) {
            return nullptr;
        }
        // Tagging is an optional JVMTI capability: it must be added before SetTag and
        // FollowReferences may be used.
        jvmtiCapabilities capabilities{};
        capabilities.can_tag_objects = 1;
        if (environment->AddCapabilities(&capabilities) != JVMTI_ERROR_NONE) {
            return nullptr;
        }
        return environment;
    }();
    return tools;
}

struct LocalReferenceTally {
    jlong threadTag;
    long count;
};

// The heap walk reports every JNI local reference as a root of its own kind, with the tag of
// the thread holding it. Roots only: the walk goes no further into the heap.
jint JNICALL tallyLocalReference(jvmtiHeapReferenceKind kind, const jvmtiHeapReferenceInfo* info,
                                 jlong, jlong, jlong, jlong*, jlong*, jint, void* data) {
    auto* tally = static_cast<LocalReferenceTally*>(data);
    // The reference info is a union, so jni_local may be read once the kind is known to be a JNI
    // local.
    if (kind == JVMTI_HEAP_REFERENCE_JNI_LOCAL && info != nullptr &&
        info->jni_local.thread_tag == tally->threadTag) {
        ++tally->count;
    }
    // Zero sets neither the bit for visiting the object's own references nor the one for aborting,
    // so the remaining roots are still reported.
    return 0;
}

}  // namespace

long JavaStandIn::localReferenceCount() {
    jvmtiEnv* tools = toolInterface();
    if (tools == nullptr) {
        return -1;
    }
    // The current thread is told apart by a tag on its Thread object; the local reference that
    // names it is gone before the walk, so it is not counted.
    constexpr jlong THREAD_TAG = 0x4d6f72766b;
    jthread thread = nullptr;
    if (tools->GetCurrentThread(&thread) != JVMTI_ERROR_NONE || thread == nullptr) {
        return -1;
    }
    // The outcome is kept instead of returning at once, because the local reference to the thread
    // must be deleted on failure too.
    const bool tagged = tools->SetTag(thread, THREAD_TAG) == JVMTI_ERROR_NONE;
    JNIEnv* environment = env();
    // The global reference keeps the object at hand for removing the tag after the walk, and as a
    // global root it stays out of the count.
    jobject threadObject = environment->NewGlobalRef(thread);
    environment->DeleteLocalRef(thread);
    if (!tagged || threadObject == nullptr) {
        if (threadObject != nullptr) {
            environment->DeleteGlobalRef(threadObject);
        }
        return -1;
    }
    jvmtiHeapCallbacks callbacks{};
    callbacks.heap_reference_callback = &tallyLocalReference;
    LocalReferenceTally tally{THREAD_TAG, 0};
    // With no starting object the walk begins at the heap roots, where the JNI local references
    // are.
    const jvmtiError walked = tools->FollowReferences(0, nullptr, nullptr, &callbacks, &tally);
    // Each count uses the same tag value. If one thread with 3 references kept its tag, a later
    // count on a thread with 2 would give 5.
    tools->SetTag(threadObject, 0);
    environment->DeleteGlobalRef(threadObject);
    return walked == JVMTI_ERROR_NONE ? tally.count : -1;
}

std::string JavaStandIn::unavailableReason() {
    return started().reason;
}

JavaVM* JavaStandIn::vm() {
    return started().reason.empty() ? started().vm : nullptr;
}

JNIEnv* JavaStandIn::env() {
    if (vm() == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    // GetEnv fails on a thread the VM does not know yet; such a thread is attached and gets its
    // environment that way.
    if (vm()->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        vm()->AttachCurrentThread(&env, nullptr);
    }
    return static_cast<JNIEnv*>(env);
}

jobject JavaStandIn::loaderHandle() {
    return started().handle;
}

bool JavaStandIn::connect(bool withActivity) {
    if (vm() == nullptr) {
        return false;
    }
    engine::JniHelper::setJavaVM(vm());
    if (!engine::JniHelper::setClassLoaderFrom(loaderHandle())) {
        return false;
    }
    // Needs both the VM and the loader set above, since reset() looks the class up through
    // JniHelper.
    reset(withActivity);
    // Drops what was printed up to now, so that a test answers for its own output alone.
    takeJvmOutput();
    return true;
}

void JavaStandIn::disconnect() {
    engine::JniHelper::setJavaVM(nullptr);
}

void JavaStandIn::reset(bool withActivity) {
    callStatic("reset", "(Z)V", static_cast<jboolean>(withActivity));
}

void JavaStandIn::setInterstitialVisible(bool visible) {
    callStatic("setInterstitialVisible", "(Z)V", static_cast<jboolean>(visible));
}

void JavaStandIn::setLeaderboardsAvailable(bool available) {
    callStatic("setLeaderboardsAvailable", "(Z)V", static_cast<jboolean>(available));
}

void JavaStandIn::setAnswer(bool answer) {
    callStatic("setAnswer", "(Z)V", static_cast<jboolean>(answer));
}

void JavaStandIn::setFailingMethod(const char* name) {
    JNIEnv* env = JavaStandIn::env();
    jstring text = env->NewStringUTF(name);
    callStatic("setFailingMethod", "(Ljava/lang/String;)V", text);
    env->DeleteLocalRef(text);
}

void JavaStandIn::dismissInterstitialAd() {
    callStatic("dismissInterstitialAd", "()V");
}

// The list is also empty when the class or method is not found or the call throws, so an empty
// result proves little unless the loader is in place.
std::vector<std::string> JavaStandIn::takeCalls() {
    std::vector<std::string> calls;
    JNIEnv* env = JavaStandIn::env();
    jclass standIn = standInClass(env);
    if (standIn == nullptr) {
        return calls;
    }
    jmethodID take = env->GetStaticMethodID(standIn, "takeCalls", "()[Ljava/lang/String;");
    auto* array = take == nullptr
                      ? nullptr
                      : static_cast<jobjectArray>(env->CallStaticObjectMethod(standIn, take));
    // clearException comes first in the condition so that it runs even when the array is null; a
    // failed lookup would otherwise leave its exception pending.
    if (!engine::JniHelper::clearException(env) && array != nullptr) {
        const jsize count = env->GetArrayLength(array);
        for (jsize i = 0; i < count; ++i) {
            auto* call = static_cast<jstring>(env->GetObjectArrayElement(array, i));
            const char* text = env->GetStringUTFChars(call, nullptr);
            calls.emplace_back(text);
            env->ReleaseStringUTFChars(call, text);
            // Freed in each round: after a test with thousands of recorded calls the references
            // would pile up until the loop ended.
            env->DeleteLocalRef(call);
        }
        env->DeleteLocalRef(array);
    }
    env->DeleteLocalRef(standIn);
    return calls;
}

bool JavaStandIn::exceptionPending() {
    return engine::JniHelper::clearException(env());
}

std::string JavaStandIn::takeJvmOutput() {
    std::lock_guard<std::mutex> lock(outputMutex);
    std::string taken;
    // Taking the text and emptying the buffer happen under one lock, so no message is lost or
    // handed out twice.
    taken.swap(output());
    return taken;
}

}  // namespace morvek_test

#else

namespace morvek_test {

// Never empty in this build, which is what makes the test fixture skip.
std::string JavaStandIn::unavailableReason() {
    return "no JDK was found when the build was configured";
}

}  // namespace morvek_test

#endif

#if MORVEK_TEST_JVM && MORVEK_SANITIZERS
// The JVM keeps what it allocates until the process ends; that is not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\n";
}
#endif
