/*
 * Drives a hazard between two heights with one routine while a second one watches for the player
 * having passed. Each activation draws a direction and places the hazard at the matching end, and
 * MotionRoutine then carries on from there. The two share dir, which names the coming move and
 * flips after each one.
 */
#include "game/world/MoveVerGroundController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void MoveVerGroundController::Awake() {
    FindHazard();
}

void MoveVerGroundController::FindHazard() {
    if (HazardObject) return;
    // A given path settles the search even when it finds nothing; the tag is not tried then.
    if (!HazardObjectPath.empty()) {
        if (Transform* t = transform().Find(HazardObjectPath)) HazardObject = &t->gameObject();
        return;
    }
    for (GameObject* c : gameObject()->children())
        if (c->CompareTag("Hazard")) {
            HazardObject = c;
            return;
        }
}

void MoveVerGroundController::Start() {
    playerController = BoardAccess::Player();
    StartRoutine(MotionRoutine());
}

void MoveVerGroundController::OnEnable() {
    FindHazard();
    dir = Random::RangeInt(0, 2) == 0 ? -1 : 1;
    // A hazard that will sink starts at the top, one that will rise starts at ground height.
    PlaceHazard(dir == -1 ? maxHeight : 0.0f);
    StartRoutine(ReturnRoutine());
    // A reused copy moves again; the first copy's motion starts with its start-up.
    if (HasStarted()) StartRoutine(MotionRoutine());
}

void MoveVerGroundController::PlaceHazard(float height) {
    GameObject* hazard = HazardObject.Get();
    if (!hazard) return;
    Vec3 p = transform().position();
    hazard->transform.SetPosition({p.x, p.y + height, p.z});
}

Routine MoveVerGroundController::MotionRoutine() {
    // With the defaults this is 1.5 / 0.5 = 3 units per second. A timeMove of zero gives no speed,
    // and the hazard jumps at the snap below.
    const float speed = timeMove > 0 ? maxHeight / timeMove : 0.0f;
    for (;;) {
        for (float t = timeWait; t > 0;) {
            t -= Time::deltaTime();
            co_await Wait::Frame();
        }
        for (float t = timeMove; t > 0;) {
            float dt = Time::deltaTime();
            if (GameObject* hazard = HazardObject.Get())
                hazard->transform.Translate(hazard->transform.up() * (speed * float(dir) * dt));
            t -= dt;
            co_await Wait::Frame();
        }
        // Frame steps rarely add up to exactly timeMove, so the hazard is snapped to its end. This
        // must come before the flip, as dir still names the finished move; a sunk hazard rests 0.1
        // below the ground's position.
        PlaceHazard(dir == -1 ? -0.1f : maxHeight);
        dir = -dir;
    }
}

Routine MoveVerGroundController::ReturnRoutine() {
    co_await Wait::Seconds(0.01f);
    for (;;) {
        if (BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            BoardAccess::LowerCountGround();
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Seconds(0.1f);
    }
}

}  // namespace vorna
