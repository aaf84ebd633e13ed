// The screens through a run: start screen, play display, revive offer with its video, the
// game-over screen and the restart.
#include <functional>
#include <string>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/TraceLog.h"
#include "game/flow/AndroidAdBridge.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/CoinManager.h"
#include "game/ui/ReviveOfferPanel.h"
#include "game/ui/VideoOverlay.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using ScreenFlow = ShippedSceneFixture;

TEST_F(ScreenFlow, TheStartScreenWaitsForThePlayControl) {
    StepSeconds(1);
    EXPECT_EQ(gm().GameState(), GameState::Prepare);
    EXPECT_TRUE(Shown(ui().title));
    EXPECT_TRUE(Shown(ui().playBtn));
    EXPECT_TRUE(Shown(ui().header));
    EXPECT_FALSE(Shown(ui().topGroup));
    EXPECT_FALSE(Shown(ui().botGroup));
    EXPECT_FALSE(Shown(ui().playerBoard));
    EXPECT_FALSE(Shown(ui().restartBtn));
    EXPECT_FALSE(Shown(ui().reviveOffer));
}

// The play control, by a tap and by the confirm key.
TEST_F(ScreenFlow, PlayEntersPlayingAndShowsThePlayDisplay) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "confirm key" : "tap");
        if (byKey) {
            scene->LoadSceneNow("Main");
            StepFrames(2);
        }
        int events = 0;
        EventToken t = GameManager::GameStateChanged.Subscribe([&](GameState now, GameState old) {
            ++events;
            EXPECT_EQ(now, GameState::Playing);
            EXPECT_EQ(old, GameState::Prepare);
        });
        if (byKey)
            PressKey(Key::Confirm);
        else
            TapOn(ui().playBtn.Get());
        GameManager::GameStateChanged.Unsubscribe(t);
        EXPECT_EQ(gm().GameState(), GameState::Playing);
        EXPECT_EQ(events, 1);
        EXPECT_FALSE(Shown(ui().title));
        EXPECT_FALSE(Shown(ui().playBtn));
        EXPECT_TRUE(Shown(ui().topGroup));
        EXPECT_TRUE(Shown(ui().botGroup));
        EXPECT_TRUE(player().JumpList.empty()) << "the press on play must not hop";
    }
}

TEST_F(ScreenFlow, DyingOpensTheReviveOfferOverAFrozenGame) {
    Play();
    player().CurrentHP = 0.01f;
    gm().bleedSpeed = 5;
    StepFrames(3);
    EXPECT_TRUE(player().IsDead());
    EXPECT_TRUE(Shown(ui().reviveOffer));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(gm().GameState(), GameState::Playing);
    // A tap on the dimmed board behind the offer does not queue a hop for later.
    TapAt({600, 200});
    EXPECT_TRUE(player().JumpList.empty());
}

// Declining, by the button and by the back key, ends the run; a second later the results show.
TEST_F(ScreenFlow, DecliningTheOfferEndsTheRunAndShowsTheResults) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "tap");
        scene->LoadSceneNow("Main");
        StepFrames(2);
        Play();
        ScoreManager::Instance->UpdateDistance(12);
        ScoreManager::Instance->AddExp(30);
        ScoreManager::Instance->AddStreak(2);
        const int before = GameManager::GameCount;
        gm().GameOver();
        StepSeconds(0.6f);  // the offer takes no press at first
        ASSERT_TRUE(Shown(ui().reviveOffer));
        if (byKey)
            PressKey(Key::Back);
        else
            TapOn(ui().declineBtn);
        EXPECT_EQ(gm().GameState(), GameState::GameOver);
        EXPECT_EQ(GameManager::GameCount, before + 1);
        EXPECT_FALSE(Shown(ui().reviveOffer));
        EXPECT_EQ(Time::timeScale(), 1);
        StepSeconds(0.9f);
        EXPECT_FALSE(Shown(ui().playerBoard)) << "the results wait a second";
        StepSeconds(0.2f);
        EXPECT_TRUE(Shown(ui().playerBoard));
        EXPECT_TRUE(Shown(ui().restartBtn));
        EXPECT_FALSE(Shown(ui().botGroup));
        // The figures count up from 0, one after another, to the run's.
        EXPECT_EQ(ui().runStreakText->text, "0");
        EXPECT_TRUE(ui().ResultsArriving());
        StepSeconds(UIManager::kCountDelay + 2 * UIManager::kCountStagger + UIManager::kCountSeconds + 0.1f);
        EXPECT_EQ(ui().runDistanceText->text, "12");
        EXPECT_EQ(ui().runXPText->text, "30");
        EXPECT_EQ(ui().runStreakText->text, "2");
        EXPECT_EQ(ui().bestDistanceText->text, std::to_string(ScoreManager::Instance->HighDistance));
        EXPECT_EQ(Shown(ui().recordDistanceImg), ScoreManager::Instance->IsNewHighDis);
        EXPECT_EQ(Shown(ui().recordXPImg), ScoreManager::Instance->IsNewHighExp);
    }
}

