/*
 * Sets the player's BleedIndex for a limited time, with the hidden object serving as the timer.
 * The contact handler applies the value and starts Spell, which holds it, puts back 1 and returns
 * the object to the pool.
 */
#include "game/world/SlowBleedPower.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"
#include "game/world/BuffPackController.h"
#include "game/world/PowerUpContact.h"

namespace vorna {

SlowBleedPower::SlowBleedPower() {
    typePower = PowerUp::SlowBleedPower;
}

void SlowBleedPower::OnEnable() {
    isActive = false;
    CollectObjectController::OnEnable();
}

void SlowBleedPower::OnTriggerEnter(Collider& other) {
    PlayerController* player = PowerUpContact::PlayerOf(*this, other);
    // isActive turns away a second contact, which would otherwise start a second Spell on this
    // object.
    if (!player || isActive) return;
    playerController = player;
    PowerUpContact::PickUp(*this, "SlowBleedEffect");
    player->BleedIndex = slowIndex;
    PowerUpContact::HideForSpell(*this);
    BuffPackController::Show(BuffPanel.Get(), "SlowBleed", TypeBuff::Time,
                             PowerUpContact::SecondsText(timeActive), powerIcon);
    StartRoutine(Spell());
}

Routine SlowBleedPower::Spell() {
    // Set on every frame, so a spell that ends while another runs is made good at the next frame.
    for (float t = timeActive; t > 0;) {
        // The player is fetched anew each frame; if it is gone, the timer still runs out and the
        // object is still returned.
        if (PlayerController* p = playerController.Get()) p->BleedIndex = slowIndex;
        co_await Wait::Frame();
        t -= Time::deltaTime();
    }
    if (PlayerController* p = playerController.Get()) p->BleedIndex = 1;
    // No wait lies between this and the return, so ReturnRoutine gets no turn to count the object
    // as passed.
    isActive = false;
    BoardAccess::LowerCountPower();
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
