// The pause of a run: the keys, the control and a lost focus stop the clock under a window,
// nothing moves or drains while it shows, and it resumes, opens the settings or ends the run.
#include <string>

#include "engine/Time.h"
#include "game/flow/SimulatedAdService.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class Pause : public ShippedSceneFixture {
protected:
    PausePanel& pause() const { return *PausePanel::Instance; }
    /// What a pause must hold still.
    struct Frozen {
        std::int32_t distance;
        float hp, mp;
        Vec3 at;
        std::int32_t row;
        bool operator==(const Frozen&) const = default;
    };
    Frozen Now() const {
        return {ScoreManager::Instance->Distance, player().CurrentHP, player().CurrentMP,
                player().transform().position(), player().LocalPos[1]};
    }
    int OutGameCalls() const {
        int n = 0;
        for (const auto& c : SimulatedAdService::Default().calls) n += c.method == "OutGame";
        return n;
    }
    /// A run under way: hit points draining, mana filling, a hop in the air.
    void PlayAndHop() {
        Play();
        gm().bleedSpeed = 5;
        player().CurrentMP = 10;
        TapRight();
        StepFrames(4);
        ASSERT_TRUE(player().IsJump);
    }
};

// Escape (the back key) and P each pause and resume; for five seconds nothing moves.
TEST_F(Pause, TheKeysPauseAndResumeAndNothingMovesMeanwhile) {
    for (Key key : {Key::Back, Key::Pause}) {
        SCOPED_TRACE(key == Key::Back ? "back" : "P");
        scene->LoadSceneNow("Main");
        StepFrames(2);
        SimulatedAdService::Default().calls.clear();
        PlayAndHop();
        PressKey(key);
        ASSERT_TRUE(pause().Paused());
        EXPECT_TRUE(Shown(pause().overlay));
        EXPECT_EQ(Time::timeScale(), 0);
        const Frozen before = Now();
        // Taps on the board, the hop keys' taps and the skill keys do nothing while paused.
        TapRight();
        TapLeft();
        PressKey(Key::SkillLeft);
        StepSeconds(5);
        EXPECT_EQ(Now(), before);
        EXPECT_TRUE(player().JumpBackList.empty());
        PressKey(key);
        EXPECT_FALSE(pause().Paused());
        EXPECT_FALSE(Shown(pause().overlay));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(OutGameCalls(), 0) << "the back key pauses and resumes; it never quits a run";
        // The hop in the air lands and the drain goes on.
        StepSeconds(0.5f);
        EXPECT_EQ(player().LocalPos[1], before.row + 1);
        EXPECT_LT(player().CurrentHP, before.hp);
    }
}

// The control in the corner pauses at once; the window's controls take no press in its first
// moments, then RESUME goes on.
TEST_F(Pause, TheControlPausesAndResumeGoesOn) {
    Play();
    TapOn(pause().pauseBtn);
    ASSERT_TRUE(pause().Paused());
    EXPECT_TRUE(player().JumpList.empty()) << "the press on the control is no hop";
    TapOn(pause().resumeBtn);
    EXPECT_TRUE(pause().Paused()) << "too soon after it opened";
    StepSeconds(0.6f);
    TapOn(pause().resumeBtn);
    EXPECT_FALSE(pause().Paused());
    EXPECT_EQ(Time::timeScale(), 1);
}

// END RUN asks first: KEEP PLAYING goes back to the pause window, END RUN ends the run the way
// the end control does, and the results follow.
TEST_F(Pause, EndRunAsksThenEndsTheRun) {
    Play();
    ScoreManager::Instance->UpdateDistance(9);
    const int runs = GameManager::GameCount;
    PressKey(Key::Pause);
    StepSeconds(0.6f);
    TapOn(pause().endRunBtn);
    ASSERT_TRUE(Shown(pause().confirm));
    StepSeconds(0.6f);
    TapOn(pause().keepPlayingBtn);
    EXPECT_FALSE(Shown(pause().confirm));
    EXPECT_TRUE(pause().Paused());
    TapOn(pause().endRunBtn);
    PressKey(Key::Back);  // the back key answers the question as KEEP PLAYING does
    EXPECT_FALSE(Shown(pause().confirm));
    EXPECT_TRUE(pause().Paused());
    TapOn(pause().endRunBtn);
    StepSeconds(0.6f);
    TapOn(pause().confirmEndBtn);
    EXPECT_FALSE(pause().Paused());
    EXPECT_FALSE(Shown(pause().overlay));
    EXPECT_FALSE(Shown(ui().reviveOffer));
    EXPECT_EQ(gm().GameState(), GameState::GameOver);
    EXPECT_EQ(GameManager::GameCount, runs + 1);
    EXPECT_TRUE(player().IsDead());
    StepSeconds(1.1f);
    EXPECT_TRUE(Shown(ui().playerBoard));
    EXPECT_EQ(ScoreManager::Instance->Distance, 9) << "the run counts as it stood";
}

// SETTINGS opens over the pause; the back key closes the settings first, then resumes.
TEST_F(Pause, SettingsOpenOverThePause) {
    Play();
    PressKey(Key::Back);
    StepSeconds(0.6f);
    TapOn(pause().settingsBtn);
    ASSERT_TRUE(Shown(SettingsPanel::Instance->settingsUI));
    PressKey(Key::Pause);
    EXPECT_TRUE(pause().Paused()) << "P does not leave the pause from under the settings";
    PressKey(Key::Back);
    EXPECT_FALSE(Shown(SettingsPanel::Instance->settingsUI));
    EXPECT_TRUE(pause().Paused());
    PressKey(Key::Back);
    EXPECT_FALSE(pause().Paused());
    EXPECT_EQ(Time::timeScale(), 1);
}

// A lost focus pauses a run being played and nothing else: not the start screen, not the
// frozen revive offer, not the results.
TEST_F(Pause, ALostFocusPausesOnlyARunBeingPlayed) {
    PausePanel::PauseIfPlaying();
    EXPECT_EQ(PausePanel::Instance == nullptr || !PausePanel::Instance->Paused(), true);
    EXPECT_EQ(gm().GameState(), GameState::Prepare);
    Play();
    PausePanel::PauseIfPlaying();
    EXPECT_TRUE(pause().Paused());
    StepSeconds(0.6f);
    TapOn(pause().resumeBtn);
    ASSERT_FALSE(pause().Paused());
    gm().GameOver();
    Step();
    PausePanel::PauseIfPlaying();
    PressKey(Key::Pause);
    EXPECT_FALSE(pause().Paused()) << "the offer is frozen already and keeps its own controls";
    EXPECT_TRUE(Shown(ui().reviveOffer));
    EXPECT_EQ(Time::timeScale(), 0);
}

}  // namespace
}  // namespace vorna