TEST_F(ScreenFlow, AWatchedReviveVideoContinuesTheRun) {
    Play();
    gm().GameOver();
    StepSeconds(0.6f);  // the offer takes no press at first
    TapOn(ui().watchVideoBtn);
    VideoOverlay* overlay = VideoOverlay::Instance;
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->Playing());
    EXPECT_TRUE(Shown(overlay->panel));
    EXPECT_EQ(AndroidAdBridge::ShiPin_Id, 2);
    ASSERT_FALSE(SimulatedAdService::Default().calls.empty());
    EXPECT_EQ(SimulatedAdService::Default().calls.back().method, "ShowVideoAD");
    // The video counts real time while the game stands still; the countdown shows whole seconds.
    StepSeconds(2);
    EXPECT_EQ(overlay->countdownText->text, "3");
    EXPECT_TRUE(Shown(ui().reviveOffer));
    EXPECT_EQ(Time::timeScale(), 0);
    StepSeconds(3.1f);
    EXPECT_FALSE(overlay->Playing());
    EXPECT_FALSE(Shown(overlay->panel));
    EXPECT_FALSE(Shown(ui().reviveOffer));
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(gm().GameState(), GameState::Playing);
}

// Each watched revive writes one "revive" line, whether a death or a trap contact opened the
// offer; the reward line names the video by the same number as the request.
TEST_F(ScreenFlow, TheTraceTellsEveryReviveOnce) {
    std::string trace;
    TraceLog::CaptureInto(&trace);
    Play();
    GameObject* trap = scene->CreateObject("LanceGround");
    trap->tag = "Hazard";
    auto* contact = trap->AddComponent<Collider>();
    auto watch = [this] {
        ASSERT_TRUE(Shown(ui().reviveOffer));
        StepSeconds(0.6f);
        TapOn(ui().watchVideoBtn);
        StepSeconds(5.2f);
        ASSERT_FALSE(Shown(ui().reviveOffer));
        StepFrames(2);
    };
    auto count = [&trace](const std::string& what) {
        int n = 0;
        for (std::size_t at = trace.find(what); at != std::string::npos; at = trace.find(what, at + 1)) ++n;
        return n;
    };
    player().OnTriggerEnter(*contact);  // no shield: the offer opens with the character alive
    Step();
    watch();
    EXPECT_EQ(count("\"event\":\"revive\""), 1);
    player().Die(DeathCause::HitPoints);
    Step();
    watch();
    TraceLog::CaptureInto(nullptr);
    EXPECT_EQ(count("\"event\":\"revive\""), 2);
    EXPECT_EQ(count("\"event\":\"video\",\"frame\""), 2);
    EXPECT_EQ(count("\"id\":2"), 4) << "the video and reward lines, as numbers: " << trace;
}

