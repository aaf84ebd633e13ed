/*
 * Doubles as the pick-up and the timer of its own effect. A contact sets the multiplier, hides the
 * object and starts Spell, which keeps the hidden object out of the pool until the time is up.
 * Spell then restores the multiplier and returns the object itself.
 */
#include "game/world/CoinPowerController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"
#include "game/world/BuffPackController.h"
#include "game/world/PowerUpContact.h"

namespace vorna {

CoinPowerController::CoinPowerController() {
    typePower = PowerUp::CoinPower;
}

void CoinPowerController::OnEnable() {
    // Cleared before the base starts ReturnRoutine: a copy put away in mid-spell would still hold
    // true and never return by distance.
    isActive = false;
    CollectObjectController::OnEnable();
}

void CoinPowerController::OnTriggerEnter(Collider& other) {
    PlayerController* player = PowerUpContact::PlayerOf(*this, other);
    if (!player || isActive) return;
    playerController = player;
    PowerUpContact::PickUp(*this, "CoinEffect");
    player->MultiCoin = multIndex;
    PowerUpContact::HideForSpell(*this);
    BuffPackController::Show(BuffPanel.Get(), "CoinBuff", TypeBuff::Time,
                             PowerUpContact::SecondsText(timeActive), powerIcon);
    StartRoutine(Spell());
}

Routine CoinPowerController::Spell() {
    // Set on every frame, so a spell that ends while another runs is made good at the next frame.
    for (float t = timeActive; t > 0;) {
        if (PlayerController* p = playerController.Get()) p->MultiCoin = multIndex;
        co_await Wait::Frame();
        t -= Time::deltaTime();
    }
    // With two pick-ups at 0 s and 6 s and the default 10 s, the effect ends at 16 s, as the later
    // spell writes its value again after this reset.
    if (PlayerController* p = playerController.Get()) p->MultiCoin = 1;
    isActive = false;
    BoardAccess::LowerCountPower();
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
