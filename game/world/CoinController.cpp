/*
 * Gives a coin two routines per activation, one that turns it and one that polls for the player
 * having gone by. GoUp sets stop, which shuts off the distance check and leaves the hand-back to
 * GoUpRoutine. Both ways out end in ReturnToPool, and the next OnEnable starts the cycle again.
 */
#include "game/world/CoinController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void CoinController::Start() {
    playerController = BoardAccess::Player();
}

void CoinController::OnEnable() {
    // GoUp leaves stop true, so without this a reused coin could neither rise nor return by
    // distance.
    stop = false;
    StartRoutine(SpinRoutine());
    StartRoutine(ReturnRoutine());
}

Routine CoinController::SpinRoutine() {
    for (;;) {
        transform().Rotate({0, SpinPerFrame, 0});
        co_await Wait::Frame();
    }
}

Routine CoinController::ReturnRoutine() {
    co_await Wait::Seconds(0.01f);
    for (;;) {
        if (!stop && BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Frame();
    }
}

void CoinController::GoUp() {
    if (stop || !gameObject()->activeInHierarchy()) return;
    stop = true;
    StartRoutine(GoUpRoutine());
}

Routine CoinController::GoUpRoutine() {
    // Taken once, so every height is measured from the same start: at t = 0.25 the coin stands 5
    // units up.
    const Vec3 from = transform().position();
    constexpr float kTime = 0.5f;
    for (float t = 0; t < kTime;) {
        t += Time::deltaTime();
        transform().SetPosition({from.x, Mathf::Lerp(from.y, from.y + 10.0f, t / kTime), from.z});
        co_await Wait::Frame();
    }
    // Back to the pool with its contact shape on, ready for the next row.
    if (auto* c = GetComponent<Collider>()) c->SetEnabled(true);
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
