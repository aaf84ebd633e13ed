/*
 * Applies its whole effect within the contact, so it needs no timer and never sets isActive.
 */
#include "game/world/HealthPowerController.h"

#include "engine/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"
#include "game/world/PowerUpContact.h"

namespace vorna {

HealthPowerController::HealthPowerController() {
    typePower = PowerUp::HealthPower;
}

void HealthPowerController::OnTriggerEnter(Collider& other) {
    PlayerController* player = PowerUpContact::PlayerOf(*this, other);
    if (!player) return;
    PowerUpContact::PickUp(*this, "HealthEffect");
    // Full even when already full: it still counts as collected.
    player->CurrentHP = float(player->MaxHP);
    // IndividualAction runs only on a return by distance, so a collected power-up has to lower the
    // count itself.
    BoardAccess::LowerCountPower();
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
