/*
 * Sends the player charging from one listed enemy to the next for one full mana bar.
 * AggressiveHunt first lets a hop in progress end, then pays and walks GameManager's EnemyList,
 * moving onto each enemy in reach, and at last puts the player back on the tile grid. It deals no
 * damage itself and relies on contacts to shorten the list.
 */
#include "game/skills/HuntSkillController.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/core/SoundService.h"
#include "game/core/TraceLog.h"
#include "game/core/UiEvents.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

namespace vorna {

void HuntSkillController::OnEnable() {
    SetSkillValue(4);  // provisional: the tree sets the node's value right after creation
    Listen(UiEvents::ActiveSkillRight, [this] { ActiveSkill(); });
}

void HuntSkillController::ActiveSkill() {
    if (TryStart()) StartRoutine(AggressiveHunt());
}

Routine HuntSkillController::AggressiveHunt() {
    co_await Wait::Seconds(0.05f);
    Ref<PlayerController> player = Player();
    if (GivesUp(player.Get())) co_return;
    player->DropQueuedHops();
    player->JumpBackList.clear();
    while (player && (player->IsJump || player->IsBack || player->IsPushBack)) co_await Wait::Frame();
    // Still GivesUp and not FlightEnds, because nothing is paid yet and the waiting press has to
    // be forgotten.
    if (GivesUp(player.Get())) co_return;

    SoundService::Current().Play(SoundRole::Skill);
    PayMana(*player);
    std::int32_t n = SkillValue();
    std::size_t i = 0;
    player->IsImmortal = true;
    player->IsPull = false;
    Transform& t = player->transform();
    const float standY = player->OriginalPos.y;
    t.SetPosition({t.position().x, standY, t.position().z});

    while (!FlightEnds(player) && n > 0 && GameManager::Instance &&
           i < GameManager::Instance->EnemyList.size()) {
        GameObject* enemy = GameManager::Instance->EnemyList[i].Get();
        // The reach is 3 * 3 = 9 units, three rows. The difference is signed, so an enemy behind
        // passes at any distance. Skipped entries move the index on without using up a charge.
        if (!enemy || enemy->transform.position().z - t.position().z > float(huntArea * 3)) {
            i += 1;
            continue;
        }
        Vec3 target = enemy->transform.position();
        target.y = standY;
        if (target != t.position()) t.LookAt(target);
        while (!FlightEnds(player) && t.position() != target) {
            t.SetPosition(Vec3::MoveTowards(t.position(), target, speedHunt * Time::deltaTime()));
            if (t.position() == target) break;
            co_await Wait::Frame();
        }
        if (FlightEnds(player)) co_return;
        t.SetPosition(target);
        player->LocalPos = {std::int32_t((target.x + 3) / 3), std::int32_t(target.z / 3)};
        // Counts charges, not kills: an enemy that survives is taken again and uses up another, so
        // the loop ends even if the list does not shrink.
        n -= 1;
        // The same entry again: the contact's kill takes the enemy off the list.
        co_await Wait::Seconds(0.1f);
    }
    if (FlightEnds(player)) co_return;
    player->IsImmortal = false;
    t.localRotation = Quat::Identity();
    // Back from tile to world: an enemy met at z 16 gave row 5, so the player ends at z 15.
    t.SetPosition({float(player->LocalPos[0]) * 3 - 3, standY, float(player->LocalPos[1]) * 3});
    if (TraceLog::Enabled())
        TraceLog::Emit("land", {{"pos", {player->LocalPos[0], player->LocalPos[1]}}, {"by", "hunt"}});
}

}  // namespace vorna
