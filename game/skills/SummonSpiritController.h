#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Right skill button, full mana: three spirits hop forward on the three lanes.
// Not active yet: the spirits are not written (it is created and shows its icon on the HUD).
class SummonSpiritController : public SkillController {
public:
    /// Its own activation step: a provisional value, replaced by the tree's right after creation.
    void OnEnable() override { SetSkillValue(3); }
};

}  // namespace vorna
