#include "game/enemies/RangeEnemyController.h"

#include <array>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/Animator.h"
#include "game/core/TraceLog.h"
#include "game/enemies/FiredObjectController.h"
#include "game/flow/GameManager.h"
#include "game/world/BoardAccess.h"
#include "game/world/SelfDestroy.h"

namespace vorna {

namespace {
constexpr float kMarkerHeight = 0.02f;
constexpr float kSize = 3.0f;

bool IsPlaying() {
    return GameManager::Instance && GameManager::Instance->GameState() == GameState::Playing;
}
}  // namespace

void RangeEnemyController::Awake() {
    EnemyController::Awake();
    if (auto* a = GetComponent<Animator>()) ani = a;
}

void RangeEnemyController::OnEnable() {
    // Replaces the base activation: it turns only when it throws.
    IsDie = false;
    if (colliderBody) colliderBody->SetEnabled(true);
    SetFire(false);
    StartRoutine(DieAction());
    StartRoutine(FireHazardObject());
}

void RangeEnemyController::SetFire(bool on) {
    if (Animator* a = ani.Get()) a->SetInteger("IsFire", on ? 1 : 0);
}

Routine RangeEnemyController::FireHazardObject() {
    co_await Wait::Seconds(0.2f);
    std::array<std::array<std::int32_t, 2>, 3 * kRowsAimed> candidates{};
    for (;;) {
        if (IsDie) co_return;
        float playerZ = 0;
        const float selfZ = transform().position().z;
        if (!IsPlaying() || !BoardAccess::PlayerZ(playerController, playerZ) ||
            selfZ - playerZ >= DistancePool) {
            co_await Wait::Frame();
            continue;
        }
        // The nine tiles of the three rows in front of the enemy, on the player's side.
        std::size_t count = 0;
        if (selfZ - playerZ > 0) {
            const auto row = std::int32_t(selfZ / kSize);  // truncated toward zero
            for (std::int32_t i = 1; i <= kRowsAimed; ++i)
                for (std::int32_t lane = 0; lane < 3; ++lane) candidates[count++] = {lane, row - i};
        }
        if (count == 0) {
            co_await Wait::Frame();
            continue;
        }
        const std::array<std::int32_t, 2> target = candidates[std::size_t(Random::RangeInt(0, int(count)))];
        const Vec3 tile{kSize * float(target[0]) - kSize, 0, kSize * float(target[1])};
        if (GameObject* marker = BoardAccess::TakeFromPool("AimEffect")) {
            marker->transform.SetPosition({tile.x, kMarkerHeight, tile.z});
            // The marker lies until the projectile lands.
            const float lasts = timeMoveHazard + timeFireDelay;
            if (auto* sd = marker->GetComponent<SelfDestroy>(); sd && sd->timeDestroy != lasts) {
                sd->timeDestroy = lasts;
                marker->SetActive(false);  // restarts its timer with the new time
                marker->SetActive(true);
            }
        }

        const Vec3 aimedFrom = transform().position();  // for the trace: where it stood to aim
        co_await Wait::Seconds(timeFireDelay * 0.5f);
        // Killed while it aimed: the dead throw nothing (its death tumble outlasts the waits).
        if (IsDie) co_return;
        const Vec3 self = transform().position();
        if (Vec3{tile.x - self.x, 0, tile.z - self.z}.SqrLength() > 1e-8f)
            transform().LookAt({tile.x, self.y, tile.z});
        Ref<GameObject> held = BoardAccess::TakeFromPool(FiredObjectName(fireObject));
        if (GameObject* h = held.Get()) h->transform.SetPosition(self + LocalPosHazard);
        SetFire(false);

        co_await Wait::Seconds(timeFireDelay * 0.5f);
        if (IsDie) {
            // The projectile in its hand falls with it.
            if (GameObject* h = held.Get()) BoardAccess::ReturnToPool(*h);
            co_return;
        }
        // Passed meanwhile: the projectile stays in the hand until it is collected by distance.
        if (BoardAccess::PlayerZ(playerController, playerZ) && playerZ <= transform().position().z) {
            SetFire(true);
            if (GameObject* h = held.Get())
                if (auto* shot = h->GetComponent<FiredObjectController>()) {
                    shot->Throw("Player", target, timeMoveHazard, maxHeight, rotateSpeedObject);
                    if (TraceLog::Enabled())
                        TraceLog::Emit("throw", {{"enemy", gameObject()->name},
                                                 {"from", TraceLog::Tile(aimedFrom)},
                                                 {"to", {target[0], target[1]}}});
                }
        }
        co_await Wait::Frame();
    }
}

}  // namespace vorna
