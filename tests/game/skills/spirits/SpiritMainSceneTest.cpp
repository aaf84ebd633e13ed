// The spirits of the real scene data: both summoning skills name a spirit the pool holds, and a
// summon in a real run puts three spirits on the board that end in their effect.
#include <gtest/gtest.h>

#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/flow/SimulatedAdService.h"
#include "game/player/PlayerController.h"
#include "game/scenes/SceneCatalog.h"
#include "game/skills/SpiritController.h"
#include "game/skills/SummonSpiritController.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

// Checks the summoning skills against the shipped main scene, not against objects made up for the
// test. The fixture loads the scene and steps two frames, which leaves the pool ready but the run
// not started. The first test takes skills and spirits straight from the pool and compares their
// settings; the second starts a run and follows one summon from the full mana bar to the effects
// at its end.
class SpiritMainScene : public ShippedSceneFixture {
protected:
    SpiritMainScene() : ShippedSceneFixture(false) {}
    void SetUp() override {
        ShippedSceneFixture::SetUp();
        scene->LoadSceneNow("Main");
        StepFrames(2);
    }
};

TEST_F(SpiritMainScene, EachSummoningSkillSummonsASpiritThePoolHolds) {
    ObjectPool* pool = ObjectPool::Instance;
    ASSERT_NE(pool, nullptr);
    struct Case {
        const char* skill;
        Spirit spirit;
        SpiritDeathEffect effect;
    };
    for (const Case& c : {Case{"SummonDog", Spirit::DogSpirit, SpiritDeathEffect::HellEffect},
                          Case{"FireOffering", Spirit::FireSpirit, SpiritDeathEffect::FireEffect}}) {
        SCOPED_TRACE(c.skill);
        GameObject* skill = pool->CreateFromTemplate(c.skill);
        ASSERT_NE(skill, nullptr);
        auto* summon = skill->GetComponent<SummonSpiritController>();
        ASSERT_NE(summon, nullptr);
        EXPECT_EQ(summon->spiritUnit, c.spirit);

        // The skill's enum value is turned into the pool's name for the spirit, so a skill that
        // names a spirit the pool lacks fails here.
        GameObject* spirit = pool->GetObjectForType(SpiritName(c.spirit));
        ASSERT_NE(spirit, nullptr);
        auto* s = spirit->GetComponent<SpiritController>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->deathEffect, c.effect);
        EXPECT_FLOAT_EQ(s->timeJump, 0.5f);
        EXPECT_GT(s->heightJump, 0.0f);
        EXPECT_NE(spirit->GetComponent<Collider>(), nullptr);
        const MeshRenderer* mesh = spirit->GetComponentInChildren<MeshRenderer>();
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(mesh->model == "orb" || mesh->model == "ghost") << mesh->model;
        // Handed back so that the spirit does not stay active in the scene during the next case.
        pool->PoolObject(spirit);
    }
}

TEST_F(SpiritMainScene, ASummonInARunEndsInThreeEffects) {
    GameManager::Instance->StartGame();
    StepSeconds(0.7f);
    PlayerController* player = PlayerController::ins;
    ASSERT_NE(player, nullptr);
    auto* summon = scene->CreateObject("Summon")->AddComponent<SummonSpiritController>();
    summon->spiritUnit = Spirit::DogSpirit;
    // The value is 2 while three spirits are expected below, so it does not set their number.
    summon->SetSkillValue(2);
    StepFrames(1);

    auto count = [this](const std::string& name) {
        int n = 0;
        for (const auto& o : scene->Objects())
            if (o->name == name && o->activeInHierarchy()) ++n;
        return n;
    };
    // Effects are measured as a difference, and with "at least", because others of that name may
    // be active too.
    const int effectsBefore = count("HellEffect");
    summon->DoSkillRight();  // not full: nothing
    StepFrames(1);
    EXPECT_EQ(count("DogSpirit"), 0);
    player->CurrentMP = float(player->MaxMP);
    summon->DoSkillRight();
    StepFrames(1);
    EXPECT_EQ(count("DogSpirit"), 3);
    // Long enough for the spirits to finish their jumps and leave the board, yet short enough for
    // their effects to be still active when counted.
    StepSeconds(1.2f);
    EXPECT_EQ(count("DogSpirit"), 0);
    EXPECT_GE(count("HellEffect"), effectsBefore + 3);
}

}  // namespace
}  // namespace vorna
