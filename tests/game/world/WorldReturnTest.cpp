// Every object on the board goes back to the pool once the player is more than 12 units past it,
// lowering the generator's count of its kind exactly once.
#include <algorithm>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/FixedObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/SquareGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// One kind of object to return. `type` is the name that both laying and the pool's idle count go
// by; `enemy` picks LayEnemy and adds the checks on the enemy list and the log.
struct ReturnCase {
    const char* type;
    std::int32_t GameManager::*counter;  // nullptr: the kind is not counted
    bool enemy;
};

class WorldReturnTest : public ShippedSceneFixture, public ::testing::WithParamInterface<ReturnCase> {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
};

TEST_P(WorldReturnTest, StaysAtTwelveUnitsAndReturnsOnceBeyond) {
    const ReturnCase& c = GetParam();
    GameObject* o = c.enemy ? LayEnemy(c.type, 1, 10) : Lay(c.type, 1, 10);
    ASSERT_NE(o, nullptr);
    // A counted kind laid with Lay gets its one added by hand, so the return has something to
    // lower. `before` is read after this, so the expected end value is before - 1 for enemies and
    // the rest alike.
    if (c.counter && !c.enemy) gm().*c.counter += 1;
    const std::int32_t before = c.counter ? gm().*c.counter : 0;
    // Read while the object is out on the board, so its own return must raise the number by
    // exactly one.
    const std::size_t idle = pool().IdleCount(c.type);

    // Row 10 lies at z 30, at 3 units a row, so a player at z 42 is exactly 12 past it and the
    // limit itself must not count as beyond. A full second gives even the slowest check several
    // turns.
    PlayerAtZ(30 + 12.0f);
    StepSeconds(1.0f);
    EXPECT_TRUE(o->activeSelf()) << "returned at exactly 12 units";

    PlayerAtZ(30 + 12.1f);
    StepSeconds(0.15f);  // the slowest check runs every 0.1 s
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(pool().IdleCount(c.type), idle + 1);
    if (c.counter) {
        EXPECT_EQ(gm().*c.counter, before - 1);
    }
    if (c.enemy) {
        EXPECT_TRUE(gm().EnemyList.empty());
        EXPECT_EQ(std::count(Log::Captured().begin(), Log::Captured().end(), "pool"), 1);
    }

    StepSeconds(0.5f);  // nothing lowers the count a second time
    if (c.counter) {
        EXPECT_EQ(gm().*c.counter, before - 1);
    }
    EXPECT_EQ(pool().IdleCount(c.type), idle + 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorldReturnTest,
                         ::testing::Values(ReturnCase{"Coin", nullptr, false},
                                           ReturnCase{"Lance", &GameManager::CountGround, false},
                                           ReturnCase{"LanceGround", &GameManager::CountGround, false},
                                           ReturnCase{"SandyPit", &GameManager::CountGround, false},
                                           ReturnCase{"ManaPower", &GameManager::CountPower, false},
                                           ReturnCase{"Rof1_Enemy", &GameManager::CountEnemy, true}),
                         [](const ::testing::TestParamInfo<ReturnCase>& p) {
                             // The type becomes part of the test's name, and gtest wants those
                             // names unique, so a second row with the same type would clash.
                             return std::string(p.param.type);
                         });

class WorldFixedObjectTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
    }
};

// Row 2 is at z 6, so with the player at z 100 the power-up is far beyond the limit and only
// `isActive` holds it back. Once the flag drops, it must go within 0.15 s and lower the count from
// 1 to 0, so the distance check has to keep running while the effect lasts.
TEST_F(WorldFixedObjectTest, APowerUpWhoseEffectRunsIsNotReturnedNorCounted) {
    GameObject* o = Lay("ManaPower", 0, 2, 0.4f);
    gm().CountPower = 1;
    StepFrames(2);
    o->GetComponent<CollectObjectController>()->isActive = true;
    PlayerAtZ(100);
    StepSeconds(1.0f);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(gm().CountPower, 1);
    o->GetComponent<CollectObjectController>()->isActive = false;
    StepSeconds(0.15f);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(gm().CountPower, 0);
}

// A power-up taken again is armed again, whatever its last collection left.
TEST_F(WorldFixedObjectTest, AReusedFixedObjectIsReArmed) {
    for (const char* type : {"ManaPower", "ShieldPower"}) {
        SCOPED_TRACE(type);
        GameObject* o = Lay(type, 0, 2);
        auto* fixed = o->GetComponent<FixedObjectController>();
        ASSERT_NE(fixed, nullptr);
        StepFrames(2);
        ASSERT_NE(fixed->colliderUnit, nullptr);
        ASSERT_TRUE(fixed->body);
        // What a collection leaves behind: the body hidden, the collider off.
        fixed->body->SetActive(false);
        fixed->colliderUnit->SetEnabled(false);
        pool().PoolObject(o);
        // `fixed` was fetched before the return, so the checks below say something about reuse
        // only if the pool hands back this same object.
        ASSERT_EQ(LayAgain(o, 2, 5), o);
        EXPECT_TRUE(fixed->body->activeSelf());
        EXPECT_TRUE(fixed->colliderUnit->enabled());
    }
}

}  // namespace
}  // namespace vorna
