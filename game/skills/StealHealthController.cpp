/*
 * Copies SkillValue into the player's HPBonus when the skill loads, then starts the StealHP buff
 * routine even without a player.
 */
#include "game/skills/StealHealthController.h"

#include "engine/Log.h"
#include "game/player/PlayerController.h"

namespace vorna {

void StealHealthController::LoadSkillIndex() {
    if (PlayerController* p = Player())
        p->HPBonus = float(SkillValue());
    else
        Log::Info("null player");
    StartRoutine(InvokeBuffPack("StealHP", "1", false));
}

}  // namespace vorna
