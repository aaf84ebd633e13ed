/*
 * Raises the player's BleedIndex on touch and hides the cloud, then a coroutine counts the time
 * down, sets the index back to 1 and returns the object to the pool. isActive covers that whole
 * time, so a second touch does nothing.
 */
#include "game/enemies/PoisionController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void PoisionController::OnEnable() {
    isActive = false;
    FixedObjectController::OnEnable();
}

void PoisionController::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (isActive || !o || !o->CompareTag("Player")) return;
    PlayerController* player = o->GetComponentInParent<PlayerController>();
    if (!player) player = playerController.Get();
    if (!player || player->IsImmortal) return;
    // PoisonRoutine reads this reference when the time is up, so the reset goes to the player that
    // was touched.
    playerController = player;
    player->BleedIndex = affectIndex;
    if (colliderUnit) colliderUnit->SetEnabled(false);
    if (GameObject* b = body.Get()) b->SetActive(false);
    isActive = true;  // stays on the board while the poison works
    StartRoutine(PoisonRoutine());
}

Routine PoisionController::PoisonRoutine() {
    for (float t = timeAffect; t > 0;) {
        co_await Wait::Frame();
        t -= Time::deltaTime();
    }
    if (PlayerController* p = playerController.Get()) p->BleedIndex = 1;
    isActive = false;
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
