// Coins and collectables: the spin, the collection into the balance, the CollectItem report.
#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/CoinManager.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/SquareGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// Lays coins and power-ups in the shipped scene and checks how they turn, get collected and return
// to the pool. SetUp turns the drain off so that long steps don't end the run. For a pickup the
// tests move the object onto the player, step two frames, and then read the balance, the pool's
// idle count or the reported items.
class WorldCoinTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
    // Degrees about the y axis. The angle wraps around, so two readings can't simply be
    // subtracted.
    static float Yaw(GameObject* o) { return o->transform.eulerAngles().y; }
};

TEST_F(WorldCoinTest, ACoinTurnsFourDegreesEachFrame) {
    GameObject* coin = Lay("Coin", 1, 3, 0.4f);
    StepFrames(2);
    const float before = Yaw(coin);
    StepFrames(10);
    // Adding 360 before fmod keeps the turn positive across the wrap: from 350 to 30 gives -320 +
    // 360 = 40, which is ten frames of 4 degrees.
    EXPECT_NEAR(std::fmod(Yaw(coin) - before + 360.0f, 360.0f), 40.0f, 1e-2f);
}

TEST_F(WorldCoinTest, ACollectedCoinPaysTheMultiplierAndIsReturnedOnce) {
    CoinManager& coins = CoinManager::Ensure(*scene);
    gm().StartGame();
    StepFrames(2);
    player().MultiCoin = 3;
    const int balance = coins.Coins();
    GameObject* coin = Lay("Coin", 1, 3, 0.4f);
    // Read after Lay, so the coin is already out and its return shows as exactly one more.
    const std::size_t idle = pool().IdleCount("Coin");
    StepFrames(2);
    coin->transform.SetPosition(player().transform().position());
    StepFrames(2);
    EXPECT_EQ(coins.Coins(), balance + 3);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(pool().IdleCount("Coin"), idle + 1);
    // Its return routine ended with it: passing its old place returns nothing more.
    PlayerAtZ(100);
    StepSeconds(0.3f);
    EXPECT_EQ(pool().IdleCount("Coin"), idle + 1);
    EXPECT_EQ(coin->GetComponent<CoinController>()->RoutineCount(), 0);
}

TEST_F(WorldCoinTest, GoUpLiftsTheCoinAndHandsItBack) {
    GameObject* coin = Lay("Coin", 1, 3, 0.4f);
    StepFrames(2);
    coin->GetComponent<CoinController>()->GoUp();
    StepSeconds(0.25f);
    // After 0.25 s the coin should be about 5 units above its start at 0.4. The tolerance covers
    // the frame on which the step ends.
    EXPECT_NEAR(coin->transform.position().y, 0.4f + 5.0f, 0.4f);
    StepSeconds(0.3f);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(coin->parent(), pool().containerObject.Get());
}

TEST_F(WorldCoinTest, APowerUpSpinsFindsTheBuffPanelAndIsReported) {
    gm().StartGame();
    Step();
    GameObject* panel = FindWithTag("BuffPanel");  // on the play display
    ASSERT_NE(panel, nullptr);
    std::vector<PowerUp> reported;
    EventToken token = PlayerController::CollectItem.Subscribe([&](PowerUp p) { reported.push_back(p); });

    GameObject* o = Lay("ManaPower", 1, 3, 0.4f);
    auto* c = o->GetComponent<CollectObjectController>();
    StepFrames(2);
    EXPECT_EQ(c->BuffPanel.Get(), panel);
    const float before = Yaw(o);
    StepSeconds(0.5f);
    // 100 degrees per second for 0.5 s is 50; the tolerance of 1 allows for a frame's rounding.
    EXPECT_NEAR(std::fmod(Yaw(o) - before + 360.0f, 360.0f), 50.0f, 1.0f);  // 100 degrees per second

    o->transform.SetPosition(player().transform().position());
    StepFrames(2);
    // CollectItem is static and outlives the test, while the lambda holds a reference to the local
    // vector, so it must be unsubscribed before the vector goes away.
    PlayerController::CollectItem.Unsubscribe(token);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], PowerUp::ManaPower);
}

TEST_F(WorldCoinTest, AReusedPowerUpSpinsAgain) {
    GameObject* o = Lay("ManaPower", 1, 3, 0.4f);
    StepFrames(2);
    pool().PoolObject(o);
    StepFrames(1);
    // The pool has to hand out the very same object, or this would test a fresh one instead of a
    // reused one.
    ASSERT_EQ(LayAgain(o, 0, 5, 0.4f), o);
    StepFrames(1);
    const float before = Yaw(o);
    StepSeconds(0.5f);
    EXPECT_NEAR(std::fmod(Yaw(o) - before + 360.0f, 360.0f), 50.0f, 1.0f);
}

}  // namespace
}  // namespace vorna
