/*
 * Runs an enemy's life as two routines, started afresh on each enable. LookPlayer turns it while
 * it lives; DieAction waits until the player has passed or IsDie is set. That flag is the only
 * link to the code that strikes the enemy: setting it stops the turning and starts the tumble.
 */
#include "game/enemies/EnemyController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void EnemyController::Awake() {
    colliderBody = GetComponent<Collider>();
}

void EnemyController::Start() {
    playerController = BoardAccess::PlayerByTag(scene());
    if (!colliderBody) colliderBody = GetComponent<Collider>();
}

void EnemyController::OnEnable() {
    IsDie = false;
    // A killed enemy went back to the pool with its collider off, so reuse must switch it on
    // again.
    if (colliderBody) colliderBody->SetEnabled(true);
    StartRoutine(LookPlayer());
    StartRoutine(DieAction());
}

void EnemyController::FacePlayer() {
    Vec3 p;
    if (!BoardAccess::PlayerPosition(playerController, p)) return;
    Vec3 self = transform().position();
    transform().LookAt({p.x, self.y, p.z});
}

Routine EnemyController::LookPlayer() {
    co_await Wait::Seconds(0.1f);
    for (;;) {
        if (IsDie) co_return;
        // The gap is signed: an enemy at z 18 turns to a player at 10 (8 is under 9), not to one
        // at 8, and keeps turning once the player is beyond it.
        float z = 0;
        if (BoardAccess::PlayerZ(playerController, z) && transform().position().z - z < LookDistance)
            FacePlayer();
        co_await Wait::Frame();
    }
}

Routine EnemyController::DieAction() {
    co_await Wait::Seconds(0.05f);
    while (!IsDie) {
        if (BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            Log::Debug("pool");
            BoardAccess::LowerCountEnemy();
            BoardAccess::RemoveEnemy(*gameObject());
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Frame();
    }
    // Killed: leave play at once, then tumble backwards away from the player.
    BoardAccess::LowerCountEnemy();
    BoardAccess::RemoveEnemy(*gameObject());
    if (colliderBody) colliderBody->SetEnabled(false);
    FacePlayer();
    // Taken once, before the spin changes the enemy's own forward and right.
    const Vec3 dir = transform().forward();
    Vec3 axis = transform().right();
    axis.y = 0;
    if (axis.SqrLength() < 1e-6f) axis = Vec3::Right();  // only a face-up enemy has no level right
    // Half a second gives about 62.5 degrees of spin and 4.5 units of travel.
    for (float t = DeathTime; t > 0;) {
        const float dt = Time::deltaTime();
        transform().localRotation = transform().localRotation * Quat::AngleAxis(DeathSpin * dt, axis);
        transform().Translate(-dir * (DeathSpeed * dt));
        t -= dt;
        co_await Wait::Frame();
    }
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