// Closing early, by the button and by the back key, grants nothing and leaves the offer up.
TEST_F(ScreenFlow, AVideoClosedEarlyGrantsNothing) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "tap");
        scene->LoadSceneNow("Main");
        StepFrames(2);
        Play();
        const int runs = GameManager::GameCount;
        gm().GameOver();
        StepSeconds(0.6f);  // the offer takes no press at first
        if (byKey)
            PressKey(Key::Confirm);  // the confirm key watches
        else
            TapOn(ui().watchVideoBtn);
        VideoOverlay* overlay = VideoOverlay::Instance;
        ASSERT_TRUE(overlay->Playing());
        StepSeconds(1);
        if (byKey)
            PressKey(Key::Back);
        else
            TapOn(overlay->closeBtn);
        EXPECT_FALSE(overlay->Playing());
        EXPECT_FALSE(SimulatedAdService::Default().Pending());
        // The offer stands again with its whole time: it runs out only after that.
        StepSeconds(0.95f * ReviveOfferPanel::Instance->offerSeconds);
        EXPECT_TRUE(Shown(ui().reviveOffer));
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(gm().GameState(), GameState::Playing);
        EXPECT_EQ(GameManager::GameCount, runs) << "closing does not end the run either";
    }
}

// The offer counts down; when the time is up the run ends as if it had been declined.
TEST_F(ScreenFlow, TheOfferRunsOutAndEndsTheRun) {
    Play();
    const int runs = GameManager::GameCount;
    gm().GameOver();
    Step();
    ReviveOfferPanel& offer = *ReviveOfferPanel::Instance;
    EXPECT_EQ(offer.countdownText->text, "5");
    StepSeconds(2.1f);
    EXPECT_EQ(offer.countdownText->text, "3");
    StepSeconds(2.5f);
    EXPECT_TRUE(Shown(ui().reviveOffer));
    StepSeconds(0.5f);
    EXPECT_FALSE(Shown(ui().reviveOffer));
    EXPECT_EQ(gm().GameState(), GameState::GameOver);
    EXPECT_EQ(GameManager::GameCount, runs + 1);
}

// Taps and keys meant for the board must not answer the offer: a press that began before it
// opened or in its first moments does nothing, and the hop taps (and the hop keys, which tap the
// middle of each half) fall where the offer has no control.
TEST_F(ScreenFlow, StrayTapsAndKeysDoNotAnswerTheOffer) {
    Play();
    const Rect watch = ui().watchVideoBtn->GetComponent<RectTransform>()->ScreenRect();
    const Vec2 onWatch{watch.x + watch.w / 2, watch.y + watch.h / 2};
    // A finger that went down on the board just before the death and lifts on the offer.
    Input::Pending().AddTouch(0, TouchPhase::Began, onWatch);
    Step();
    gm().GameOver();
    StepFrames(2);
    ASSERT_TRUE(Shown(ui().reviveOffer));
    Input::Pending().AddTouch(0, TouchPhase::Ended, onWatch);
    Step();
    // Taps, the confirm key and the back key in the first moments.
    for (int i = 0; i < 6; ++i) {
        TapAt(onWatch);
        PressKey(i % 2 ? Key::Confirm : Key::Back);
        TapOn(ui().declineBtn);
    }
    EXPECT_TRUE(Shown(ui().reviveOffer));
    EXPECT_FALSE(VideoOverlay::Instance->Playing());
    for (const auto& call : SimulatedAdService::Default().calls) EXPECT_NE(call.method, "ShowVideoAD");
    EXPECT_EQ(gm().GameState(), GameState::Playing);
    // Hop taps a thumb and the keys make, at the screen sizes the game runs on, hit no control.
    StepSeconds(0.6f);
    auto tapAtSize = [this](Vec2 size, Vec2 p) {
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            Input::Pending().screen = size;
            Input::Pending().AddTouch(0, phase, p);
            scene->Step(kStep);
        }
    };
    for (Vec2 size : {Vec2{720, 1280}, Vec2{1280, 720}, Vec2{1080, 2400}})
        for (float fy : {0.5f, 0.6f, 0.75f, 0.9f})
            for (float fx : {0.1f, 0.25f, 0.4f, 0.6f, 0.75f, 0.9f}) {
                tapAtSize(size, {size.x * fx, size.y * fy});
                EXPECT_FALSE(VideoOverlay::Instance->Playing())
                    << size.x << "x" << size.y << " at " << fx << "," << fy;
            }
    EXPECT_FALSE(VideoOverlay::Instance->Playing());
    for (const auto& call : SimulatedAdService::Default().calls) EXPECT_NE(call.method, "ShowVideoAD");
    EXPECT_EQ(gm().GameState(), GameState::Playing);
    EXPECT_TRUE(Shown(ui().reviveOffer));
    // Once the guard time is over, a real press on the control works.
    Step();  // back at the fixture's screen size
    TapOn(ui().watchVideoBtn);
    EXPECT_TRUE(VideoOverlay::Instance->Playing());
}

