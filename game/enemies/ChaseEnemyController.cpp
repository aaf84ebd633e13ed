/*
 * Runs an enemy along its own forward axis until its time is up, then leaves an effect there and
 * returns it to the pool.
 */
#include "game/enemies/ChaseEnemyController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void ChaseEnemyController::OnEnable() {
    // Replaces the base activation: no pass check, no counters, no collider handling.
    IsDie = false;
    StartRoutine(MoveToWard());
    if (isChase) StartRoutine(LookPlayer());
}

Routine ChaseEnemyController::MoveToWard() {
    co_await Wait::Seconds(0.1f);
    for (float t = timeLife; t > 0;) {
        const float dt = Time::deltaTime();
        // Forward is read anew each frame, so turning by LookPlayer bends the path. The defaults
        // cover about 1.5 * 3 = 4.5 units.
        transform().Translate(transform().forward() * (speedChase * dt));
        t -= dt;
        co_await Wait::Frame();
    }
    if (GameObject* effect = BoardAccess::TakeFromPool(SpiritDeathEffectName(deathEffect)))
        effect->transform.SetPosition(transform().position());
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
