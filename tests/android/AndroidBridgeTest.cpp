// The Android bridge inside a real Java VM: the game's calls reach the activity by name through
// JNI, and the ad network's answers come back on Java threads into the running main scene.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <string>
#include <thread>

#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/TraceLog.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/ServiceInbox.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/PlayerController.h"
#include "game/scenes/SceneCatalog.h"
#include "platform/android/JniAdService.h"
#include "support/SceneFixture.h"

// C linkage, because a VM looks this entry up by its plain name; declared here so that the
// environment below can call it directly.
extern "C" jint JNI_OnLoad(JavaVM* vm, void* reserved);

namespace vorna {
namespace {

// Set once by JavaVm::SetUp and shared by the tests for the rest of the process. A JNIEnv is valid
// only on its own thread, so the helpers using env must run on the thread that created the VM.
JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
JniAdService* service = nullptr;
jclass harness = nullptr;

// One VM per process, as JNI allows; made before the first test.
class JavaVm : public ::testing::Environment {
public:
    void SetUp() override {
        // The options hold a pointer into this string's buffer, so it has to outlive
        // JNI_CreateJavaVM.
        std::string classPath = std::string("-Djava.class.path=") + VORNA_JAVA_CLASSPATH;
        // A small serial-collected heap: ctest runs several of these processes at once.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr}};
        // The 4 must match the length of options. JNI_FALSE makes an option the VM does not know
        // fail the creation instead of being ignored.
        JavaVMInitArgs args{JNI_VERSION_1_8, 4, options, JNI_FALSE};
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args), JNI_OK);
        // The library's own entry, as System.loadLibrary calls it on a phone.
        Log::StartCapture();
        ASSERT_EQ(JNI_OnLoad(vm, nullptr), JNI_VERSION_1_6);
        EXPECT_FALSE(Log::Contains("Android bridge:"));
        Log::StopCapture();
        // The cast proves that JNI_OnLoad made the JNI service the current one. The pointer is
        // kept because each TearDown uninstalls the service and each SetUp has to put it back.
        service = dynamic_cast<JniAdService*>(&AdService::Current());
        ASSERT_NE(service, nullptr);
        // FindClass gives a local reference; the global one keeps the class usable in every later
        // test.
        harness = static_cast<jclass>(env->NewGlobalRef(env->FindClass("org/vorna/game/BridgeHarness")));
        ASSERT_NE(harness, nullptr);
    }
};
// Registered during static initialisation, so it is in place before the tests run. GoogleTest owns
// the object and deletes it.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new JavaVm);

// A failed ASSERT leaves only this helper; the calling test goes on.
void Harness(const char* method) {
    env->CallStaticVoidMethod(harness, env->GetStaticMethodID(harness, method, "()V"));
    ASSERT_FALSE(env->ExceptionCheck()) << method;
}

// Reading also empties the harness's record: the tests compare each result with just the calls
// made since the last read. The text is copied before its characters are released, and the local
// reference is dropped by hand because this thread never returns to Java, which would free it.
std::string TakeCalls() {
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(
        harness, env->GetStaticMethodID(harness, "takeCalls", "()Ljava/lang/String;")));
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string out = chars;
    env->ReleaseStringUTFChars(s, chars);
    env->DeleteLocalRef(s);
    return out;
}

// The answers must already be queued when this returns, since the tests step a single frame and
// then expect the reward.
void FinishVideo(bool watched, int reports = 1) {
    env->CallStaticVoidMethod(harness, env->GetStaticMethodID(harness, "finishVideo", "(ZI)V"),
                              jboolean(watched), jint(reports));
}

void SetPromotion(bool on) {
    env->CallStaticVoidMethod(harness, env->GetStaticMethodID(harness, "setPromotion", "(Z)V"), jboolean(on));
}

