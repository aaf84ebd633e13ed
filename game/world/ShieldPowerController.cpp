/*
 * Adds one shield per contact and shows the new total; the shield belongs to the player, so the
 * object can be pooled at once.
 */
#include "game/world/ShieldPowerController.h"

#include <string>

#include "engine/GameObject.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"
#include "game/world/BuffPackController.h"
#include "game/world/PowerUpContact.h"

namespace vorna {

ShieldPowerController::ShieldPowerController() {
    typePower = PowerUp::ShieldPower;
}

void ShieldPowerController::OnTriggerEnter(Collider& other) {
    PlayerController* player = PowerUpContact::PlayerOf(*this, other);
    if (!player) return;
    PowerUpContact::PickUp(*this, "ShieldEffect");
    player->ShieldNumber += 1;
    // Shown after the increment, so a player going from 1 shield to 2 sees "2".
    BuffPackController::Show(BuffPanel.Get(), "Shield", TypeBuff::Stack, std::to_string(player->ShieldNumber),
                             powerIcon);
    // Matches the count step that a return by distance would have made.
    BoardAccess::LowerCountPower();
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
