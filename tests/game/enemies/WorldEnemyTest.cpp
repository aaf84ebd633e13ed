// Enemies: turning toward the player, the death tumble, leaving play, and the chasing enemy.
#include <algorithm>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameState.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/SquareGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// The tests lay an enemy by lane and row, step the scene, then read its pose, its flags and the
// manager's count. Lane 1 stands at x = 0 and a row is 3 units deep, so lane 1, row 2 is (0, 6) in
// x and z.
class WorldEnemyTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
    // Drops the height so that two headings can be compared whatever heights their ends stand at.
    // The two points must be apart on the ground, since a zero vector has no direction.
    static Vec3 Flat(Vec3 v) { return Vec3{v.x, 0, v.z}.Normalized(); }
    /// Angle in degrees between two rotations.
    static float AngleBetween(Quat a, Quat b) {
        // A quaternion and its negative are the same rotation. Without the absolute value, a dot
        // of -1 would read as 360 degrees instead of 0.
        float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
        // The dot is the cosine of half the angle: 0.866 gives 30, doubled to 60 degrees. Rounding
        // can push it just above 1, where acos returns NaN, hence the min.
        return 2.0f * std::acos(std::min(1.0f, d)) * 180.0f / 3.14159265f;
    }
};

TEST_F(WorldEnemyTest, TurnsTowardAPlayerLessThanThreeRowsShort) {
    PlayerAt({-3, 0, 0});
    GameObject* near = LayEnemy("Rof1_Enemy", 1, 2);  // 6 units ahead
    StepSeconds(0.2f);
    const Vec3 toPlayer = Flat(Vec3{-3, 0, 0} - near->transform.position());
    // From (0, 6) to the player at (-3, 0) is about 27 degrees off straight back. An enemy that
    // had not turned would score 0.894 here; 0.999 allows under 3 degrees.
    EXPECT_GT(Vec3::Dot(near->transform.forward(), toPlayer), 0.999f);
    EXPECT_NEAR(near->transform.forward().y, 0, 1e-5f);  // a turn about the vertical axis only
}

TEST_F(WorldEnemyTest, DoesNotTurnWhileFourRowsAhead) {
    PlayerAt({-3, 0, 0});
    GameObject* far = LayEnemy("Rof1_Enemy", 1, 4);  // 12 units ahead
    StepSeconds(0.3f);
    // Turned toward the player, it would score only about 0.970 against straight back.
    EXPECT_GT(Vec3::Dot(far->transform.forward(), Vec3::Back()), 0.9999f);
}

TEST_F(WorldEnemyTest, AKilledEnemyTumblesAwayThenReturnsToThePool) {
    PlayerAt({0, 0, 3});
    GameObject* o = LayEnemy("Rof1_Enemy", 1, 3);  // two rows ahead, facing the player
    auto* enemy = o->GetComponent<EnemyController>();
    // Lets the enemy settle first, so that the tumble is measured from a steady pose.
    StepSeconds(0.2f);
    const Vec3 start = o->transform.position();
    const Quat startRot = o->transform.rotation();

    // The flag alone starts the death; the enemy acts on it in its next frame, with no blow
    // needed.
    enemy->IsDie = true;
    StepFrames(1);
    EXPECT_EQ(gm().CountEnemy, 0);  // it leaves play at once
    EXPECT_TRUE(gm().EnemyList.empty());
    // The body can no longer be touched, yet the object stays active to show the tumble.
    EXPECT_FALSE(enemy->colliderBody->enabled());
    EXPECT_TRUE(o->activeSelf());

    StepSeconds(0.45f);
    ASSERT_TRUE(o->activeSelf()) << "returned before the tumble ended";
    // Steps singly because the pose is wanted from the last active frame. The checks inside run
    // only on the frame it goes back; the one after the loop catches an enemy that never does.
    for (int i = 0; i < 10 && o->activeSelf(); ++i) {
        // Read the last pose before the pool takes it back.
        const Vec3 p = o->transform.position();
        const Quat r = o->transform.rotation();
        StepFrames(1);
        if (!o->activeSelf()) {
            // One frame at 9 units/s is 0.15 units, so the tolerance allows about one frame either
            // way.
            EXPECT_NEAR(p.z - start.z, 4.5f, 0.16f);  // 9 units/s away from the player for 0.5 s
            EXPECT_NEAR(p.x, start.x, 1e-4f);
            EXPECT_NEAR(AngleBetween(startRot, r), 62.5f, 2.5f);
        }
    }
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(o->parent(), pool().containerObject.Get());
    EXPECT_EQ(gm().CountEnemy, 0) << "counted down twice";
    EXPECT_EQ(std::count(Log::Captured().begin(), Log::Captured().end(), "pool"), 0);
}

