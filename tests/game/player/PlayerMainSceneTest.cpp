// The player inside the real main scene: the revive offer after a death, and its refusal.
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class PlayerMainScene : public ShippedSceneFixture {
protected:
    PlayerMainScene() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        player = StartARun();
        ASSERT_NE(player, nullptr);
    }
    void DieOfBleeding() {
        player->CurrentHP = 0.01f;
        StepFrames(2);
        ASSERT_TRUE(player->IsDead());
        EXPECT_EQ(Time::timeScale(), 0.0f);  // the offer is up
    }
    PlayerController* player = nullptr;
};

TEST_F(PlayerMainScene, WatchedVideoRevivesAfterADeath) {
    DieOfBleeding();
    GameManager::Instance->VideoResurrection();
    StepSeconds(12);  // the simulated video plays in real time
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::Instance->GameState(), GameState::Playing);
    EXPECT_FALSE(player->IsDead());
    EXPECT_GT(player->CurrentHP, 30);
    ASSERT_NE(player->BodyPlayer(), nullptr);
    EXPECT_TRUE(player->BodyPlayer()->activeSelf());
    const int row = player->LocalPos[1];
    TapRight();
    StepSeconds(0.5f);
    EXPECT_EQ(player->LocalPos[1], row + 1);
}

TEST_F(PlayerMainScene, DeclinedOfferEndsTheRun) {
    DieOfBleeding();
    GameManager::Instance->Death();
    StepFrames(3);
    EXPECT_EQ(GameManager::Instance->GameState(), GameState::GameOver);
    EXPECT_TRUE(player->IsDead());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace vorna
