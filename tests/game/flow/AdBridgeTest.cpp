/*
 * Checks the talk between the game and its ad service in both directions. Outward, the bridge
 * turns game requests into named calls with integer arguments, which the simulated service logs.
 * Inward, an answer arrives as a text message to a named handler, and the reward depends on that
 * text. A revive shows in the clock: game over stops it at 0 and a granted revive sets it back to
 * 1. The service must be installed before the main scene loads, and a video stays pending until it
 * is watched, closed or answered by the timer.
 */
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Time.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/GameManager.h"
#include "game/flow/SimulatedAdService.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class AdBridge : public ShippedSceneFixture {
protected:
    // Passing false leaves the main scene unloaded, so that SetUp can install the service first
    // and load afterwards.
    AdBridge() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        AdService::Install(&service);  // the scene's bridge talks to it from its start
        service.autoDelay = -1;        // the tests answer by hand
        LoadMain();
        NoDrain();
        bridge = AndroidAdBridge::Instance;
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(bridge, nullptr);
        promo = bridge->Obj.Get();
        ASSERT_NE(promo, nullptr) << "the scene's promotion card";
        gm().StartGame();
    }
    void TearDown() override {
        // The service is a member of this fixture, so the global pointer to it has to be cleared
        // before the fixture is destroyed.
        AdService::Install(nullptr);
        ShippedSceneFixture::TearDown();
    }
    SimulatedAdService service;
    AndroidAdBridge* bridge = nullptr;
    GameObject* promo = nullptr;
};

TEST_F(AdBridge, ShowAsksTheServiceAndLogsTheId) {
    for (int id : {1, 2, 3}) {
        // The show call takes no argument and reads the id from this static. No video is answered
        // between rounds, so a later request is also seen to replace the pending id.
        AndroidAdBridge::ShiPin_Id = id;
        bridge->ShiPinShow();
        EXPECT_TRUE(Log::Contains("观看视频" + std::to_string(id)));
        ASSERT_FALSE(service.calls.empty());
        EXPECT_EQ(service.calls.back().method, "ShowVideoAD");
        EXPECT_EQ(service.calls.back().args, std::vector<int>{id});
        EXPECT_TRUE(service.Pending());
        EXPECT_EQ(service.PendingId(), id);
    }
}

TEST_F(AdBridge, OnlyTheKnownAnswersGrantAnything) {
    int skills = 0;
    AndroidAdBridge::skillsReward = [&] { ++skills; };
    struct Case {
        std::string arg;
        bool revives;
        int skills;
    };
    // Answers are matched as exact text, not as numbers: "02" and "2 " would both parse to 2, yet
    // they must not revive.
    for (const Case& c : std::vector<Case>{{"2", true, 0},
                                           {"3", false, 1},
                                           {"1", false, 0},
                                           {"", false, 0},
                                           {"0", false, 0},
                                           {"4", false, 0},
                                           {"02", false, 0},
                                           {"2 ", false, 0},
                                           {"two", false, 0}}) {
        SCOPED_TRACE("\"" + c.arg + "\"");
        skills = 0;
        gm().GameOver();
        // The result tells whether the handler's name is known, not whether something was granted:
        // it is true even for "two", and false for the unknown name after the loop.
        ASSERT_TRUE(AndroidAdBridge::SendMessage("VideoHandleAds", c.arg));
        EXPECT_EQ(Time::timeScale(), c.revives ? 1.0f : 0.0f);
        EXPECT_EQ(skills, c.skills);
        // Starts the clock again, so that each case begins from a running game whatever the last
        // one did.
        gm().ContinueGame();
    }
    EXPECT_FALSE(AndroidAdBridge::SendMessage("VideoHandleAds2", "2"));
}

TEST_F(AdBridge, ARewardWithoutItsTargetIsDropped) {
    // Without the character and the skill screen the answers for them change nothing; nor the
    // revive's without the manager.
    int granted = 0;
    const EventToken token = AndroidAdBridge::Rewarded.Subscribe([&](int) { ++granted; });
    // Destroyed at once and in two stages: the character goes before answers 1 and 3, the manager
    // only before answer 2, which needs it.
    scene->DestroyImmediate(player().gameObject());
    EXPECT_TRUE(AndroidAdBridge::SendMessage("VideoHandleAds", "1"));
    EXPECT_TRUE(AndroidAdBridge::SendMessage("VideoHandleAds", "3"));
    scene->DestroyImmediate(gm().gameObject());
    EXPECT_TRUE(AndroidAdBridge::SendMessage("VideoHandleAds", "2"));
    // The callback refers to a local counter, so it must not outlive this test.
    AndroidAdBridge::Rewarded.Unsubscribe(token);
    EXPECT_EQ(granted, 0);
}

