#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Passive: slows the hit-point drain by SkillValue percent (at most 90).
class HPAuraController : public SkillController {
protected:
    void LoadSkillIndex() override;
};

}  // namespace vorna
