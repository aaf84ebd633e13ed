// The summon of the right skill button: three spirits hop ahead on the three lanes, fight the
// enemies they touch, clear graves and poison, and end in their death effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Collider.h"
#include "engine/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/ChaseEnemyController.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/MapController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/ScoreManager.h"
#include "game/skills/SkillController.h"
#include "game/skills/SpiritController.h"
#include "game/skills/SummonSpiritController.h"
#include "game/ui/UIManager.h"
#include "game/world/CoinController.h"
#include "game/world/CollectObjectController.h"
#include "game/world/GroundController.h"
#include "game/world/SquareGroundController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

class SpiritTest : public ShippedSceneFixture {
protected:
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        NoDrain();
        gm().StartGame();
        gm().maxBonusXP = 5;
        StepSeconds(0.6f);  // the player's start-up
        HeroSkillsAside();  // the summon made here is the one on the buttons
    }

    void StandAt(int lane, int row) {
        player().LocalPos = {lane, row};
        player().currentLocalY = row;
        PlayerAt({3.0f * float(lane) - 3.0f, player().OriginalPos.y, 3.0f * float(row)});
    }

    SummonSpiritController* MakeSkill(std::int32_t value) {
        // The skill as the tree makes it: a copy of its template, with its node's value.
        GameObject* o = pool().CreateFromTemplate("FireOffering");
        EXPECT_NE(o, nullptr);
        auto* s = o ? o->GetComponent<SummonSpiritController>() : nullptr;
        if (s) s->SetSkillValue(value);
        return s;
    }

    void Summon() {
        player().CurrentMP = float(player().MaxMP);
        UIManager::ActiveSkillRight.Raise();
    }

    /// The active objects of a pool type, left lane first.
    std::vector<GameObject*> Active(std::string_view name) const {
        std::vector<GameObject*> out;
        for (const auto& o : scene->Objects())
            if (o->name == name && o->activeInHierarchy()) out.push_back(o.get());
        std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
            return a->transform.position().x < b->transform.position().x;
        });
        return out;
    }
};

TEST_F(SpiritTest, ThreeSpiritsHopTheirRowsOnTheThreeLanesAndEndInTheirEffect) {
    StandAt(0, 10);  // the lanes do not depend on the character's own lane
    MakeSkill(3);
    StepFrames(1);

    player().CurrentMP = float(player().MaxMP) - 1;
    UIManager::ActiveSkillRight.Raise();
    StepFrames(1);
    EXPECT_TRUE(Active("FireSpirit").empty()) << "mana not full: nothing";

    player().JumpList.push_back({});
    Summon();
    EXPECT_TRUE(player().JumpList.empty());
    EXPECT_FLOAT_EQ(player().CurrentMP, 0);
    ASSERT_EQ(Active("SummonEffect").size(), 1u);
    EXPECT_FLOAT_EQ(Active("SummonEffect")[0]->transform.position().z, 30);

    std::vector<GameObject*> spirits = Active("FireSpirit");
    ASSERT_EQ(spirits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spirits[std::size_t(i)]->transform.position(), Vec3(3.0f * float(i) - 3.0f, 0, 30));
        EXPECT_EQ(spirits[std::size_t(i)]->GetComponent<SpiritController>()->Step(), 3);
    }

    // Mid-hop the spirit is in the air between the rows; after a hop it stands on the next row.
    StepSeconds(0.3f);
    const Vec3 mid = spirits[1]->transform.position();
    EXPECT_GT(mid.y, 0.2f);
    EXPECT_GT(mid.z, 30);
    EXPECT_LT(mid.z, 33);
    EXPECT_FLOAT_EQ(mid.x, 0);

    // Three hops of 0.5 s with four waits of 0.05 s: gone after 1.7 s, not before 1.6 s.
    StepSeconds(1.25f);
    EXPECT_EQ(Active("FireSpirit").size(), 3u);
    EXPECT_TRUE(Active("FireEffect").empty());
    StepSeconds(0.2f);
    EXPECT_TRUE(Active("FireSpirit").empty());
    std::vector<GameObject*> effects = Active("FireEffect");
    ASSERT_EQ(effects.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(effects[std::size_t(i)]->transform.position(), Vec3(3.0f * float(i) - 3.0f, 0, 39));
}

