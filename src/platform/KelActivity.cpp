#include "platform/KelActivity.h"

#if MORVEK_HAVE_JNI
#include "engine/jni/JniHelper.h"
#endif

namespace Morvek {

#if MORVEK_HAVE_JNI

namespace {

// The activity and one of its instance methods, looked up for one call. Everything it holds is
// a local reference released when it goes out of scope; on any failure it is not ready.
class ActivityCall {
public:
    explicit ActivityCall(const KelActivity::Method& method) {
        engine::JniMethodInfo getActivity;
        if (!engine::getStaticMethodInfo(getActivity, KelActivity::CLASS_NAME,
                                         KelActivity::GET_ACTIVITY.name,
                                         KelActivity::GET_ACTIVITY.signature)) {
            return;
        }
        env_ = getActivity.env;
        // The class found for getActivity serves the instance method too: one class look-up
        // a call, and the ad bridge calls every frame.
        activityClass_ = getActivity.classID;
        activity_ = env_->CallStaticObjectMethod(activityClass_, getActivity.methodID);
        if (engine::JniHelper::clearException(env_) || activity_ == nullptr) {
            return;
        }
        method_ = env_->GetMethodID(activityClass_, method.name, method.signature);
        if (engine::JniHelper::clearException(env_) || method_ == nullptr) {
            return;
        }
        ready_ = true;
    }

    ~ActivityCall() {
        if (activity_ != nullptr) {
            env_->DeleteLocalRef(activity_);
        }
        if (activityClass_ != nullptr) {
            env_->DeleteLocalRef(activityClass_);
        }
    }

    ActivityCall(const ActivityCall&) = delete;
    ActivityCall& operator=(const ActivityCall&) = delete;

    bool ready() const { return ready_; }
    JNIEnv* env() const { return env_; }
    jobject activity() const { return activity_; }
    jmethodID method() const { return method_; }

    // Whether the call that was just made threw (the exception is cleared).
    bool threw() const { return engine::JniHelper::clearException(env_); }

private:
    JNIEnv* env_ = nullptr;
    jclass activityClass_ = nullptr;
    jobject activity_ = nullptr;
    jmethodID method_ = nullptr;
    bool ready_ = false;
};

// A Java string from UTF-8 text, deleted when it goes out of scope.
class JavaString {
public:
    JavaString(JNIEnv* env, const char* text) : env_(env) {
        string_ = env_->NewStringUTF(text);
        engine::JniHelper::clearException(env_);
    }
    ~JavaString() {
        if (string_ != nullptr) {
            env_->DeleteLocalRef(string_);
        }
    }
    JavaString(const JavaString&) = delete;
    JavaString& operator=(const JavaString&) = delete;

    jstring get() const { return string_; }

private:
    JNIEnv* env_;
    jstring string_ = nullptr;
};

}  // namespace

bool KelActivity::isJavaAvailable() {
    return engine::JniHelper::getJavaVM() != nullptr;
}

#endif

bool KelActivity::isPassableText(const char* text) {
    if (text == nullptr) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    while (*bytes != 0) {
        const unsigned char lead = *bytes;
        int continuation = 0;
        unsigned int codePoint = 0;
        if (lead < 0x80) {
            ++bytes;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuation = 1;
            codePoint = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuation = 2;
            codePoint = lead & 0x0Fu;
        } else {
            // Stray continuation bytes, overlong leads and four-byte sequences (which Java's
            // modified UTF-8 spells as surrogate pairs).
            return false;
        }
        ++bytes;
        for (int i = 0; i < continuation; ++i, ++bytes) {
            if ((*bytes & 0xC0u) != 0x80u) {
                return false;
            }
            codePoint = (codePoint << 6) | (*bytes & 0x3Fu);
        }
        if ((continuation == 2 && codePoint < 0x800) ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
    }
    return true;
}

#if MORVEK_HAVE_JNI

bool KelActivity::callBoolean(const Method& method) {
    ActivityCall call(method);
    if (!call.ready()) {
        return false;
    }
    const jboolean result = call.env()->CallBooleanMethod(call.activity(), call.method());
    return !call.threw() && result == JNI_TRUE;
}

bool KelActivity::callVoid(const Method& method) {
    ActivityCall call(method);
    if (!call.ready()) {
        return false;
    }
    call.env()->CallVoidMethod(call.activity(), call.method());
    return !call.threw();
}

bool KelActivity::callBooleanWithText(const Method& method, const char* text) {
    if (!isPassableText(text)) {
        return false;
    }
    ActivityCall call(method);
    if (!call.ready()) {
        return false;
    }
    JavaString string(call.env(), text);
    if (string.get() == nullptr) {
        return false;
    }
    const jboolean result =
        call.env()->CallBooleanMethod(call.activity(), call.method(), string.get());
    return !call.threw() && result == JNI_TRUE;
}

bool KelActivity::callBooleanWithTextAndLong(const Method& method, const char* text,
                                             std::int64_t number) {
    if (!isPassableText(text)) {
        return false;
    }
    ActivityCall call(method);
    if (!call.ready()) {
        return false;
    }
    JavaString string(call.env(), text);
    if (string.get() == nullptr) {
        return false;
    }
    const jboolean result = call.env()->CallBooleanMethod(call.activity(), call.method(),
                                                          string.get(), static_cast<jlong>(number));
    return !call.threw() && result == JNI_TRUE;
}

#else  // no JNI on this platform: there is never an activity

bool KelActivity::isJavaAvailable() {
    return false;
}

bool KelActivity::callBoolean(const Method&) {
    return false;
}

bool KelActivity::callVoid(const Method&) {
    return false;
}

bool KelActivity::callBooleanWithText(const Method&, const char*) {
    return false;
}

bool KelActivity::callBooleanWithTextAndLong(const Method&, const char*, std::int64_t) {
    return false;
}

#endif

}  // namespace Morvek

#if MORVEK_HAVE_JNI
// The activity's one native method: it tells the library that an interstitial is gone. The game
// needs no word of it (it asks every frame whether one is visible), so it does nothing.
extern "C" JNIEXPORT void JNICALL Java_com_kelgames_morvek_KelActivity_interstitialAdDismissed(
    JNIEnv* /*env*/, jobject /*activity*/) {}
#endif
