/*
 * Sets the player's drain factor once, after the delayed load: 30 gives 0.7, while 95 is capped to
 * 90 and gives 0.1.
 */
#include "game/skills/HPAuraController.h"

#include <algorithm>

#include "engine/Log.h"
#include "game/player/PlayerController.h"

namespace vorna {

void HPAuraController::LoadSkillIndex() {
    SetSkillValue(std::min(SkillValue(), 90));  // the drain never stops altogether
    if (PlayerController* p = Player())
        p->HPRegen = float(100 - SkillValue()) / 100.0f;
    else
        Log::Info("null player");
    StartRoutine(InvokeBuffPack("HPAura", "1", false));
}

}  // namespace vorna