TEST_F(SpiritTest, NoHopsEndsAtOnceAndASummonWaitsForTheLanding) {
    StandAt(1, 4);
    MakeSkill(0);
    StepFrames(1);
    TapRight();  // a hop to the right lane's next row: the spirits come when the character has landed
    ASSERT_TRUE(player().IsJump);
    Summon();
    while (player().IsJump) {
        EXPECT_TRUE(Active("FireSpirit").empty());
        EXPECT_FLOAT_EQ(player().CurrentMP, float(player().MaxMP));
        Step();
    }
    EXPECT_EQ(Active("FireSpirit").size(), 3u);
    EXPECT_LT(player().CurrentMP, 1) << "paid at the landing (a frame's refill since)";
    StepSeconds(0.07f);
    EXPECT_TRUE(Active("FireSpirit").empty());
    std::vector<GameObject*> effects = Active("FireEffect");
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[0]->transform.position(), Vec3(-3, 0, 15));
}

// A spirit's kill adds straight to the character's experience; near the 32-bit limit it stops
// there instead of wrapping to a negative value that the save would read back as nothing.
TEST_F(SpiritTest, AKillNearTheExperienceLimitSaturates) {
    StandAt(1, 10);
    LayEnemy("Rof1_Enemy", 2, 12)->GetComponent<EnemyController>()->XP = 7;
    player().BonusXP = 4;
    player().CurrentXP = std::numeric_limits<std::int32_t>::max() - 3;
    MakeSkill(3);
    StepFrames(1);
    Summon();
    StepSeconds(2);
    EXPECT_EQ(player().CurrentXP, std::numeric_limits<std::int32_t>::max());
}

TEST_F(SpiritTest, ATouchWoundsAToughEnemyAndKillsAWeakOneForThePlayer) {
    StandAt(1, 10);
    StepSeconds(0.5f);  // the rows ahead are laid
    ClearRows(11, 14);  // the spirits' way holds what this test lays and nothing else
    GameObject* tough = LayEnemy("Rof1_Enemy", 0, 11);
    tough->GetComponent<EnemyController>()->HealthPoint = 3;
    GameObject* weak = LayEnemy("Rof1_Enemy", 2, 12);
    auto* weakEnemy = weak->GetComponent<EnemyController>();
    weakEnemy->XP = 7;
    weakEnemy->HPRegen = 30;
    GameObject* grave = Lay("HeadStone", 1, 11);
    gm().CountGround += 1;
    const std::int32_t enemies = gm().CountEnemy, grounds = gm().CountGround;

    player().BonusXP = 4;
    player().CurrentXP = 10;
    player().CurrentHP = 90;
    player().StepReset = 6;
    const std::int32_t runExp = ScoreManager::Instance ? ScoreManager::Instance->Exp : 0;
    int kills = 0;
    const EventToken token =
        PlayerController::KillEnemy.Subscribe([&](TypeEnemy, std::int32_t, std::int32_t) { ++kills; });

    MakeSkill(3);
    StepFrames(1);
    Summon();
    std::vector<Vec3> blood;  // where the kill's effect showed (it goes back to the pool soon)
    for (int i = 0; i < 120; ++i) {
        Step();
        if (blood.empty())
            for (GameObject* b : Active("BloodEffect")) blood.push_back(b->transform.position());
    }
    PlayerController::KillEnemy.Unsubscribe(token);

    EXPECT_TRUE(tough->activeInHierarchy());
    EXPECT_EQ(tough->GetComponent<EnemyController>()->HealthPoint, 2);

    EXPECT_FALSE(weak->activeInHierarchy());
    EXPECT_EQ(gm().CountEnemy, enemies - 1);
    EXPECT_EQ(std::count(gm().EnemyList.begin(), gm().EnemyList.end(), weak), 0);
    EXPECT_EQ(player().CurrentXP, 10 + 7 + 4);
    EXPECT_EQ(player().BonusXP, 5);
    EXPECT_FLOAT_EQ(player().CurrentHP, float(player().MaxHP));  // 30 back, capped
    EXPECT_EQ(player().StepReset, 0);
    EXPECT_EQ(kills, 0);
    if (ScoreManager::Instance) {
        EXPECT_EQ(ScoreManager::Instance->Exp, runExp);
    }
    EXPECT_EQ(blood, std::vector<Vec3>{Vec3(3, -0.1f + 0.5f, 36)});

    EXPECT_FALSE(grave->activeInHierarchy());
    EXPECT_EQ(gm().CountGround, grounds - 1);

    // All three went on to the end of their hops.
    EXPECT_TRUE(Active("FireSpirit").empty());
    EXPECT_EQ(Active("FireEffect").size(), 3u);
}

}  // namespace
}  // namespace vorna
