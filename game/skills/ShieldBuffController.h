#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Passive: adds SkillValue shield charges at the start of the run; shares the shield
// power-up's "Shield" icon, whose count follows the charges.
class ShieldBuffController : public SkillController {
protected:
    void LoadSkillIndex() override;
};

}  // namespace vorna
