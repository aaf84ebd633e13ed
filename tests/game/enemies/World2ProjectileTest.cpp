// The ranged enemy's aim and throw, the flight of thrown objects, and what they hit.
#include <cmath>
#include <set>

#include "engine/Collider.h"
#include "engine/Quat.h"
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/core/TraceLog.h"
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

// Follows a projectile from the ranged enemy's aim to its end, or throws one directly to test hits
// alone. With the default timing a marker appears about 0.2 s after the enemy is laid, the
// projectile is in the hand halfway through a 3 s delay, and the throw then flies for 0.6 s. The
// waits in the tests are sums of these times with a little slack. SetUp does not start the game:
// each test does so itself and then empties the board before laying anything.
class World2ProjectileTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
    // Turns the enemy half round to face the rows the player comes from, and enters it in
    // CountEnemy and EnemyList by hand, as it is laid directly on the board.
    RangeEnemyController* LayRanger(int lane, int row) {
        GameObject* o = Lay("RangeEnemy", lane, row, -0.1f);
        o->transform.SetRotation(Quat::Euler(0, 180, 0));
        gm().CountEnemy += 1;
        gm().EnemyList.push_back(o);
        return o->GetComponent<RangeEnemyController>();
    }
    // Gives each row of a case table its own set-up scene inside one test. The game has to be
    // started and the board laid again afterwards, and pointers from the previous case must not be
    // kept.
    void Fresh() {
        TearDown();
        SetUp();
    }
    /// The aim markers out on the board.
    std::vector<GameObject*> Markers() const {
        std::vector<GameObject*> out;
        for (const auto& o : scene->Objects())
            if (o->name == "AimEffect" && o->activeSelf()) out.push_back(o.get());
        return out;
    }
    /// A projectile of `type` held at `from` and thrown at (lane, row).
    FiredObjectController* Throw(std::string_view type, Vec3 from, int lane, int row, const char* target) {
        // Skips the enemy and its delay. The flight takes 0.6 s, so callers that step 0.7 s look
        // just after the landing. The four frames let the pooled object run before it is thrown.
        GameObject* o = pool().GetObjectForType(type);
        o->transform.SetPosition(from);
        auto* shot = o->GetComponent<FiredObjectController>();
        StepFrames(4);
        shot->Throw(target, {lane, row}, 0.6f, 2.0f, 200);
        return shot;
    }
};

TEST_F(World2ProjectileTest, AimsAtTheThreeRowsInFrontOnlyWithinFourRows) {
    struct Case {
        float enemyZ;
        float playerZ;
        bool fires;
    };
    // Rows 7..9 for an enemy on row 10, the player's own row included; z = 31.5 truncates to row 10.
    for (const Case& c : {Case{30, 21, true}, Case{31.5f, 21, true}, Case{30, 18, false}}) {
        SCOPED_TRACE("enemy z " + std::to_string(c.enemyZ) + ", player z " + std::to_string(c.playerZ));
        Fresh();
        PlayerAt({0, 0, c.playerZ});
        player().IsImmortal = true;  // its own row is aimed at too
        gm().StartGame();
        Step();
        EmptyBoard();
        RangeEnemyController* enemy = LayRanger(1, 10);
        // LayRanger can only place it on a whole row, so the exact z is set afterwards.
        enemy->transform().SetPosition({0, -0.1f, c.enemyZ});
        std::set<std::pair<int, int>> tiles;
        // A marker stays out for 3.6 s, so looking every 3 s misses none. If the nine tiles are
        // equally likely, the chance that 80 aims leave out a given one is (8/9)^80, below one in
        // ten thousand.
        for (int i = 0; i < 80; ++i) {  // 80 aims, each 3 s
            StepSeconds(3.0f);
            for (GameObject* m : Markers()) {
                const Vec3 p = m->transform.position();
                EXPECT_NEAR(p.y, 0.02f, 1e-5f);
                // Turns a position back into a tile, the reverse of x = 3 * lane - 3 and z = 3 *
                // row: x 3, z 27 gives lane 2, row 9. Rounding absorbs float error that truncation
                // would turn into the tile before.
                tiles.insert({int(std::lround((p.x + 3) / 3)), int(std::lround(p.z / 3))});
            }
        }
        if (!c.fires) {
            EXPECT_TRUE(tiles.empty());
            continue;
        }
        std::set<std::pair<int, int>> expected;
        for (int row = 7; row <= 9; ++row)
            for (int lane = 0; lane < 3; ++lane) expected.insert({lane, row});
        // Comparing whole sets catches a tile that is never aimed at as well as one outside the
        // three rows.
        EXPECT_EQ(tiles, expected);
    }
}