TEST_F(AdBridge, ThePromotionFollowsVideoHandleAds1) {
    AndroidAdBridge::SendMessage("VideoHandleAds1", "0");
    Step();
    EXPECT_FALSE(promo->activeSelf());
    // The order of the rows matters, because unknown text leaves the value as it was: "x" after
    // "1" still reads 1, and an empty answer after "0" still reads 0.
    for (auto [arg, expected] : {std::pair{"1", 1}, {"x", 1}, {"0", 0}, {"", 0}, {"1", 1}, {"01", 1}}) {
        AndroidAdBridge::SendMessage("VideoHandleAds1", arg);
        Step();
        EXPECT_EQ(bridge->HuiTuiID, expected) << arg;
        EXPECT_EQ(promo->activeSelf(), expected == 1) << arg;
    }
}

TEST_F(AdBridge, AWatchedReviveVideoContinuesAndAClosedOneDoesNot) {
    gm().GameOver();
    gm().VideoResurrection();
    EXPECT_EQ(AndroidAdBridge::ShiPin_Id, 2);
    ASSERT_TRUE(service.Pending());
    service.Close();
    EXPECT_FALSE(service.Pending());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Closing the video does not end the run. The offer stays open with the clock stopped, so the
    // video can be asked for again.
    EXPECT_TRUE(gm().GameState() == GameState::Playing);

    gm().VideoResurrection();
    service.Watch();
    EXPECT_FALSE(service.Pending());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    service.Watch();  // nothing pending: nothing sent
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(AdBridge, AnUnpresentedVideoAnswersByItselfInRealTime) {
    service.presenter = nullptr;  // a device where the scene's video screen is not there
    for (bool watch : {true, false}) {
        SCOPED_TRACE(watch ? "watched" : "closed");
        service.autoDelay = 0.5f;
        service.autoWatch = watch;
        gm().GameOver();  // the clock stops; the video still plays
        gm().VideoResurrection();
        // The 0.5 s delay falls between the two waits: pending at 0.3 s, answered by 0.6 s. A
        // timer that followed the stopped game clock would never run out.
        StepSeconds(0.3f);
        EXPECT_TRUE(service.Pending());
        StepSeconds(0.3f);
        EXPECT_FALSE(service.Pending());
        EXPECT_EQ(Time::timeScale(), watch ? 1.0f : 0.0f);
        gm().ContinueGame();
    }
}

TEST_F(AdBridge, APresenterTakesTheVideoOver) {
    int shown = 0;
    service.autoDelay = 0.1f;
    service.presenter = [&](int id) {
        shown = id;
        // Returning true claims the video, which switches the automatic answer off; the wait below
        // is ten times that delay.
        return true;
    };
    gm().GameOver();
    gm().VideoResurrection();
    EXPECT_EQ(shown, 2);
    StepSeconds(1.0f);
    EXPECT_TRUE(service.Pending()) << "the presenter answers, not the timer";
    service.Watch();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// On the start screen (in a run it pauses instead).
TEST_F(AdBridge, BackKeyAndQuitCallOutGame) {
    // Loads the scene afresh to drop the run that SetUp started.
    LoadMain();
    bridge = AndroidAdBridge::Instance;  // the new scene's
    Input::Pending().PressKey(Key::Back);
    Step();
    ASSERT_FALSE(service.calls.empty());
    EXPECT_EQ(service.calls.back().method, "OutGame");
    EXPECT_EQ(service.calls.back().args, std::vector<int>{0});
    // Both paths call OutGame and the argument tells them apart: 0 from the back key only asks, 1
    // from Quit sets the request.
    EXPECT_FALSE(service.quitRequested);
    bridge->Quit();
    EXPECT_EQ(service.calls.back().args, std::vector<int>{1});
    EXPECT_TRUE(service.quitRequested);
    service.promotionOn = true;
    bridge->SetHuTui();
    EXPECT_EQ(service.calls.back().method, "SetHuiTuiID");
    EXPECT_EQ(bridge->HuiTuiID, 1);
    bridge->SetMore();
    EXPECT_EQ(service.calls.back().method, "SetHuiTui");
}

TEST_F(AdBridge, ASecondBridgeRemovesItself) {
    GameObject* other = scene->CreateObject("Bridge2");
    other->AddComponent<AndroidAdBridge>();
    // A Ref turns false once its object is destroyed, which the raw pointer could not tell.
    Ref<GameObject> second = other;
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(AndroidAdBridge::Instance, bridge);
}

TEST(SimulatedAds, TheCallLogKeepsTheLatestCallsOnly) {
    SimulatedAdService service;
    for (int i = 0; i < 100000; ++i) service.Call("ShowVideoAD", {i});  // days of play in a long session
    const std::size_t kept = service.calls.size();
    EXPECT_LE(kept, SimulatedAdService::kCallsKept);
    // The log may drop old calls in blocks, so its size is only held between half the cap and the
    // cap.
    EXPECT_GE(kept, SimulatedAdService::kCallsKept / 2);
    EXPECT_EQ(service.calls.back().args, std::vector<int>{99999});
    // The arguments count up by one, so the oldest kept call follows from the size: with 100 kept
    // it would be 99900.
    EXPECT_EQ(service.calls.front().args, std::vector<int>{int(100000 - kept)})
        << "the latest calls, in order";
}

}  // namespace
}  // namespace vorna
