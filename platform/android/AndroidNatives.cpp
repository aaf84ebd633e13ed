/*
 * Carries messages from Java into the game: SendMessage copies the three strings and posts them to
 * ServiceInbox, and Register ties it to the Java class by name and signature.
 */
#include "platform/android/AndroidNatives.h"

#include "engine/Log.h"
#include "game/flow/ServiceInbox.h"

namespace vorna {
namespace {

// Copies the characters so the Java buffer can be released at once. `out` is left alone on
// failure.
bool Read(JNIEnv* env, jstring s, std::string& out) {
    if (!s) return false;
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) return false;  // out of memory: an exception is pending for the caller
    out = chars;
    env->ReleaseStringUTFChars(s, chars);
    return true;
}

void JNICALL SendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring argument) {
    std::string o, m, a;
    // The chain stops at the first failure, so no further JNI call is made while an exception is
    // pending.
    if (!Read(env, object, o) || !Read(env, method, m) || !Read(env, argument, a)) {
        Log::Warning("a service message with a missing part was dropped");
        return;
    }
    ServiceInbox::Post(std::move(o), std::move(m), std::move(a));
}

}  // namespace

bool AndroidNatives::Register(JNIEnv* env, std::string& error) {
    jclass cls = env->FindClass(kNativeClass);
    if (!cls) {
        // A failed lookup leaves a Java exception pending, which would upset the JNI calls that
        // follow.
        env->ExceptionClear();
        error = std::string("class ") + kNativeClass + " not found";
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>("sendMessage"),
         const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&SendMessage)},
    };
    const bool ok = env->RegisterNatives(cls, methods, 1) == JNI_OK;
    if (!ok) {
        env->ExceptionClear();
        error = std::string(kNativeClass) + " has no native sendMessage(String, String, String)";
    }
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace vorna
