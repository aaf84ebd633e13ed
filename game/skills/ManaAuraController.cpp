#include "game/skills/ManaAuraController.h"

#include "engine/Log.h"
#include "game/player/PlayerController.h"

namespace vorna {

void ManaAuraController::LoadSkillIndex() {
    if (PlayerController* p = Player())
        p->ManaRegen = float(SkillValue() + 100) / 100.0f;
    else
        Log::Info("null player");
    // The aura shows its icon like the other passives do.
    StartRoutine(InvokeBuffPack("ManaAura", "1", false));
}

}  // namespace vorna
