/*
 * Answers the right skill button by placing three spirits on the player's row. The request passes
 * TryStart, then a coroutine turns the player forward, waits for any movement to end, and only
 * then pays mana and takes spirits from the pool.
 */
#include "game/skills/SummonSpiritController.h"

#include "engine/GameObject.h"
#include "engine/render/Animator.h"
#include "game/core/SoundService.h"
#include "game/core/UiEvents.h"
#include "game/player/PlayerController.h"
#include "game/skills/SpiritController.h"
#include "game/world/BoardAccess.h"

namespace vorna {

void SummonSpiritController::OnEnable() {
    SetSkillValue(3);
    Listen(UiEvents::ActiveSkillRight, [this] { DoSkillRight(); });
}

void SummonSpiritController::DoSkillRight() {
    if (TryStart()) StartRoutine(SummonMonster());
}

Routine SummonSpiritController::SummonMonster() {
    Ref<PlayerController> player = Player();
    if (!player) co_return;
    player->DropQueuedHops();
    player->JumpBackList.clear();
    Transform& t = player->transform();
    t.LookAt(t.position() + Vec3(0, 0, 1));
    if (Animator* ani = player->Ani.Get()) ani->SetInteger("animationIndex", 4);
    if (GameObject* fx = BoardAccess::TakeFromPool("SummonEffect"))
        fx->transform.SetPosition({0, 0, t.position().z});

    // The spirits start on the row the character lands on.
    while (player && (player->IsJump || player->IsBack || player->IsPushBack)) co_await Wait::Frame();
    // Checked again after the wait, since the player may be gone by now. Mana is paid below this
    // point, so a summon given up here costs none.
    if (GivesUp(player.Get())) co_return;

    PayMana(*player);
    const std::int32_t n = SkillValue();
    SoundService::Current().Play(SoundRole::Skill);
    const float z = player->transform().position().z;
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        GameObject* o = BoardAccess::TakeFromPool(SpiritName(spiritUnit));
        // A lane for which the pool has no spirit is skipped; the others still get theirs.
        if (!o) continue;
        if (auto* spirit = o->GetComponent<SpiritController>()) spirit->SetStep(n);
        o->transform.SetPosition({x, 0, z});
    }
}

}  // namespace vorna
