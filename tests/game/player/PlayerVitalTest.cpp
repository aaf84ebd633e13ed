// The drain and refill, levels, the double-experience reward and the character model.
#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "game/player/CharacterRecord.h"
#include "game/player/CharacterSelection.h"
#include "game/player/DefaultCharacterSelection.h"
#include "game/player/PlayerFixture.h"
#include "game/player/PlayerSkillTree.h"
#include "game/save/PlayerProgressSource.h"
#include "game/save/SaveLoadManager.h"

namespace vorna {
namespace {

// Tests that kill the character once per case tear the scene down and set it up again, because a
// run does not go on after a death.
class PlayerVital : public PlayerFixture {};

// The drain per second is 5 times both factors. 100 points therefore last 20 seconds at 1 and 1,
// 40 seconds with a bleed factor of 0.5, and 200 seconds with a regeneration factor of 0.1.
TEST_F(PlayerVital, FullHitPointsLastTwentySecondsScaledByTheFactors) {
    struct Case {
        float bleedIndex, hpRegen, seconds;
    };
    for (const Case c : {Case{1, 1, 20}, Case{0.5f, 1, 40}, Case{1, 0.1f, 200}}) {
        SCOPED_TRACE(c.seconds);
        TearDown();
        SetUp();
        Begin();
        // Set after the start-up wait, so that the measured time starts from exactly 100 points.
        player->CurrentHP = 100;
        player->BleedIndex = c.bleedIndex;
        player->HPRegen = c.hpRegen;
        // The death has to fall between 0.1 seconds before and 0.1 seconds after the calculated
        // time.
        StepSeconds(c.seconds - 0.1f);
        EXPECT_EQ(deaths, 0);
        StepSeconds(0.2f);
        EXPECT_EQ(deaths, 1);
        EXPECT_TRUE(TraceHas("\"cause\":\"hp\""));
    }
}

// Mana rises by 5 a second, so ten seconds give 50; a factor of 2 gives the same 50 in five
// seconds. The values sent to listeners are collected too, because a value above the maximum could
// be announced even if the field is corrected afterwards.
TEST_F(PlayerVital, ManaFillsInTwentySecondsAndStaysAtTheMaximum) {
    std::vector<float> mana;
    auto token = PlayerController::UpdateLife.Subscribe(
        [&](float, std::int32_t, float mp, std::int32_t) { mana.push_back(mp); });
    Begin();
    player->CurrentMP = 0;
    // Enough hit points to outlast the drain during the fifty or so seconds of this test.
    player->CurrentHP = 1e6f;
    StepSeconds(10);
    EXPECT_NEAR(player->CurrentMP, 50, 0.1f);
    StepSeconds(10.1f);
    EXPECT_FLOAT_EQ(player->CurrentMP, 100);
    player->ManaRegen = 2;
    player->CurrentMP = 0;
    StepSeconds(5);
    EXPECT_NEAR(player->CurrentMP, 50, 0.1f);
    StepSeconds(30);
    PlayerController::UpdateLife.Unsubscribe(token);
    EXPECT_FLOAT_EQ(player->CurrentMP, 100);
    for (float m : mana) EXPECT_LE(m, 100);
}

TEST_F(PlayerVital, NothingDrainsBeforePlay) {
    LoadMain();  // the start screen, before play
    // Loading the scene again replaces the character and the game manager, so the pointer and the
    // held drain rate from the fixture's setup have to be renewed.
    player = PlayerController::ins;
    gm().bleedSpeed = gm().maxBleedSpeed = 5;
    Begin();
    StepSeconds(2);
    EXPECT_FLOAT_EQ(player->CurrentHP, float(player->MaxHP));
    gm().StartGame();
    Begin();
    // Read only after the wait, since the drain is already running by then; the next second must
    // take 5 more.
    const float hp = player->CurrentHP;
    StepSeconds(1);
    EXPECT_NEAR(player->CurrentHP, hp - 5, 0.1f);
}

// The state before a death, the state expected after it, and whether the experience bar event is
// raised.
struct LevelCase {
    const char* what;
    std::int32_t level, xp, runExp;
    std::int32_t levelAfter, xpAfter, points;
    bool event;
};

// Going up from a level costs 250 times that level, and each level gained gives one skill point.
// From level 1, 800 pays 250 and then 500, which leaves 50 at level 3. From 29, the step to 30
// costs 7250; the remaining 5000 is kept because 30 is the cap. Below the cap the event comes even
// without a level gained.
TEST_F(PlayerVital, DeathBanksTheRunIntoLevels) {
    const LevelCase cases[] = {
        {"two levels from 800", 1, 0, 800, 3, 50, 2, true},
        {"not enough for a level", 2, 100, 50, 2, 150, 0, true},
        {"stops at the cap and keeps the rest", 29, 0, 29 * 250 + 5000, 30, 5000, 1, true},
        {"at the cap nothing but experience", 30, 10, 500, 30, 510, 0, false},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Begin();
        PlayerSkillTree* tree = player->SkillTree();
        ASSERT_NE(tree, nullptr);
        // The tree may already hold points, so only the difference made by the death is compared.
        const std::int32_t points = tree->SkillPoint();
        player->Level = c.level;
        player->CurrentXP = c.xp;
        score->Exp = c.runExp;
        player->Die();
        EXPECT_EQ(player->Level, c.levelAfter);
        EXPECT_EQ(player->CurrentXP, c.xpAfter);
        EXPECT_EQ(tree->SkillPoint() - points, c.points);
        if (c.event) {
            ASSERT_EQ(expBars.size(), 1u);
            EXPECT_EQ(expBars[0], (ExpBar{c.level, c.levelAfter, c.xp, c.xpAfter}));
        } else {
            EXPECT_TRUE(expBars.empty());
        }
    }
}

// Skill points from a hand-edited save at the edge stay there instead of wrapping negative.
TEST_F(PlayerVital, SkillPointsStopAtTheirEdge) {
    // The last start value reaches the maximum exactly with its two points; the other two would go
    // past it and have to stop there.
    for (const std::int32_t start : {INT32_MAX, INT32_MAX - 1, INT32_MAX - 2}) {
        SCOPED_TRACE(start);
        TearDown();
        SetUp();
        Begin();
        PlayerSkillTree* tree = player->SkillTree();
        ASSERT_NE(tree, nullptr);
        tree->SetSkillPoint(start);
        player->Level = 1;
        player->CurrentXP = 0;
        score->Exp = 800;  // two levels
        player->Die();
        EXPECT_EQ(player->Level, 3);
        EXPECT_EQ(tree->SkillPoint(), INT32_MAX) << "two points gained";
        EXPECT_GT(tree->SkillPoint(), 0);
    }
}

// The reward of the double-experience video comes once, after a death: a late or repeated
// answer of the ad service neither doubles again nor hides a character still in play.
TEST_F(PlayerVital, DoubleExperienceDoublesAndAddsTheRunOnceAfterADeath) {
    Begin();
    // At the cap no experience is spent on levels, so the sums can be read directly from
    // CurrentXP.
    player->Level = 30;
    player->CurrentXP = 50;
    score->Exp = 800;
    score->HighExp = 900;
    player->SetXpShuangPei();  // alive: nothing
    EXPECT_EQ(player->CurrentXP, 50);
    EXPECT_EQ(saves, 0);
    // A step passes so that a model hidden by mistake would show up in the next check.
    StepSeconds(0.1f);
    EXPECT_TRUE(player->BodyPlayer()->activeSelf());

    player->Die(DeathCause::HitPoints);
    EXPECT_EQ(player->CurrentXP, 850);
    player->SetXpShuangPei();
    // The death banked 50 + 800 = 850. The reward doubles that and adds the run's 800 once more,
    // which gives 2500.
    EXPECT_EQ(player->CurrentXP, 2 * 850 + 800);
    EXPECT_EQ(player->BestXP, 900);
    // One save comes from the death and one from the reward; the repeated call below adds none.
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(deaths, 1);
    player->SetXpShuangPei();
    EXPECT_EQ(player->CurrentXP, 2 * 850 + 800);
    EXPECT_EQ(saves, 2);

    TearDown();
    SetUp();
    Begin();
    player->CurrentXP = 200;
    player->Die(DeathCause::HitPoints);
    // Drops the event raised by the death itself, so only the one from the reward is counted.
    expBars.clear();
    player->SetXpShuangPei();  // 400: 250 to level 2, 150 left
    ASSERT_EQ(expBars.size(), 1u);
    EXPECT_EQ(expBars[0], (ExpBar{1, 2, 200, 150}));
}

// Experience stops at the 32-bit limit wherever it is added: in the run's score and when a death
// banks the run into the character's experience. A wrapped value would be saved as a loss.
TEST_F(PlayerVital, ExperienceSaturatesAtTheLimit) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    Begin();
    score->Exp = kMax - 5;
    // The sum would be 5 above the limit, so it stops there, and the high score follows it.
    score->AddExp(10);
    EXPECT_EQ(score->Exp, kMax);
    EXPECT_EQ(score->HighExp, kMax);

