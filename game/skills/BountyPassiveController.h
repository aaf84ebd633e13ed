#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Passive: an attack on an enemy may pay a coin (a draw in 0..99 at most SkillValue).
class BountyPassiveController : public SkillController {
public:
    void DoPassiveSkill();

protected:
    void LoadSkillIndex() override;
};

}  // namespace vorna