TEST_F(ScreenFlow, RestartReloadsTheSceneStraightIntoPlay) {
    Play();
    gm().Death();
    StepSeconds(1.1f);
    ASSERT_TRUE(Shown(ui().restartBtn));
    Ref<GameManager> oldManager = GameManager::Instance.Get();
    TapOn(ui().restartBtn.Get());
    EXPECT_TRUE(GameManager::isRestart);
    TapOn(ui().restartBtn.Get());  // a second press before the reload changes nothing
    StepSeconds(0.3f);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_FALSE(oldManager) << "the scene was built anew";
    StepFrames(2);
    EXPECT_FALSE(GameManager::isRestart);
    EXPECT_EQ(gm().GameState(), GameState::Playing);
    EXPECT_TRUE(Shown(ui().topGroup));
    EXPECT_TRUE(Shown(ui().botGroup));
    EXPECT_FALSE(Shown(ui().playBtn));
    EXPECT_FALSE(Shown(ui().playerBoard));
}

TEST_F(ScreenFlow, TheConfirmKeyRestartsFromTheResults) {
    Play();
    gm().Death();
    StepSeconds(1.1f);
    PressKey(Key::Confirm);
    EXPECT_TRUE(GameManager::isRestart);
    StepSeconds(0.3f);
    StepFrames(2);
    EXPECT_EQ(gm().GameState(), GameState::Playing);
}

// On a phone one press of the back key does one thing: a dialog that takes it keeps it from the
// ad service, where it would leave the game.
TEST_F(ScreenFlow, TheBackKeyDoesOneThing) {
    auto& ads = SimulatedAdService::Default();
    auto outGames = [&ads] {
        int n = 0;
        for (const auto& c : ads.calls) n += c.method == "OutGame";
        return n;
    };
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<bool()> closed;
        int outGame;
    };
    const Case cases[] = {
        {"the revive offer declines",
         [this] {
             Play();
             gm().GameOver();
             StepSeconds(0.6f);  // the offer takes no press at first
         },
         [this] { return gm().GameState() == GameState::GameOver; }, 0},
        {"the video closes",
         [this] {
             Play();
             gm().GameOver();
             StepSeconds(0.6f);  // the offer takes no press at first
             TapOn(ui().watchVideoBtn);
         },
         [] { return !VideoOverlay::Instance->Playing(); }, 0},
        {"the quest board closes", [this] { ui().ShowQuestBoard(); },
         [this] { return !Shown(ui().questBoard); }, 0},
        {"the start screen leaves it to the device", [] {}, [] { return true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Time::SetTimeScale(1);
        scene->LoadSceneNow("Main");
        StepFrames(2);
        c.open();
        ads.calls.clear();
        PressKey(Key::Back);
        EXPECT_TRUE(c.closed());
        EXPECT_EQ(outGames(), c.outGame);
    }
    ASSERT_FALSE(ads.calls.empty());
    EXPECT_EQ(ads.calls.back().args, std::vector<int>{0});
}

TEST_F(ScreenFlow, KeysOnlyPressControlsThatAreShown) {
    // During play there is nothing to confirm (the back key pauses: a case of its own).
    Play();
    PressKey(Key::Confirm);
    EXPECT_EQ(gm().GameState(), GameState::Playing);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(GameManager::isRestart);
}

}  // namespace
}  // namespace vorna