    player->Level = 30;  // at the cap experience keeps accumulating
    player->CurrentXP = kMax - 100;
    player->Die(DeathCause::HitPoints);
    EXPECT_EQ(player->CurrentXP, kMax);
    // The reward starts from a value already at the limit, so both the doubling and the addition
    // would overflow.
    player->SetXpShuangPei();
    EXPECT_EQ(player->CurrentXP, kMax);
}

TEST_F(PlayerVital, VideoExperienceAsksForTheFirstKindOfVideo) {
    Begin();
    player->VideoExperience();
    EXPECT_EQ(world->videos, (std::vector<int>{1}));
}

// The model is a child of the player found by its "Body" tag, turned half round, and it takes its
// name from the first entry of the current selection.
TEST_F(PlayerVital, ModelIsBuiltFromTheCurrentCharacter) {
    Begin();
    GameObject* body = player->BodyPlayer();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parent(), player->gameObject());
    EXPECT_EQ(body->tag, "Body");
    ASSERT_NE(player->Character(), nullptr);
    EXPECT_EQ(player->Character()->name, CharacterSelection::Current().Name(0));
    EXPECT_TRUE(player->Ani);
    EXPECT_NEAR(body->transform.localEulerAngles().y, 180, 1e-3);
    // The fresh character's record was written by its tree.
    EXPECT_TRUE(SaveLoadManager::LoadPlayer(player->Character()->name).has_value());
}

