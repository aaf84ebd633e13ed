// The passive skills and the reflect skill acting on the player, and the dash of the right
// skill button.
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerFixture.h"
#include "game/skills/AimSkillController.h"
#include "game/skills/BountyPassiveController.h"
#include "game/skills/DashController.h"
#include "game/skills/HPAuraController.h"
#include "game/skills/HuntSkillController.h"
#include "game/skills/LaunchObjectSkillController.h"
#include "game/skills/ManaAuraController.h"
#include "game/skills/ReflectSkillController.h"
#include "game/skills/ShieldBuffController.h"
#include "game/skills/SmashController.h"
#include "game/skills/StealHealthController.h"
#include "game/ui/UIManager.h"

namespace vorna {
namespace {

// Puts skills on a live player and checks what they do to its numbers, flags, position or
// projectiles. Begin comes first and clears away the character's own skills, then Make adds the
// skill under test. The tests then set it off by raising the game's static events or by handing
// the player a collider, and step time where the effect needs it. Tests with a table rebuild the
// whole fixture for each case, so that no skill or changed number carries over.
class SkillPassive : public PlayerFixture {
protected:
    /// Past the start-up, where the character's tree makes its skills: they step aside, so that
    /// the skills made here are its only ones.
    void Begin() {
        PlayerFixture::Begin();
        HeroSkillsAside();
    }
    /// A skill made the way the tree makes it: active at once, then its value copied.
    template <class T>
    T* Make(std::int32_t value) {
        GameObject* o = scene->CreateObject("Skill");
        T* skill = o->AddComponent<T>();
        skill->SetSkillValue(value);
        return skill;
    }
};

TEST_F(SkillPassive, EachPassiveChangesItsNumberOnceATenthOfASecondAfterCreation) {
    struct Case {
        const char* what;
        // A function and not a finished skill, because the skill has to be made in the scene that
        // the loop sets up for its case.
        std::function<SkillController*()> make;
        std::function<float(const PlayerController&)> read;
        float before, after;
        std::int32_t valueAfter;
    };
    // The auras work in percent of a factor that starts at 1: HP 30 gives 1 - 0.30 = 0.7, mana 30
    // gives 1 + 0.30 = 1.3. HP 95 is cut to 90, giving 0.1, and the cut value is written back to
    // the skill, hence valueAfter 90. Shield and steal health add their plain value.
    const Case cases[] = {
        {"HP aura 30", [this] { return Make<HPAuraController>(30); },
         [](const PlayerController& p) { return p.HPRegen; }, 1, 0.7f, 30},
        {"HP aura 95 stops at 90", [this] { return Make<HPAuraController>(95); },
         [](const PlayerController& p) { return p.HPRegen; }, 1, 0.1f, 90},
        {"mana aura 30", [this] { return Make<ManaAuraController>(30); },
         [](const PlayerController& p) { return p.ManaRegen; }, 1, 1.3f, 30},
        {"mana aura 0 changes nothing", [this] { return Make<ManaAuraController>(0); },
         [](const PlayerController& p) { return p.ManaRegen; }, 1, 1, 0},
        {"shield 2 adds to the charges",
         [this] {
             // One charge beforehand tells adding from setting: 1 + 2 is 3, where an overwrite
             // would leave 2.
             player->ShieldNumber = 1;
             return Make<ShieldBuffController>(2);
         },
         [](const PlayerController& p) { return float(p.ShieldNumber); }, 1, 3, 2},
        {"steal health 5", [this] { return Make<StealHealthController>(5); },
         [](const PlayerController& p) { return p.HPBonus; }, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once before the body, so even the first case begins
        // by tearing down.
        TearDown();
        SetUp();
        Begin();
        SkillController* skill = c.make();
        // Half of the tenth of a second: the number must still be untouched here, and changed 0.1
        // s later, at 0.15 s in all.
        StepSeconds(0.05f);
        EXPECT_FLOAT_EQ(c.read(*player), c.before);
        StepSeconds(0.1f);
        EXPECT_FLOAT_EQ(c.read(*player), c.after);
        EXPECT_EQ(skill->SkillValue(), c.valueAfter);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(c.read(*player), c.after);  // once: nothing adds up later
    }
}

TEST_F(SkillPassive, StolenHealthIsAddedToEveryKillUpToTheMaximum) {
    Begin();
    Make<StealHealthController>(5);
    StepSeconds(0.2f);
    // The kill gives 3 from the enemy and 5 from the skill: 50 becomes 58, while 98 would become
    // 106 and stops at 100.
    for (float start : {50.0f, 98.0f}) {
        SCOPED_TRACE(start);
        player->CurrentHP = start;
        EnemyController* e = MakeEnemy(0, 20, 1);
        e->HPRegen = 3;
        player->OnTriggerEnter(*e->GetComponent<Collider>());
        StepFrames(2);
        EXPECT_NEAR(player->CurrentHP, std::min(start + 8.0f, 100.0f),
                    0.5f);  // the drain of two frames aside
    }
}

TEST_F(SkillPassive, SmashKillsAToughEnemyWithOneBlow) {
    Begin();
    // No time is stepped before the blow, so the smash has to answer attacks as soon as it is
    // made, unlike the bounty in the next test.
    Make<SmashController>(100);
    EnemyController* e = MakeEnemy(0, 20, 5);
    player->OnTriggerEnter(*e->GetComponent<Collider>());
    // The flag is raised inside the collision call itself; the enemy dies and the flag falls in
    // the frames after it.
    EXPECT_TRUE(player->IsSmash);
    StepFrames(2);
    EXPECT_TRUE(e->IsDie);
    EXPECT_FALSE(player->IsSmash);  // the kill used it up
    EXPECT_EQ(sound.Count(SoundRole::Skill), 1);
}

TEST_F(SkillPassive, SmashAndBountyActOnTheirChanceOfEachAttack) {
    struct Case {
        std::int32_t value;
        // The bounds leave room for chance: value 50 should act about 250 times in 500, with a
        // standard deviation near 11, so 210 to 300 is rarely missed. Value 100 must act every
        // time, and value 0 is allowed up to 20.
        int least, most;  // of 500 attacks
    };
    for (const Case c : {Case{100, 500, 500}, Case{50, 210, 300}, Case{0, 0, 20}}) {
        SCOPED_TRACE(c.value);
        TearDown();
        SetUp();
        Begin();
        Make<SmashController>(c.value);
        Make<BountyPassiveController>(c.value);
        StepSeconds(0.2f);  // the bounty listens from its delayed start
        const int coinsBefore = coins->Coins();
        int smashes = 0;
        for (int i = 0; i < 500; ++i) {
            // The flag stays up until a kill uses it, and there is no kill here; left alone, one
            // success would be counted again for each later attack.
            player->IsSmash = false;
            PlayerController::AttackEnemy.Raise();
            smashes += player->IsSmash ? 1 : 0;
        }
        EXPECT_GE(smashes, c.least);
        EXPECT_LE(smashes, c.most);
        // Coins are held to the same bounds as smashes because a successful bounty pays one coin:
        // at 100, 500 attacks bring exactly 500.
        EXPECT_GE(coins->Coins() - coinsBefore, c.least);
        EXPECT_LE(coins->Coins() - coinsBefore, c.most);
    }
}

TEST_F(SkillPassive, ReflectCancelsAProjectileHit) {
    Begin();
    Make<ReflectSkillController>(99);
    Collider& arrow = Thrown(true);
    player->OnTriggerEnter(arrow);
    // As with the smash, the flag is set during the hit and used up in the next frames, which must
    // pass without a death.
    EXPECT_TRUE(player->ISReflect);
    StepFrames(2);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(player->ISReflect);
}

TEST_F(SkillPassive, DashFliesItsRowsAndNeverEndsOnAHazard) {
    struct Case {
        const char* what;
        int hazardRow;  // -1: none
        int endRow;
    };
    // A dash of value 2 from row 5 lands on row 7; with a hazard there it goes one row further, to
    // 8.
    for (const Case c : {Case{"onto a safe tile", -1, 7}, Case{"over a hazard on the landing row", 7, 8}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Begin();
        PlaceAt(1, 5);
        if (c.hazardRow >= 0) {
            GameObject* h = scene->CreateObject("Lance");
            h->tag = "Hazard";
            // Rows are 3 units apart and x = 0 is lane 1, so row 7 lies at z = 21, right on the
            // landing tile.
            h->transform.SetPosition({0, 0, 3.0f * float(c.hazardRow)});
            Collider::MakeBox(h->AddComponent<Collider>(), {2, 1, 2});
        }
        Make<DashController>(2);
        StepFrames(1);
        // One point short of the maximum, to show that the skill wants a full bar and not merely
        // enough mana.
        player->CurrentMP = float(player->MaxMP) - 1;
        UIManager::ActiveSkillRight.Raise();  // not full: nothing
        StepSeconds(0.5f);
        EXPECT_EQ(player->LocalPos[1], 5);
        player->CurrentMP = float(player->MaxMP);
        UIManager::ActiveSkillRight.Raise();
        StepSeconds(0.1f);
        // Checked in mid-dash: the mana is spent at once, and the immortality lasts only until the
        // landing checked below.
        EXPECT_TRUE(player->IsImmortal);
        EXPECT_LT(player->CurrentMP, 1.0f);
        StepSeconds(1);
        EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{1, c.endRow}));
        // The tile in LocalPos and the place in the world must agree after the landing: row 8 is z
        // = 24.
        EXPECT_FLOAT_EQ(player->transform().position().z, 3.0f * float(c.endRow));
        EXPECT_FALSE(player->IsImmortal);
    }
}

TEST_F(SkillPassive, HuntAndAimWithNoEnemySpendTheManaAndLeaveTheCharacterOnItsTile) {
    Begin();
    PlaceAt(2, 6);
    player->transform().SetPosition({3, 0.8f, 18});  // lifted, as in mid-air
    auto* hunt = Make<HuntSkillController>(4);
    EXPECT_EQ(hunt->SkillValue(), 4);
    player->CurrentMP = float(player->MaxMP);
    UIManager::ActiveSkillRight.Raise();
    StepSeconds(0.3f);
    EXPECT_LT(player->CurrentMP, 10.0f);  // spent, refilling since
    EXPECT_FALSE(player->IsImmortal);
    // Only the height changes: the character is put down from 0.8 to its original y, on the same
    // lane and row.
    EXPECT_EQ(player->transform().position(), (Vec3{3, player->OriginalPos.y, 18}));

    Make<AimSkillController>(3);
    // The first skill emptied the bar, so it is filled again or this press would do nothing.
    player->CurrentMP = float(player->MaxMP);
    UIManager::ActiveSkillRight.Raise();
    StepSeconds(1);
    EXPECT_LT(player->CurrentMP, 10.0f);  // spent, refilling since
    EXPECT_EQ(player->LocalPos, (std::array<std::int32_t, 2>{2, 6}));
}

TEST_F(SkillPassive, TheLauncherThrowsAtTheTilesOfItsPattern) {
    using Mode = LaunchObjectSkillController::LaunchMode;
    struct Shot {
        std::array<std::int32_t, 2> target;
        float time;
        // Times are compared exactly, so the 0.5f / 3 in the table must equal the launcher's own
        // result to the last bit.
        bool operator==(const Shot&) const = default;
    };
    struct Case {
        const char* what;
        Mode mode;
        std::int32_t value, lane, valueAfter;
        std::vector<Shot> shots;
    };
    // All throws start from row 10. Straight 5 is cut to 3 rows and lands on row 13 in 0.5 s; one
    // row takes a third of that. Around from lane 0 aims its side throw at lane -1, off the board,
    // and not at the lane on the far side. Forward 3 covers the tile ahead, then the ones to its
    // left and right.
    const Case cases[] = {
        {"straight 5 stops at 3 rows", Mode::Straight, 5, 1, 3, {{{1, 13}, 0.5f}}},
        {"straight 1 is quicker", Mode::Straight, 1, 1, 1, {{{1, 11}, 0.5f / 3}}},
        {"around 2 on lane 0 does not wrap", Mode::Arround, 2, 0, 2, {{{0, 11}, 0.5f}, {{-1, 10}, 0.5f}}},
        {"forward 3", Mode::Forward, 3, 1, 3, {{{1, 11}, 0.5f}, {{0, 11}, 0.5f}, {{2, 11}, 0.5f}}},
        {"0 throws nothing", Mode::Forward, 0, 1, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        GameObject* poolObject = scene->CreateObject("ObjectPoolManager");
        // Kept inactive until its template list is filled, so that the pool does not wake up with
        // nothing to load.
        poolObject->SetActive(false);
        auto* pool = poolObject->AddComponent<ObjectPool>();
        pool->templatesToLoad.push_back(
            {Prefab{"Shuriken", [](GameObject& o) { o.AddComponent<FiredObjectController>(); }}, 3});
        poolObject->SetActive(true);
        pool->Fill();
        Begin();
        PlaceAt(c.lane, 10);
        auto* launcher = Make<LaunchObjectSkillController>(c.value);
        launcher->launchMode = c.mode;
        launcher->firedObject = FiredObject::Shuriken;
        // Sounds of the start-up are wiped, since the count below has to be exact.
        sound.counts = {};
        // No frame is stepped after this, so the projectiles are read just as they were launched.
        PlayerController::FireObject.Raise();
        std::vector<Shot> shots;
        for (const auto& o : scene->Objects())
            if (o && o->activeSelf())
                if (auto* f = o->GetComponent<FiredObjectController>(); f && f->IsFree) {
                    EXPECT_EQ(f->TargetTag, "Enemy");
                    shots.push_back({f->LocalTarget, f->TimeMove});
                }
        EXPECT_EQ(shots, c.shots);
        EXPECT_EQ(launcher->SkillValue(), c.valueAfter);
        // One sound for the whole throw, however many projectiles it has, and none when nothing is
        // thrown.
        EXPECT_EQ(sound.Count(SoundRole::Skill), c.shots.empty() ? 0 : 1);
    }
}

}  // namespace
}  // namespace vorna
