#include "game/enemies/FiredObjectController.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/enemies/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerWorld.h"
#include "game/world/BoardAccess.h"

namespace vorna {

namespace {
constexpr float kLandedStay = 1.0f;  // a landed object without a break effect lies this long
}

// Call this after the object has been activated: OnEnable clears IsFree and TargetTag, so an
// earlier throw would be lost.
void FiredObjectController::Throw(std::string targetTag, std::array<std::int32_t, 2> target, float timeMove,
                                  float maxHeight, std::int32_t rotateSpeed) {
    MaxHeight = maxHeight;
    TimeMove = timeMove;
    LocalTarget = target;
    RotateSpeed = rotateSpeed;
    TargetTag = std::move(targetTag);
    IsFree = true;
}

void FiredObjectController::Awake() {
    colliderUnit = GetComponent<Collider>();
    if (!colliderUnit) Log::Warning("miss collider");
}

void FiredObjectController::Start() {
    playerController = BoardAccess::Player();
}

// Wipes what the last use left behind, since a pooled object comes back with its old fields. The
// collider stays off until ActiveCollider arms it.
void FiredObjectController::OnEnable() {
    IsFree = false;
    landed = false;
    TargetTag.clear();
    if (colliderUnit) colliderUnit->SetEnabled(false);
    StartRoutine(MoveCurve());
    StartRoutine(ActiveCollider());
    StartRoutine(SelfDestroy());
}

Routine FiredObjectController::MoveCurve() {
    co_await Wait::Seconds(0.05f);
    co_await Wait::Until([this] { return IsFree; });
    const Vec3 startPos = transform().position();
    const Vec3 endPos{3.0f * float(LocalTarget[0]) - 3.0f, 0.0f, 3.0f * float(LocalTarget[1])};
    const float timeStamp = Time::time();
    const Vec3 bending{0, MaxHeight, 0};
    if ((endPos - startPos).SqrLength() > 1e-8f) transform().LookAt(endPos);
    while (Time::time() < timeStamp + TimeMove) {
        transform().Rotate({float(RotateSpeed) * Time::deltaTime(), 0, 0});
        transform().SetPosition(PlayerController::CalculateCurvyMovement(startPos, endPos, bending, TimeMove,
                                                                         Time::time(), timeStamp));
        co_await Wait::Frame();
    }
    // The landing is a place the flight reaches: put there before this frame's contacts are
    // found, so a shot that lands on an enemy's tile strikes it (its last step in the air can
    // stop more than a unit short). The trigger goes off once those contacts are told.
    transform().SetPosition(endPos);
    co_await Wait::EndOfFrame();
    if (colliderUnit) colliderUnit->SetEnabled(false);
    landed = true;
    if (breakEffect == BreakEffect::Non) {
        co_await Wait::Seconds(kLandedStay);
    } else if (GameObject* fx = BoardAccess::TakeFromPool(BreakEffectName(breakEffect))) {
        fx->transform.SetPosition(transform().position());
    }
    BoardAccess::ReturnToPool(*gameObject());
}

Routine FiredObjectController::ActiveCollider() {
    // Counted from the throw: in the thrower's hand it hurts no one, or a character that hops
    // onto the thrower would die of a projectile aimed at another tile.
    co_await Wait::Until([this] { return IsFree; });
    co_await Wait::EndOfFrame();
    // With a flight of 0.6 seconds the collider comes on about 0.2 seconds after the throw.
    co_await Wait::Seconds(TimeMove / 3.0f);
    // Not after the landing: a landed object lies harmless.
    if (colliderUnit && !landed) colliderUnit->SetEnabled(true);
}

Routine FiredObjectController::SelfDestroy() {
    co_await Wait::Seconds(0.1f);
    for (;;) {
        // Applies at any stage, so an object never thrown is also returned once the player is past
        // it.
        if (BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        co_await Wait::Frame();
    }
}

void FiredObjectController::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (TargetTag == "Player" && o && o->CompareTag("Player") && TraceLog::Enabled())
        TraceLog::Emit("hit", {{"thrown", IsFree}, {"to", {LocalTarget[0], LocalTarget[1]}}});
    if (TargetTag != "Enemy") return;
    if (!o || !o->CompareTag("Enemy")) return;
    StrikeEnemy(*o);
}

void FiredObjectController::StrikeEnemy(GameObject& other) {
    EnemyController* enemy = other.GetComponent<EnemyController>();
    // The collider that was touched may belong to a child of the enemy object.
    if (!enemy) enemy = other.GetComponentInParent<EnemyController>();
    // An enemy already killed is skipped, so a second contact cannot pay the reward again.
    if (!enemy || enemy->IsDie) return;
    if (enemy->HealthPoint >= 2) {
        enemy->HealthPoint -= 1;
        return;
    }
    // A kill by a thrown object heals and raises the bonus, but pays no experience or streak.
    SoundService::Current().Play(SoundRole::Kill);
    PlayerController* player = playerController.Get();
    // The reference from Start may be empty. If no player is found at all, the enemy still dies,
    // but nothing is healed and the trace shows 0 steps.
    if (!player) player = BoardAccess::Player();
    // Read before the reset below, so the trace carries the count as it stood at the kill.
    const std::int32_t steps = player ? player->StepReset : 0;
    if (player) {
        player->StepReset = 0;
        // Healing stops at the maximum: 90 points plus 20 with a maximum of 100 gives 100.
        player->CurrentHP = std::min(player->CurrentHP + float(enemy->HPRegen), float(player->MaxHP));
        player->BonusXP = std::min(player->BonusXP + 1, PlayerWorld::Current().MaxBonusXP());
    }
    if (GameObject* fx = BoardAccess::TakeFromPool("BloodEffect"))
        fx->transform.SetPosition(enemy->transform().position() + Vec3{0, PosYEfx, 0});
    if (TraceLog::Enabled())
        TraceLog::Emit("kill", {{"enemy", enemy->gameObject()->name},
                                {"kind", TypeEnemyName(enemy->typeEnemy)},
                                {"xp", 0},
                                {"steps", steps},
                                {"by", "projectile"},
                                {"at", TraceLog::Tile(enemy->transform().position())}});
    // Only marks the enemy; taking it out of play is left to the DieAction routine that
    // EnemyController::OnEnable starts.
    enemy->IsDie = true;
}

}  // namespace vorna
