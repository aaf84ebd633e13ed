// Graves that let monsters out, and poison clouds that speed up the drain.
#include "engine/Collider.h"
#include "engine/Quat.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/enemies/GraveObjectController.h"
#include "game/enemies/PoisionController.h"
#include "game/enemies/RangeEnemyController.h"
#include "game/world/BuffPackController.h"
#include "game/world/CoinPowerController.h"
#include "game/world/HealthPowerController.h"
#include "game/world/ManaPowerController.h"
#include "game/world/SelfDestroy.h"
#include "game/world/ShieldPowerController.h"
#include "game/world/SlowBleedPower.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// Drives graves and poison clouds in the shipped scene by standing the player on their tiles and
// stepping the clock. A grave leaves CountGround as soon as it collapses, but lets its monster out
// of the pool about 0.3 s later, so the tests look at both moments. Tiles are 3 units wide: lane
// 2, row 10 is x 3, z 30. The board is emptied once the game has started, so a test meets what it
// lays itself.
class World2GraveTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
        PlayerAt({0, 0, 0});
        gm().StartGame();
        Step();
        EmptyBoard();
    }
    // Adds the grave to CountGround by hand, because collapsing or being passed takes one off
    // again; without it the count would end at -1 instead of 0.
    GameObject* LayGrave(std::string_view type, int lane, int row) {
        gm().CountGround += 1;
        GameObject* o = Lay(type, lane, row);
        StepFrames(2);
        return o;
    }
};

TEST_F(World2GraveTest, AGraveCollapsesAndLetsItsMonsterOutInFront) {
    GameObject* grave = LayGrave("HeadStone", 2, 10);  // x 3, z 30
    GameObject* body = &grave->transform.Find("Body")->gameObject();
    EXPECT_TRUE(body->activeSelf());
    const std::size_t ghosts = pool().IdleCount("Ghost");
    PlayerOnTile(2, 10);
    StepFrames(1);
    EXPECT_EQ(gm().CountGround, 0);
    EXPECT_FALSE(body->activeSelf());
    GameObject* fx = Find("Collapse1Effect");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(pool().IdleCount("Ghost"), ghosts);

    // The player steps off before the monster is due, so its release must not depend on anyone
    // still standing there. The two waits bracket the delay: still collapsing after 0.28 s, gone
    // after 0.33 s.
    PlayerOnTile(2, 9);
    StepSeconds(0.28f);
    EXPECT_TRUE(grave->activeSelf());
    StepSeconds(0.05f);
    EXPECT_FALSE(grave->activeSelf());
    ASSERT_EQ(pool().IdleCount("Ghost"), ghosts - 1);
    GameObject* ghost = nullptr;
    for (const auto& o : scene->Objects())
        if (o->name == "Ghost" && o->activeSelf()) ghost = o.get();
    ASSERT_NE(ghost, nullptr);
    const Vec3 at = ghost->transform.position();
    EXPECT_NEAR(at.x, 3, 1e-4f);
    EXPECT_NEAR(at.y, 0.1f, 1e-4f);
    // The monster appears 0.75 short of the grave's z 30, on the player's side.
    EXPECT_NEAR(at.z, 29.25f, 0.1f);  // it may have taken its first step
    EXPECT_EQ(gm().CountGround, 0) << "counted once";

    // A reused grave stands again, whole.
    GameObject* again = LayGrave("HeadStone", 0, 14);
    EXPECT_TRUE(again->transform.Find("Body")->gameObject().activeSelf());
}

TEST_F(World2GraveTest, AnImmortalPlayerLeavesGravesAndPoisonAlone) {
    player().IsImmortal = true;
    GameObject* grave = LayGrave("Temple", 1, 4);
    GameObject* poison = Lay("Poision", 0, 4);
    StepFrames(2);
    PlayerOnTile(1, 4);
    StepFrames(2);
    PlayerOnTile(0, 4);
    StepSeconds(0.5f);
    EXPECT_TRUE(grave->activeSelf());
    EXPECT_EQ(gm().CountGround, 1);
    EXPECT_TRUE(poison->activeSelf());
    EXPECT_FLOAT_EQ(player().BleedIndex, 1.0f);
}

TEST_F(World2GraveTest, APassedGraveLeavesTheCountOnceEvenWhileCollapsing) {
    GameObject* passed = LayGrave("HeadStone", 1, 2);  // z 6
    // 12.5 units beyond the grave, which is then cleared away without ever being stepped on.
    PlayerAt({0, 0, 18.5f});
    StepSeconds(0.15f);
    EXPECT_FALSE(passed->activeSelf());
    EXPECT_EQ(gm().CountGround, 0);

    GameObject* collapsing = LayGrave("Temple", 1, 8);  // z 24
    const std::size_t mummies = pool().IdleCount("Mummy");
    PlayerOnTile(1, 8);
    StepFrames(1);
    // The collapse has already taken the count from 1 to 0; clearing the passed grave must not
    // take it to -1.
    PlayerAt({0, 0, 40});  // far past it before the monster is out
    StepSeconds(0.5f);
    EXPECT_FALSE(collapsing->activeSelf());
    EXPECT_EQ(gm().CountGround, 0);
    EXPECT_EQ(pool().IdleCount("Mummy"), mummies - 1) << "the monster still comes out";
}

TEST_F(World2GraveTest, PoisonDoublesTheDrainForItsTimeWhereverThePlayerGoes) {
    // Speed and ceiling are both 5, which holds the drain that SetUp switched off at a steady 5 HP
    // a second.
    gm().bleedSpeed = 5;
    gm().maxBleedSpeed = 5;
    GameObject* poison = Lay("Poision", 1, 2);
    StepFrames(2);
    // Refills the health first so each reading starts from 100; it also moves the game on by a
    // second, which uses up poison time.
    auto drainOverASecond = [&] {
        player().CurrentHP = 100;
        StepSeconds(1);
        return 100 - player().CurrentHP;
    };
    const float normal = drainOverASecond();
    EXPECT_NEAR(normal, 5, 0.2f);

    PlayerOnTile(1, 2);
    StepFrames(1);
    EXPECT_FLOAT_EQ(player().BleedIndex, 2.0f);
    auto* cloud = poison->GetComponent<PoisionController>();
    EXPECT_TRUE(cloud->isActive);
    EXPECT_FALSE(cloud->colliderUnit->enabled());
    EXPECT_FALSE(cloud->body->activeSelf());
    EXPECT_NEAR(drainOverASecond(), 2 * normal, 0.3f);

    PlayerOnTile(1, 6);  // four rows on: the cloud stays on the board while it works
    // With the second measured above this makes 3.5 s of poison, still doubled; the next 0.6 s
    // brings it to 4.1 s, when the index is back at 1 and the cloud is gone.
    StepSeconds(2.5f);
    EXPECT_FLOAT_EQ(player().BleedIndex, 2.0f);
    EXPECT_TRUE(poison->activeSelf());
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(player().BleedIndex, 1.0f);
    EXPECT_FALSE(poison->activeSelf());
    EXPECT_NEAR(drainOverASecond(), normal, 0.2f);
}

}  // namespace
}  // namespace vorna
