#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Passive: every kill by the player adds SkillValue hit points.
class StealHealthController : public SkillController {
protected:
    void LoadSkillIndex() override;
};

}  // namespace vorna