TEST_F(World2ProjectileTest, TheThrowFliesAnArcOntoTheMarkedTileAndLiesThereHarmless) {
    PlayerAt({0, 0, 21});
    player().IsImmortal = true;
    gm().StartGame();
    Step();
    EmptyBoard();
    RangeEnemyController* enemy = LayRanger(1, 10);
    StepSeconds(0.2f + 0.05f);
    ASSERT_EQ(Markers().size(), 1u);
    // Copied now, because the marker is gone once the projectile lands and the landing is compared
    // with this spot.
    const Vec3 mark = Markers()[0]->transform.position();

    StepSeconds(1.5f);  // half the delay: the projectile is in the hand
    GameObject* arrow = Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->activeSelf());
    auto* shot = arrow->GetComponent<FiredObjectController>();
    EXPECT_FALSE(shot->IsFree);
    EXPECT_NEAR(
        Vec3::Distance(arrow->transform.position(), enemy->transform().position() + enemy->LocalPosHazard), 0,
        1e-4f);

    StepSeconds(1.5f);  // thrown: the fields another thrower (the reflect skill) reads
    ASSERT_TRUE(shot->IsFree);
    EXPECT_EQ(shot->TargetTag, "Player");
    EXPECT_EQ(shot->LocalTarget[0], int(std::lround((mark.x + 3) / 3)));
    EXPECT_EQ(shot->LocalTarget[1], int(std::lround(mark.z / 3)));
    EXPECT_FLOAT_EQ(shot->TimeMove, enemy->timeMoveHazard);
    EXPECT_FLOAT_EQ(shot->MaxHeight, enemy->maxHeight);
    EXPECT_EQ(shot->RotateSpeed, enemy->rotateSpeedObject);
    EXPECT_EQ(enemy->ani->GetInteger("IsFire"), 1);

    float highest = 0;
    // 36 frames are the full 0.6 s of flight at 60 a second, and part of it has already passed.
    // The bound ends the loop if the projectile never lands, which the check below then reports.
    for (int i = 0; i < 36 && !shot->HasLanded(); ++i) {
        StepFrames(1);
        highest = std::max(highest, arrow->transform.position().y);
    }
    ASSERT_TRUE(shot->HasLanded());
    EXPECT_GT(highest, 2.0f);  // lifted by the arc above the straight line
    // The projectile comes to rest at height 0, not at the marker's 0.02, so only x and z are
    // taken from the mark.
    EXPECT_NEAR(Vec3::Distance(arrow->transform.position(), {mark.x, 0, mark.z}), 0, 1e-4f);
    EXPECT_FALSE(shot->colliderUnit->enabled());
    StepSeconds(0.9f);
    EXPECT_TRUE(arrow->activeSelf()) << "lies a second on the ground";
    StepSeconds(0.2f);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(World2ProjectileTest, TheMarkerLastsUntilTheProjectileLands) {
    PlayerAt({0, 0, 21});
    player().IsImmortal = true;
    gm().StartGame();
    Step();
    EmptyBoard();
    RangeEnemyController* enemy = LayRanger(1, 10);
    // Set before the first aim, so that the marker's stay follows it: 2.0 s of delay and 0.6 s of
    // flight. The checks fall on either side of 2.6 s, and a marker keeping its own 3.6 s would
    // fail the second.
    enemy->timeFireDelay = 2.0f;  // the marker's own time is 3.6 s; this use lasts 2.6 s
    StepSeconds(0.2f + 0.05f);
    ASSERT_EQ(Markers().size(), 1u);
    GameObject* marker = Markers()[0];
    StepSeconds(2.5f);
    EXPECT_TRUE(marker->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(marker->activeSelf()) << "still out after 2.7 s";
}

TEST_F(World2ProjectileTest, APlayerWhoPassesDuringTheHoldIsNotThrownAt) {
    PlayerAt({0, 0, 21});
    player().IsImmortal = true;
    gm().StartGame();
    Step();
    EmptyBoard();
    RangeEnemyController* enemy = LayRanger(1, 10);
    StepSeconds(0.25f + 1.6f);
    GameObject* arrow = Find("Arrow");
    ASSERT_NE(arrow, nullptr);
    PlayerAt({0, 0, 33});  // past the enemy
    // This goes beyond the moment of the throw, about 3.2 s after laying, so a projectile still in
    // the hand was held back and is not merely early.
    StepSeconds(1.5f);
    EXPECT_FALSE(arrow->GetComponent<FiredObjectController>()->IsFree);
    EXPECT_EQ(enemy->ani->GetInteger("IsFire"), 0);
    EXPECT_NEAR(
        Vec3::Distance(arrow->transform.position(), enemy->transform().position() + enemy->LocalPosHazard), 0,
        1e-4f);
    PlayerAt({0, 0, 46});  // the unthrown projectile is collected once passed
    StepSeconds(0.2f);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(World2ProjectileTest, AHitCostsAShieldOrTheLifeUnlessReflected) {
    struct Case {
        int shields;
        bool reflect;
        bool dies;
        int shieldsAfter;
    };
    // Without a shield or reflection the hit kills; one of two shields is spent; a reflection
    // saves the life and is itself used up, as the last check shows.
    for (const Case& c : {Case{0, false, true, 0}, Case{2, false, false, 1}, Case{0, true, false, 0}}) {
        SCOPED_TRACE("shields " + std::to_string(c.shields) + (c.reflect ? ", reflecting" : ""));
        Fresh();
        gm().StartGame();
        Step();
        EmptyBoard();
        PlayerOnTile(1, 3);
        player().ShieldNumber = c.shields;
        player().ISReflect = c.reflect;
        std::string trace;
        // The log writes into a local string, so it has to be let go before the string ends. A
        // fatal assertion in between would return early and leave it pointing at a dead one.
        TraceLog::CaptureInto(&trace);
        FiredObjectController* shot = Throw("Arrow", {0, 1, 12}, 1, 3, "Player");
        StepSeconds(0.7f);
        TraceLog::CaptureInto(nullptr);
        EXPECT_EQ(trace.find(R"("cause":"projectile")") != std::string::npos, c.dies) << trace;
        // A death freezes the game clock, and the flight with it.
        if (!c.dies) {
            EXPECT_TRUE(shot->HasLanded());
        }
        EXPECT_EQ(player().IsDead(), c.dies);
        EXPECT_EQ(player().ShieldNumber, c.shieldsAfter);
        EXPECT_FALSE(player().ISReflect);
    }
}

TEST_F(World2ProjectileTest, OneAimedElsewhereOrAtEnemiesPassesThroughThePlayer) {
    gm().StartGame();
    Step();
    EmptyBoard();
    PlayerOnTile(1, 3);
    // The tile is the player's own and there is no shield, so only the target tag keeps the player
    // alive.
    Throw("Arrow", {0, 1, 12}, 1, 3, "Enemy");
    StepSeconds(0.7f);
    EXPECT_FALSE(player().IsDead());
}

TEST_F(World2ProjectileTest, ThrownAtEnemiesItWoundsAndKillsOnItsWay) {
    gm().StartGame();
    Step();
    EmptyBoard();
    PlayerAt({0, 0, 0});
    // Chosen so that each effect of the kill shows: 90 + 20 is cut to 100, BonusXP goes from 4 to
    // 5, and StepReset drops from 3 to 0.
    player().CurrentHP = 90;
    player().BonusXP = 4;
    player().StepReset = 3;
    std::string trace;
    TraceLog::CaptureInto(&trace);
    GameObject* tough = Lay("Rof1_Enemy", 1, 3, -0.1f);
    // Enough to survive: one hit takes 3 to 2. The other enemy keeps the health it is laid with,
    // which one hit uses up.
    tough->GetComponent<EnemyController>()->HealthPoint = 3;
    GameObject* weak = Lay("Rof1_Enemy", 1, 5, -0.1f);
    auto* weakEnemy = weak->GetComponent<EnemyController>();
    // Low and flat along the lane, so it meets both on its way to row 6.
    GameObject* o = pool().GetObjectForType("Arrow");
    o->transform.SetPosition({0, 0.5f, 3});
    auto* shot = o->GetComponent<FiredObjectController>();
    StepFrames(4);
    shot->Throw("Enemy", {1, 6}, 1.2f, 0.4f, 0);
    StepSeconds(1.3f);

    EXPECT_EQ(tough->GetComponent<EnemyController>()->HealthPoint, 2);
    EXPECT_FALSE(tough->GetComponent<EnemyController>()->IsDie);
    EXPECT_TRUE(shot->HasLanded()) << "it flies on after a hit";
    EXPECT_TRUE(weakEnemy->IsDie);
    EXPECT_FLOAT_EQ(player().CurrentHP, 100.0f);  // + HPRegen 20, held at MaxHP
    EXPECT_EQ(player().BonusXP, 5);
    EXPECT_EQ(player().StepReset, 0);
    TraceLog::CaptureInto(nullptr);
    // Such a kill pays no experience, and its line says so like every other kill line.
    EXPECT_NE(trace.find(R"("event":"kill")"), std::string::npos) << trace;
    EXPECT_NE(trace.find(R"("by":"projectile")"), std::string::npos) << trace;
    // The line carries the 3 steps from before the reset. The closing brace in the pattern makes
    // the experience exactly 0, not a longer number starting with it.
    EXPECT_NE(trace.find(R"("steps":3,"xp":0})"), std::string::npos) << trace;
}

TEST_F(World2ProjectileTest, ABreakingProjectileLeavesItsEffectAndGoesAtOnce) {
    gm().StartGame();
    Step();
    EmptyBoard();
    PlayerAt({0, 0, 0});
    FiredObjectController* shot = Throw("Skull", {0, 1, 12}, 2, 5, "Player");
    // Only 0.1 s after landing it is already gone, where an arrow would lie for a second. The
    // effect stands on the target tile: lane 2, row 5 is x 3, z 15.
    StepSeconds(0.7f);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    GameObject* fx = Find("SkullBreak");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_NEAR(Vec3::Distance(fx->transform.position(), {3, 0, 15}), 0, 1e-4f);
}

}  // namespace
}  // namespace vorna
