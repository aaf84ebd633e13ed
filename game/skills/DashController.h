#pragma once
#include "game/skills/SkillController.h"

namespace vorna {

// Right skill button, full mana: the character dashes SkillValue rows forward, invulnerable and
// somersaulting, and carries on row by row while it would land on a hazard, a grave or poison.
class DashController : public SkillController {
public:
    float speedDash = 40;
    float speedRotate = 720;

    /// Its own activation step: listens to the right skill button.
    void OnEnable() override;
    /// Starts the dash when the mana bar is full.
    void ActiveSkill();

private:
    Routine Dash();
};

}  // namespace vorna
