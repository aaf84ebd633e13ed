// Trap grounds: the moving hazard's cycle, the sandy pit's pull, and what a hazard part does.
#include "engine/Collider.h"
#include "engine/Time.h"
#include "game/world/MoveVerGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class WorldTrapTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
    /// A moving lance ground laid on row 10 whose first move is `dir`.
    GameObject* LayMoving(int wanted) {
        // The first direction can differ from one laying to the next, so a ground with the wrong
        // one goes back to the pool and another is laid. After 32 misses the test is marked failed
        // and null comes back, which is why callers assert on the result.
        for (int i = 0; i < 32; ++i) {
            GameObject* o = Lay("LanceGround", 1, 10);
            if (o->GetComponent<MoveVerGroundController>()->dir == wanted) return o;
            pool().PoolObject(o);
        }
        ADD_FAILURE() << "no draw of " << wanted;
        return nullptr;
    }
    // Measured from the ground's own height, so the result does not depend on where the ground
    // stands.
    static float HazardHeight(GameObject* o) {
        auto* g = o->GetComponent<MoveVerGroundController>();
        return g->HazardObject->transform.position().y - o->transform.position().y;
    }
};

// The checks fall at 1.9, 2.25, 2.65, 4.45 and 5.25 s after laying: still up at 1.5, on the way
// down, down at -0.1, still down after the second rest, and up again. The steps add up, so
// changing one of them shifts every later check.
TEST_F(WorldTrapTest, AMovingGroundRestsSinksRestsAndRises) {
    GameObject* o = LayMoving(-1);
    ASSERT_NE(o, nullptr);
    auto* g = o->GetComponent<MoveVerGroundController>();
    ASSERT_TRUE(g->HazardObject);
    EXPECT_EQ(g->HazardObject->name, "Lance");  // the child tagged "Hazard"
    EXPECT_FLOAT_EQ(HazardHeight(o), 1.5f);
    const Vec3 hp = g->HazardObject->transform.position();
    EXPECT_FLOAT_EQ(hp.x, o->transform.position().x);
    EXPECT_FLOAT_EQ(hp.z, o->transform.position().z);

    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(HazardHeight(o), 1.5f) << "moved during the rest";
    StepSeconds(0.35f);  // a quarter into the sink
    EXPECT_LT(HazardHeight(o), 1.5f);
    EXPECT_GT(HazardHeight(o), -0.1f);
    StepSeconds(0.4f);
    EXPECT_NEAR(HazardHeight(o), -0.1f, 1e-5f);
    StepSeconds(1.8f);
    EXPECT_NEAR(HazardHeight(o), -0.1f, 1e-5f) << "moved during the rest";
    StepSeconds(0.8f);
    EXPECT_NEAR(HazardHeight(o), 1.5f, 1e-5f);
}

// A ground that first rises starts at 0, not at the -0.1 a sink ends on, and reaches 1.5 within
// 2.7 s. After reuse either direction may come up, so the expected heights follow `dir`: -1 goes
// from 1.5 to -0.1, +1 from 0 to 1.5. A cycle that did not start again would leave the hazard at
// its starting height.
TEST_F(WorldTrapTest, AReusedMovingGroundKeepsMoving) {
    GameObject* o = LayMoving(+1);
    ASSERT_NE(o, nullptr);
    EXPECT_FLOAT_EQ(HazardHeight(o), 0.0f);
    StepSeconds(2.7f);
    EXPECT_NEAR(HazardHeight(o), 1.5f, 1e-5f);

    pool().PoolObject(o);
    StepFrames(2);
    // The pool hands out its idle copies in turn: this one comes back after the others.
    std::vector<GameObject*> others;
    GameObject* again = nullptr;
    for (int i = 0; i < 64 && again != o; ++i)
        if ((again = Lay("LanceGround", 0, 12)) != o) others.push_back(again);
    ASSERT_EQ(again, o);
    // The extra grounds laid while waiting for this one leave the board before its cycle is timed.
    for (GameObject* other : others) pool().PoolObject(other);
    auto* g = o->GetComponent<MoveVerGroundController>();
    // Kept from before the move, because `dir` changes sign once the move is done, as the last
    // check expects.
    const int dir = g->dir;
    EXPECT_FLOAT_EQ(HazardHeight(o), dir == -1 ? 1.5f : 0.0f);
    StepSeconds(2.7f);
    EXPECT_NEAR(HazardHeight(o), dir == -1 ? -0.1f : 1.5f, 1e-5f);
    EXPECT_EQ(g->dir, -dir);
}

