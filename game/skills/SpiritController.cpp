/*
 * Runs one summoned spirit from its activation until it goes back to the pool. A coroutine started
 * on enabling makes the hops and counts step_ down, while trigger contacts met on the way wound
 * enemies or clear objects. The summoner sets the step count and position after taking the spirit
 * from the pool, so the coroutine waits briefly before it first reads them.
 */
#include "game/skills/SpiritController.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "game/core/SoundService.h"
#include "game/enemies/EnemyController.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void SpiritController::OnEnable() {
    // Spirits only ever hop straight ahead, so they face along the board.
    transform().localRotation = Quat::LookRotation(Vec3::Forward());
    StartRoutine(MoveForward());
}

void SpiritController::Start() {
    if (!playerController) playerController = BoardAccess::Player();
}

Routine SpiritController::MoveForward() {
    for (;;) {
        // Besides spacing the hops, this wait lets the summoner set the count first; a reused
        // spirit still holds 0 from its last run and would leave at once.
        co_await Wait::Seconds(0.05f);
        if (step_ <= 0) {
            if (GameObject* fx = BoardAccess::TakeFromPool(SpiritDeathEffectName(deathEffect)))
                fx->transform.SetPosition(transform().position());
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        const float timeStamp = Time::time();
        const Vec3 bending(0, heightJump, 0);
        const Vec3 start = transform().position();
        // A row is 3 units deep: from z 12, three hops land on 15, 18 and 21.
        const Vec3 end(start.x, 0, start.z + 3);
        while (Time::time() < timeStamp + timeJump) {
            transform().SetPosition(PlayerController::CalculateCurvyMovement(start, end, bending, timeJump,
                                                                             Time::time(), timeStamp));
            co_await Wait::Frame();
        }
        // The last frame of the loop falls short of the end point, so the spirit is snapped there
        // to keep errors from adding up over several hops.
        transform().SetPosition(end);
        step_ -= 1;
    }
}

void SpiritController::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || !o->activeInHierarchy()) return;
    if (o->CompareTag("Enemy")) {
        auto* enemy = o->GetComponentInParent<EnemyController>();
        // One the player has just killed pays only once.
        if (!enemy || enemy->IsDie) return;
        // Each contact takes one point and the last point kills: an enemy with 3 goes to 2, then
        // 1, and dies on the third contact.
        if (enemy->HealthPoint < 2)
            KillEnemy(*enemy->gameObject());
        else
            enemy->HealthPoint -= 1;
    } else if (o->CompareTag("Summon") || o->CompareTag("Poision")) {
        BoardAccess::LowerCountGround();
        BoardAccess::ReturnToPool(*o);
    }
}

// The object passed in must carry the EnemyController itself, as its result is used unchecked.
void SpiritController::KillEnemy(GameObject& enemyObject) {
    auto* enemy = enemyObject.GetComponent<EnemyController>();
    SoundService::Current().Play(SoundRole::Kill);
    if (GameObject* fx = BoardAccess::TakeFromPool("BloodEffect"))
        fx->transform.SetPosition(enemyObject.transform.position() + Vec3(0, PosYEfx, 0));

    if (!playerController) playerController = BoardAccess::Player();
    if (PlayerController* p = playerController.Get()) {
        // Straight to the player's experience: a spirit's kill is not the run's score.
        p->StepReset = 0;
        p->CurrentHP += float(enemy->HPRegen);
        // The bonus counts before this kill raises it: enemy XP 10 with bonus 3 pays 13, then the
        // bonus becomes 4. Widening to 64 bits first keeps the sum from overflowing.
        p->CurrentXP = Mathf::SaturatingAdd(p->CurrentXP, std::int64_t(enemy->XP) + p->BonusXP);
        p->CurrentHP = std::min(p->CurrentHP, float(p->MaxHP));
        const std::int32_t cap = GameManager::Instance ? GameManager::Instance->maxBonusXP : 50;
        p->BonusXP = std::min(p->BonusXP + 1, cap);
    }

    BoardAccess::LowerCountEnemy();
    BoardAccess::RemoveEnemy(enemyObject);
    BoardAccess::ReturnToPool(enemyObject);
}

}  // namespace vorna
