// An aimed shot that lands on an enemy's tile hits it: over many seeds of a player who hops left
// and right in turn and casts the Strafe skill whenever its mana is full, every arrow is followed
// from its throw to its landing. VORNA_SHOT_SEEDS="FIRST-LAST" widens the sweep (the default is a
// few dozen seeds).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/skills/AimSkillController.h"
#include "game/skills/SkillTargets.h"
#include "game/ui/UIManager.h"
#include "support/ShippedSceneFixture.h"

namespace vorna {
namespace {

using Tile = std::array<std::int32_t, 2>;

class AimedShotSweep : public ShippedSceneFixture {
protected:
    AimedShotSweep() : ShippedSceneFixture(false) {}
    struct Tally {
        int shots = 0;
        int landingsOnEnemies = 0;
        int farLandings = 0;  // six rows or more: the last step in the air stops over a unit short
        int missed = 0;
        std::string where;
    };

    // An arrow in the air and the enemy that stood on its target tile when it was thrown.
    struct Flight {
        Ref<FiredObjectController> shot;
        Tile target{};
        std::int32_t rowsAhead = 0;
        Ref<EnemyController> enemy;
        std::int32_t hp = 0;
        bool struck = false;
        bool playerThere = false;  // the character reached the tile: a kill then proves nothing
    };

    EnemyController* LiveEnemyOn(Tile tile) const {
        for (const auto& o : scene->Objects()) {
            if (!o || !o->activeInHierarchy() || !o->CompareTag("Enemy")) continue;
            auto* enemy = o->GetComponent<EnemyController>();
            if (enemy && !enemy->IsDie && SkillTargets::Grid(o->transform.position()) == tile) return enemy;
        }
        return nullptr;
    }

    // The character's right skill becomes Strafe, as the skill tree builds it from its template;
    // the dash it owns at first is put to sleep so the button does one thing.
    AimSkillController* GiveStrafe() {
        for (const auto& o : scene->Objects())
            if (o)
                for (const auto& c : o->components())
                    if (Behaviour* b = c->AsBehaviour())
                        if (dynamic_cast<SkillController*>(b) && !dynamic_cast<AimSkillController*>(b))
                            b->SetEnabled(false);
        GameObject* made =
            ObjectPool::Instance ? ObjectPool::Instance->CreateFromTemplate("Strafe") : nullptr;
        auto* skill = made ? made->GetComponent<AimSkillController>() : nullptr;
        if (skill) skill->SetSkillValue(3);
        return skill;
    }

