#pragma once
#include "game/core/FiredObject.h"
#include "game/skills/SkillController.h"

namespace vorna {

// A projectile hit on the player is cancelled when a draw in 0..99 is at most SkillValue, and a
// projectile flies back at the oldest listed enemy.
class ReflectSkillController : public SkillController {
public:
    FiredObject firedObject = FiredObject::MagicSphere;
    float timeMoveObject = 0.3f;
    float curvature = 2;

    /// Its own activation step: listens to BeAttack and places its icon.
    void OnEnable() override;
    void DoSkill();

protected:
    void LoadSkillIndex() override;

private:
    Routine Reflect();
};

}  // namespace vorna
