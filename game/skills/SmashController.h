#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Passive: an attack on an enemy may kill it with one blow (a draw in 0..99 at most
// SkillValue), whatever its hit points.
class SmashController : public SkillController {
public:
    void OnEnable() override;
    void DoPassiveSkill();
};

}  // namespace vorna
