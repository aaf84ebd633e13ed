/*
 * Fires a volley of aimed projectiles for one full mana bar. The button event leads to TryStart,
 * and AimFire then runs as a routine: it pays, hangs an effect on the player and throws pooled
 * shots at the targets SkillTargets picks, until the count, the enemies or the player run out.
 */
#include "game/skills/AimSkillController.h"

#include "engine/GameObject.h"
#include "engine/render/Animator.h"
#include "game/core/SoundService.h"
#include "game/core/UiEvents.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/GameManager.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/skills/SkillTargets.h"

namespace vorna {

void AimSkillController::OnEnable() {
    Listen(UiEvents::ActiveSkillRight, [this] { ActiveSkill(); });
}

void AimSkillController::ActiveSkill() {
    if (TryStart()) StartRoutine(AimFire());
}

Routine AimSkillController::AimFire() {
    co_await Wait::Seconds(0.05f);
    Ref<PlayerController> player = Player();
    ObjectPool* pool = ObjectPool::Instance;
    if (GivesUp(player.Get()) || !pool) co_return;
    std::int32_t n = SkillValue();
    PayMana(*player);
    Ref<GameObject> effect = pool->GetObjectForType(ObjectPool::Type_HealthEffect);
    if (GameObject* fx = effect.Get()) {
        fx->SetParent(player->gameObject(), false);
        fx->transform.localPosition = Vec3::Zero();
    }
    // The player is tested here and again after the wait, because it may be gone by the time the
    // routine resumes.
    while (player && n > 0 && SkillTargets::HasEnemy()) {
        co_await Wait::Seconds(timeShootDelay);
        if (!player) break;
        SoundService::Current().Play(SoundRole::Skill);
        if (Animator* ani = player->Ani.Get()) ani->SetInteger("animationIndex", 4);
        GameObject* target = SkillTargets::TakeAim();
        if (!target) break;
        GameObject* o = pool->GetObjectForType(FiredObjectName(fireObject));
        Vec3 aim = target->transform.position();
        // Aiming at the player's own height turns the character without tilting it.
        aim.y = player->transform().position().y;
        if (aim != player->transform().position()) player->transform().LookAt(aim);
        const auto tile = SkillTargets::Grid(target->transform.position());
        if (FiredObjectController* shot = o ? o->GetComponent<FiredObjectController>() : nullptr) {
            o->transform.SetPosition(player->transform().position() + posObject);
            shot->Throw("Enemy", tile, timeMoveObject, curvature, 0);
        }
        // A shot is counted even when the pool gave no projectile, so the loop still comes to an
        // end.
        n -= 1;
    }
    // Reached however the loop ended, so the effect goes back to the pool if it still exists.
    if (GameObject* fx = effect.Get()) pool->PoolObject(fx);
}

}  // namespace vorna
