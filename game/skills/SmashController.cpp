#include "game/skills/SmashController.h"

#include "game/core/SoundService.h"
#include "game/player/PlayerController.h"

namespace vorna {

void SmashController::OnEnable() {
    // Its own activation step: no delayed LoadSkillIndex.
    StartRoutine(InvokeBuffPack("Smash", "1", false));
    Listen(PlayerController::AttackEnemy, [this] { DoPassiveSkill(); });
}

void SmashController::DoPassiveSkill() {
    PlayerController* p = Player();
    if (!p || !DrawChance()) return;
    SoundService::Current().Play(SoundRole::Skill);
    p->IsSmash = true;  // the blow resolving this attack kills and clears it
}

}  // namespace vorna
