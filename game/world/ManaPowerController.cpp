/*
 * Refills mana and goes back to the pool in the same contact, with no spell to wait for.
 */
#include "game/world/ManaPowerController.h"

#include "engine/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"
#include "game/world/PowerUpContact.h"

namespace vorna {

ManaPowerController::ManaPowerController() {
    typePower = PowerUp::ManaPower;
}

void ManaPowerController::OnTriggerEnter(Collider& other) {
    PlayerController* player = PowerUpContact::PlayerOf(*this, other);
    if (!player) return;
    PowerUpContact::PickUp(*this, "ManaEffect");
    player->CurrentMP = float(player->MaxMP);
    // The distance return is bypassed here, so its count step is done by hand before pooling.
    BoardAccess::LowerCountPower();
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
