// Faults the random-play soak found where two of a player's moves meet, each played again on
// the shipped main scene with only the moves that show it.
#include <array>

#include "engine/GameObject.h"
#include "game/core/SoundService.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/skills/DashController.h"
#include "game/skills/HuntSkillController.h"
#include "game/skills/SkillController.h"
#include "game/skills/SkillTreeController.h"
#include "game/skills/SummonSpiritController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

/// Leaves only `T` on the right skill button of the character, made as the skill tree makes it.
template <class T>
void OnlyRightSkill(Scene& scene, PlayerController& p, std::int32_t value) {
    if (auto* tree = dynamic_cast<SkillTreeController*>(p.SkillTree()))
        for (const Ref<SkillController>& s : tree->CreatedSkills())
            if (s) s->gameObject()->SetActive(false);
    scene.CreateObject("Skill")->AddComponent<T>()->SetSkillValue(value);
}

class RandomPlayFaults : public ShippedSceneFixture {
protected:
    RandomPlayFaults() : ShippedSceneFixture(false) {}
    void TearDown() override {
        SoundService::Install(nullptr);
        ShippedSceneFixture::TearDown();
    }
    void PressKey(Key k) {
        Input::Pending().PressKey(k);
        Step();
    }
    NullSoundService sound;  // outlives the scene, which may still play as it goes
};

// Two presses of the skill button while the skill waits to start (for a hop to land), with one
// full mana bar: the bar pays for one use. Before, each press that came before the skill had
// taken the mana started it again; two dashes at once flew twice the rows and stopped between
// two tiles.
TEST_F(RandomPlayFaults, TwoQuickPressesOfTheSkillButtonUseTheSkillOnce) {
    struct Case {
        const char* what;
        void (*make)(Scene&, PlayerController&, std::int32_t);
        std::int32_t value;
        int rowsFlown;  // after the hop's landing; -1: it stays or goes where its targets are
    };
    const Case cases[] = {
        {"dash", &OnlyRightSkill<DashController>, 3, 3},
        {"hunt", &OnlyRightSkill<HuntSkillController>, 2, -1},
        {"summon", &OnlyRightSkill<SummonSpiritController>, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        sound = NullSoundService{};
        SoundService::Install(&sound);
        PlayerController* p = StartARun();
        ASSERT_NE(p, nullptr);
        c.make(*scene, *p, c.value);
        Step();
        const int row = p->LocalPos[1];
        p->CurrentMP = float(p->MaxMP);
        TapRight();  // in the air: the skills wait for the landing
        PressKey(Key::SkillRight);
        PressKey(Key::SkillRight);
        StepSeconds(2);
        EXPECT_EQ(sound.Count(SoundRole::Skill), 1);
        if (c.rowsFlown >= 0) {
            EXPECT_EQ(p->LocalPos[1], row + 1 + c.rowsFlown);
            EXPECT_FLOAT_EQ(p->transform().position().z, 3.0f * float(p->LocalPos[1]));
            EXPECT_FALSE(p->IsImmortal);
        }
    }
}

// A dead character uses no skill: not from a press in the second between a declined revive
// offer and the results (the skill button is still up), nor from a press in the air just before
// a trap opened the offer, whose skill waited for the landing; and a dash it was on when it
// died ends there. Before, each sent the dead character on down the board, adding rows to the
// run after its end.
TEST_F(RandomPlayFaults, ADeadCharacterUsesNoSkill) {
    enum class When { AfterTheDecline, InTheAirBeforeTheTrap, DyingMidDash };
    const std::pair<When, const char*> cases[] = {
        {When::AfterTheDecline, "pressed after the decline"},
        {When::InTheAirBeforeTheTrap, "pressed in the air before the trap"},
        {When::DyingMidDash, "dying mid-dash"},
    };
    for (const auto& [when, what] : cases) {
        SCOPED_TRACE(what);
        TearDown();
        SetUp();
        PlayerController* p = StartARun();
        ASSERT_NE(p, nullptr);
        OnlyRightSkill<DashController>(*scene, *p, 3);
        Step();
        p->CurrentMP = float(p->MaxMP);
        if (when == When::InTheAirBeforeTheTrap) {
            TapRight();
            PressKey(Key::SkillRight);
        }
        if (when == When::DyingMidDash) {
            PressKey(Key::SkillRight);
            StepFrames(6);  // on its way
            ASSERT_TRUE(p->IsImmortal);
            p->Die(DeathCause::Projectile);
        } else {
            GameManager::Instance->GameOver();  // a trap: the revive offer
            StepSeconds(0.6f);                  // it takes no press at first
            PressKey(Key::Back);                // declined
        }
        ASSERT_TRUE(p->IsDead());
        if (when == When::AfterTheDecline) PressKey(Key::SkillRight);
        const Vec3 at = p->transform().position();
        const std::array<std::int32_t, 2> tile = p->LocalPos;
        const float mana = p->CurrentMP;
        StepSeconds(1);
        EXPECT_EQ(p->transform().position(), at);
        EXPECT_EQ(p->LocalPos, tile);
        EXPECT_EQ(p->CurrentMP, mana) << "a dead character spends no mana";
        EXPECT_FALSE(p->IsImmortal);
    }
}

// The summon drops the queued hops and back hops; pressed while a hop is in the air (with a
// back hop waiting for it, or not), then a tap: the hop in the air lands and the tap hops on
// from there. Before, the hop in the air was dropped too, the tap started a second hop beside
// it from the take-off tile, and the two fought over the character: it crossed the board and
// ended on the row it had already reached.
TEST_F(RandomPlayFaults, ATapAfterTheSummonDroppedTheQueuedHopsHopsOnFromTheLanding) {
    for (const bool backHop : {false, true}) {
        SCOPED_TRACE(backHop ? "a back hop waiting" : "hops queued");
        TearDown();
        SetUp();
        PlayerController* p = StartARun();
        ASSERT_NE(p, nullptr);
        OnlyRightSkill<SummonSpiritController>(*scene, *p, 2);
        TapLeft();
        StepSeconds(0.5f);  // on the left lane
        const std::array<std::int32_t, 2> from = p->LocalPos;
        ASSERT_EQ(from[0], 0);
        TapRight();
        TapRight();  // queued behind the first
        if (backHop) {
            p->CurrentMP = float(p->MaxMP);
            PressKey(Key::SkillLeft);  // waits for the landing
            ASSERT_EQ(p->JumpBackList.size(), 1u);
        }
        p->CurrentMP = float(p->MaxMP);
        PressKey(Key::SkillRight);
        StepFrames(2);
        TapLeft();  // from the left lane this would be a wrap hop
        StepSeconds(1.5f);
        EXPECT_EQ(p->LocalPos, (std::array<std::int32_t, 2>{0, from[1] + 2}));
        const Vec3 at = p->transform().position();
        EXPECT_FLOAT_EQ(at.x, -3.0f);
        EXPECT_FLOAT_EQ(at.z, 3.0f * float(from[1] + 2));
    }
}

// The drain's last step ends the run at zero hit points, not a little below.
TEST_F(RandomPlayFaults, TheDrainEndsAtZeroHitPoints) {
    PlayerController* p = StartARun();
    ASSERT_NE(p, nullptr);
    p->CurrentHP = 0.01f;  // less than one frame of drain
    StepFrames(2);
    ASSERT_TRUE(p->IsDead());
    EXPECT_EQ(p->CurrentHP, 0.0f);
}

}  // namespace
}  // namespace vorna
