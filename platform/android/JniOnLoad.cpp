// The library's entry when the Java side loads it (System.loadLibrary): binds the native methods
// and puts the JNI ad service in place of the simulated one. Built into the Android library only.
#include <jni.h>

#include <string>

#include "engine/Log.h"
#include "game/flow/AdService.h"
#include "platform/android/AndroidNatives.h"
#include "platform/android/JniAdService.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    static vorna::JniAdService ads;
    std::string error;
    // Both run here because FindClass sees the application's classes only from a Java thread.
    if (!vorna::AndroidNatives::Register(env, error) || !ads.Init(vm, env, error))
        vorna::Log::Error("Android bridge: " + error);
    // Even a broken bridge replaces the desktop's simulated videos: on a phone it must grant
    // nothing rather than rewards for videos nobody watched. Its calls are logged and dropped.
    vorna::AdService::Install(&ads);
    return JNI_VERSION_1_6;
}
