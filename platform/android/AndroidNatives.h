#pragma once
#include <jni.h>

#include <string>

namespace vorna {

// The native methods the Java side calls. The one entry point, VornaNative.sendMessage(object,
// method, argument), runs on whatever Java thread the ad service answers on; it only queues the
// message (ServiceInbox), and the game's main thread delivers it at the start of its next frame.
class AndroidNatives {
public:
    static constexpr const char* kNativeClass = "org/vorna/game/VornaNative";

    /// Binds the native methods of kNativeClass; false, with `error`, when the class is missing.
    static bool Register(JNIEnv* env, std::string& error);
};

}  // namespace vorna
