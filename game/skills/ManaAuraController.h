#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Passive: mana refills SkillValue percent faster.
class ManaAuraController : public SkillController {
protected:
    void LoadSkillIndex() override;
};

}  // namespace vorna
