/*
 * Ends a grave in one of two ways. If the player passes it, PassingRoutine lowers the ground count
 * and returns it to the pool; if the player touches it, the trigger lowers the count and Summon
 * brings out a monster before returning it. The collapsed flag keeps the two apart, and OnEnable
 * clears it for the next use.
 */
#include "game/enemies/GraveObjectController.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Quat.h"
#include "game/player/PlayerController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

std::string_view MonsterName(Monster m) {
    // Any value other than Mummy reads as Ghost, whereas parsing refuses an unknown name with
    // nullopt.
    return m == Monster::Mummy ? "Mummy" : "Ghost";
}
std::optional<Monster> ParseMonster(std::string_view name) {
    if (name == "Ghost") return Monster::Ghost;
    if (name == "Mummy") return Monster::Mummy;
    return std::nullopt;
}
std::string_view CollapseName(Collapse c) {
    return c == Collapse::Collapse2Effect ? "Collapse2Effect" : "Collapse1Effect";
}
std::optional<Collapse> ParseCollapse(std::string_view name) {
    if (name == "Collapse1Effect") return Collapse::Collapse1Effect;
    if (name == "Collapse2Effect") return Collapse::Collapse2Effect;
    return std::nullopt;
}

void GraveObjectController::Awake() {
    FindBody();
    if (!body) Log::Warning("miss body " + gameObject()->name);
}

void GraveObjectController::FindBody() {
    // Does nothing once the body is known, so it can be called on every activation.
    if (body || bodyPath.empty()) return;
    if (Transform* t = transform().Find(bodyPath)) body = &t->gameObject();
}

void GraveObjectController::Start() {
    playerController = BoardAccess::Player();
}

void GraveObjectController::OnEnable() {
    collapsed = false;
    FindBody();
    if (GameObject* b = body.Get()) {
        // Undoes the hiding done by Summon in an earlier use, and puts the body back on the grave.
        b->SetActive(true);
        b->transform.SetPosition(transform().position());
    }
    StartRoutine(PassingRoutine());
}

Routine GraveObjectController::PassingRoutine() {
    co_await Wait::Seconds(0.1f);
    for (;;) {
        // A collapsed grave has left the count already; its summoning returns it.
        if (collapsed) co_return;
        if (BoardAccess::PlayerPassed(playerController, transform(), DistancePool)) {
            BoardAccess::LowerCountGround();
            BoardAccess::ReturnToPool(*gameObject());
            co_return;
        }
        // A collapse during this wait is noticed at the next check, before the pass test could
        // lower the count again.
        co_await Wait::Seconds(0.1f);
    }
}

void GraveObjectController::OnTriggerEnter(Collider& other) {
    GameObject* o = other.gameObject();
    if (collapsed || !o || !o->CompareTag("Player")) return;
    PlayerController* player = o->GetComponentInParent<PlayerController>();
    if (!player) player = playerController.Get();
    // An immortal player changes nothing, so the grave stands and a later contact can still
    // collapse it.
    if (!player || player->IsImmortal) return;
    collapsed = true;  // one collapse, one summon, one count
    BoardAccess::LowerCountGround();
    if (GameObject* fx = BoardAccess::TakeFromPool(CollapseName(typeCollapse)))
        fx->transform.SetPosition(transform().position());
    StartRoutine(Summon());
}

Routine GraveObjectController::Summon() {
    if (GameObject* b = body.Get()) b->SetActive(false);
    co_await Wait::Seconds(SummonDelay);
    const Vec3 at = transform().position();
    if (GameObject* monster = BoardAccess::TakeFromPool(MonsterName(monsterName))) {
        // Same lane as the grave, but SummonOffsetZ lower in z.
        monster->transform.SetPosition({at.x, SummonHeight, at.z - SummonOffsetZ});
        // Faces the player's side, as every enemy on the board does.
        monster->transform.SetRotation(Quat::Euler(0, 180, 0));
    }
    // Reached even when the pool had no monster to give.
    BoardAccess::ReturnToPool(*gameObject());
}

}  // namespace vorna
