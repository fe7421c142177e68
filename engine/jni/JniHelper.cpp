/*
 * Gives native code a JNI environment on whatever thread it runs and looks up Java classes and
 * methods. The VM has to be set first, since everything else goes through getEnv(). A class loader
 * may then be kept, and class look-ups go through it instead of FindClass. Java exceptions raised
 * by the look-ups are cleared here and reported as null or false.
 */
#include "engine/jni/JniHelper.h"

#include <pthread.h>

#include <cstddef>
#include <initializer_list>

namespace engine {

namespace {

JavaVM* javaVM = nullptr;
// Set together with loadClassMethod: while a loader is kept, the method is not null, and findClass
// relies on that.
jobject classLoader = nullptr;  // global reference, or null
jmethodID loadClassMethod = nullptr;

pthread_key_t detachKey;
// Makes sure the key is created once, whichever thread attaches first.
pthread_once_t detachKeyOnce = PTHREAD_ONCE_INIT;

// A thread that we attached is detached when it ends, or the VM could not shut down.
void detachCurrentThread(void* /*marker*/) {
    if (javaVM != nullptr) {
        javaVM->DetachCurrentThread();
    }
}

void makeDetachKey() {
    pthread_key_create(&detachKey, detachCurrentThread);
}

// Deletes the global reference through the current VM, then resets both fields even if no
// environment could be had.
void forgetClassLoader() {
    if (classLoader != nullptr && javaVM != nullptr) {
        if (JNIEnv* env = JniHelper::getEnv()) {
            env->DeleteGlobalRef(classLoader);
        }
    }
    classLoader = nullptr;
    loadClassMethod = nullptr;
}

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // The old loader belongs to the old VM, so it is given up before the pointer changes. Setting
    // the same VM again keeps the loader.
    if (vm != javaVM) {
        forgetClassLoader();
    }
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

// Returns the environment of the calling thread, attaching the thread if needed. A JNIEnv is valid
// only on its own thread, so callers must not hand it to another.
JNIEnv* JniHelper::getEnv() {
    if (javaVM == nullptr) {
        return nullptr;
    }
    void* env = nullptr;
    const jint state = javaVM->GetEnv(&env, JNI_VERSION_1_6);
    // Threads already attached, Java's own among them, return here without the exit hook, so they
    // are not detached by us.
    if (state == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (state != JNI_EDETACHED) {
        return nullptr;
    }
    JNIEnv* attached = nullptr;
    if (javaVM->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
        return nullptr;
    }
    pthread_once(&detachKeyOnce, makeDetachKey);
    // Any non-null value makes the destructor run at thread exit.
    pthread_setspecific(detachKey, attached);
    return attached;
}

bool JniHelper::clearException(JNIEnv* env) {
    if (env == nullptr || !env->ExceptionCheck()) {
        return false;
    }
    // Most JNI calls are not allowed while an exception is pending, so it has to be cleared before
    // going on.
    env->ExceptionClear();
    return true;
}

namespace {

// Keeps `loader` (a local reference, deleted here) for the class look-ups from now on.
bool adoptClassLoader(JNIEnv* env, jobject loader) {
    if (loader == nullptr) {
        return false;
    }
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jmethodID loadClass =
        loaderClass == nullptr
            ? nullptr
            : env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    JniHelper::clearException(env);
    // Without loadClass the loader is of no use, so neither field is set and look-ups stay with
    // FindClass.
    if (loadClass != nullptr) {
        // A local reference ends with the native call or the thread's attachment; the global one
        // lasts and works on all threads.
        classLoader = env->NewGlobalRef(loader);
        loadClassMethod = classLoader == nullptr ? nullptr : loadClass;
    }
    if (loaderClass != nullptr) {
        env->DeleteLocalRef(loaderClass);
    }
    env->DeleteLocalRef(loader);
    return classLoader != nullptr;
}

}  // namespace

// Keeps the loader of the object's class. Null gives up the kept loader and counts as success; on
// a later failure the old loader is gone as well, and FindClass is used.
bool JniHelper::setClassLoaderFrom(jobject object) {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return false;
    }
    forgetClassLoader();
    if (object == nullptr) {
        return true;
    }
    jobject loader = nullptr;
    jclass objectClass = env->GetObjectClass(object);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID getClassLoader =
        classClass == nullptr
            ? nullptr
            : env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    if (objectClass != nullptr && getClassLoader != nullptr) {
        loader = env->CallObjectMethod(objectClass, getClassLoader);
    }
    // After an exception the returned value means nothing, so it is dropped.
    if (clearException(env)) {
        loader = nullptr;
    }
    // A natively attached thread may not return to Java for long, so local references are deleted
    // by hand rather than left to pile up.
    for (jobject local : {static_cast<jobject>(objectClass), static_cast<jobject>(classClass)}) {
        if (local != nullptr) {
            env->DeleteLocalRef(local);
        }
    }
    return adoptClassLoader(env, loader);
}

bool JniHelper::setClassLoaderOfCurrentThread() {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return false;
    }
    forgetClassLoader();
    jobject loader = nullptr;
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID currentThread =
        threadClass == nullptr
            ? nullptr
            : env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
    jmethodID getContextClassLoader =
        threadClass == nullptr
            ? nullptr
            : env->GetMethodID(threadClass, "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (currentThread != nullptr && getContextClassLoader != nullptr) {
        jobject thread = env->CallStaticObjectMethod(threadClass, currentThread);
        if (!clearException(env) && thread != nullptr) {
            loader = env->CallObjectMethod(thread, getContextClassLoader);
            if (clearException(env)) {
                loader = nullptr;
            }
        }
        if (thread != nullptr) {
            env->DeleteLocalRef(thread);
        }
    }
    clearException(env);
    if (threadClass != nullptr) {
        env->DeleteLocalRef(threadClass);
    }
    return adoptClassLoader(env, loader);
}

// Takes names with slashes, such as java/lang/String, and returns a local reference that the
// caller must delete, or null.
jclass JniHelper::findClass(JNIEnv* env, const char* className) {
    if (env == nullptr || className == nullptr || className[0] == '\0') {
        return nullptr;
    }
    // FindClass on a natively attached thread searches the system's loader, which does not know
    // the application's classes; hence the kept loader.
    if (classLoader == nullptr) {
        jclass found = env->FindClass(className);
        if (clearException(env)) {
            return nullptr;
        }
        return found;
    }
    // ClassLoader.loadClass takes the binary name, with dots. On the stack: the ad bridge asks
    // every frame.
    char binaryName[256];
    std::size_t length = 0;
    for (; className[length] != '\0'; ++length) {
        // Leaves room for the terminator: 255 characters fit, and a name of 256 is refused rather
        // than cut.
        if (length + 1 >= sizeof binaryName) {
            return nullptr;
        }
        binaryName[length] = className[length] == '/' ? '.' : className[length];
    }
    binaryName[length] = '\0';
    jstring name = env->NewStringUTF(binaryName);
    if (name == nullptr) {
        clearException(env);
        return nullptr;
    }
    jobject found = env->CallObjectMethod(classLoader, loadClassMethod, name);
    env->DeleteLocalRef(name);
    if (clearException(env)) {
        return nullptr;
    }
    return static_cast<jclass>(found);
}

// Resetting the pointer makes a second call do nothing.
void JniMethodInfo::deleteLocalRefs() {
    if (env != nullptr && classID != nullptr) {
        env->DeleteLocalRef(classID);
    }
    classID = nullptr;
}

namespace {

bool lookUpMethod(JniMethodInfo& info, const char* className, const char* methodName,
                  const char* signature, bool isStatic) {
    // Starts from an empty result, so a failed look-up leaves no old values. A class reference
    // still held in info is not deleted here; the caller must have done so.
    info = JniMethodInfo();
    if (methodName == nullptr || signature == nullptr) {
        return false;
    }
    JNIEnv* env = JniHelper::getEnv();
    if (env == nullptr) {
        return false;
    }
    jclass found = JniHelper::findClass(env, className);
    if (found == nullptr) {
        return false;
    }
    jmethodID method = isStatic ? env->GetStaticMethodID(found, methodName, signature)
                                : env->GetMethodID(found, methodName, signature);
    if (JniHelper::clearException(env) || method == nullptr) {
        // On failure the class reference is deleted here; on success it passes to info, and
        // deleteLocalRefs() ends it.
        env->DeleteLocalRef(found);
        return false;
    }
    info.env = env;
    info.classID = found;
    info.methodID = method;
    return true;
}

}  // namespace

bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    return lookUpMethod(info, className, methodName, signature, true);
}

bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                   const char* signature) {
    return lookUpMethod(info, className, methodName, signature, false);
}

}  // namespace engine

// A phone's runtime hands the VM to the library that it loads.
// It runs on the Java thread that loads the library, whose context class loader is the
// application's: kept, so that the application's classes are found from the game's own thread.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // Must come first: the next call needs the VM to get its environment. That call's result is
    // ignored, since look-ups fall back to FindClass.
    engine::JniHelper::setJavaVM(vm);
    engine::JniHelper::setClassLoaderOfCurrentThread();
    return JNI_VERSION_1_6;
}
