/*
 * Keeps a pooled object ready for reuse: OnEnable restores its collider and body and starts a poll
 * that returns it by distance. While isActive is true the poll goes on but does nothing, so a
 * subclass that sets it must clear it or return the object itself.
 */
#include "game/world/FixedObjectController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void FixedObjectController::LoadFunction() {}

void FixedObjectController::IndividualAction() {
    BoardAccess::LowerCountPower();
}

void FixedObjectController::Awake() {
    FindParts();
}

void FixedObjectController::FindParts() {
    // Parts already found are skipped, so calling this at each activation repeats only the
    // searches that failed.
    if (!colliderUnit) colliderUnit = GetComponent<Collider>();
    if (!body && !bodyPath.empty()) {
        if (Transform* t = transform().Find(bodyPath)) body = &t->gameObject();
    }
}

void FixedObjectController::Start() {
    playerController = BoardAccess::Player();
    // Runs after playerController is set, so overrides can use the player.
    LoadFunction();
}

void FixedObjectController::OnEnable() {
    FindParts();
    if (colliderUnit) colliderUnit->SetEnabled(true);
    if (GameObject* b = body.Get()) b->SetActive(true);
    StartRoutine(ReturnRoutine());
}

Routine FixedObjectController::ReturnRoutine() {
    co_await Wait::Seconds(0.02f);
    for (;;) {
        if (!isActive && BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            IndividualAction();
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Seconds(0.1f);
    }
}

}  // namespace vorna