class WorldSandyPitTest : public WorldTrapTest {
protected:
    /// Lays a pit under the player and lets the contact happen.
    void TouchPit() {
        StepFrames(2);
        // The height before the pit is laid; Sunk() measures down from it, so a positive result
        // means the player went down.
        startY = player().transform().position().y;
        GameObject* pit = Lay("SandyPit", 1, 0);
        // Moved right onto the player, so the contact does not hang on where lane 1 of row 0 lies.
        pit->transform.SetPosition(player().transform().position());
        StepFrames(3);
    }
    float Sunk() const { return startY - player().transform().position().y; }
    float startY = 0;
};

TEST_F(WorldSandyPitTest, PullsThePlayerDown) {
    TouchPit();
    EXPECT_TRUE(player().IsPull);
    EXPECT_GT(Sunk(), 0.0f);
}

TEST_F(WorldSandyPitTest, IgnoresAnImmortalPlayer) {
    player().IsImmortal = true;
    TouchPit();
    EXPECT_FALSE(player().IsPull);
    EXPECT_FLOAT_EQ(Sunk(), 0.0f);
}

// The flag is set by hand and no pull is really running, so any sinking could only come from this
// pit. Ten more frames give a wrongly started pull time to show.
TEST_F(WorldSandyPitTest, DoesNotPullAPlayerAlreadySinking) {
    player().IsPull = true;  // another pit's pull is under way
    TouchPit();
    StepFrames(10);
    EXPECT_FLOAT_EQ(Sunk(), 0.0f) << "a second pull started";
}

TEST_F(WorldSandyPitTest, IgnoresObjectsOtherThanThePlayer) {
    GameObject* other = scene->CreateObject("Stone");
    Collider::MakeSphere(other->AddComponent<Collider>(), 0.4f);
    // Lane 1 of row 10 is x 0, z 30, so the pit laid below lands on this sphere and far from the
    // player.
    other->transform.SetPosition({0, 0, 30});
    StepFrames(1);
    GameObject* pit = Lay("SandyPit", 1, 10);
    StepFrames(3);
    EXPECT_TRUE(pit->activeSelf());
    EXPECT_FALSE(player().IsPull);
}

class WorldHazardTest : public WorldTrapTest {
protected:
    void TouchLance(int shields, bool immortal = false) {
        gm().StartGame();  // the character's start-up sets its shields, so set them afterwards
        StepFrames(1);
        player().ShieldNumber = shields;
        player().IsImmortal = immortal;
        // Laid away from the player and moved onto it two frames later, so the contact comes with
        // the shield and immortal values already in place.
        GameObject* ground = Lay("Lance", 1, 6);
        StepFrames(2);
        ground->transform.SetPosition(player().transform().position());
        StepFrames(3);
    }
};

// Contact lasts for several frames but must cost one shield only, 2 to 1, and the game runs on at
// normal speed.
TEST_F(WorldHazardTest, AHazardPartCostsAShield) {
    TouchLance(2);
    EXPECT_EQ(player().ShieldNumber, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// With one shield to lose, a hit that got through would show as 0.
TEST_F(WorldHazardTest, AHazardPartDoesNothingToAnImmortalPlayer) {
    TouchLance(1, true);
    EXPECT_EQ(player().ShieldNumber, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(WorldHazardTest, AHazardPartWithoutShieldFreezesTheGame) {
    TouchLance(0);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // the revive offer is up
}

}  // namespace
}  // namespace vorna
