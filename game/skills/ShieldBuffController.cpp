/*
 * Adds to the charges the player already holds, so the icon, placed later, shows the total at that
 * moment.
 */
#include "game/skills/ShieldBuffController.h"

#include "engine/Log.h"
#include "game/player/PlayerController.h"

namespace vorna {

void ShieldBuffController::LoadSkillIndex() {
    if (PlayerController* p = Player())
        p->ShieldNumber += SkillValue();
    else
        Log::Info("null player");
    StartRoutine(InvokeBuffPack("Shield", "", true, true));
}

}  // namespace vorna