TEST_F(PlayerVital, ModelLookupsLogWhatIsMissing) {
    DefaultCharacterSelection bare;
    bare.Clear();
    bare.Add("Bare", Prefab{"Bare", [](GameObject&) {}});  // no "Body" tag, no tree, no animator
    // The selection is a local object, so it must stay installed while the rebuild runs over the
    // next frames and be removed before it goes out of scope.
    CharacterSelection::Install(&bare);
    player->SetCharacter();  // the model built again from the chosen character
    StepFrames(3);
    CharacterSelection::Install(nullptr);
    EXPECT_TRUE(Log::Contains("Miss BodyPlayer"));
    EXPECT_TRUE(Log::Contains("Miss body player"));
    EXPECT_TRUE(Log::Contains("Miss animator"));
    EXPECT_FALSE(player->Ani);

    DefaultCharacterSelection none;
    // A default selection starts with a built-in entry. Clearing it leaves no character at all,
    // which is a different failure from a character whose parts are missing.
    none.Clear();
    CharacterSelection::Install(&none);
    player->SetCharacter();
    StepFrames(3);
    CharacterSelection::Install(nullptr);
    EXPECT_TRUE(Log::Contains("Miss Char"));
}

// The added entry gets index 1 behind the built-in one, so the first model comes from entry 0 and
// has to be replaced.
TEST_F(PlayerVital, ChoosingAnotherCharacterRebuildsTheModel) {
    DefaultCharacterSelection two;
    two.Add("Mage", DefaultCharacterSelection::BuiltInModel("Mage", "mage"));
    CharacterSelection::Install(&two);
    Begin();
    two.Select(1);
    two.Select(1);  // the same again changes nothing
    StepFrames(4);
    // Uninstalled before the assertion, which can leave the test early while the local selection
    // would still be installed.
    CharacterSelection::Install(nullptr);
    ASSERT_NE(player->BodyPlayer(), nullptr);
    EXPECT_EQ(player->Character()->name, "Mage");
    // Exactly one tagged child means that the old model was removed and the repeated selection did
    // not build another.
    int bodies = 0;
    for (GameObject* c : player->gameObject()->children()) bodies += c->CompareTag("Body") ? 1 : 0;
    EXPECT_EQ(bodies, 1);
}

TEST_F(PlayerVital, StoredRecordIsLoadedIntoThePlayerAndKeptBySaves) {
    // A record saved earlier: level 4 with skills bought.
    class Tree final : public SkillTreeSaveSource {
    public:
        std::int32_t SkillPoint() const override { return 2; }
        int BranchSize(int) const override { return 3; }
        bool IsUnlocked(int, int node) const override { return node < 2; }
        // Node states are stored as numbers: 2 for selected, 1 for unlocked only and 0 for locked.
        // These three nodes are therefore saved as 2, 1, 0.
        bool IsSelected(int, int node) const override { return node == 0; }
    } stored;
    class Progress final : public PlayerProgressSource {
    public:
        std::int32_t CurrentXP() const override { return 120; }
        std::int32_t Level() const override { return 4; }
        std::int32_t BestDistance() const override { return 33; }
        std::int32_t BestXP() const override { return 70; }
        std::int32_t BestStreak() const override { return 6; }
    } progress;
    const std::string name = CharacterSelection::Current().Name(0);
    // The record must exist before Begin, because the character loads it by name during the
    // start-up wait.
    ASSERT_TRUE(SaveLoadManager::SavePlayer(&progress, stored, name));

    // The fixture's hook only counts saves. Without it, the death below writes the record that is
    // then read back.
    PlayerController::SavePlayerHook = nullptr;  // the real saver
    Begin();
    EXPECT_EQ(player->Level, 4);
    EXPECT_EQ(player->CurrentXP, 120);
    EXPECT_EQ(score->HighDistance, 33);
    score->Exp = 1000;  // 1120: 1000 to level 5, 120 left
    player->Die();
    auto after = SaveLoadManager::LoadPlayer(name);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->level, 5);
    EXPECT_EQ(after->currentXP, 120);
    // The two stored points plus one for the level gained.
    EXPECT_EQ(after->skillPoint, 3);
    // The scene's tree writes all its nodes; those the record held keep their state.
    EXPECT_EQ(after->branches[0], (std::vector<std::int32_t>{2, 1, 0, 0, 0}));
}

}  // namespace
}  // namespace vorna