TEST_F(WorldEnemyTest, AReusedEnemyIsReArmedButKeepsItsHealthPoints) {
    GameObject* o = LayEnemy("Rof1_Enemy", 1, 2);
    auto* enemy = o->GetComponent<EnemyController>();
    StepSeconds(0.1f);
    // Health and the death flag are set apart from each other, to show that laying the enemy again
    // resets the flag and leaves the health at 2.
    enemy->HealthPoint = 2;  // took one surviving blow
    enemy->IsDie = true;
    StepSeconds(0.7f);
    ASSERT_FALSE(o->activeSelf());

    // The pool must hand back this very object, or the checks below would read an enemy that never
    // died.
    ASSERT_EQ(LayAgain(o, 0, 6, -0.1f), o);
    EXPECT_FALSE(enemy->IsDie);
    EXPECT_TRUE(enemy->colliderBody->enabled());
    EXPECT_EQ(enemy->HealthPoint, 2);
}

TEST_F(WorldEnemyTest, ThePlayersBlowsWoundThenKill) {
    gm().StartGame();
    StepSeconds(0.6f);
    PlayerAt({0, 0, 0});
    GameObject* o = LayEnemy("Rof1_Enemy", 1, 5);
    auto* enemy = o->GetComponent<EnemyController>();
    enemy->HealthPoint = 2;
    StepFrames(2);

    // One call is one contact: three frames on the player, then back to row 5, so that a single
    // point is lost and not one for each touch that follows.
    auto blow = [&] {
        o->transform.SetPosition(player().transform().position());
        StepFrames(3);
        o->transform.SetPosition({0, -0.1f, 15});
        StepSeconds(0.6f);  // the push-back settles
    };
    blow();
    EXPECT_EQ(enemy->HealthPoint, 1);
    EXPECT_FALSE(enemy->IsDie);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(gm().CountEnemy, 1);

    // Not through the helper, which would move the body and wait 0.6 s, longer than the 0.5 s
    // tumble, before the flag could be read.
    o->transform.SetPosition(player().transform().position());
    StepFrames(3);
    EXPECT_TRUE(enemy->IsDie);
    StepSeconds(0.7f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(gm().CountEnemy, 0);
    EXPECT_TRUE(gm().EnemyList.empty());
}

TEST_F(WorldEnemyTest, AChasingEnemyRunsItsTimeThenLeavesItsEffect) {
    PlayerAtZ(-30);  // far behind: nothing else happens to it
    GameObject* o = Lay("ChaseEnemy", 1, 4, -0.1f);
    o->transform.SetRotation(Quat::Euler(0, 180, 0));
    const Vec3 start = o->transform.position();
    const std::size_t effects = pool().IdleCount("HellEffect");

    // It lives about 1.6 s but covers only 4.5 units: the first 0.1 s adds no travel, as 1.6 s of
    // running would give 4.8.
    StepSeconds(0.1f + 1.5f - 0.05f);
    ASSERT_TRUE(o->activeSelf());
    Vec3 last = o->transform.position();
    for (int i = 0; i < 10 && o->activeSelf(); ++i) {
        last = o->transform.position();
        StepFrames(1);
    }
    ASSERT_FALSE(o->activeSelf());
    EXPECT_NEAR(start.z - last.z, 4.5f, 0.06f);  // 3 units/s along its own forward for 1.5 s
    EXPECT_NEAR(last.x, start.x, 1e-4f);
    EXPECT_EQ(pool().IdleCount("HellEffect"), effects - 1);
    GameObject* effect = Find("HellEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(Vec3::Distance(effect->transform.position(), last), 0, 1e-4f);
    EXPECT_EQ(gm().CountEnemy, 0);  // chasers are not counted
}

TEST_F(WorldEnemyTest, AChasingEnemyThatChasesTurnsTowardThePlayer) {
    PlayerAt({3, 0, 0});
    GameObject* o = Lay("ChaseEnemy", 0, 2, -0.1f);
    auto* chaser = o->GetComponent<ChaseEnemyController>();
    pool().PoolObject(o);
    // Set while it lies in the pool, so that it already has both values when it is laid again.
    chaser->isChase = true;
    chaser->deathEffect = SpiritDeathEffect::FireEffect;
    ASSERT_EQ(LayAgain(o, 0, 2, -0.1f), o);
    o->transform.SetRotation(Quat::Euler(0, 180, 0));
    StepSeconds(0.3f);
    const Vec3 toPlayer = Flat(player().transform().position() - o->transform.position());
    EXPECT_GT(Vec3::Dot(o->transform.forward(), toPlayer), 0.999f);
    StepSeconds(1.5f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_NE(Find("FireEffect"), nullptr);
}

}  // namespace
}  // namespace vorna
