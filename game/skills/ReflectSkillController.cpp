/*
 * Cancels a hit by raising a flag on the player at once, then throws a pooled projectile at an
 * enemy from a routine at the end of that frame.
 */
#include "game/skills/ReflectSkillController.h"

#include "engine/GameObject.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/ObjectPool.h"
#include "game/player/PlayerController.h"
#include "game/skills/SkillTargets.h"

namespace vorna {

void ReflectSkillController::OnEnable() {
    Listen(PlayerController::BeAttack, [this] { DoSkill(); });
    // Called directly because this override does not start DelayLoad; the icon routine does its
    // own waiting.
    LoadSkillIndex();
}

void ReflectSkillController::LoadSkillIndex() {
    StartRoutine(InvokeBuffPack("Reflect", "1", false, false, true));
}

void ReflectSkillController::DoSkill() {
    PlayerController* p = Player();
    if (!p || !DrawChance()) return;
    p->ISReflect = true;  // the player's hit handling, at the end of the frame, skips this hit
    StartRoutine(Reflect());
}

Routine ReflectSkillController::Reflect() {
    co_await Wait::EndOfFrame();
    PlayerController* p = Player();
    ObjectPool* pool = ObjectPool::Instance;
    // With no enemy listed nothing is thrown, yet the hit stays cancelled, as the flag is already
    // set.
    if (!p || !pool || !SkillTargets::HasEnemy()) co_return;
    GameObject* o = pool->GetObjectForType(FiredObjectName(firedObject));
    FiredObjectController* shot = o ? o->GetComponent<FiredObjectController>() : nullptr;
    GameObject* target = SkillTargets::TakeAim();
    if (!shot || !target) {
        // The projectile was taken before the aim was known, so it goes back to the pool.
        if (o) pool->PoolObject(o);
        co_return;
    }
    const Vec3 from = p->transform().position() + Vec3(0, 0.2f, 0.2f);
    o->transform.SetPosition(from);
    if (target->transform.position() != from) o->transform.LookAt(target->transform.position());
    shot->Throw("Enemy", SkillTargets::Grid(target->transform.position()), timeMoveObject, curvature, 0);
}

}  // namespace vorna
