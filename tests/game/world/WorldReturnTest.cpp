// Every object on the board goes back to the pool once the player is more than 12 units past it,
// lowering the generator's count of its kind exactly once.
#include <algorithm>

#include "WorldFixture.h"

namespace vorna {
namespace {

// Runs one return check over several kinds of board object, then covers objects that are held back
// or reused. A ReturnCase names the pool template, the manager counter to watch and whether the
// object must be placed as an enemy. The parameterized test lays the object at z 30, moves the
// player to the limit and then past it, and compares counter and idle count. The fixed-object
// tests set an object's state by hand and check how the return or the next laying treats it.
struct ReturnCase {
    const char* type;
    // A pointer to member lets a single test body read and raise whichever count belongs to the
    // kind, through manager->*counter.
    std::int32_t GameManager::*counter;  // nullptr: the kind is not counted
    bool enemy;
};

// Registers all the kinds for each case, so the parameter's type string only has to match one of
// these template names.
class WorldReturnTest : public WorldFixture, public ::testing::WithParamInterface<ReturnCase> {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        AddTemplate("Coin", Coin);
        AddTemplate("LanceGround", Lance);
        AddTemplate("MoveGround", MovingGround);
        AddTemplate("SandyPit", SandyPit);
        AddTemplate("ManaPower", PowerUpObject);
        AddTemplate("Rof1_Enemy", [](GameObject& o) { Enemy(o, 1); });
        FillPool();
    }
};

TEST_P(WorldReturnTest, StaysAtTwelveUnitsAndReturnsOnceBeyond) {
    const ReturnCase& c = GetParam();
    GameObject* o = c.enemy ? LayEnemy(c.type, 1, 10) : Lay(c.type, 1, 10);
    ASSERT_NE(o, nullptr);
    // LayEnemy has already raised its own count. For the other counted kinds the test does the
    // generator's part here, so that the return has something to lower.
    if (c.counter && !c.enemy) manager->*c.counter += 1;
    const std::int32_t before = c.counter ? manager->*c.counter : 0;
    const std::size_t idle = pool->IdleCount(c.type);

    // Row 10 is at z 30, so z 42 is exactly the limit. A full second lets the periodic checks run
    // many times without a return.
    PlayerAtZ(30 + 12.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(o->activeSelf()) << "returned at exactly 12 units";

    PlayerAtZ(30 + 12.1f);
    StepSeconds(0.15f);  // the slowest check runs every 0.1 s
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(pool->IdleCount(c.type), idle + 1);
    if (c.counter) {
        EXPECT_EQ(manager->*c.counter, before - 1);
    }
    if (c.enemy) {
        EXPECT_TRUE(manager->EnemyList.empty());
        // An enemy returned because it was passed logs "pool" once, so a second entry would reveal
        // a repeated return.
        EXPECT_EQ(std::count(Log::Captured().begin(), Log::Captured().end(), "pool"), 1);
    }

    StepSeconds(0.5f);  // nothing lowers the count a second time
    if (c.counter) {
        EXPECT_EQ(manager->*c.counter, before - 1);
    }
    EXPECT_EQ(pool->IdleCount(c.type), idle + 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorldReturnTest,
                         ::testing::Values(ReturnCase{"Coin", nullptr, false},
                                           ReturnCase{"LanceGround", &GameManager::CountGround, false},
                                           ReturnCase{"MoveGround", &GameManager::CountGround, false},
                                           ReturnCase{"SandyPit", &GameManager::CountGround, false},
                                           ReturnCase{"ManaPower", &GameManager::CountPower, false},
                                           ReturnCase{"Rof1_Enemy", &GameManager::CountEnemy, true}),
                         [](const ::testing::TestParamInfo<ReturnCase>& p) {
                             // The type string becomes the test's name suffix, so types must be
                             // unique and use only letters, digits and underscores.
                             return std::string(p.param.type);
                         });

class WorldFixedObjectTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        AddTemplate("ManaPower", PowerUpObject);
        AddTemplate("LanceGround", Lance);
        FillPool();
    }
};

TEST_F(WorldFixedObjectTest, APowerUpWhoseEffectRunsIsNotReturnedNorCounted) {
    GameObject* o = Lay("ManaPower", 0, 2, 0.4f);
    // Lay leaves the counters alone, so the power-up is counted by hand.
    manager->CountPower = 1;
    StepFrames(2);
    o->GetComponent<CollectObjectController>()->isActive = true;
    // The power-up stands at z 6, so the player is 94 units past it and isActive alone holds the
    // return back.
    PlayerAtZ(100);
    StepSeconds(1.0f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(manager->CountPower, 1);
    // Clearing the flag is enough: the player has not moved, and the next periodic check returns
    // the object and lowers the count.
    o->GetComponent<CollectObjectController>()->isActive = false;
    StepSeconds(0.15f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(manager->CountPower, 0);
}

TEST_F(WorldFixedObjectTest, AReusedTrapGroundIsReArmed) {
    GameObject* o = Lay("LanceGround", 0, 2);
    auto* ground = o->GetComponent<GroundController>();
    StepFrames(2);
    ASSERT_TRUE(ground->body);
    ASSERT_NE(ground->colliderUnit, nullptr);
    // What an effect that hides the ground leaves behind.
    ground->body->SetActive(false);
    // Body and collider are both switched off before pooling, so the checks after the next Lay
    // show that each is restored, not merely left on.
    ground->colliderUnit->SetEnabled(false);
    pool->PoolObject(o);
    ASSERT_EQ(Lay("LanceGround", 2, 5), o);
    EXPECT_TRUE(ground->body->activeSelf());
    EXPECT_TRUE(ground->colliderUnit->enabled());
    EXPECT_EQ(o->transform.Find("Body/Lance")->gameObject().tag, "Hazard");
}

}  // namespace
}  // namespace vorna