    // One seed of play, seeded as the game's runner seeds one.
    Tally Play(std::uint64_t s, float seconds) {
        TearDown();
        seed = s;
        SetUp();
        Random::Looks().Seed(s ^ 0x9E3779B97F4A7C15ull);
        PlayerController* player = StartARun();
        Tally t;
        Ref<AimSkillController> strafe = player ? GiveStrafe() : nullptr;
        if (!strafe) {
            ADD_FAILURE() << "seed " << s << ": no run with the Strafe skill";
            return t;
        }
        std::vector<Flight> flights;
        int dir = 1, playing = 0;
        for (long long f = 0; f < (long long)(seconds * 60); ++f) {
            GameManager* gm = GameManager::Instance;
            if (gm && gm->GameState() == GameState::GameOver) gm->RestartGame(0);
            if (gm && gm->GameState() == GameState::Prepare) gm->StartGame();
            if (gm && gm->GameState() == GameState::Playing && Time::timeScale() == 0.0f) gm->ContinueGame();
            player = PlayerController::ins;
            if (!gm || !player || gm->GameState() != GameState::Playing) {
                playing = 0;
                Step();
                continue;
            }
            // A run after a game over builds its skills anew, a second into play.
            if (!strafe && ++playing == 60) strafe = GiveStrafe();
            // Kept alive and its mana topped up now and then: the sweep is about the arrows.
            player->CurrentHP = float(player->MaxHP);
            if (f % 90 == 0) player->CurrentMP = float(player->MaxMP);
            if (player->CurrentMP >= float(player->MaxMP) && SkillTargets::HasEnemy())
                UIManager::ActiveSkillRight.Raise();
            if (f % 20 == 0) {
                Input::Pending().AddTouch(0, TouchPhase::Began,
                                          {kScreen.x * (dir > 0 ? 0.75f : 0.25f), kScreen.y * 0.5f});
                dir = -dir;
            } else if (f % 20 == 1) {
                Input::Pending().AddTouch(0, TouchPhase::Ended, {kScreen.x * 0.5f, kScreen.y * 0.5f});
            }

            // Newly thrown arrows, and what the ones in the air are aimed at, before the frame.
            for (const auto& o : scene->Objects()) {
                if (!o || !o->activeInHierarchy()) continue;
                auto* shot = o->GetComponent<FiredObjectController>();
                if (!shot || shot->TargetTag != "Enemy" || !shot->IsFree || shot->HasLanded() ||
                    std::any_of(flights.begin(), flights.end(),
                                [&](const Flight& fl) { return fl.shot.Get() == shot; }))
                    continue;
                Flight& fl = flights.emplace_back();
                fl.shot = shot;
                fl.target = shot->LocalTarget;
                fl.rowsAhead = fl.target[1] - player->LocalPos[1];
                fl.enemy = LiveEnemyOn(fl.target);
                if (EnemyController* e = fl.enemy.Get()) fl.hp = e->HealthPoint;
                ++t.shots;
            }
            Step();

            for (auto it = flights.begin(); it != flights.end();) {
                Flight& fl = *it;
                FiredObjectController* shot = fl.shot.Get();
                EnemyController* e = fl.enemy.Get();
                if (!shot) {  // a new run's scene
                    it = flights.erase(it);
                    continue;
                }
                if (e && !fl.struck && (e->IsDie || e->HealthPoint < fl.hp)) fl.struck = true;
                if (const PlayerController* now = PlayerController::ins; now && now->LocalPos == fl.target)
                    fl.playerThere = true;
                const bool gone = !shot->gameObject()->activeInHierarchy() || shot->TargetTag != "Enemy";
                if (!gone && !shot->HasLanded()) {
                    ++it;
                    continue;
                }
                // Landed this frame (or pooled once the character passed it, which is no landing).
                const bool onItsTile = e && e->gameObject()->activeInHierarchy() &&
                                       SkillTargets::Grid(e->transform().position()) == fl.target;
                if (!gone && e && !fl.playerThere && (fl.struck || onItsTile)) {
                    ++t.landingsOnEnemies;
                    if (fl.rowsAhead >= 6) ++t.farLandings;
                    if (!fl.struck) {
                        ++t.missed;
                        t.where += " frame " + std::to_string(f) + ": tile " + std::to_string(fl.target[0]) +
                                   "," + std::to_string(fl.target[1]) + ", thrown " +
                                   std::to_string(fl.rowsAhead) + " rows ahead;";
                    }
                }
                it = flights.erase(it);
            }
        }
        return t;
    }
};

TEST_F(AimedShotSweep, EveryAimedShotThatLandsOnAnEnemysTileHitsIt) {
    std::uint64_t first = 1, last = 20;
    if (const char* range = std::getenv("VORNA_SHOT_SEEDS"))
        std::sscanf(range, "%llu-%llu", (unsigned long long*)&first, (unsigned long long*)&last);
    int shots = 0, landings = 0, far = 0;
    for (std::uint64_t s = first; s <= last; ++s) {
        const Tally t = Play(s, 60);
        shots += t.shots;
        landings += t.landingsOnEnemies;
        far += t.farLandings;
        EXPECT_EQ(t.missed, 0) << "seed " << s << ":" << t.where;
    }
    std::printf(
        "seeds %llu-%llu: %d aimed shots, %d landed on an enemy's tile, %d of them six rows or more ahead\n",
        (unsigned long long)first, (unsigned long long)last, shots, landings, far);
    // Enough of them, the far ones too, that the sweep cannot pass by seeing none.
    EXPECT_GE(landings, 10 * int(last - first + 1));
    EXPECT_GE(far, int(last - first + 1));
}

}  // namespace
}  // namespace vorna
