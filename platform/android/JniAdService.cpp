/*
 * Calls public methods of the current Android activity by name, with int arguments, through Java
 * reflection. Init looks up the classes, method IDs and the currentActivity field once and keeps
 * the objects as global references. Call then finds the JNIEnv of its thread, opens a frame for
 * local references and leaves the reflection to CallOnActivity, with Failed turning Java
 * exceptions into log warnings. Init has to succeed before a Call gets through; after Shutdown,
 * calls are dropped with a warning.
 */
#include "platform/android/JniAdService.h"

#include "engine/Log.h"

namespace vorna {
namespace {

// A local reference is valid only on its own thread and until the native call returns, so classes
// kept for later need a global one. Shutdown deletes them.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) return nullptr;
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

std::string Text(JNIEnv* env, jstring s) {
    if (!s) return "null";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(s, chars);
    return out;
}

}  // namespace

bool JniAdService::Init(JavaVM* vm, JNIEnv* env, std::string& error) {
    vm_ = vm;
    playerClass_ = GlobalClass(env, kPlayerClass);
    classClass_ = GlobalClass(env, "java/lang/Class");
    objectClass_ = GlobalClass(env, "java/lang/Object");
    integerClass_ = GlobalClass(env, "java/lang/Integer");
    jclass fieldClass = env->FindClass("java/lang/reflect/Field");
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    if (!playerClass_ || !classClass_ || !objectClass_ || !integerClass_ || !fieldClass || !methodClass) {
        env->ExceptionClear();
        error = std::string("class ") + kPlayerClass + " not found";
        return false;
    }
    // Method IDs are not references, so they need no global copy and Shutdown has nothing to
    // release for them.
    fieldGet_ = env->GetMethodID(fieldClass, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    getClass_ = env->GetMethodID(objectClass_, "getClass", "()Ljava/lang/Class;");
    toString_ = env->GetMethodID(objectClass_, "toString", "()Ljava/lang/String;");
    getMethod_ = env->GetMethodID(classClass_, "getMethod",
                                  "(Ljava/lang/String;[Ljava/lang/Class;)Ljava/lang/reflect/Method;");
    invoke_ =
        env->GetMethodID(methodClass, "invoke", "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;");
    valueOf_ = env->GetStaticMethodID(integerClass_, "valueOf", "(I)Ljava/lang/Integer;");
    jfieldID type = env->GetStaticFieldID(integerClass_, "TYPE", "Ljava/lang/Class;");
    jmethodID getField =
        env->GetMethodID(classClass_, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    jstring name = env->NewStringUTF("currentActivity");
    // playerClass_ is itself a Java Class object, so getField can be called on it. It finds public
    // fields only and throws when there is none, hence the exception check.
    jobject field = env->CallObjectMethod(playerClass_, getField, name);
    if (env->ExceptionCheck() || !field) {
        env->ExceptionClear();
        error = std::string(kPlayerClass) + " has no public static field currentActivity";
        return false;
    }
    // Integer.TYPE is the class of the primitive int, not of Integer. getMethod compares parameter
    // types exactly, so a method taking int is found only with this one.
    jobject intType = env->GetStaticObjectField(integerClass_, type);
    intType_ = env->NewGlobalRef(intType);
    activityField_ = env->NewGlobalRef(field);  // last: Call() relies on it meaning "ready"
    for (jobject local : {jobject(fieldClass), jobject(methodClass), jobject(name), field, intType})
        env->DeleteLocalRef(local);
    return true;
}

void JniAdService::Shutdown(JNIEnv* env) {
    // Takes any reference type and skips null, so it also suits an Init that got only part of the
    // way. Nulling activityField_ is what makes Call treat the service as not ready.
    auto drop = [env](auto& ref) {
        if (ref) env->DeleteGlobalRef(ref);
        ref = nullptr;
    };
    drop(playerClass_), drop(activityField_), drop(integerClass_), drop(classClass_), drop(objectClass_);
    drop(intType_);
    vm_ = nullptr;
}

JNIEnv* JniAdService::Env() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    // A JNIEnv belongs to one thread, so it is asked for on each call instead of being stored.
    jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
        // The game's thread stays attached for the rest of the process.
#ifdef __ANDROID__
        got = vm_->AttachCurrentThread(&env, nullptr);
#else
        got = vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    return got == JNI_OK ? env : nullptr;
}

bool JniAdService::Failed(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else, because JNI allows few calls while an exception is pending,
    // and the lookups below are not among them.
    env->ExceptionClear();
    // Reflection wraps what the method threw; the cause is what a reader wants to see.
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID getCause = env->GetMethodID(throwable, "getCause", "()Ljava/lang/Throwable;");
    jobject cause = env->CallObjectMethod(thrown, getCause);
    if (env->ExceptionCheck()) env->ExceptionClear();
    // An exception raised by reflection itself, such as a method not found, usually has no cause
    // and is shown as it is.
    jobject shown = cause ? cause : thrown;
    auto text = static_cast<jstring>(env->CallObjectMethod(shown, toString_));
    if (env->ExceptionCheck()) env->ExceptionClear();
    Log::Warning(what + ": " + Text(env, text));
    return true;
}

void JniAdService::Call(const std::string& method, const std::vector<int>& args) {
    JNIEnv* env = Env();
    if (!env || !activityField_) {
        Log::Warning("no Java side: " + method + " dropped");
        return;
    }
    // Room for the fixed references plus two per argument: 3 arguments ask for 22. The frame
    // matters because an attached native thread does not return to Java, which would otherwise
    // free them.
    if (env->PushLocalFrame(jint(16 + 2 * args.size())) != JNI_OK) {
        env->ExceptionClear();
        Log::Warning("no room for Java references: " + method + " dropped");
        return;
    }
    CallOnActivity(env, method, args);
    env->PopLocalFrame(nullptr);  // every local reference of the call goes with it
}

void JniAdService::CallOnActivity(JNIEnv* env, const std::string& method, const std::vector<int>& args) {
    // The field is static, so get() takes null for the object. It is read anew for each call, so
    // an activity that has been replaced since is picked up.
    jobject activity = env->CallObjectMethod(activityField_, fieldGet_, nullptr);
    if (Failed(env, "reading currentActivity")) return;
    if (!activity) {
        Log::Warning("no activity yet: " + method + " dropped");
        return;
    }
    const jsize n = jsize(args.size());
    jobjectArray types = env->NewObjectArray(n, classClass_, nullptr);
    jobjectArray boxed = env->NewObjectArray(n, objectClass_, nullptr);
    for (jsize i = 0; i < n; ++i) {
        // Types and values are filled in step: the argument 5 gives int as the type and a boxed
        // Integer 5 as the value, which invoke unboxes. With no arguments both arrays are empty
        // and a method without parameters is sought.
        env->SetObjectArrayElement(types, i, intType_);
        env->SetObjectArrayElement(
            boxed, i, env->CallStaticObjectMethod(integerClass_, valueOf_, jint(args[std::size_t(i)])));
    }
    jobject cls = env->CallObjectMethod(activity, getClass_);
    jobject target = env->CallObjectMethod(cls, getMethod_, env->NewStringUTF(method.c_str()), types);
    // Has to come before invoke: when the lookup threw there is no target, and the exception must
    // be cleared first.
    if (Failed(env, "finding " + method)) return;
    env->CallObjectMethod(target, invoke_, activity, boxed);
    // Logs whatever the Java method threw and clears it, so that it does not stay pending for the
    // thread's next JNI call.
    Failed(env, method);
}

}  // namespace vorna
