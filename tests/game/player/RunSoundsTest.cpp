// What a run sounds like, heard through the sound service the game plays to: a hop, the end of
// the run and a level reached at its end each have their sound.
#include "game/core/SoundService.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class RunSounds : public ShippedSceneFixture {
protected:
    RunSounds() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        SoundService::Install(&sound);
        LoadMain();
    }
    void TearDown() override {
        SoundService::Install(nullptr);
        ShippedSceneFixture::TearDown();
    }
    NullSoundService sound;
};

TEST_F(RunSounds, AHopTheRunsEndAndALevelEachSound) {
    Play();
    const int hops = sound.Count(SoundRole::Jump);
    TapRight();
    StepSeconds(0.5f);
    EXPECT_EQ(sound.Count(SoundRole::Jump), hops + 1);
    EXPECT_EQ(sound.Count(SoundRole::GameOver), 0);
    EXPECT_EQ(sound.Count(SoundRole::LevelUp), 0);
    // A run worth several levels: one fanfare for them, and the run's end.
    ScoreManager::Instance->AddExp(5000);
    player().CurrentHP = 0.01f;
    StepFrames(2);
    StepSeconds(0.6f);
    TapOn(ui().declineBtn);
    StepSeconds(1.5f);
    ASSERT_EQ(gm().GameState(), GameState::GameOver);
    EXPECT_GT(player().Level, 1);
    EXPECT_EQ(sound.Count(SoundRole::LevelUp), 1);
    EXPECT_EQ(sound.Count(SoundRole::GameOver), 1);
}

}  // namespace
}  // namespace vorna