// A null C string sends a Java null.
void SendFromJava(const char* object, const char* method, const char* argument) {
    auto str = [](const char* s) { return s ? env->NewStringUTF(s) : nullptr; };
    env->CallStaticVoidMethod(
        harness,
        env->GetStaticMethodID(harness, "send", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
        str(object), str(method), str(argument));
}

// The closing quote is part of the key, so "reward" does not match a longer event name that starts
// with it.
int Count(const std::string& trace, const std::string& event) {
    const std::string key = "\"event\":\"" + event + "\"";
    int n = 0;
    for (std::size_t at = trace.find(key); at != std::string::npos; at = trace.find(key, at + 1)) ++n;
    return n;
}

class AndroidBridge : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_NE(service, nullptr);
        AdService::Install(service);
        ServiceInbox::Clear();
        Harness("install");
        // Notes the thread it runs on, so a test can tell a reward granted by the game's loop from
        // one granted on a Java thread.
        AndroidAdBridge::skillsReward = [this] {
            ++skills;
            skillsThread = std::this_thread::get_id();
        };
        SceneCatalog::RegisterAll();
        scene->LoadSceneNow("Main");
        Frames(2);
        gm = GameManager::Instance;
        bridge = AndroidAdBridge::Instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(bridge, nullptr);
        gm->StartGame();
        Frames(60);
        player = PlayerController::ins;
        ASSERT_NE(player, nullptr);
        // Capture starts and the call record is emptied only now, so nothing from loading the
        // scene or starting the run enters a test's counts.
        TraceLog::CaptureInto(&trace);
        TakeCalls();
    }
    void TearDown() override {
        // The trace and the callback both point into this fixture, so they are unhooked before it
        // goes away.
        TraceLog::CaptureInto(nullptr);
        AndroidAdBridge::skillsReward = nullptr;
        AdService::Install(nullptr);
        ServiceInbox::Clear();
        SceneFixture::TearDown();
    }
    // A frame as the game's loop runs it: the services' messages first, then the step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ServiceInbox::DeliverPending();
            Step();
        }
    }
    void Die() {
        // Health stays just above zero and the next frames take the rest, so the character dies by
        // the game's own steps. The time scale of 0 that follows is what the tests read as "not
        // revived".
        player->CurrentHP = 0.01f;
        Frames(2);
        ASSERT_TRUE(player->IsDead());
        ASSERT_EQ(Time::timeScale(), 0.0f);
    }

    GameManager* gm = nullptr;
    AndroidAdBridge* bridge = nullptr;
    PlayerController* player = nullptr;
    std::string trace;
    int skills = 0;
    std::thread::id skillsThread;
};

TEST_F(AndroidBridge, EachCallReachesTheActivityByNameWithItsArguments) {
    // act is a plain function pointer, so the lambdas cannot capture; the bridge is handed in
    // instead.
    struct Case {
        const char* what;
        void (*act)(AndroidAdBridge&);
        const char* calls;  // as the activity and the network recorded them
    } cases[] = {
        {"video 1", [](AndroidAdBridge& b) { AndroidAdBridge::ShiPin_Id = 1, b.ShiPinShow(); },
         "ShowVideoAD(1)\nnetwork show 1"},
        {"video 2", [](AndroidAdBridge& b) { AndroidAdBridge::ShiPin_Id = 2, b.ShiPinShow(); },
         "ShowVideoAD(2)\nnetwork show 2"},
        {"video 3", [](AndroidAdBridge& b) { AndroidAdBridge::ShiPin_Id = 3, b.ShiPinShow(); },
         "ShowVideoAD(3)\nnetwork show 3"},
        {"quit", [](AndroidAdBridge& b) { b.Quit(); }, "OutGame(1)\napp quit"},
        {"promotion switch", [](AndroidAdBridge& b) { b.SetHuTui(); }, "SetHuiTuiID()\nnetwork promotion?"},
        {"more games", [](AndroidAdBridge& b) { b.SetMore(); }, "SetHuiTui()\nnetwork open promotion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*bridge);
        EXPECT_EQ(TakeCalls(), c.calls);
    }
    // In play the back key pauses the run and nothing reaches the activity; the second one
    // resumes it.
    for (int i = 0; i < 2; ++i) {
        Input::Pending().PressKey(Key::Back);
        Frames(1);
        EXPECT_EQ(TakeCalls(), "");
    }
    // Once the run is over, the back key is read by the bridge in its frame.
    gm->Death();
    Input::Pending().PressKey(Key::Back);
    Frames(1);
    // The argument tells the two ways out apart: 0 for the back key, 1 for Quit above.
    EXPECT_EQ(TakeCalls(), "OutGame(0)\napp back");
}

TEST_F(AndroidBridge, AWatchedVideoGrantsItsRewardOnceOnTheMainThreadAtTheNextFrame) {
    // The network reports each video twice, on its own thread; the game still grants it once.
    AndroidAdBridge::ShiPin_Id = 3;
    // The id chooses the reward: 3 runs skillsReward, 2 revives the character and 1 raises the
    // experience.
    bridge->ShiPinShow();
    FinishVideo(true, 2);
    EXPECT_EQ(skills, 0) << "granted before the game's next frame";
    Frames(1);
    EXPECT_EQ(skills, 1);
    EXPECT_EQ(skillsThread, std::this_thread::get_id());

    Die();
    gm->VideoResurrection();
    FinishVideo(true, 2);
    // Still frozen, because the answer waits in the inbox until Frames delivers it.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(gm->GameState(), GameState::Playing);

    Die();  // double experience is paid for a dead character only
    player->CurrentXP = 3;
    AndroidAdBridge::ShiPin_Id = 1;
    bridge->ShiPinShow();
    FinishVideo(true, 2);
    EXPECT_EQ(player->CurrentXP, 3);
    Frames(1);
    const int doubled = player->CurrentXP;
    // Only a change from 3 is required. The 30 frames after it show that the second report adds
    // nothing more.
    EXPECT_NE(doubled, 3);
    Frames(30);
    EXPECT_EQ(player->CurrentXP, doubled);
    EXPECT_EQ(skills, 1);
    // Six reports came in, two for each of three videos, and three were paid.
    EXPECT_EQ(Count(trace, "reward"), 3);
    EXPECT_EQ(
        TakeCalls(),
        "ShowVideoAD(3)\nnetwork show 3\nShowVideoAD(2)\nnetwork show 2\nShowVideoAD(1)\nnetwork show 1");
}

TEST_F(AndroidBridge, AClosedVideoGrantsNothing) {
    Die();
    gm->VideoResurrection();
    FinishVideo(false);
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Count(trace, "reward"), 0);
}

