/*
 * Starts the pull when the tagged player enters the trigger, while a routine begun at each
 * activation checks the player's distance and retires the pit once it is passed.
 */
#include "game/world/SandyPitController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void SandyPitController::Start() {
    playerController = BoardAccess::Player();
}

void SandyPitController::OnEnable() {
    StartRoutine(ReturnRoutine());
}

void SandyPitController::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (!o || !o->CompareTag("Player")) return;
    PlayerController* player = playerController.Get();
    if (!player) player = o->GetComponentInParent<PlayerController>();
    if (!player) return;
    // A pull already under way is not started again, and immortality or revive grace prevents one.
    if (player->IsImmortal || player->IsPull || player->InReviveGrace()) return;
    player->DoPullDown(timeKill);
}

Routine SandyPitController::ReturnRoutine() {
    co_await Wait::Seconds(0.02f);
    for (;;) {
        if (BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            // Lowered once per activation, because the routine ends here and OnEnable starts the
            // next.
            BoardAccess::LowerCountGround();
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Seconds(0.1f);
    }
}

}  // namespace vorna
