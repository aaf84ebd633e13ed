#pragma once
#include <jni.h>

#include <string>
#include <vector>

#include "game/flow/AdService.h"

namespace vorna {

// The ad service of the Android part of the application, reached through JNI: each call reads
// the activity from the static field "currentActivity" of the player class and calls a public
// method of it by name, with the integers boxed (java.lang.Integer) through reflection. A call
// that cannot be made (no activity yet, no such method, a Java exception) is logged and dropped;
// the game goes on.
class JniAdService final : public AdService {
public:
    /// The player class's name in JNI form.
    static constexpr const char* kPlayerClass = "org/vorna/game/VornaPlayer";

    /// Resolves the class and the reflection handles once. Call it on a thread whose class
    /// loader sees the application's classes (on a phone: JNI_OnLoad, or a Java thread), since
    /// FindClass on a native thread sees only the system's classes. False, with `error`, when
    /// the class or its field is missing.
    bool Init(JavaVM* vm, JNIEnv* env, std::string& error);
    /// Drops the global references.
    void Shutdown(JNIEnv* env);

    void Call(const std::string& method, const std::vector<int>& args) override;

private:
    JNIEnv* Env();
    void CallOnActivity(JNIEnv* env, const std::string& method, const std::vector<int>& args);
    bool Failed(JNIEnv* env, const std::string& what);

    JavaVM* vm_ = nullptr;
    jclass playerClass_ = nullptr;
    jobject activityField_ = nullptr;  // java.lang.reflect.Field "currentActivity"
    jclass integerClass_ = nullptr, classClass_ = nullptr, objectClass_ = nullptr;
    jobject intType_ = nullptr;  // int.class
    jmethodID fieldGet_ = nullptr, getClass_ = nullptr, getMethod_ = nullptr, invoke_ = nullptr,
              valueOf_ = nullptr, toString_ = nullptr;
};

}  // namespace vorna