TEST_F(AndroidBridge, ThePromotionSwitchComesBackAsAMessage) {
    // On, off and on again, so a value left by the previous round cannot pass for a fresh answer.
    for (bool on : {true, false, true}) {
        SetPromotion(on);
        bridge->SetHuTui();
        Frames(1);
        EXPECT_EQ(bridge->HuiTuiID, on ? 1 : 0);
    }
}

TEST_F(AndroidBridge, UnknownMessagesDoNothing) {
    // The starting state makes a wrongly accepted message visible: "2" would revive the dead
    // character, and a promotion answer could move HuiTuiID off 1.
    Die();
    bridge->HuiTuiID = 1;
    struct Case {
        const char *object, *method, *argument;
    } cases[] = {
        {"AndroidAdBridge", "VideoHandleAds", "4"},  {"AndroidAdBridge", "VideoHandleAds", "0"},
        {"AndroidAdBridge", "VideoHandleAds", ""},   {"AndroidAdBridge", "VideoHandleAds", " 2"},
        {"AndroidAdBridge", "VideoHandleAds", "２"}, {"AndroidAdBridge", "VideoHandleAds", nullptr},
        {"AndroidAdBridge", "VideoHandleAds2", "2"}, {"AndroidAdBridge", "videohandleads", "2"},
        {"Player", "VideoHandleAds", "2"},           {nullptr, "VideoHandleAds", "2"},
        {"AndroidAdBridge", "VideoHandleAds1", "2"}, {"AndroidAdBridge", "VideoHandleAds1", "00"},
    };
    for (const Case& c : cases) SendFromJava(c.object, c.method, c.argument);
    Frames(3);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(skills, 0);
    EXPECT_EQ(bridge->HuiTuiID, 1);
    EXPECT_TRUE(Log::Contains("has no receiver"));
    EXPECT_TRUE(Log::Contains("missing part"));
}

TEST_F(AndroidBridge, ACallWithoutAnActivityOrMethodIsLoggedAndDropped) {
    Harness("removeActivity");
    AndroidAdBridge::ShiPin_Id = 2;
    bridge->ShiPinShow();
    EXPECT_TRUE(Log::Contains("no activity yet: ShowVideoAD dropped"));
    Harness("install");
    // The lookup asks for a method taking two ints, while the activity's takes one. JNI leaves an
    // exception pending after a failed lookup, and it must be cleared before further calls; the
    // ExceptionCheck below confirms that for this case and for the throwing method.
    service->Call("ShowVideoAD", {1, 2});  // no such overload
    EXPECT_TRUE(Log::Contains("finding ShowVideoAD"));
    service->Call("Throwing", {5});
    EXPECT_TRUE(Log::Contains("thrown on purpose 5"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(TakeCalls(), "");
    Frames(2);  // the game goes on
    EXPECT_EQ(gm->GameState(), GameState::Playing);
}

}  // namespace
}  // namespace vorna
